#pragma once
// A name of its own for the sample application a test installs, since the tests share one prefix.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace testing_support {

// "Suite Test 1234": the running test's suite and name ('/' of a parameterised one as '-'), and this
// process's id.
inline std::wstring SampleNameOfThisTest() {
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + " " + info->name();
  for (char& c : name) {
    if (c == '/')
      c = '-';
  }
  return std::wstring(name.begin(), name.end()) + L" " + std::to_wstring(GetCurrentProcessId());
}

}  // namespace testing_support
