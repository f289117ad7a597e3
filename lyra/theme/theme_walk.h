#pragma once
// The one walk that hands a theme change on to the children of a control or the components of a form.

#include <memory>
#include <vector>

#include "lyra/core/interfaces.h"
#include "platform/component.h"

namespace lyra {

// Hands the change to each of `members` that takes part in theme changes, in their order. An update may
// free other members, or the owner itself: a member gone (or being destroyed) by its turn is skipped, and
// the walk ends as soon as `owner` (the owner's lifetime token) has expired.
template <class Member>
void HandThemeChange(const std::vector<Member*>& members, const std::weak_ptr<void>& owner, bool update_children) {
  std::vector<platform::WeakRef<Member>> alive;
  alive.reserve(members.size());
  for (Member* member : members)
    alive.push_back(member->MakeWeak(member));
  for (const auto& weak : alive) {
    if (owner.expired())
      return;
    Member* member = weak.Get();
    if (member == nullptr || member->IsDestroying())
      continue;
    if (auto* component = dynamic_cast<IFXComponent*>(member))
      component->UpdateTheme(update_children);
  }
}

}  // namespace lyra
