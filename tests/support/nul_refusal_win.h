#pragma once
// Checks that calls given a name with a NUL inside refuse it rather than act on the part before the NUL.

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/os_error.h"

namespace testing_support {

struct NamedCall {
  const char* call;
  std::function<void()> run;
};

// Each call raises platform::OsError with ERROR_INVALID_NAME and a message holding `shown`.
inline void ExpectEachRefusesTheNul(const std::vector<NamedCall>& calls, const std::wstring& shown) {
  for (const NamedCall& c : calls) {
    try {
      c.run();
      ADD_FAILURE() << c.call << " took the name";
    } catch (const platform::OsError& failure) {
      EXPECT_EQ(failure.Code(), static_cast<unsigned long>(ERROR_INVALID_NAME)) << c.call;
      EXPECT_NE(failure.Message().find(shown), std::wstring::npos)
          << c.call << ": " << ::testing::PrintToString(failure.Message());
    }
  }
}

}  // namespace testing_support
