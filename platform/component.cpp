/*
 * Keeps a tree of components in which an owner holds raw pointers to its children in insertion
 * order and deletes them when it is destroyed. Inserting and removing update the list and the back
 * pointer before the owner is notified. The loading state is a flag spread down the tree, not a
 * counter, so one EndBuild ends it for the whole tree.
 */
#include "platform/component.h"

#include <algorithm>
#include <stdexcept>

#include "platform/strings.h"

namespace platform {

Component::Component(Component* owner) {
  if (owner) {
    if (owner->IsLoading())
      state_ |= static_cast<unsigned>(ComponentStateFlag::Loading);
    if (owner->IsDesigning())
      state_ |= static_cast<unsigned>(ComponentStateFlag::Designing);
    // The name is still empty, so the duplicate check cannot throw here. The owner is notified
    // before any derived constructor has run.
    owner->InsertComponent(this);
  }
}

Component::~Component() {
  Destroying();
  DestroyComponents();
  if (owner_)
    owner_->RemoveComponent(this);
}

void Component::Destroying() {
  lifetime_.Clear();
  state_ |= static_cast<unsigned>(ComponentStateFlag::Destroying);
}

void Component::DestroyComponents() {
  while (!components_.empty()) {
    Component* last = components_.back();
    // Detached first, so the owner is notified while the component is still whole, and its
    // destructor finds no owner to call back.
    RemoveComponent(last);
    delete last;
  }
}

void Component::SetName(const std::wstring& name) {
  if (name == name_)
    return;
  if (!name.empty() && owner_) {
    Component* other = owner_->FindComponent(name);
    // The match may be this component itself, which lets a name change only in case, such as "ok"
    // to "OK".
    if (other && other != this)
      throw std::invalid_argument("A component named " + WideToUtf8(name) + " already exists");
  }
  name_ = name;
}

int Component::ComponentIndex() const {
  if (!owner_)
    return -1;
  const auto& list = owner_->components_;
  return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

Component* Component::FindComponent(const std::wstring& name) const {
  if (name.empty())
    return nullptr;
  for (Component* c : components_) {
    if (EqualsIgnoreAsciiCase(c->name_, name))
      return c;
  }
  return nullptr;
}

void Component::InsertComponent(Component* component) {
  if (!component || component->owner_ == this)
    return;
  // Checked before the old owner lets go, so a clash throws with both lists unchanged.
  if (!component->name_.empty() && FindComponent(component->name_))
    throw std::invalid_argument("A component named " + WideToUtf8(component->name_) + " already exists");
  if (component->owner_)
    component->owner_->RemoveComponent(component);
  components_.push_back(component);
  component->owner_ = this;
  Notification(component, ComponentOperation::Insert);
}

void Component::RemoveComponent(Component* component) {
  auto it = std::find(components_.begin(), components_.end(), component);
  if (it == components_.end())
    return;
  components_.erase(it);
  component->owner_ = nullptr;
  Notification(component, ComponentOperation::Remove);
}

void Component::Notification(Component*, ComponentOperation) {}

void Component::SetStateDeep(ComponentStateFlag flag, bool on) {
  if (on) {
    state_ |= static_cast<unsigned>(flag);
  } else {
    state_ &= ~static_cast<unsigned>(flag);
  }
  for (Component* c : components_)
    c->SetStateDeep(flag, on);
}

void Component::SetDesigning(bool designing) {
  SetStateDeep(ComponentStateFlag::Designing, designing);
}

void Component::BeginBuild() {
  SetStateDeep(ComponentStateFlag::Loading, true);
}

// Children come before their parent: if A owns B and D, and B owns C, the result for A is C, B, D.
void Component::CollectOwned(std::vector<Component*>& out) const {
  for (Component* c : components_) {
    c->CollectOwned(out);
    out.push_back(c);
  }
}

void Component::EndBuild() {
  std::vector<Component*> built;
  CollectOwned(built);
  built.push_back(this);
  // Everything leaves the state before the first notification, so a Loaded handler sees a finished tree.
  SetStateDeep(ComponentStateFlag::Loading, false);
  // A Loaded handler may free an owned component; only components that are still alive are told.
  std::vector<std::weak_ptr<void>> tokens;
  tokens.reserve(built.size());
  for (Component* c : built)
    tokens.push_back(c->LifetimeToken());
  // The loop uses only the local lists, so a handler may even free this component. Components
  // added by a handler are not told.
  for (size_t i = 0; i < built.size(); ++i) {
    if (!tokens[i].expired())
      built[i]->Loaded();
  }
}

}  // namespace platform
