/*
 * Wraps one buffered paint operation in a scope: the constructor opens the buffer, the caller
 * draws on Dc(), and the destructor copies the result to the target. The UxTheme entries are
 * resolved once, on first use, and shared by all instances. When they cannot be used, objects are
 * still constructed but hold no buffer.
 */
#include "orb/buffered_paint_win.h"

#include <uxtheme.h>

#include "platform/canvas_win.h"
#include "platform/system_library_win.h"

namespace orb {
namespace {

using BufferedPaintInitFn = HRESULT(WINAPI*)();
using BeginBufferedPaintFn = HPAINTBUFFER(WINAPI*)(HDC, const RECT*, BP_BUFFERFORMAT, BP_PAINTPARAMS*, HDC*);
using EndBufferedPaintFn = HRESULT(WINAPI*)(HPAINTBUFFER, BOOL);
using BufferedPaintSetAlphaFn = HRESULT(WINAPI*)(HPAINTBUFFER, const RECT*, BYTE);

struct BufferedPaintApi {
  BufferedPaintApi() {
    HMODULE module = platform::LoadSystemLibrary(L"uxtheme.dll");
    if (!module)
      return;
    init = platform::SystemEntry<BufferedPaintInitFn>(module, "BufferedPaintInit");
    begin = platform::SystemEntry<BeginBufferedPaintFn>(module, "BeginBufferedPaint");
    end = platform::SystemEntry<EndBufferedPaintFn>(module, "EndBufferedPaint");
    set_alpha = platform::SystemEntry<BufferedPaintSetAlphaFn>(module, "BufferedPaintSetAlpha");
    // The && chain calls init only once all four entries are found. BufferedPaintInit works per
    // thread, so the first use has to be on the thread that paints.
    ready = init && begin && end && set_alpha && SUCCEEDED(init());
  }
  BufferedPaintInitFn init = nullptr;
  BeginBufferedPaintFn begin = nullptr;
  EndBufferedPaintFn end = nullptr;
  BufferedPaintSetAlphaFn set_alpha = nullptr;
  bool ready = false;
};

// Loaded once for the process; the buffers live on the main thread, as every control does.
const BufferedPaintApi& Api() {
  static const BufferedPaintApi api;
  return api;
}

}  // namespace

bool BufferedPaintAvailable() {
  return Api().ready;
}

TBufferedPaint::TBufferedPaint(HDC target, const platform::Rect& rect) {
  const BufferedPaintApi& api = Api();
  // Leaves both members null, which turns SetAlpha and the destructor into no-ops.
  if (!api.ready || !target || rect.IsEmpty())
    return;
  const RECT r = platform::ToRECT(rect);
  BP_PAINTPARAMS params = {};
  // UxTheme requires the size to be set. The zero flags mean the buffer is not cleared, so the
  // caller has to paint all of it.
  params.cbSize = sizeof(params);
  HDC dc = nullptr;
  buffer_ = api.begin(target, &r, BPBF_TOPDOWNDIB, &params, &dc);
  dc_ = buffer_ ? dc : nullptr;
}

TBufferedPaint::~TBufferedPaint() {
  // TRUE copies the buffer to the target, so the target DC must still be valid when the scope
  // ends.
  if (buffer_)
    Api().end(static_cast<HPAINTBUFFER>(buffer_), TRUE);
}

bool TBufferedPaint::SetAlpha(const platform::Rect& rect, uint8_t alpha) {
  if (!buffer_)
    return false;
  const RECT r = platform::ToRECT(rect);
  return SUCCEEDED(Api().set_alpha(static_cast<HPAINTBUFFER>(buffer_), &r, alpha));
}

}  // namespace orb
