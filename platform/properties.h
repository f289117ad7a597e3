#pragma once
// Run-time access to integer and object properties by name: a small registry per class, each entry with a
// getter and an optional setter. Names compare ignoring ASCII case.

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/lifetime.h"

namespace platform {

enum class PropertyKind { Integer, Int64, Object };

class PropertyObject;

struct PropertyInfo {
  std::wstring name;
  PropertyKind kind = PropertyKind::Integer;
  std::function<std::int64_t(const PropertyObject&)> getInteger;
  std::function<void(PropertyObject&, std::int64_t)> setInteger;  // empty: read-only
  std::function<PropertyObject*(const PropertyObject&)> getObject;
  std::function<void(PropertyObject&, PropertyObject*)> setObject;  // empty: read-only
};

// Raised for an unknown name, a property of another kind, a missing setter or a wrong instance class.
class PropertyError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class PropertyRegistry {
 public:
  // `inherited` is the registry of the base class; its properties are found after this class's own.
  explicit PropertyRegistry(const PropertyRegistry* inherited = nullptr) : inherited_(inherited) {}

  // T is the class that declares the property; getter and setter may be member functions or callables.
  template <class T>
  PropertyRegistry& Integer(std::wstring name,
                            std::function<int(const T&)> get,
                            std::function<void(T&, int)> set = {}) {
    PropertyInfo info{std::move(name), PropertyKind::Integer, {}, {}, {}, {}};
    info.getInteger = [get](const PropertyObject& o) -> std::int64_t { return get(Cast<T>(o)); };
    if (set)
      info.setInteger = [set](PropertyObject& o, std::int64_t v) { set(Cast<T>(o), NarrowToInt(v)); };
    return Add(std::move(info));
  }

  template <class T>
  PropertyRegistry& Int64(std::wstring name,
                          std::function<std::int64_t(const T&)> get,
                          std::function<void(T&, std::int64_t)> set = {}) {
    PropertyInfo info{std::move(name), PropertyKind::Int64, {}, {}, {}, {}};
    info.getInteger = [get](const PropertyObject& o) { return get(Cast<T>(o)); };
    if (set)
      info.setInteger = [set](PropertyObject& o, std::int64_t v) { set(Cast<T>(o), v); };
    return Add(std::move(info));
  }

  template <class T, class U>
  PropertyRegistry& Object(std::wstring name, std::function<U*(const T&)> get, std::function<void(T&, U*)> set = {}) {
    PropertyInfo info{std::move(name), PropertyKind::Object, {}, {}, {}, {}};
    info.getObject = [get](const PropertyObject& o) -> PropertyObject* { return get(Cast<T>(o)); };
    if (set) {
      info.setObject = [set](PropertyObject& o, PropertyObject* v) {
        U* typed = v ? dynamic_cast<U*>(v) : nullptr;
        if (v && !typed)
          throw PropertyError("object of another class");
        set(Cast<T>(o), typed);
      };
    }
    return Add(std::move(info));
  }

  // The property of that name, this class's own first, or null.
  const PropertyInfo* Find(std::wstring_view name) const;

 private:
  template <class T>
  static T& Cast(PropertyObject& o) {
    T* typed = dynamic_cast<T*>(&o);
    if (!typed)
      throw PropertyError("property of another class");
    return *typed;
  }
  template <class T>
  static const T& Cast(const PropertyObject& o) {
    const T* typed = dynamic_cast<const T*>(&o);
    if (!typed)
      throw PropertyError("property of another class");
    return *typed;
  }
  static int NarrowToInt(std::int64_t value);
  PropertyRegistry& Add(PropertyInfo info);

  const PropertyRegistry* inherited_;
  std::vector<PropertyInfo> own_;
};

// Base of the objects whose properties can be reached by name. Its lifetime token lets workers and posted
// calls find out whether the object still exists.
class PropertyObject {
 public:
  virtual ~PropertyObject() = default;
  // The class's registry; a class with properties overrides this and returns a static registry.
  virtual const PropertyRegistry& Properties() const;
  LifetimeWatch Lifetime() const { return lifetime_.Watch(); }

 protected:
  PropertyObject() = default;
  PropertyObject(const PropertyObject&) = default;
  PropertyObject& operator=(const PropertyObject&) = default;

 private:
  LifetimeToken lifetime_;
};

}  // namespace platform
