/*
 * Forwards three shell calls to shell32.dll entries looked up at run time, so the module is loaded
 * by the first call that needs it. Each wrapper keeps its pointer in a function-local static: the
 * lookup runs once, and a failed one is kept too, so later calls take the same fallback.
 */
#include "platform/shell_library_win.h"

#include <shellapi.h>

#include "platform/system_library_win.h"

namespace platform {
namespace {

HMODULE Shell() {
  static const HMODULE module = LoadSystemLibrary(L"shell32.dll");
  return module;
}

}  // namespace

HINSTANCE ShellExecute(HWND owner,
                       const wchar_t* verb,
                       const wchar_t* file,
                       const wchar_t* parameters,
                       const wchar_t* folder,
                       int show) {
  static const auto execute = SystemEntry<decltype(&::ShellExecuteW)>(Shell(), "ShellExecuteW");
  if (!execute)
    return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(SE_ERR_DLLNOTFOUND));
  return execute(owner, verb, file, parameters, folder, show);
}

HICON ShellExtractAssociatedIcon(wchar_t* path, WORD* index) {
  static const auto extract = SystemEntry<decltype(&::ExtractAssociatedIconW)>(Shell(), "ExtractAssociatedIconW");
  return extract ? extract(GetModuleHandleW(nullptr), path, index) : nullptr;
}

// The path is cleared before the entry is tested, so after E_NOTIMPL the caller can still pass it
// to CoTaskMemFree, which ignores null.
HRESULT ShellKnownFolderPath(const KNOWNFOLDERID& id, DWORD flags, wchar_t** path) {
  static const auto known_folder = SystemEntry<decltype(&::SHGetKnownFolderPath)>(Shell(), "SHGetKnownFolderPath");
  *path = nullptr;
  return known_folder ? known_folder(id, flags, nullptr, path) : E_NOTIMPL;
}

}  // namespace platform
