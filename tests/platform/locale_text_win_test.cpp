/*
 * Checks that lowercasing with the user's locale covers accented Latin and Cyrillic capitals and
 * an empty string.
 */
#include "platform/locale_text_win.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(LocaleTextTest, LowersBeyondAscii) {
  EXPECT_EQ(LowerWithUserLocale(L"C:\\PROGRAM Files\\\u00C4\u00D6\u0416"), L"c:\\program files\\\u00E4\u00F6\u0436");
  EXPECT_EQ(LowerWithUserLocale(L""), L"");
}

}  // namespace
}  // namespace platform
