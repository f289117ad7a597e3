#pragma once
// The defaults of a new object as one table: a row a property, with the value read from the object and
// the value it must have.
//
//   EXPECT_TRUE(HoldsDefaults({{"Width", box->Width(), 180}, {"Text", box->Text(), L"Hello World"}}));

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <type_traits>

namespace testing_support {

// A value as the failure message shows it; an enumeration as its number.
template <class Value>
std::string Shown(const Value& value) {
  if constexpr (std::is_enum_v<Value>) {
    return std::to_string(static_cast<long long>(value));
  } else {
    return testing::PrintToString(value);
  }
}

struct Default {
  // `wanted` is taken as a value of the property's own type, so that both compare as the property does.
  template <class Value, class Expected>
  Default(const char* name, const Value& read, const Expected& wanted)
      : property(name),
        matches(read == static_cast<Value>(wanted)),
        actual(Shown(read)),
        expected(Shown(static_cast<Value>(wanted))) {}

  const char* property;
  bool matches;
  std::string actual;
  std::string expected;
};

// Succeeds when every row holds; otherwise names each property that differs.
inline testing::AssertionResult HoldsDefaults(std::initializer_list<Default> table) {
  std::string differ;
  for (const Default& row : table) {
    if (!row.matches)
      differ += std::string("\n  ") + row.property + " is " + row.actual + ", not " + row.expected;
  }
  if (differ.empty())
    return testing::AssertionSuccess();
  return testing::AssertionFailure() << "defaults that differ:" << differ;
}

}  // namespace testing_support
