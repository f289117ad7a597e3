#pragma once
// Persistent value objects: an owner, copy-by-property assignment between framework objects, and the
// platform's assignment rule (an unrelated class cannot be assigned).

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "lyra/core/interfaces.h"

namespace lyra {

// Raised when an object is assigned from a class it cannot take values from.
class EAssignError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class FXPersistent;

// One published, non-event property: integers, colours and flags travel as 64-bit integers.
struct FXPublishedProperty {
  std::string_view Name;
  std::function<std::int64_t(const FXPersistent&)> Get;
  std::function<void(FXPersistent&, std::int64_t)> Set;
};
using FXPublishedProperties = std::vector<FXPublishedProperty>;

class FXPersistent {
 public:
  explicit FXPersistent(platform::Component* AOwner = nullptr) : owner_(AOwner) {}
  virtual ~FXPersistent() = default;
  FXPersistent(const FXPersistent&) = delete;
  FXPersistent& operator=(const FXPersistent&) = delete;

  platform::Component* Owner() const { return owner_; }

  // The platform's rule: a class that does not know Source asks Source to assign itself; when neither
  // knows the other, EAssignError.
  virtual void Assign(const FXPersistent& Source);

  // Published properties in declaration order. The owner is not among them: a copy must not move an
  // object to another owner.
  virtual FXPublishedProperties PublishedProperties() const { return {}; }

  virtual std::string ClassName() const = 0;

 protected:
  virtual void AssignTo(FXPersistent& Dest) const;

  // Every published property of Source that this object also has, by name, through this object's setter.
  void CopyPublishedProperties(const FXPersistent& Source);

 private:
  platform::Component* owner_;
};

// Table entries for a getter and setter pair of class C.
template <class C, class T>
FXPublishedProperty PublishedAccessor(std::string_view Name, T (C::*Get)() const, void (C::*Set)(T)) {
  return {Name, [Get](const FXPersistent& o) { return static_cast<std::int64_t>((static_cast<const C&>(o).*Get)()); },
          [Set](FXPersistent& o, std::int64_t v) { (static_cast<C&>(o).*Set)(static_cast<T>(v)); }};
}

// Table entries for a plain public field of class C.
template <class C, class T>
FXPublishedProperty PublishedField(std::string_view Name, T C::*Field) {
  return {Name, [Field](const FXPersistent& o) { return static_cast<std::int64_t>(static_cast<const C&>(o).*Field); },
          [Field](FXPersistent& o, std::int64_t v) { static_cast<C&>(o).*Field = static_cast<T>(v); }};
}

}  // namespace lyra
