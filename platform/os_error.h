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

// Raises an OsError when `name` (a path or key, `what` says which: "the folder") holds a NUL: a system call
// takes it as the name's end and would act on the part before it.
inline void RefuseEmbeddedNul(const std::wstring& name, const wchar_t* what) {
  const size_t at = name.find(L'\0');
  if (at == std::wstring::npos)
    return;
  std::wstring shown = name;
  for (size_t nul = at; nul != std::wstring::npos; nul = shown.find(L'\0', nul))
    shown.replace(nul, 1, L"<U+0000>");
  constexpr unsigned long kInvalidName = 123;  // ERROR_INVALID_NAME
  throw OsError(L"Refusing to use " + std::wstring(what) + L" \"" + shown + L"\": it holds a NUL character, so the " +
                    L"system would act on \"" + name.substr(0, at) + L"\" instead",
                kInvalidName);
}

}  // namespace platform
