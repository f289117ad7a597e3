/*
 * Checks which strings IsOpenableLink accepts as a link, by running one table of accepted and
 * refused addresses through it.
 */
#include "lyra/controls/button_link.h"

#include <gtest/gtest.h>

namespace {

TEST(ButtonLink, OnlyWebAndMailAddressesAreOpened) {
  struct Case {
    const wchar_t* url;
    bool opened;
  };
  const Case cases[] = {
      {L"https://example.org/help", true},
      {L"HTTP://example.org", true},
      {L"mailto:support@example.org", true},
      {L"", false},
      {L"https://", false},
      {L"http:///etc", false},
      {L"mailto:", false},
      {L"C:\\Windows\\System32\\calc.exe", false},
      {L"calc.exe", false},
      {L"file:///C:/Windows/System32/calc.exe", false},
      {L"\\\\server\\share\\run.exe", false},
      {L"javascript:alert(1)", false},
      {L" https://example.org", false},
      {L"https://example.org/a b", false},
      {L"https://example.org/\n", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(lyra::IsOpenableLink(c.url), c.opened) << testing::PrintToString(std::wstring(c.url));
}

}  // namespace
