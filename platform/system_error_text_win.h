#pragma once
// The system's own text for an error code, for the messages of platform::OsError.

#include <string>

namespace platform {

// One line without the trailing line break; "error <code>" when the system has no text for it.
std::wstring SystemErrorText(unsigned long code);

}  // namespace platform
