/*
 * Checks how Windows path prefixes are added, removed and taken apart. Two tables drive
 * parameterised tests: one pairs a path with its extended-length form, the other lists the prefix,
 * UNC flag and remainder that SplitPathPrefix must find. Plain tests cover the way back through
 * WithoutExtendedPrefix. Only text is compared, so none of the paths has to exist.
 */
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
  // A share must get its two leading backslashes back, or the server name would read as a relative
  // folder. The next check shows that UNC is matched in lower case too.
  EXPECT_EQ(WithoutExtendedPrefix(L"\\\\?\\UNC\\server\\share\\a"), L"\\\\server\\share\\a");
  EXPECT_EQ(WithoutExtendedPrefix(L"\\\\?\\unc\\server\\share"), L"\\\\server\\share");
  EXPECT_EQ(WithoutExtendedPrefix(L"C:\\a"), L"C:\\a");
}

struct PrefixCase {
  const wchar_t* path;
  PathPrefix prefix;
  bool unc;
  // For a UNC form this starts at the server name, without backslashes; for PathPrefix::None it is
  // the whole input.
  const wchar_t* rest;
};

class SplitPathPrefixTest : public testing::TestWithParam<PrefixCase> {};

TEST_P(SplitPathPrefixTest, ReadsEachPrefixTheSystemTakes) {
  const PrefixedPath split = SplitPathPrefix(GetParam().path);
  EXPECT_EQ(split.prefix, GetParam().prefix);
  EXPECT_EQ(split.unc, GetParam().unc);
  EXPECT_EQ(split.rest, GetParam().rest);
}

INSTANTIATE_TEST_SUITE_P(
    Cases,
    SplitPathPrefixTest,
    testing::Values(PrefixCase{L"\\\\?\\C:\\a", PathPrefix::ExtendedLength, false, L"C:\\a"},
                    PrefixCase{L"\\\\?\\UNC\\server\\share", PathPrefix::ExtendedLength, true, L"server\\share"},
                    PrefixCase{L"\\\\?\\unc\\server", PathPrefix::ExtendedLength, true, L"server"},
                    PrefixCase{L"\\\\.\\C:\\a", PathPrefix::Device, false, L"C:\\a"},
                    PrefixCase{L"\\\\.\\UNC\\server\\share", PathPrefix::Device, true, L"server\\share"},
                    PrefixCase{L"\\??\\C:\\a", PathPrefix::Object, false, L"C:\\a"},
                    PrefixCase{L"\\??\\UNC\\server", PathPrefix::Object, true, L"server"},
                    PrefixCase{L"\\\\server\\share", PathPrefix::None, false, L"\\\\server\\share"},
                    PrefixCase{L"\\\\?", PathPrefix::None, false, L"\\\\?"},
                    PrefixCase{L"\\?.\\C:", PathPrefix::None, false, L"\\?.\\C:"},
                    PrefixCase{L"\\\\?\\UNCserver", PathPrefix::ExtendedLength, false, L"UNCserver"},
                    PrefixCase{L"", PathPrefix::None, false, L""}));

TEST(WithoutExtendedPrefixTest, LeavesTheOtherPrefixes) {
  EXPECT_EQ(WithoutExtendedPrefix(L"\\\\.\\pipe\\x"), L"\\\\.\\pipe\\x");
  EXPECT_EQ(WithoutExtendedPrefix(L"\\??\\C:\\a"), L"\\??\\C:\\a");
}

}  // namespace
}  // namespace platform
