#pragma once
// Property access by name for the animation component. A path is a chain of object-valued property names,
// each followed by a dot, and then the animated property's name ("Layout.Left"). Every operation raises
// platform::PropertyError for an unknown name, a missing object on the way or a property of the wrong kind.

#include <cstdint>
#include <string>

#include "platform/properties.h"

namespace lyra {

// Walks the object-valued parts of `Path`; returns the instance that holds the last part, which `Path` then
// holds alone.
platform::PropertyObject* ResolvePropertyPath(platform::PropertyObject* Instance, std::wstring& Path);
platform::PropertyKind GetPropertyKind(platform::PropertyObject* Component, std::wstring Path);
// Integer and 64-bit integer properties.
std::int64_t GetPropertyValue(platform::PropertyObject* Component, std::wstring Path);
void SetPropertyValue(platform::PropertyObject* Component, std::wstring Path, std::int64_t Value);

}  // namespace lyra
