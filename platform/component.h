#pragma once
// Components: ownership, names, tags and creation order. An owner frees what it owns; the order in which an
// owner's components were created is their component index, which the framework uses as stacking order.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/lifetime.h"

namespace platform {

enum class ComponentStateFlag : unsigned {
  Loading = 1,     // being built: construction of a form and its parts is still running
  Designing = 2,   // edited in a designer; nothing in this program sets it, the framework only asks
  Destroying = 4,  // the destructor has started
};

enum class ComponentOperation { Insert, Remove };

// Owned components are created with new: their owner deletes them.
class Component {
 public:
  explicit Component(Component* owner);
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  Component* Owner() const { return owner_; }
  const std::wstring& Name() const { return name_; }
  // Names are unique among the components of one owner (ignoring ASCII case); an empty name never clashes.
  void SetName(const std::wstring& name);
  intptr_t Tag() const { return tag_; }
  void SetTag(intptr_t tag) { tag_ = tag; }

  // Position in the owner's list, which is creation order; -1 without an owner.
  int ComponentIndex() const;
  int ComponentCount() const { return static_cast<int>(components_.size()); }
  Component* Components(int index) const { return components_.at(static_cast<size_t>(index)); }
  const std::vector<Component*>& ComponentList() const { return components_; }
  Component* FindComponent(const std::wstring& name) const;

  // Takes over ownership of `component` (which leaves its previous owner) and puts it last.
  void InsertComponent(Component* component);
  // Gives up ownership without freeing; the caller then owns `component`.
  void RemoveComponent(Component* component);

  bool HasState(ComponentStateFlag flag) const { return (state_ & static_cast<unsigned>(flag)) != 0; }
  bool IsLoading() const { return HasState(ComponentStateFlag::Loading); }
  bool IsDesigning() const { return HasState(ComponentStateFlag::Designing); }
  bool IsDestroying() const { return HasState(ComponentStateFlag::Destroying); }
  // Applies to this component and everything it owns, at any depth.
  void SetDesigning(bool designing);

  // "Being built": turns the loading state on for this component and everything it owns. Components created
  // with an owner that is being built start in that state too.
  void BeginBuild();
  // Ends the build: clears the state on this component and everything it owns, then sends each of them one
  // Loaded notification, the owned ones first in creation order (depth first), this component last.
  void EndBuild();

  std::weak_ptr<void> LifetimeToken() const { return lifetime_.Token(); }
  template <class T>
  WeakRef<T> MakeWeak(T* self) const {
    return WeakRef<T>(self, lifetime_.Token());
  }

 protected:
  virtual void Loaded() {}
  // Told when a component joins (Insert) or leaves (Remove) this owner, so that references can be dropped.
  virtual void Notification(Component* component, ComponentOperation operation);
  // Frees the owned components, the last created first. Derived destructors call it early when the owned
  // components may still reach into them; the base destructor calls it in any case.
  void DestroyComponents();
  // Marks the start of destruction: the lifetime token is cleared and the destroying state is set.
  void Destroying();

 private:
  void SetStateDeep(ComponentStateFlag flag, bool on);
  void CollectOwned(std::vector<Component*>& out) const;

  Lifetime lifetime_;
  Component* owner_ = nullptr;
  std::vector<Component*> components_;
  std::wstring name_;
  intptr_t tag_ = 0;
  unsigned state_ = 0;
};

}  // namespace platform
