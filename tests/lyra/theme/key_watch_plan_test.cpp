/*
 * Table-driven checks of PlanKeyWatch and NormalKeyPath. A plan case supplies the registry as a
 * plain set of key paths, so the planner's climb from a missing key runs without touching the real
 * registry, and the returned list is compared whole, order and flags included. The path cases pin
 * the normal form that the plans are written in: single separators between parts, none at either
 * end, and an empty string for the hive.
 */
#include "lyra/theme/key_watch_plan.h"

#include <gtest/gtest.h>

#include <set>

namespace lyra {

// Found by argument-dependent lookup, so in the watch's own namespace.
void PrintTo(const FXKeyWatch& w, std::ostream* os) {
  *os << "{\"" << std::string(w.Key.begin(), w.Key.end()) << "\"" << (w.Subtree ? " subtree" : "")
      << (w.Names ? " names" : "") << (w.Values ? " values" : "") << "}";
}

namespace {

struct PlanCase {
  const wchar_t* key;
  std::set<std::wstring> existing;
  std::vector<FXKeyWatch> plan;
};

void PrintTo(const PlanCase& c, std::ostream* os) {
  const std::wstring key = c.key;
  *os << std::string(key.begin(), key.end()) << " with " << c.existing.size() << " keys";
}

class PlanKeyWatchTest : public testing::TestWithParam<PlanCase> {};

TEST_P(PlanKeyWatchTest, WatchesTheKeyOrTheTreeItWillAppearIn) {
  const PlanCase& c = GetParam();
  std::vector<std::wstring> asked;
  // Matching is exact, so the planner has to ask with normal paths: the case with doubled and
  // trailing separators finds its key only if A\B is what arrives here. Each question is recorded
  // for the check after the plan.
  const auto exists = [&](const std::wstring& key) {
    asked.push_back(key);
    return c.existing.count(key) != 0;
  };
  EXPECT_EQ(PlanKeyWatch(c.key, exists), c.plan);
  for (const std::wstring& key : asked)
    EXPECT_FALSE(key.empty()) << "the hive always exists and is never asked for";
}

const std::wstring kTheme = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

// An existing key gives two entries, its own values and the names in its parent; a missing key
// gives one entry with all three flags. For Software\Microsoft\Windows\DWM with only Software
// present, the plan climbs past Windows and Microsoft to Software and takes its whole tree, where
// each level still to be made would show. The hive has no parent, so it gets a single entry for
// its values.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    PlanKeyWatchTest,
    testing::Values(
        // The key exists: its values, and its parent for its deletion.
        PlanCase{L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize\\",
                 {kTheme, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes"},
                 {{kTheme, false, false, true},
                  {L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes", false, true, false}}},
        // Missing: the tree of the nearest key above it, however far up.
        PlanCase{L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize\\",
                 {L"Software\\Microsoft\\Windows\\CurrentVersion", L"Software\\Microsoft\\Windows", L"Software"},
                 {{L"Software\\Microsoft\\Windows\\CurrentVersion", true, true, true}}},
        PlanCase{L"Software\\Microsoft\\Windows\\DWM", {L"Software"}, {{L"Software", true, true, true}}},
        PlanCase{L"A\\B\\C", {L"A\\B"}, {{L"A\\B", true, true, true}}},
        PlanCase{L"A\\B\\C", {}, {{L"", true, true, true}}},
        // A key right below the hive has the hive as its parent.
        PlanCase{L"Software", {L"Software"}, {{L"Software", false, false, true}, {L"", false, true, false}}},
        PlanCase{L"Software", {}, {{L"", true, true, true}}},
        // The hive itself.
        PlanCase{L"", {}, {{L"", false, false, true}}},
        PlanCase{L"\\", {}, {{L"", false, false, true}}},
        // Doubled and trailing separators are one.
        PlanCase{L"\\A\\\\B\\\\", {L"A\\B", L"A"}, {{L"A\\B", false, false, true}, {L"A", false, true, false}}}));

struct PathCase {
  const wchar_t* key;
  const wchar_t* normal;
};

class NormalKeyPathTest : public testing::TestWithParam<PathCase> {};

TEST_P(NormalKeyPathTest, DropsEmptyParts) {
  EXPECT_EQ(NormalKeyPath(GetParam().key), GetParam().normal);
}

INSTANTIATE_TEST_SUITE_P(Cases,
                         NormalKeyPathTest,
                         testing::Values(PathCase{L"", L""},
                                         PathCase{L"\\\\", L""},
                                         PathCase{L"A", L"A"},
                                         PathCase{L"A\\B\\", L"A\\B"},
                                         PathCase{L"\\A\\\\B", L"A\\B"},
                                         PathCase{L"Control Panel\\Desktop", L"Control Panel\\Desktop"}));

}  // namespace
}  // namespace lyra
