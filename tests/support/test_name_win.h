#pragma once
// Names of a test's own, since the tests share one prefix and run in parallel.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace testing_support {

// The running test's suite and name, then this process's id, each after `separator`; a '/' or '\' of a
// parameterised test's name becomes `slash`.
inline std::wstring ThisTestsName(char separator, char slash) {
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + separator + info->name();
  for (char& c : name) {
    if (c == '/' || c == '\\')
      c = slash;
  }
  return std::wstring(name.begin(), name.end()) + static_cast<wchar_t>(separator) +
         std::to_wstring(GetCurrentProcessId());
}

// The name of the sample application a test installs: "Suite Test 1234".
inline std::wstring SampleNameOfThisTest() {
  return ThisTestsName(' ', '-');
}

}  // namespace testing_support
