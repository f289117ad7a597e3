#include <windows.h>

#include <gtest/gtest.h>

#include "platform/strings.h"

namespace {

// The portable UTF-8 decoder agrees with the system's on text outside the Basic Multilingual Plane.
TEST(StringsWinTest, Utf8RoundTripMatchesTheSystemConversion) {
  const std::string utf8 = "Caf\xC3\xA9 \xF0\x9F\x98\x80 \xE2\x82\xAC";
  wchar_t system[64] = {};
  const int n =
      MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()), system, 64);
  ASSERT_GT(n, 0);
  EXPECT_EQ(platform::Utf8ToWide(utf8), std::wstring(system, static_cast<size_t>(n)));
  EXPECT_EQ(platform::WideToUtf8(std::wstring(system, static_cast<size_t>(n))), utf8);
}

}  // namespace
