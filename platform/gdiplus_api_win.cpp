#include "platform/gdiplus_api_win.h"

#include <mutex>
#include <string>

namespace platform {
namespace {

HMODULE LoadFromSystemFolder() {
  if (HMODULE module = LoadLibraryExW(L"gdiplus.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) {
    return module;
  }
  // Systems without the search flags (no KB2533623) reject the call; a full path is just as safe.
  wchar_t folder[MAX_PATH];
  const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH)
    return nullptr;
  const std::wstring path = std::wstring(folder, length) + L"\\gdiplus.dll";
  return LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

struct State {
  std::mutex mutex;
  bool tried = false;
  bool ended = false;
  HMODULE module = nullptr;
  ULONG_PTR token = 0;
  GdiplusApi api;
  const GdiplusApi* started = nullptr;
};

State& TheState() {
  static State* state = new State;  // never destroyed: ShutdownGdiplus ends it in order
  return *state;
}

bool LookUp(HMODULE module, GdiplusApi& api) {
  bool complete = true;
#define PLATFORM_GDIPLUS_LOOKUP(name)                                                                      \
  api.name = reinterpret_cast<decltype(api.name)>(reinterpret_cast<void*>(GetProcAddress(module, #name))); \
  complete = complete && api.name != nullptr;
  PLATFORM_GDIPLUS_LOOKUP(GdiplusStartup)
  PLATFORM_GDIPLUS_LOOKUP(GdiplusShutdown)
  PLATFORM_GDIPLUS_FUNCTIONS(PLATFORM_GDIPLUS_LOOKUP)
#undef PLATFORM_GDIPLUS_LOOKUP
  return complete;
}

}  // namespace

const GdiplusApi* GetGdiplus() {
  State& state = TheState();
  std::lock_guard<std::mutex> lock(state.mutex);
  if (state.tried || state.ended)
    return state.started;
  state.tried = true;
  state.module = LoadFromSystemFolder();
  if (!state.module)
    return nullptr;
  if (!LookUp(state.module, state.api))
    return nullptr;
  Gdiplus::GdiplusStartupInput input;
  if (state.api.GdiplusStartup(&state.token, &input, nullptr) != Gdiplus::Ok)
    return nullptr;
  state.started = &state.api;
  return state.started;
}

void ShutdownGdiplus() {
  State& state = TheState();
  std::lock_guard<std::mutex> lock(state.mutex);
  state.ended = true;
  if (!state.started)
    return;
  state.api.GdiplusShutdown(state.token);
  state.started = nullptr;
}

}  // namespace platform
