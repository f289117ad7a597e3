/*
 * Checks the ownership tree of components: who frees whom, how children are numbered and named,
 * and how the building and designing states spread. Owned components are created with new and
 * mostly left for their owner to delete, while the journal shared by the recorders turns the order
 * of events across several objects into one comparable list. A build runs from BeginBuild through
 * the creation of components to EndBuild, which sends the Loaded notifications.
 */
#include "platform/component.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using platform::Component;

// Records its destruction and its Loaded notification into a shared journal.
class Recorder : public Component {
 public:
  // The journal is borrowed and written to even in the destructor, so it must outlive the
  // component; the tests declare it before the root.
  Recorder(Component* owner, std::wstring label, std::vector<std::wstring>* journal)
      : Component(owner), label_(std::move(label)), journal_(journal) {}
  // Runs before the base class destructor, which frees the owned components. That is why an
  // owner's entry comes before those of its children.
  ~Recorder() override { journal_->push_back(L"free " + label_); }
  // Starts as true so that a notification that never arrives fails the check for false as well.
  bool loading_when_loaded = true;
  int loaded_count = 0;

 protected:
  void Loaded() override {
    loading_when_loaded = IsLoading();
    ++loaded_count;
    journal_->push_back(L"loaded " + label_);
  }

 private:
  std::wstring label_;
  std::vector<std::wstring>* journal_;
};

TEST(ComponentTest, OwnerFreesItsComponentsLastCreatedFirstAndDepthFirst) {
  std::vector<std::wstring> journal;
  auto* root = new Recorder(nullptr, L"root", &journal);
  auto* a = new Recorder(root, L"a", &journal);
  new Recorder(a, L"a1", &journal);
  new Recorder(root, L"b", &journal);
  // Frees the whole tree: b goes before a because it was created later, and a1 follows a as its
  // child.
  delete root;
  EXPECT_EQ(journal, (std::vector<std::wstring>{L"free root", L"free b", L"free a", L"free a1"}));
}

TEST(ComponentTest, CreationOrderIsTheComponentIndexAndFreeingOneRenumbersTheRest) {
  Component owner(nullptr);
  auto* first = new Component(&owner);
  auto* second = new Component(&owner);
  auto* third = new Component(&owner);
  EXPECT_EQ(first->ComponentIndex(), 0);
  EXPECT_EQ(second->ComponentIndex(), 1);
  EXPECT_EQ(third->ComponentIndex(), 2);
  // An owned component may be deleted directly; it leaves its owner's list, and third moves from
  // index 2 to 1.
  delete second;
  ASSERT_EQ(owner.ComponentCount(), 2);
  EXPECT_EQ(owner.Components(1), third);
  EXPECT_EQ(third->ComponentIndex(), 1);
  EXPECT_EQ(Component(nullptr).ComponentIndex(), -1);
}

TEST(ComponentTest, InsertingIntoAnotherOwnerMovesTheComponentToTheEnd) {
  Component a(nullptr), b(nullptr);
  auto* moved = new Component(&a);
  auto* stays = new Component(&b);
  // Ownership passes to b, so a no longer frees the component. It is appended after stays and gets
  // index 1.
  b.InsertComponent(moved);
  EXPECT_EQ(a.ComponentCount(), 0);
  EXPECT_EQ(moved->Owner(), &b);
  EXPECT_EQ(moved->ComponentIndex(), 1);
  EXPECT_EQ(stays->ComponentIndex(), 0);
}

TEST(ComponentTest, NamesAreUniquePerOwnerIgnoringCase) {
  Component owner(nullptr);
  auto* ok = new Component(&owner);
  ok->SetName(L"Panel1");
  auto* other = new Component(&owner);
  // A rejected name must leave the component as it was, so the name is read back afterwards.
  EXPECT_THROW(other->SetName(L"PANEL1"), std::invalid_argument);
  EXPECT_EQ(other->Name(), L"");
  other->SetName(L"Panel2");
  EXPECT_EQ(owner.FindComponent(L"panel2"), other);
  EXPECT_EQ(owner.FindComponent(L""), nullptr);
  Component unowned(nullptr);
  unowned.SetName(L"Panel1");  // names clash only under one owner
  EXPECT_EQ(unowned.Name(), L"Panel1");
}

TEST(ComponentTest, BeingBuiltReachesComponentsCreatedMeanwhileAndEndsWithOneLoadedEach) {
  std::vector<std::wstring> journal;
  Recorder root(nullptr, L"root", &journal);
  // Called before any child exists: components created from here on take the loading state from
  // their owner, even a1, whose owner is itself new.
  root.BeginBuild();
  auto* a = new Recorder(&root, L"a", &journal);
  auto* a1 = new Recorder(a, L"a1", &journal);
  auto* b = new Recorder(&root, L"b", &journal);
  EXPECT_TRUE(a1->IsLoading());
  EXPECT_TRUE(b->IsLoading());
  root.EndBuild();
  // Owned components are told before their owner and siblings in creation order, so a component
  // can count on its children being loaded when its own turn comes.
  EXPECT_EQ(journal, (std::vector<std::wstring>{L"loaded a1", L"loaded a", L"loaded b", L"loaded root"}));
  for (Recorder* r : {&root, a, a1, b}) {
    EXPECT_FALSE(r->IsLoading());
    EXPECT_FALSE(r->loading_when_loaded);
    EXPECT_EQ(r->loaded_count, 1);
  }
  auto* later = new Recorder(&root, L"later", &journal);
  EXPECT_FALSE(later->IsLoading());
}

TEST(ComponentTest, DesigningReachesOwnedComponentsAndThoseCreatedLater) {
  Component root(nullptr);
  auto* existing = new Component(&root);
  // Reaches the component that already exists, and the one created next picks the state up from
  // its owner.
  root.SetDesigning(true);
  auto* later = new Component(&root);
  EXPECT_TRUE(existing->IsDesigning());
  EXPECT_TRUE(later->IsDesigning());
  root.SetDesigning(false);
  EXPECT_FALSE(later->IsDesigning());
}

TEST(ComponentTest, WeakReferenceFailsOnceTheComponentIsFreed) {
  auto* c = new Component(nullptr);
  auto weak = c->MakeWeak(c);
  EXPECT_EQ(weak.Get(), c);
  delete c;
  EXPECT_EQ(weak.Get(), nullptr);
}

// A component that frees a sibling while being told it is loaded: the freed one is not told.
class SiblingKiller : public Component {
 public:
  // Takes the address of the pointer because the victim is created only after this component.
  SiblingKiller(Component* owner, Component** victim) : Component(owner), victim_(victim) {}

 protected:
  void Loaded() override {
    // The pointer must have been filled in by the time the build ends; it is cleared so that it
    // does not dangle.
    delete *victim_;
    *victim_ = nullptr;
  }

 private:
  Component** victim_;
};

TEST(ComponentTest, ComponentFreedDuringLoadedIsNotNotified) {
  std::vector<std::wstring> journal;
  Component root(nullptr);
  root.BeginBuild();
  Component* victim = nullptr;
  // Created first so that it is told first, which means the victim is gone before its turn.
  // EndBuild has to cope with a component disappearing while notifications are under way.
  new SiblingKiller(&root, &victim);
  victim = new Recorder(&root, L"victim", &journal);
  root.EndBuild();
  EXPECT_EQ(journal, (std::vector<std::wstring>{L"free victim"}));
  EXPECT_EQ(root.ComponentCount(), 1);
}

}  // namespace
