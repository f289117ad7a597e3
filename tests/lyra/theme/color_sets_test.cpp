/*
 * Checks the colour set classes from construction to lookup: default values, published property
 * order, indexed setters, owner notification, resolving one theme, and assignment between classes.
 * Most parameterised tests hold their expectations in tables, and sets are read either through
 * their published properties or through direct accessors. The editable sets hold light and dark
 * colours together; the resolved ones are loaded from them with a flag that picks one half.
 * FakeComponent records the updates a set triggers, while PlainOwner stands for an owner that
 * receives none.
 */
#include "lyra/theme/color_sets.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "lyra/fake_component.h"

namespace lyra {
namespace {

using testing_support::FakeComponent;
using testing_support::PlainOwner;

// Reads a property by name through the base class, so one test body can serve unrelated set
// classes. An unknown name records a failure and returns -1, which equals no value in the tables;
// the fatal ASSERT macros cannot be used in a function that returns a value.
std::int64_t PropertyOf(const FXPersistent& object, std::string_view name) {
  for (const FXPublishedProperty& property : object.PublishedProperties()) {
    if (property.Name == name)
      return property.Get(object);
  }
  ADD_FAILURE() << "no property " << name;
  return -1;
}

std::vector<std::string_view> NamesOf(const FXPersistent& object) {
  std::vector<std::string_view> names;
  for (const FXPublishedProperty& property : object.PublishedProperties())
    names.push_back(property.Name);
  return names;
}

// One constructor call and the values it must produce. Properties left out of the list are not
// checked.
struct DefaultsCase {
  // Becomes part of the test name, so it may hold only letters, digits and underscores.
  const char* label;
  // A factory rather than an object, so the set is built inside the running test and not during
  // static initialisation.
  std::function<std::unique_ptr<FXPersistent>()> make;
  std::vector<std::pair<std::string_view, std::int64_t>> values;
};

class ColorSetDefaultsTest : public testing::TestWithParam<DefaultsCase> {};

TEST_P(ColorSetDefaultsTest, ConstructorsGiveTheFrameworkDefaults) {
  const std::unique_ptr<FXPersistent> set = GetParam().make();
  for (const auto& [name, value] : GetParam().values)
    EXPECT_EQ(PropertyOf(*set, name), value) << name;
}

// Has static lifetime because the factories below return sets that keep pointing at their owner
// after the lambda has ended.
PlainOwner g_owner;

// The constructor chosen decides the starting colours. FXColorSets with true begins with
// backgrounds 16514043 and 2829099, the same values FXCompleteColorSets uses for its interiors.
// The two state set classes start with their full palette when built without an owner, but the
// colours checked here are 0 when an owner is passed. The foreground defaults 1776410 and 1776411
// differ by one between FXColorSets and FXColorStateSets, so they must not be merged into one
// constant.
INSTANTIATE_TEST_SUITE_P(
    Classes,
    ColorSetDefaultsTest,
    testing::Values(DefaultsCase{"ColorSets",
                                 [] { return std::make_unique<FXColorSets>(false); },
                                 {{"Enabled", 0},
                                  {"Accent", 13924352},
                                  {"LightBackGround", 15987699},
                                  {"LightForeGround", 1776410},
                                  {"DarkBackGround", 2105376},
                                  {"DarkForeGround", 16777215}}},
                    DefaultsCase{"FocusColorSets",
                                 [] { return std::make_unique<FXColorSets>(&g_owner, true); },
                                 {{"Accent", 13924352},
                                  {"LightBackGround", 16514043},
                                  {"LightForeGround", 1776410},
                                  {"DarkBackGround", 2829099},
                                  {"DarkForeGround", 16777215}}},
                    DefaultsCase{"CompleteColorSets",
                                 [] { return std::make_unique<FXCompleteColorSets>(&g_owner); },
                                 {{"LightBackGround", 15987699},
                                  {"DarkBackGround", 2105376},
                                  {"LightBackGroundInterior", 16514043},
                                  {"DarkBackGroundInterior", 2829099}}},
                    DefaultsCase{"ColorSet",
                                 [] { return std::make_unique<FXColorSet>(); },
                                 {{"Accent", 13924352}, {"BackGround", 0}, {"ForeGround", 0}}},
                    DefaultsCase{"ColorStateSets",
                                 [] { return std::make_unique<FXColorStateSets>(); },
                                 {{"Accent", 13924352},
                                  {"LightBackgroundNone", 9145227},
                                  {"LightBackgroundHover", 10461087},
                                  {"LightBackgroundPress", 7697781},
                                  {"LightForeGroundNone", 1776411},
                                  {"LightForeGroundHover", 1776411},
                                  {"LightForeGroundPress", 8882055},
                                  {"DarkBackGroundNone", 10657693},
                                  {"DarkBackGroundHover", 12039603},
                                  {"DarkBackGroundPress", 9275783},
                                  {"DarkForeGroundNone", 16777215},
                                  {"DarkForeGroundHover", 16777215},
                                  {"DarkForeGroundPress", 13553358}}},
                    DefaultsCase{"OwnedColorStateSets",
                                 [] { return std::make_unique<FXColorStateSets>(&g_owner); },
                                 {{"Accent", 0}, {"LightBackgroundNone", 0}, {"DarkForeGroundPress", 0}}},
                    DefaultsCase{"SingleColorStateSets",
                                 [] { return std::make_unique<FXSingleColorStateSets>(); },
                                 {{"Accent", 13924352},
                                  {"LightNone", 9145227},
                                  {"LightHover", 10461087},
                                  {"LightPress", 7697781},
                                  {"DarkNone", 10657693},
                                  {"DarkHover", 12039603},
                                  {"DarkPress", 9275783}}},
                    DefaultsCase{"OwnedSingleColorStateSets",
                                 [] { return std::make_unique<FXSingleColorStateSets>(&g_owner); },
                                 {{"Accent", 0}, {"LightNone", 0}, {"DarkPress", 0}}}),
    [](const testing::TestParamInfo<DefaultsCase>& info) { return std::string(info.param.label); });

TEST(ColorSetsTest, PublishedPropertiesFollowTheDeclarationOrder) {
  using Names = std::vector<std::string_view>;
  EXPECT_EQ(NamesOf(FXColorSets()),
            (Names{"Enabled", "Accent", "LightBackGround", "LightForeGround", "DarkBackGround", "DarkForeGround"}));
  EXPECT_EQ(NamesOf(FXSingleColorStateSets()), (Names{"Enabled", "Accent", "LightNone", "LightHover", "LightPress",
                                                      "DarkNone", "DarkHover", "DarkPress"}));
  // Two leading properties, Enabled and Accent, plus twelve state colours.
  EXPECT_EQ(NamesOf(FXColorStateSets()).size(), 14u);
}

// Each index writes exactly the property of its place in the declaration order.
template <class Set>
void ExpectIndexMapsToItsProperty(int count, int first_color_property) {
  for (int index = 0; index < count; ++index) {
    // A fresh set for each index keeps an earlier write from being mistaken for the current one.
    Set set;
    set.SetColor(index, 0x123456);
    const FXPublishedProperties properties = set.PublishedProperties();
    // Checks the other colours too, so a setter that writes two roles fails as well. The marker
    // 0x123456 differs from the defaults listed above. For FXColorSets with first_color_property
    // 1, index 3 must change position 4, DarkBackGround, and nothing else from position 1 on.
    for (size_t p = static_cast<size_t>(first_color_property); p < properties.size(); ++p) {
      const bool is_target = static_cast<int>(p) - first_color_property == index;
      EXPECT_EQ(properties[p].Get(set) == 0x123456, is_target) << set.ClassName() << " index " << index;
    }
  }
}

TEST(ColorSetsTest, IndexedSettersWriteTheirOwnRole) {
  // The second argument skips properties that have no index. In FXColorSets only Enabled comes
  // first, so Accent is index 0; in the state sets Accent is skipped too, and index 0 is the first
  // state colour.
  ExpectIndexMapsToItsProperty<FXColorSets>(FXColorSets::kCount, 1);
  ExpectIndexMapsToItsProperty<FXColorStateSets>(FXColorStateSets::kCount, 2);
  ExpectIndexMapsToItsProperty<FXSingleColorStateSets>(FXSingleColorStateSets::kCount, 2);
}

// One change made to a set built on the given owner, with the number of updates the owner must
// see.
struct NotifyCase {
  const char* label;
  std::function<void(platform::Component* owner)> change;
  int notifications;
};

class ColorSetNotifyTest : public testing::TestWithParam<NotifyCase> {};

TEST_P(ColorSetNotifyTest, OwnerUpdatesItsWholeThemeOncePerChange) {
  FakeComponent owner;
  GetParam().change(&owner);
  // The fake stores one bool per update, so this compares both the number of updates and their
  // argument: 2 expects {true, true}, and 0 expects an empty vector.
  EXPECT_EQ(owner.updates, std::vector<bool>(static_cast<size_t>(GetParam().notifications), true));
}

// Colour setters notify even when the value stays the same, while SetEnabled notifies only on a
// real change. The three-colour SetLightColor counts as one change, not three. The resolved
// FXColorSet does not notify its owner when Enabled is set.
INSTANTIATE_TEST_SUITE_P(
    Setters,
    ColorSetNotifyTest,
    testing::Values(
        NotifyCase{"ColorSetsColor", [](platform::Component* o) { FXColorSets(o, false).SetLightForeGround(1); }, 1},
        NotifyCase{"ColorSetsSameValueStillNotifies",
                   [](platform::Component* o) { FXColorSets(o, false).SetAccent(kDefaultAccent); }, 1},
        NotifyCase{"ColorSetsEnabledChange", [](platform::Component* o) { FXColorSets(o, false).SetEnabled(true); }, 1},
        NotifyCase{"ColorSetsEnabledUnchanged", [](platform::Component* o) { FXColorSets(o, false).SetEnabled(false); },
                   0},
        NotifyCase{"ConstructionNotifiesNothing", [](platform::Component* o) { FXCompleteColorSets set(o); }, 0},
        NotifyCase{"Interior",
                   [](platform::Component* o) {
                     // The constructor adds no update, so the two expected ones come from the two
                     // setters.
                     FXCompleteColorSets set(o);
                     set.SetLightBackGroundInterior(1);
                     set.SetDarkBackGroundInterior(2);
                   },
                   2},
        NotifyCase{
            "StateSets",
            [](platform::Component* o) { FXColorStateSets(o).SetColor(FXColorStateSets::kDarkForeGroundPress, 5); }, 1},
        NotifyCase{"SingleStateSets", [](platform::Component* o) { FXSingleColorStateSets(o).SetColor(5, 5); }, 1},
        NotifyCase{"SingleStateSetsLightTriple",
                   [](platform::Component* o) { FXSingleColorStateSets(o).SetLightColor(1, 2, 3); }, 1},
        NotifyCase{"StateSetsAccentIsAPlainField",
                   [](platform::Component* o) {
                     // Accent is a public data member in this class, so writing it runs no setter
                     // and cannot reach the owner.
                     FXColorStateSets set(o);
                     set.Accent = 7;
                   },
                   0},
        NotifyCase{"ResolvedSetEnabled", [](platform::Component* o) { FXColorSet(o).SetEnabled(true); }, 0},
        NotifyCase{"AssignNotifiesPerCopiedProperty",
                   [](platform::Component* o) {
                     FXColorSets target(o, false);
                     FXColorSets source(true);
                     // Gives the source an Enabled value that differs from the target's.
                     // SetEnabled stays silent on equal values, so the total of 6, one for Enabled
                     // and five for the colours, depends on this line.
                     source.SetEnabled(true);
                     target.Assign(source);  // Enabled changes, then five colours
                   },
                   6}),
    [](const testing::TestParamInfo<NotifyCase>& info) { return std::string(info.param.label); });

// Changes made between BeginBuild and EndBuild are not replayed later: after three setter calls
// the owner has seen one update, from the call that follows EndBuild.
TEST(ColorSetOwnerTest, NothingWhileTheOwnerIsBeingBuiltAndOnceAfterwards) {
  FakeComponent owner;
  FXColorSets set(&owner, false);
  owner.BeginBuild();
  set.SetDarkBackGround(1);
  set.SetEnabled(true);
  EXPECT_TRUE(owner.updates.empty());
  owner.EndBuild();
  set.SetDarkBackGround(2);
  EXPECT_EQ(owner.updates, std::vector<bool>{true});
  EXPECT_EQ(set.DarkBackGround(), 2u);
}

// Covers an owner that is not a framework component and a set with no owner at all. In both cases
// the setter must still store the colour.
TEST(ColorSetOwnerTest, OwnersOutsideTheFrameworkAreLeftAlone) {
  PlainOwner owner;
  FXColorSets set(&owner, false);
  set.SetAccent(1);
  FXColorSets orphan;
  orphan.SetAccent(2);
  EXPECT_EQ(set.Accent(), 1u);
  EXPECT_EQ(orphan.Accent(), 2u);
}

// The index counts six per theme, three per role and one per state, with None 0, Hover 1 and Press
// 2. Dark foreground Press is 6 + 3 + 2 = 11, and light foreground Hover is 0 + 3 + 1 = 4.
struct StateLookupCase {
  bool dark;
  bool foreground;
  FXControlState state;
  int index;
};

class StateLookupTest : public testing::TestWithParam<StateLookupCase> {};

TEST_P(StateLookupTest, ThemeRoleAndStateSelectOneOfTwelve) {
  FXColorStateSets sets;
  // Twelve different colours make a wrong slot visible: index 7 holds 107, which no other index
  // returns.
  for (int i = 0; i < FXColorStateSets::kCount; ++i)
    sets.SetColor(i, static_cast<TColor>(100 + i));
  const auto& c = GetParam();
  EXPECT_EQ(sets.GetColor(c.dark, c.foreground, c.state), static_cast<TColor>(100 + c.index));
  // The resolved set holds only the half chosen by dark, so its lookup needs no theme argument and
  // must still agree with the full set.
  const FXColorStateSet resolved(sets, c.dark);
  EXPECT_EQ(resolved.GetColor(c.foreground, c.state), static_cast<TColor>(100 + c.index));
}

INSTANTIATE_TEST_SUITE_P(Cases,
                         StateLookupTest,
                         testing::Values(StateLookupCase{false, false, FXControlState::None, 0},
                                         StateLookupCase{false, false, FXControlState::Press, 2},
                                         StateLookupCase{false, true, FXControlState::Hover, 4},
                                         StateLookupCase{true, false, FXControlState::None, 6},
                                         StateLookupCase{true, false, FXControlState::Hover, 7},
                                         StateLookupCase{true, true, FXControlState::None, 9},
                                         StateLookupCase{true, true, FXControlState::Press, 11}));

// Accent has no light and dark variants, so it is changed to 1 first to show that it is copied
// from the source rather than defaulted. The other expected values are the source's own defaults
// for each half.
TEST(ResolvedColorSetTest, LoadsTheLightOrDarkHalf) {
  FXCompleteColorSets source;
  source.SetAccent(1);
  const FXCompleteColorSet light(source, false);
  const FXCompleteColorSet dark(source, true);
  EXPECT_EQ(light.Accent, 1u);
  EXPECT_EQ(light.BackGround, 15987699u);
  EXPECT_EQ(light.ForeGround, 1776410u);
  EXPECT_EQ(light.BackGroundInterior, 16514043u);
  EXPECT_EQ(dark.BackGround, 2105376u);
  EXPECT_EQ(dark.ForeGround, 16777215u);
  EXPECT_EQ(dark.BackGroundInterior, 2829099u);
}

TEST(ResolvedColorSetTest, StateSetCopiesAccentAndSixColours) {
  FXColorStateSets source;
  source.Accent = 42;
  FXColorStateSet set(source, true);
  EXPECT_EQ(set.Accent, 42u);
  EXPECT_EQ(set.BackgroundHover, 12039603u);
  EXPECT_EQ(set.ForeGroundPress, 13553358u);
}

// Unlike FXColorStateSet, loading here leaves Accent alone: it stays 0 although the source starts
// with 13924352.
TEST(SingleColorStateSetTest, LoadsOneThemeAndLeavesAccent) {
  FXSingleColorStateSets source;
  FXSingleColorStateSet set(source, true);
  EXPECT_EQ(set.Accent, 0u);
  EXPECT_EQ(set.GetColor(FXControlState::None), 10657693u);
  EXPECT_EQ(set.GetColor(FXControlState::Hover), 12039603u);
  EXPECT_EQ(set.GetColor(FXControlState::Press), 9275783u);
  // Loading again replaces the colours of the same object, so Press goes from the dark 9275783 to
  // the light 7697781.
  set.LoadColors(source, false);
  EXPECT_EQ(set.GetColor(FXControlState::Press), 7697781u);
}

// The constructor takes None, Hover and Press in that order. CopyFrom copies Accent, which
// LoadColors does not. After the copy, index 1 replaces Hover and index 3 changes nothing, leaving
// 1, 20 and 3.
TEST(SingleColorStateSetTest, CopyFromTakesAccentAndSetStateColorStoresByIndex) {
  FXSingleColorStateSet from(1, 2, 3);
  from.Accent = 9;
  FXSingleColorStateSet to;
  to.CopyFrom(from);
  EXPECT_EQ(to.Accent, 9u);
  EXPECT_EQ(to.Press, 3u);
  to.SetStateColor(1, 20);
  to.SetStateColor(3, 30);  // out of range: ignored
  EXPECT_EQ(to.GetColor(FXControlState::None), 1u);
  EXPECT_EQ(to.GetColor(FXControlState::Hover), 20u);
  EXPECT_EQ(to.GetColor(FXControlState::Press), 3u);
}

// Light and dark triples are stored apart, so the dark call does not disturb the light Hover
// colour 2.
TEST(SingleColorStateSetsTest, ThemeTriplesAreStored) {
  FXSingleColorStateSets sets;
  sets.SetLightColor(1, 2, 3);
  sets.SetDarkColor(4, 5, 6);
  EXPECT_EQ(sets.GetColor(false, FXControlState::Hover), 2u);
  EXPECT_EQ(sets.GetColor(true, FXControlState::None), 4u);
  EXPECT_EQ(sets.GetColor(true, FXControlState::Press), 6u);
}

TEST(ColorSetAssignTest, CopiesPropertiesByNameAndKeepsTheOwner) {
  FakeComponent owner;
  FXColorSets target(&owner, false);
  FXCompleteColorSet resolved;
  resolved.Accent = 77;
  resolved.BackGround = 88;
  // The resolved set publishes BackGround, the target LightBackGround. The names do not match, so
  // 88 is dropped and the target keeps its default.
  target.Assign(resolved);  // only Accent is shared by name
  EXPECT_EQ(target.Accent(), 77u);
  EXPECT_EQ(target.LightBackGround(), 15987699u);
  EXPECT_EQ(target.Owner(), &owner);

  // Between sets of the same class the interior colours travel along with the ones shared with
  // FXColorSets.
  FXCompleteColorSets complete;
  complete.SetDarkBackGroundInterior(5);
  complete.SetLightForeGround(6);
  FXCompleteColorSets copy;
  copy.Assign(complete);
  EXPECT_EQ(copy.DarkBackGroundInterior(), 5u);
  EXPECT_EQ(copy.LightForeGround(), 6u);
}

// Shares only the base class with the colour sets, which makes it assignable by type but not by
// content.
class NotAColorSet : public FXPersistent {
 public:
  std::string ClassName() const override { return "NotAColorSet"; }
};

// Tried in both directions, because the refusal must hold whether the colour set is the target or
// the source.
TEST(ColorSetAssignTest, UnrelatedClassesCannotBeAssigned) {
  FXColorSets set;
  NotAColorSet other;
  EXPECT_THROW(set.Assign(other), EAssignError);
  EXPECT_THROW(other.Assign(set), EAssignError);
}

// The kind picks the role: 0 accent, 1 foreground, 2 background, 3 interior background. A kind
// outside these, such as -1 or 4, gives 0.
struct ThemeColorCase {
  bool complete;
  int kind;
  bool dark;
  TColor expected;
};

class ThemeColorOfTest : public testing::TestWithParam<ThemeColorCase> {};

TEST_P(ThemeColorOfTest, PicksTheRoleForTheTheme) {
  FXColorSets plain;
  FXCompleteColorSets complete;
  // Both operands are lvalues and one class derives from the other, so the conditional binds the
  // reference to the original object without slicing it. ThemeColorOf therefore still sees a
  // complete set behind the base reference.
  const FXColorSets& colors = GetParam().complete ? complete : plain;
  EXPECT_EQ(ThemeColorOf(colors, GetParam().kind, GetParam().dark), GetParam().expected);
}

// Kind 3 depends on the object's real class: a plain set has no interior and gives 0, while a
// complete set gives 16514043 for light and 2829099 for dark.
INSTANTIATE_TEST_SUITE_P(Cases,
                         ThemeColorOfTest,
                         testing::Values(ThemeColorCase{false, 0, true, 13924352},
                                         ThemeColorCase{false, 1, false, 1776410},
                                         ThemeColorCase{false, 1, true, 16777215},
                                         ThemeColorCase{false, 2, false, 15987699},
                                         ThemeColorCase{false, 2, true, 2105376},
                                         ThemeColorCase{false, 3, false, 0},
                                         ThemeColorCase{true, 3, false, 16514043},
                                         ThemeColorCase{true, 3, true, 2829099},
                                         ThemeColorCase{true, 4, true, 0},
                                         ThemeColorCase{true, -1, false, 0}));

}  // namespace
}  // namespace lyra
