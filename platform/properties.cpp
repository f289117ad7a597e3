/*
 * Looks names up along a chain of registries, appends entries and range-checks integers; since
 * Find returns pointers into a growing vector, a later Add can leave them dangling.
 */
#include "platform/properties.h"

#include <limits>

#include "platform/strings.h"

namespace platform {

const PropertyInfo* PropertyRegistry::Find(std::wstring_view name) const {
  for (const PropertyRegistry* registry = this; registry; registry = registry->inherited_) {
    for (const PropertyInfo& info : registry->own_) {
      if (EqualsIgnoreAsciiCase(info.name, name))
        return &info;
    }
  }
  return nullptr;
}

// Runs before the typed setter is called, so 2147483648 throws and the property keeps its value.
int PropertyRegistry::NarrowToInt(std::int64_t value) {
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
    throw PropertyError("value out of the range of an integer property");
  }
  return static_cast<int>(value);
}

PropertyRegistry& PropertyRegistry::Add(PropertyInfo info) {
  own_.push_back(std::move(info));
  return *this;
}

const PropertyRegistry& PropertyObject::Properties() const {
  static const PropertyRegistry none;
  return none;
}

}  // namespace platform
