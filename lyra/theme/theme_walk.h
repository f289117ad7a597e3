#pragma once
// The one walk that hands a theme change on to the children of a control or the components of a form.

#include <memory>
#include <vector>

#include "lyra/core/interfaces.h"
#include "platform/component.h"

namespace lyra {

// Hands the change to each of `Members` that takes part in theme changes, in their order. An update may
// free other members, or the owner itself: a member gone (or being destroyed) by its turn is skipped, and
// the walk ends as soon as `Owner` (the owner's lifetime token) has expired.
template <class Member>
void HandThemeChange(const std::vector<Member*>& Members, const std::weak_ptr<void>& Owner, bool UpdateChildren) {
  std::vector<platform::WeakRef<Member>> alive;
  alive.reserve(Members.size());
  for (Member* member : Members)
    alive.push_back(member->MakeWeak(member));
  for (const auto& weak : alive) {
    if (Owner.expired())
      return;
    Member* member = weak.Get();
    if (member == nullptr || member->IsDestroying())
      continue;
    if (auto* component = dynamic_cast<IFXComponent*>(member))
      component->UpdateTheme(UpdateChildren);
  }
}

}  // namespace lyra
