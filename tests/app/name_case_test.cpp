#include "app/name_case.h"

#include <gtest/gtest.h>

#include <string>

#include "app/removal_guard.h"

namespace app {
namespace {

struct NamePair {
  const char* label;
  const wchar_t* a;
  const wchar_t* b;
  bool same;  // one name for the system (CompareStringOrdinal, ignoring case)
};

class StandInNameCaseTest : public testing::TestWithParam<NamePair> {};

// Compares the two mapped names with each other and not with a fixed spelling, so the map may go
// to either case.
TEST_P(StandInNameCaseTest, JoinsTheNamesTheSystemJoinsAndNoOthers) {
  const NamePair& pair = GetParam();
  EXPECT_EQ(StandInNameCase(pair.a) == StandInNameCase(pair.b), pair.same);
}

// Several rows guard against simple shifts. The signs 0xD7 and 0xF7 lie 32 apart like the letters
// around them, yet must not join; 0x178 pairs with 0xFF, and 0x4C0 pairs with 0x4CF while its
// neighbours pair with the next code.
INSTANTIATE_TEST_SUITE_P(
    Letters,
    StandInNameCaseTest,
    testing::Values(NamePair{"Ascii", L"Program Files", L"PROGRAM files", true},
                    NamePair{"Latin1", L"J\u00dcRGEN \u00c9T\u00c9", L"j\u00fcrgen \u00e9t\u00e9", true},
                    NamePair{"YWithDiaeresis", L"\u0178vonne", L"\u00ffvonne", true},
                    NamePair{"TimesIsNotDivide", L"\u00d7", L"\u00f7", false},
                    NamePair{"SharpSIsNotDoubleS", L"stra\u00dfe", L"STRASSE", false},
                    NamePair{"LatinExtendedA", L"\u0141\u00d3D\u0179 \u0150", L"\u0142\u00f3d\u017a \u0151", true},
                    NamePair{"DottedCapitalIIsItsOwn", L"\u0130", L"i", false},
                    NamePair{"DotlessSmallIIsItsOwn", L"\u0131", L"I", false},
                    NamePair{"DottedAndDotlessIAreApart", L"\u0130", L"\u0131", false},
                    NamePair{"Greek", L"\u0391\u0398\u0397\u039d\u0391", L"\u03b1\u03b8\u03b7\u03bd\u03b1", true},
                    NamePair{"GreekTonos", L"\u0386\u0388\u0389\u038a\u038c\u038e\u038f",
                             L"\u03ac\u03ad\u03ae\u03af\u03cc\u03cd\u03ce", true},
                    NamePair{"GreekFinalSigmaIsItsOwn", L"\u03c2", L"\u03a3", false},
                    NamePair{"Cyrillic", L"\u041c\u041e\u0421\u041a\u0412\u0410 \u0401\u0416",
                             L"\u043c\u043e\u0441\u043a\u0432\u0430 \u0451\u0436", true},
                    NamePair{"CyrillicExtended", L"\u0462\u04c1\u04c0\u04d0", L"\u0463\u04c2\u04cf\u04d1", true}),
    [](const testing::TestParamInfo<NamePair>& info) { return std::string(info.param.label); });

// The guards compare through whatever map is installed, and lowered ASCII meets their lowercase literals.
class InstalledNameCaseTest : public testing::Test {
 protected:
  // Runs even when a check has failed, so a test's map cannot leak into the next one.
  void TearDown() override { InstallNameCaseMap(nullptr); }
};

TEST_F(InstalledNameCaseTest, TheGuardsCompareNamesThroughTheInstalledMap) {
  EXPECT_FALSE(SameFileName(L"\u0531", L"\u0561"));  // Armenian: not in the stand-in
  // Raises ASCII by 32 and Armenian by 48, for example 0x561 to 0x531, and leaves all else alone.
  InstallNameCaseMap([](std::wstring_view name) {
    std::wstring upper(name);
    for (wchar_t& c : upper) {
      if ((c >= L'a' && c <= L'z') || (c >= 0x561 && c <= 0x586))
        c = static_cast<wchar_t>(c - (c <= L'z' ? 32 : 48));
    }
    return upper;
  });
  EXPECT_TRUE(SameFileName(L"\u0531", L"\u0561"));
  // The map raises the whole name first, then ASCII alone is lowered again; the Armenian letter
  // stays as the map left it.
  EXPECT_EQ(FoldNameCase(L"SoftWare \u0561"), L"software \u0531");
  // An empty answer means no refusal. The next check wants a refusal, because under this map the
  // folder is the protected profile itself.
  EXPECT_EQ(RefuseRegistryRecordRemoval(L"HKCU", L"SOFTWARE\\\u0561 Vendor\\\u0531pp"), L"");
  EXPECT_NE(RefuseFolderRemoval(L"C:\\Users\\\u0561", {{L"C:\\USERS\\\u0531", L"a user profile"}}), L"");
  InstallNameCaseMap(nullptr);
  EXPECT_FALSE(SameFileName(L"\u0531", L"\u0561"));
}

}  // namespace
}  // namespace app
