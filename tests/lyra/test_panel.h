/*
 * Gives property tests two live objects, a panel and the layout it owns, whose registries map
 * names to getters and setters. The registries use the same member functions as direct calls, so a
 * panel's Left reaches the log whichever way it is written.
 */
#pragma once
// A small component with integer and object properties by name, whose setter writes into a log the test owns
// (so a write after the panel was destroyed would show).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/properties.h"

namespace lyra_test {

class TestLayout : public platform::PropertyObject {
 public:
  int Left() const { return left_; }
  void SetLeft(int value) { left_ = value; }
  const platform::PropertyRegistry& Properties() const override {
    static const platform::PropertyRegistry registry = [] {
      platform::PropertyRegistry r;
      r.Integer<TestLayout>(L"Left", &TestLayout::Left, &TestLayout::SetLeft);
      return r;
    }();
    return registry;
  }

 private:
  int left_ = 0;
};

class TestPanel : public platform::PropertyObject {
 public:
  // The log is borrowed and must outlive the panel's writes; null turns recording off.
  explicit TestPanel(std::vector<int>* log = nullptr) : log_(log) {}

  int Left() const { return left_; }
  void SetLeft(int value) {
    left_ = value;
    if (log_)
      log_->push_back(value);
  }
  std::int64_t Tag() const { return tag_; }
  void SetTag(std::int64_t value) { tag_ = value; }
  TestLayout* Layout() const { return layout_.get(); }
  TestPanel* Parent() const { return parent_; }
  void SetParent(TestPanel* parent) { parent_ = parent; }
  // Layout() returns null from here on, and pointers fetched earlier dangle.
  void DropLayout() { layout_.reset(); }

  const platform::PropertyRegistry& Properties() const override {
    // Built on the first call and shared by all panels, which is why the accessors receive the
    // object instead of capturing one.
    static const platform::PropertyRegistry registry = [] {
      platform::PropertyRegistry r;
      r.Integer<TestPanel>(L"Left", &TestPanel::Left, &TestPanel::SetLeft);
      // Without a setter, Width offers only a getter, fixed at 120.
      r.Integer<TestPanel>(L"Width", [](const TestPanel&) { return 120; });
      r.Int64<TestPanel>(L"Tag", &TestPanel::Tag, &TestPanel::SetTag);
      r.Object<TestPanel, TestLayout>(L"Layout", &TestPanel::Layout);
      r.Object<TestPanel, TestPanel>(L"Parent", &TestPanel::Parent, &TestPanel::SetParent);
      return r;
    }();
    return registry;
  }

 private:
  std::vector<int>* log_;
  int left_ = 0;
  std::int64_t tag_ = 0;
  std::unique_ptr<TestLayout> layout_ = std::make_unique<TestLayout>();
  TestPanel* parent_ = nullptr;
};

}  // namespace lyra_test
