#include "platform/extended_path.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

struct PathCase {
  const wchar_t* plain;
  const wchar_t* extended;
};

class ExtendedLengthPathTest : public testing::TestWithParam<PathCase> {};

TEST_P(ExtendedLengthPathTest, AddsThePrefixForItsKindOfPath) {
  EXPECT_EQ(ExtendedLengthPath(GetParam().plain), GetParam().extended);
}

INSTANTIATE_TEST_SUITE_P(Cases,
                         ExtendedLengthPathTest,
                         testing::Values(PathCase{L"C:\\Program Files\\Acme", L"\\\\?\\C:\\Program Files\\Acme"},
                                         PathCase{L"d:\\", L"\\\\?\\d:\\"},
                                         PathCase{L"\\\\server\\share\\a", L"\\\\?\\UNC\\server\\share\\a"},
                                         PathCase{L"\\\\?\\C:\\a", L"\\\\?\\C:\\a"},
                                         PathCase{L"\\\\?\\UNC\\server\\share", L"\\\\?\\UNC\\server\\share"},
                                         PathCase{L"\\\\.\\pipe\\x", L"\\\\.\\pipe\\x"},
                                         PathCase{L"relative\\a", L"relative\\a"},
                                         PathCase{L"C:a", L"C:a"},
                                         PathCase{L"", L""}));

TEST(WithoutExtendedPrefixTest, GivesThePathPeopleWrite) {
  EXPECT_EQ(WithoutExtendedPrefix(L"\\\\?\\C:\\a"), L"C:\\a");
  EXPECT_EQ(WithoutExtendedPrefix(L"\\\\?\\UNC\\server\\share\\a"), L"\\\\server\\share\\a");
  EXPECT_EQ(WithoutExtendedPrefix(L"\\\\?\\unc\\server\\share"), L"\\\\server\\share");
  EXPECT_EQ(WithoutExtendedPrefix(L"C:\\a"), L"C:\\a");
}

}  // namespace
}  // namespace platform
