/*
 * Reads and writes properties of an object through a dotted path. ResolvePropertyPath walks the
 * object-valued parts and shortens the path to its last name; the other functions then look that
 * name up on the object it returned. Failures surface as PropertyError, so callers that want a yes
 * or no must catch it.
 */
#include "lyra/animation/animation_component.h"

#include "platform/strings.h"

namespace lyra {
namespace {

using platform::PropertyError;
using platform::PropertyInfo;
using platform::PropertyKind;
using platform::PropertyObject;

const PropertyInfo& FindProperty(const PropertyObject* Instance, const std::wstring& Name) {
  if (!Instance)
    throw PropertyError("no object to read a property of");
  const PropertyInfo* info = Instance->Properties().Find(Name);
  if (!info)
    throw PropertyError("unknown property " + platform::WideToUtf8(Name));
  return *info;
}

// Both parameters are rewritten: afterwards Component is the object that holds the property, which
// is the one the accessors must be called with.
const PropertyInfo& FindIntegerProperty(PropertyObject*& Component, std::wstring& Path) {
  Component = ResolvePropertyPath(Component, Path);
  const PropertyInfo& info = FindProperty(Component, Path);
  if (info.kind == PropertyKind::Object)
    throw PropertyError("not an integer property");
  return info;
}

}  // namespace

PropertyObject* ResolvePropertyPath(PropertyObject* Instance, std::wstring& Path) {
  // For "Layout.Left" the first pass looks up "Layout", moves to its object and erases seven
  // characters, leaving "Left" and no dot.
  for (std::size_t dot = Path.find(L'.'); dot != std::wstring::npos; dot = Path.find(L'.')) {
    const PropertyInfo& info = FindProperty(Instance, Path.substr(0, dot));
    if (info.kind != PropertyKind::Object)
      throw PropertyError("not an object property");
    Instance = info.getObject(*Instance);
    if (!Instance)
      throw PropertyError("object property holds no object");
    Path.erase(0, dot + 1);
  }
  // Catches a null start object when the path has no dot and the loop never ran.
  if (!Instance)
    throw PropertyError("no object to read a property of");
  return Instance;
}

PropertyKind GetPropertyKind(PropertyObject* Component, std::wstring Path) {
  Component = ResolvePropertyPath(Component, Path);
  return FindProperty(Component, Path).kind;
}

std::int64_t GetPropertyValue(PropertyObject* Component, std::wstring Path) {
  const PropertyInfo& info = FindIntegerProperty(Component, Path);
  return info.getInteger(*Component);
}

void SetPropertyValue(PropertyObject* Component, std::wstring Path, std::int64_t Value) {
  const PropertyInfo& info = FindIntegerProperty(Component, Path);
  if (!info.setInteger)
    throw PropertyError("read-only property");
  info.setInteger(*Component, Value);
}

}  // namespace lyra
