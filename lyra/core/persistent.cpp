/*
 * Implements assignment by double dispatch: Assign passes control to the source's AssignTo, whose
 * base version throws.
 */
#include "lyra/core/persistent.h"

namespace lyra {

void FXPersistent::Assign(const FXPersistent& Source) {
  Source.AssignTo(*this);
}

void FXPersistent::AssignTo(FXPersistent& Dest) const {
  throw EAssignError("Cannot assign a " + ClassName() + " to a " + Dest.ClassName());
}

void FXPersistent::CopyPublishedProperties(const FXPersistent& Source) {
  const FXPublishedProperties from = Source.PublishedProperties();
  const FXPublishedProperties to = PublishedProperties();
  // The source's table order decides the order of setter calls; names missing here are skipped
  // silently.
  for (const FXPublishedProperty& property : from) {
    for (const FXPublishedProperty& target : to) {
      if (target.Name == property.Name) {
        target.Set(*this, property.Get(Source));
        break;
      }
    }
  }
}

}  // namespace lyra
