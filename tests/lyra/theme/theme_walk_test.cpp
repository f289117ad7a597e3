/*
 * Tests the walk that hands a theme change to the members of a component list. The members run a
 * callback during their own update, which lets a test delete a neighbour or expire the owner's
 * token in the middle of the walk. The walk must therefore check what is still alive before each
 * step, not only at the start.
 */
#include "lyra/theme/theme_walk.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "lyra/fake_component.h"

namespace lyra {
namespace {

using testing_support::FakeComponent;
using testing_support::PlainOwner;

// A member whose update does something to its surroundings first.
class ActingComponent : public FakeComponent {
 public:
  using FakeComponent::FakeComponent;
  // The update is recorded before the callback runs, so the count is right even when the callback
  // changes the list.
  void UpdateTheme(bool UpdateChildren) override {
    FakeComponent::UpdateTheme(UpdateChildren);
    if (act)
      act();
  }
  std::function<void()> act;
};

TEST(ThemeWalkTest, HandsTheChangeToEachFrameworkMemberInOrder) {
  PlainOwner owner;
  auto* first = new ActingComponent(&owner);
  // a component outside the framework is passed over
  owner.InsertComponent(new PlainOwner());
  auto* last = new ActingComponent(&owner);
  std::vector<platform::Component*> order;
  first->act = [&] { order.push_back(first); };
  last->act = [&] { order.push_back(last); };

  // Two passes with different flags show that the flag reaches members unchanged and that the
  // order repeats.
  HandThemeChange(owner.ComponentList(), owner.LifetimeToken(), true);
  HandThemeChange(owner.ComponentList(), owner.LifetimeToken(), false);

  EXPECT_EQ(first->updates, (std::vector<bool>{true, false}));
  EXPECT_EQ(last->updates, (std::vector<bool>{true, false}));
  EXPECT_EQ(order, (std::vector<platform::Component*>{first, last, first, last}));
}

TEST(ThemeWalkTest, AMemberFreedByAnEarlierOneIsSkipped) {
  PlainOwner owner;
  auto* first = new ActingComponent(&owner);
  auto* freed = new ActingComponent(&owner);
  auto* after = new ActingComponent(&owner);
  // Kept outside the component, since its own record of updates is gone once it is deleted.
  bool freed_updated = false;
  freed->act = [&] { freed_updated = true; };
  first->act = [&] { delete freed; };

  HandThemeChange(owner.ComponentList(), owner.LifetimeToken(), true);

  EXPECT_FALSE(freed_updated);
  EXPECT_EQ(after->updates, (std::vector<bool>{true}));
}

TEST(ThemeWalkTest, TheWalkEndsWhenItsOwnerIsGone) {
  PlainOwner owner;
  // Stands in for the owner's lifetime token. Dropping it makes the owner look destroyed while the
  // components stay valid, so the second one can still be inspected afterwards.
  auto owner_alive = std::make_shared<char>(0);
  auto* first = new ActingComponent(&owner);
  auto* after = new ActingComponent(&owner);
  first->act = [&] { owner_alive.reset(); };

  HandThemeChange(owner.ComponentList(), std::weak_ptr<void>(owner_alive), true);

  EXPECT_EQ(first->updates, (std::vector<bool>{true}));
  EXPECT_TRUE(after->updates.empty());
}

}  // namespace
}  // namespace lyra
