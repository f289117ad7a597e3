/*
 * Checks how a property is reached by a dotted name on a live object, and how its value is read
 * and written as an integer. A path is first resolved to the object that owns the last name; kind,
 * reading and writing then work on that object's registry. The tests use small panel and layout
 * classes, and also go to the registry entries directly, past the path functions. Failures are
 * expected as PropertyError, with the object left as it was.
 */
#include "lyra/animation/animation_component.h"

#include <gtest/gtest.h>

#include <limits>

#include "lyra/test_panel.h"
#include "platform/strings.h"

namespace {

using lyra::GetPropertyKind;
using lyra::GetPropertyValue;
using lyra::ResolvePropertyPath;
using lyra::SetPropertyValue;
using lyra_test::TestPanel;
using platform::PropertyError;
using platform::PropertyKind;

TEST(PropertyPathTest, ResolvesObjectPartsAndLeavesTheLastName) {
  TestPanel outer;
  TestPanel inner;
  inner.SetParent(&outer);
  struct Case {
    std::wstring path;
    platform::PropertyObject* instance;
    std::wstring last;
  } cases[] = {
      {L"Left", &inner, L"Left"},
      {L"Layout.Left", inner.Layout(), L"Left"},
      {L"parent.layout.left", outer.Layout(), L"left"},
      {L"Parent.Tag", &outer, L"Tag"},
  };
  for (Case& c : cases) {
    // ResolvePropertyPath cuts its argument down to the last name, so it works on a copy and the
    // message can still show the full path. From `inner`, "parent.layout.left" steps to `outer`,
    // then to its layout, and leaves "left" in the letter case it was written in.
    std::wstring path = c.path;
    EXPECT_EQ(ResolvePropertyPath(&inner, path), c.instance) << platform::WideToUtf8(c.path);
    EXPECT_EQ(path, c.last);
  }
}

TEST(PropertyPathTest, BadPathsRaise) {
  TestPanel panel;  // no parent
  // In turn: an object property that holds null, an integer used as an object, an unknown name,
  // and an empty part at the start and in the middle.
  const wchar_t* bad[] = {L"Parent.Left", L"Left.Left", L"Nothing.Left", L".Left", L"Layout..Left"};
  for (const wchar_t* path : bad) {
    std::wstring p = path;
    EXPECT_THROW(GetPropertyKind(&panel, p), PropertyError) << platform::WideToUtf8(path);
  }
  std::wstring p = L"Left";
  // A null instance is refused even though "Left" has no object part to step through.
  EXPECT_THROW(ResolvePropertyPath(nullptr, p), PropertyError);
  EXPECT_THROW(GetPropertyKind(&panel, L"Layout.Right"), PropertyError);
  EXPECT_THROW(GetPropertyKind(&panel, L"Layout."), PropertyError);
}

TEST(PropertyAccessTest, KindsValuesAndErrors) {
  TestPanel panel;
  EXPECT_EQ(GetPropertyKind(&panel, L"Left"), PropertyKind::Integer);
  EXPECT_EQ(GetPropertyKind(&panel, L"Tag"), PropertyKind::Int64);
  EXPECT_EQ(GetPropertyKind(&panel, L"Layout"), PropertyKind::Object);

  SetPropertyValue(&panel, L"LEFT", -35);
  EXPECT_EQ(panel.Left(), -35);
  EXPECT_EQ(GetPropertyValue(&panel, L"Left"), -35);
  SetPropertyValue(&panel, L"Layout.Left", 77);
  EXPECT_EQ(panel.Layout()->Left(), 77);
  // 2^40 does not fit in 32 bits, so this shows that Int64 properties keep their full width on the
  // way in and out.
  SetPropertyValue(&panel, L"Tag", std::int64_t{1} << 40);
  EXPECT_EQ(panel.Tag(), std::int64_t{1} << 40);
  EXPECT_EQ(GetPropertyValue(&panel, L"Width"), 120);

  EXPECT_THROW(SetPropertyValue(&panel, L"Width", 5), PropertyError);  // read-only
  EXPECT_THROW(SetPropertyValue(&panel, L"Layout", 5), PropertyError);
  EXPECT_THROW(GetPropertyValue(&panel, L"Layout"), PropertyError);
  // Cut to 32 bits, 2^40 would become 0. The check of Left below shows that the value was refused
  // before anything was written.
  EXPECT_THROW(SetPropertyValue(&panel, L"Left", std::int64_t{1} << 40), PropertyError);  // not an int
  EXPECT_EQ(panel.Left(), -35);
}

// A property registered for one class refuses an instance of another.
TEST(PropertyAccessTest, RegistryChecksTheInstanceClass) {
  TestPanel panel;
  lyra_test::TestLayout layout;
  const platform::PropertyInfo* left = panel.Properties().Find(L"Left");
  ASSERT_NE(left, nullptr);
  EXPECT_THROW(left->setInteger(layout, 3), PropertyError);
  const platform::PropertyInfo* parent = panel.Properties().Find(L"Parent");
  ASSERT_NE(parent, nullptr);
  // Object properties check the class of the value as well as that of the instance: a layout
  // cannot become a panel's parent.
  EXPECT_THROW(parent->setObject(panel, &layout), PropertyError);
  EXPECT_EQ(panel.Parent(), nullptr);
}

TEST(PropertyRegistryTest, InheritedPropertiesAreFoundAfterOwnOnes) {
  platform::PropertyRegistry base;
  base.Integer<TestPanel>(L"Left", &TestPanel::Left);
  base.Integer<TestPanel>(L"Top", [](const TestPanel&) { return 1; });
  platform::PropertyRegistry derived(&base);
  // The two getters for "Top" return different constants, so the result tells which registration
  // answered: 2 through `derived`, whose own entry hides the inherited one, and still 1 through
  // `base`.
  derived.Integer<TestPanel>(L"Top", [](const TestPanel&) { return 2; });
  TestPanel panel;
  ASSERT_NE(derived.Find(L"left"), nullptr);
  EXPECT_EQ(derived.Find(L"Top")->getInteger(panel), 2);
  EXPECT_EQ(base.Find(L"Top")->getInteger(panel), 1);
  EXPECT_EQ(derived.Find(L"Right"), nullptr);
}

}  // namespace
