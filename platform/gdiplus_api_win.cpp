/*
 * Loads gdiplus.dll, fills one function table and starts GDI+ on first request, all under one
 * mutex. The first attempt settles the answer for later callers until shutdown turns it to null
 * for good.
 */
#include "platform/gdiplus_api_win.h"

#include <mutex>

#include "platform/system_library_win.h"

namespace platform {
namespace {

struct State {
  std::mutex mutex;
  bool tried = false;
  bool ended = false;
  HMODULE module = nullptr;
  ULONG_PTR token = 0;
  GdiplusApi api;
  // Points at api only between a successful startup and shutdown, so callers never receive a
  // partly filled table.
  const GdiplusApi* started = nullptr;
};

State& TheState() {
  static State* state = new State;  // never destroyed: ShutdownGdiplus ends it in order
  return *state;
}

bool LookUp(HMODULE module, GdiplusApi& api) {
  bool complete = true;
#define PLATFORM_GDIPLUS_LOOKUP(name)                        \
  api.name = SystemEntry<decltype(api.name)>(module, #name); \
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
  // A failed attempt is not repeated: tried is already set, so later calls return the null in
  // started.
  if (state.tried || state.ended)
    return state.started;
  state.tried = true;
  state.module = LoadSystemLibrary(L"gdiplus.dll");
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
  // Set even if GDI+ never started, so a later GetGdiplus cannot start it.
  state.ended = true;
  if (!state.started)
    return;
  state.api.GdiplusShutdown(state.token);
  state.started = nullptr;
}

}  // namespace platform
