#pragma once
// Lifetime tokens: an object that a worker, a timer or a posted message can reach owns a token that dies
// with it. Those callers keep a watch (or a WeakRef) and check it on the main thread before they touch the
// object, so a destroyed object is never touched and a worker never needs to be killed.

#include <memory>

namespace platform {

using LifetimeWatch = std::weak_ptr<const void>;

class LifetimeToken {
 public:
  LifetimeToken() = default;
  // A copy of an object is another object: it gets a token of its own.
  LifetimeToken(const LifetimeToken&) : LifetimeToken() {}
  LifetimeToken& operator=(const LifetimeToken&) { return *this; }

  LifetimeWatch Watch() const { return alive_; }
  std::weak_ptr<void> Token() const { return alive_; }
  // Clears the token early, first thing in a destructor that still has work to do, so that a check made
  // during the rest of the teardown fails too.
  void Clear() { alive_.reset(); }

 private:
  std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

// The name the window layer uses for the same token.
using Lifetime = LifetimeToken;

inline bool IsAlive(const LifetimeWatch& watch) {
  return !watch.expired();
}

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

}  // namespace platform
