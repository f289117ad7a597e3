#include "app/name_case_win.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "app/name_case.h"
#include "app/removal_guard.h"
#include "app/windows_host_win.h"

namespace app {
namespace {

// The call returns nonzero for less, equal and greater alike and 0 on failure, so the result must
// be compared with CSTR_EQUAL. A failure then reads as two different names.
bool SystemCallsThemOne(const std::wstring& a, const std::wstring& b) {
  return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()), TRUE) ==
         CSTR_EQUAL;
}

// Takes one UTF-16 unit, so c must stay below 0x10000; a larger value would be cut off by the
// cast.
std::wstring Letter(unsigned c) {
  return std::wstring(1, static_cast<wchar_t>(c));
}

// The buffer is as long as the input, because this mapping without linguistic casing replaces unit
// by unit.
std::wstring SystemLower(const std::wstring& text) {
  std::wstring lower(text.size(), L'\0');
  LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_LOWERCASE, text.c_str(), static_cast<int>(text.size()), lower.data(),
                static_cast<int>(lower.size()), nullptr, nullptr, 0);
  return lower;
}

struct NamePair {
  const char* label;
  const wchar_t* a;
  const wchar_t* b;
};

class SystemNameCaseTest : public testing::TestWithParam<NamePair> {};

// The table holds no expected answer; the system supplies it, so a row may be a pair that joins or
// one that does not. The Surrogates row covers letters made of two units.
TEST_P(SystemNameCaseTest, JoinsTwoNamesExactlyWhenTheOrdinalComparisonDoes) {
  const NamePair& pair = GetParam();
  EXPECT_EQ(SystemNameCase(pair.a) == SystemNameCase(pair.b), SystemCallsThemOne(pair.a, pair.b));
}

INSTANTIATE_TEST_SUITE_P(Letters,
                         SystemNameCaseTest,
                         testing::Values(NamePair{"Ascii", L"Program Files", L"PROGRAM files"},
                                         NamePair{"YWithDiaeresis", L"\u0178vonne", L"\u00ffvonne"},
                                         NamePair{"SharpS", L"stra\u00dfe", L"STRASSE"},
                                         NamePair{"SharpSAndItsCapital", L"\u00df", L"\u1e9e"},
                                         NamePair{"GreekFinalSigma", L"\u03c2", L"\u03a3"},
                                         NamePair{"GreekSigma", L"\u03c3", L"\u03a3"},
                                         NamePair{"GreekWord", L"\u03a3\u038a\u03a3\u03a5\u03a6\u039f\u03a3",
                                                  L"\u03c3\u03af\u03c3\u03c5\u03c6\u03bf\u03c2"},
                                         NamePair{"Cyrillic", L"\u041c\u041e\u0421\u041a\u0412\u0410 \u0401",
                                                  L"\u043c\u043e\u0441\u043a\u0432\u0430 \u0451"},
                                         NamePair{"Armenian", L"\u0535\u0550\u0535\u054e\u0531\u0546",
                                                  L"\u0565\u0580\u0565\u057e\u0561\u0576"},
                                         NamePair{"DottedCapitalI", L"\u0130", L"i"},
                                         NamePair{"DotlessSmallI", L"\u0131", L"I"},
                                         NamePair{"MicroSign", L"\u00b5", L"\u039c"},
                                         NamePair{"LongS", L"\u017f", L"S"},
                                         NamePair{"TitlecaseDz", L"\u01c5", L"\u01c4"},
                                         NamePair{"KelvinSign", L"\u212a", L"K"},
                                         NamePair{"Georgian", L"\u10a0", L"\u2d00"},
                                         NamePair{"Fullwidth", L"\uff21", L"\uff41"},
                                         NamePair{"CircledLetter", L"\u24b6", L"\u24d0"},
                                         NamePair{"RomanNumeral", L"\u2160", L"\u2170"},
                                         NamePair{"Surrogates", L"\U00010400", L"\U00010428"}),
                         [](const testing::TestParamInfo<NamePair>& info) { return std::string(info.param.label); });

// Over every letter of the basic plane: each is one name with its map, and each pair that the comparison
// joins (a letter and its lowercase) has one map, so the maps join exactly what the comparison joins.
TEST(SystemNameCaseSweepTest, AgreesWithTheOrdinalComparisonOnEveryLetter) {
  int apart = 0, joined_wrongly = 0;
  for (unsigned c = 1; c < 0x10000; ++c) {
    // Surrogate halves are not letters by themselves.
    if (c >= 0xD800 && c <= 0xDFFF)
      continue;
    const std::wstring letter = Letter(c);
    const std::wstring lower = SystemLower(letter);
    // The counter rises only after a mismatch, and the first four are reported one by one, so a
    // broken map does not flood the log. The final check still sees the full count.
    if (!SystemCallsThemOne(letter, SystemNameCase(letter)) && ++joined_wrongly < 5)
      ADD_FAILURE() << std::hex << c << " is mapped to another name";
    // The system's verdict is asked first, since a letter and its lowercase may have different
    // maps where the comparison keeps them apart. A letter with no lowercase is compared with
    // itself and passes.
    if (SystemCallsThemOne(letter, lower) && SystemNameCase(letter) != SystemNameCase(lower) && ++apart < 5)
      ADD_FAILURE() << std::hex << c << " is kept apart from its lowercase";
  }
  EXPECT_EQ(apart + joined_wrongly, 0);
}

// The native build's stand-in, over the letters it covers, joins exactly what the system joins.
TEST(StandInNameCaseOnWindowsTest, AgreesWithTheOrdinalComparisonOnTheLettersItCovers) {
  const unsigned ranges[][2] = {{0x20, 0x17F}, {0x386, 0x3CE}, {0x400, 0x52F}};
  for (const auto& range : ranges) {
    for (unsigned c = range[0]; c <= range[1]; ++c) {
      const std::wstring letter = Letter(c);
      EXPECT_TRUE(SystemCallsThemOne(letter, StandInNameCase(letter))) << std::hex << c;
      EXPECT_EQ(StandInNameCase(letter), StandInNameCase(SystemNameCase(letter))) << std::hex << c;
    }
  }
}

TEST(WindowsHostNameCaseTest, TheHostInstallsTheSystemsComparisonForTheGuards) {
  InstallNameCaseMap(nullptr);
  ASSERT_FALSE(SameFileName(L"\u0531", L"\u0561"));  // Armenian: not in the stand-in
  {
    // Nothing is called on the host; its construction alone has to install the map.
    WindowsHost host;
    EXPECT_TRUE(SameFileName(L"\u0531", L"\u0561"));
    EXPECT_FALSE(SameFileName(L"\u0130", L"i"));
  }
  InstallNameCaseMap(nullptr);
}

}  // namespace
}  // namespace app
