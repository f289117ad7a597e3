#pragma once
// GDI+ flat API, loaded at run time. gdiplus.dll is not a known system DLL, so linking it would let a file
// planted beside the program be loaded instead; it is taken from the system folder only.

#include <windows.h>

#include <gdiplus.h>

namespace platform {

#define PLATFORM_GDIPLUS_FUNCTIONS(X)  \
  X(GdipCreateFromHDC)                 \
  X(GdipDeleteGraphics)                \
  X(GdipSetSmoothingMode)              \
  X(GdipSetPixelOffsetMode)            \
  X(GdipSetInterpolationMode)          \
  X(GdipSetCompositingMode)            \
  X(GdipCreatePath)                    \
  X(GdipDeletePath)                    \
  X(GdipAddPathArc)                    \
  X(GdipAddPathLine)                   \
  X(GdipGetImageGraphicsContext)       \
  X(GdipClosePathFigure)               \
  X(GdipFillPath)                      \
  X(GdipDrawPath)                      \
  X(GdipFillRectangle)                 \
  X(GdipDrawLine)                      \
  X(GdipCreateSolidFill)               \
  X(GdipDeleteBrush)                   \
  X(GdipCreatePen1)                    \
  X(GdipDeletePen)                     \
  X(GdipCreateBitmapFromScan0)         \
  X(GdipCreateBitmapFromHBITMAP)       \
  X(GdipCreateBitmapFromStream)        \
  X(GdipCreateBitmapFromFile)          \
  X(GdipDisposeImage)                  \
  X(GdipGetImageWidth)                 \
  X(GdipGetImageHeight)                \
  X(GdipGetImageFlags)                 \
  X(GdipGetImagePixelFormat)           \
  X(GdipGetImageRawFormat)             \
  X(GdipImageGetFrameDimensionsCount)  \
  X(GdipImageGetFrameDimensionsList)   \
  X(GdipImageGetFrameCount)            \
  X(GdipImageSelectActiveFrame)        \
  X(GdipGetPropertyItemSize)           \
  X(GdipGetPropertyItem)               \
  X(GdipBitmapLockBits)                \
  X(GdipBitmapUnlockBits)              \
  X(GdipCreateImageAttributes)         \
  X(GdipDisposeImageAttributes)        \
  X(GdipSetImageAttributesColorMatrix) \
  X(GdipSetImageAttributesWrapMode)    \
  X(GdipDrawImageRectRect)             \
  X(GdipDrawImageRectI)

struct GdiplusApi {
  decltype(&Gdiplus::GdiplusStartup) GdiplusStartup = nullptr;
  decltype(&Gdiplus::GdiplusShutdown) GdiplusShutdown = nullptr;
#define PLATFORM_GDIPLUS_POINTER(name) decltype(&Gdiplus::DllExports::name) name = nullptr;
  PLATFORM_GDIPLUS_FUNCTIONS(PLATFORM_GDIPLUS_POINTER)
#undef PLATFORM_GDIPLUS_POINTER
};

// The started GDI+ (loaded and started on first use, thread-safe), or nullptr when the library or one of its
// entries is missing; drawing then does nothing.
const GdiplusApi* GetGdiplus();

// Ends GDI+ when it was started. Call before the program ends, never from a DLL's detach or a static
// destructor (GDI+ must not be shut down under the loader lock). GetGdiplus() stays nullptr afterwards.
void ShutdownGdiplus();

// Ends GDI+ on leaving a scope (the program's entry point). It starts on first use (the first picture it
// decodes, or the first drawing that resamples, fades or tiles; PNGs are decoded without it, and a picture
// drawn at its own size goes through GDI), so a run that needs neither never loads it.
class GdiplusSession {
 public:
  GdiplusSession() = default;
  ~GdiplusSession() { ShutdownGdiplus(); }
  GdiplusSession(const GdiplusSession&) = delete;
  GdiplusSession& operator=(const GdiplusSession&) = delete;
};

}  // namespace platform
