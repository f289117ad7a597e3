#pragma once
// Loads a library of the system folder only, so that a planted file beside the program is never taken.

#include <windows.h>

namespace platform {

// The module, or nullptr when the system folder has no such library. The module stays loaded.
HMODULE LoadSystemLibrary(const wchar_t* name);

// An entry of the module as a function pointer; nullptr when the module or the entry is missing.
template <class Fn>
Fn SystemEntry(HMODULE module, const char* name) {
  return module ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}

}  // namespace platform
