#include "lyra/animation/animation_component.h"

#include "platform/strings.h"

namespace lyra {
namespace {

using platform::PropertyError;
using platform::PropertyInfo;
using platform::PropertyKind;
using platform::PropertyObject;

const PropertyInfo& FindProperty(const PropertyObject* instance, const std::wstring& name) {
  if (!instance)
    throw PropertyError("no object to read a property of");
  const PropertyInfo* info = instance->Properties().Find(name);
  if (!info)
    throw PropertyError("unknown property " + platform::WideToUtf8(name));
  return *info;
}

const PropertyInfo& FindIntegerProperty(PropertyObject*& component, std::wstring& path) {
  component = ResolvePropertyPath(component, path);
  const PropertyInfo& info = FindProperty(component, path);
  if (info.kind == PropertyKind::Object)
    throw PropertyError("not an integer property");
  return info;
}

}  // namespace

PropertyObject* ResolvePropertyPath(PropertyObject* instance, std::wstring& path) {
  for (std::size_t dot = path.find(L'.'); dot != std::wstring::npos; dot = path.find(L'.')) {
    const PropertyInfo& info = FindProperty(instance, path.substr(0, dot));
    if (info.kind != PropertyKind::Object)
      throw PropertyError("not an object property");
    instance = info.getObject(*instance);
    if (!instance)
      throw PropertyError("object property holds no object");
    path.erase(0, dot + 1);
  }
  if (!instance)
    throw PropertyError("no object to read a property of");
  return instance;
}

PropertyKind GetPropertyKind(PropertyObject* component, std::wstring path) {
  component = ResolvePropertyPath(component, path);
  return FindProperty(component, path).kind;
}

std::int64_t GetPropertyValue(PropertyObject* component, std::wstring path) {
  const PropertyInfo& info = FindIntegerProperty(component, path);
  return info.getInteger(*component);
}

void SetPropertyValue(PropertyObject* component, std::wstring path, std::int64_t value) {
  const PropertyInfo& info = FindIntegerProperty(component, path);
  if (!info.setInteger)
    throw PropertyError("read-only property");
  info.setInteger(*component, value);
}

}  // namespace lyra
