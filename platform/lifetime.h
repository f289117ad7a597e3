#pragma once
// Lifetime tokens: an object that a worker, a timer or a posted message can reach owns a token that is
// cleared when it dies; those callers keep a weak reference and check it on the main thread before they
// touch the object.

#include <memory>

namespace platform {

class Lifetime {
 public:
  Lifetime() : token_(std::make_shared<char>(0)) {}
  Lifetime(const Lifetime&) = delete;
  Lifetime& operator=(const Lifetime&) = delete;
  ~Lifetime() { Clear(); }

  std::weak_ptr<void> Token() const { return token_; }
  // Called first thing in a destructor, so that a check made during the rest of the teardown fails too.
  void Clear() { token_.reset(); }

 private:
  std::shared_ptr<char> token_;
};

template <class T>
class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(T* object, std::weak_ptr<void> token) : object_(object), token_(std::move(token)) {}

  // The object, or nullptr once it has been destroyed. Check on the main thread only.
  T* Get() const { return token_.expired() ? nullptr : object_; }
  explicit operator bool() const { return Get() != nullptr; }

 private:
  T* object_ = nullptr;
  std::weak_ptr<void> token_;
};

using LifetimeWatch = std::weak_ptr<const void>;

class LifetimeToken {
 public:
  LifetimeToken() = default;
  // A copy of an object is another object: it gets a token of its own.
  LifetimeToken(const LifetimeToken&) : LifetimeToken() {}
  LifetimeToken& operator=(const LifetimeToken&) { return *this; }

  LifetimeWatch Watch() const { return alive_; }
  // Clears the token early, at the start of a destructor that still has work to do.
  void Clear() { alive_.reset(); }

 private:
  std::shared_ptr<const void> alive_ = std::make_shared<char>();
};

inline bool IsAlive(const LifetimeWatch& watch) {
  return !watch.expired();
}

}  // namespace platform
