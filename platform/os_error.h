#pragma once
// The failure that platform operations raise: a message for people and the system's error code.

#include <stdexcept>
#include <string>

#include "platform/strings.h"

namespace platform {

class OsError : public std::runtime_error {
 public:
  OsError(std::wstring message, unsigned long code = 0)
      : std::runtime_error(WideToUtf8(message)), message_(std::move(message)), code_(code) {}

  const std::wstring& Message() const { return message_; }
  unsigned long Code() const { return code_; }

 private:
  std::wstring message_;
  unsigned long code_;
};

}  // namespace platform
