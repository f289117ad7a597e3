#pragma once
// The one place that finds the system's libraries and their entries at run time. A library is loaded from
// the system folder only, so that a planted file beside the program is never taken; an entry that a system
// lacks is nullptr, and every caller has its fallback for that.

#include <windows.h>

#include <optional>

namespace platform {

// The module, or nullptr when the system folder has no such library. The module stays loaded.
HMODULE LoadSystemLibrary(const wchar_t* name);

// An entry of the module as a function pointer; nullptr when the module or the entry is missing.
template <class Fn>
Fn SystemEntry(HMODULE module, const char* name) {
  return module ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}

// An entry that the module exports by number only.
template <class Fn>
Fn SystemEntry(HMODULE module, WORD ordinal) {
  return SystemEntry<Fn>(module, MAKEINTRESOURCEA(ordinal));
}

// An entry of a library that every process has loaded (ntdll.dll, kernel32.dll, user32.dll).
template <class Fn>
Fn LoadedSystemEntry(const wchar_t* module, const char* name) {
  return SystemEntry<Fn>(GetModuleHandleW(module), name);
}

// The system's own version (RtlGetVersion): GetVersionEx answers what the manifest allows. Nothing when
// the kernel does not tell.
std::optional<OSVERSIONINFOW> KernelVersion();

}  // namespace platform
