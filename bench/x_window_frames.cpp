// Captures a top-level X window as the X server shows it, as fast as XGetImage allows, from outside the
// program that draws it; built natively by bench/wizard_slide_bench.sh.
//
//   x_window_frames <window name> <capture ms> <out folder> [wait ms]
//
// Waits (up to `wait ms`, default 30000) for a window of that name, then captures for `capture ms` or until
// the window is gone. Each frame that differs from the one before counts. The wizard in the light theme
// paints no pure black anywhere (its darkest, the text, is #1A1B1B), so a pure black pixel is one that
// nobody painted. Frames up to the window's first whole picture (none black) show the window being put
// together when it opens and are counted apart; after it, a frame with black has unpainted pixels and is
// written to the out folder as a PPM file (with X_WINDOW_FRAMES_ALL set, every frame is). Prints one line
// per such frame, then:
//   frames <distinct> unpainted <count> opening <count> worst <unpainted share of the window, percent>
//   opening_ms <from the first frame captured to the first whole picture>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

Window FindNamed(Display* display, Window under, const char* name) {
  char* found = nullptr;
  if (XFetchName(display, under, &found) && found) {
    const bool match = std::strcmp(found, name) == 0;
    XFree(found);
    XWindowAttributes attributes;
    if (match && XGetWindowAttributes(display, under, &attributes) && attributes.map_state == IsViewable)
      return under;
  }
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, under, &root, &parent, &children, &count))
    return 0;
  Window result = 0;
  for (unsigned i = 0; i < count && !result; ++i)
    result = FindNamed(display, children[i], name);
  if (children)
    XFree(children);
  return result;
}

struct Frame {
  int width = 0;
  int height = 0;
  std::vector<unsigned> pixels;  // 0x00RRGGBB
};

long BlackPixels(const Frame& frame) {
  long total = 0;
  for (unsigned p : frame.pixels)
    total += p == 0;
  return total;
}

void WritePpm(const Frame& frame, const std::string& path) {
  FILE* out = std::fopen(path.c_str(), "wb");
  if (!out)
    return;
  std::fprintf(out, "P6\n%d %d\n255\n", frame.width, frame.height);
  for (unsigned p : frame.pixels) {
    const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                                  static_cast<unsigned char>(p)};
    std::fwrite(rgb, 1, 3, out);
  }
  std::fclose(out);
}

bool Capture(Display* display, Window window, Frame& frame) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes))
    return false;
  XImage* image = XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
  if (!image)
    return false;
  frame.width = attributes.width;
  frame.height = attributes.height;
  frame.pixels.resize(static_cast<size_t>(frame.width) * frame.height);
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x)
      frame.pixels[static_cast<size_t>(y) * frame.width + x] = XGetPixel(image, x, y) & 0xFFFFFF;
  }
  XDestroyImage(image);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: x_window_frames <window name> <capture ms> <out folder> [wait ms]\n");
    return 2;
  }
  const char* name = argv[1];
  const auto capture_ms = std::chrono::milliseconds(std::stol(argv[2]));
  const std::string out = argv[3];
  const auto wait_ms = std::chrono::milliseconds(argc > 4 ? std::stol(argv[4]) : 30000);
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "x_window_frames: no display\n");
    return 1;
  }
  using Clock = std::chrono::steady_clock;
  Window window = 0;
  for (const auto give_up = Clock::now() + wait_ms; !window && Clock::now() < give_up;) {
    window = FindNamed(display, DefaultRootWindow(display), name);
    if (!window)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (!window) {
    std::fprintf(stderr, "x_window_frames: no window named \"%s\"\n", name);
    return 1;
  }
  // A window that goes away mid-capture ends the capture, not the program.
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  Frame previous, frame;
  int distinct = 0, unpainted = 0, opening = 0;
  bool whole_seen = false;
  double worst = 0;
  // From the first frame captured to the first whole picture: how long the opening showed unpainted pixels.
  std::optional<Clock::time_point> first_capture;
  double opening_ms = 0;
  for (const auto end = Clock::now() + capture_ms; Clock::now() < end;) {
    if (!Capture(display, window, frame))
      break;
    if (frame.pixels == previous.pixels && frame.width == previous.width)
      continue;
    ++distinct;
    if (!first_capture)
      first_capture = Clock::now();
    const long black = BlackPixels(frame);
    const double share = 100.0 * static_cast<double>(black) / static_cast<double>(frame.pixels.size());
    if (!whole_seen && black > 0) {
      ++opening;
      std::printf("frame %d: before the first whole picture, %.2f %% black\n", distinct, share);
    } else if (black > 0) {
      ++unpainted;
      worst = std::max(worst, share);
      std::printf("frame %d: %ld unpainted pixels (%.2f %%)\n", distinct, black, share);
      WritePpm(frame, out + "/unpainted-" + std::to_string(distinct) + ".ppm");
    }
    if (!whole_seen && black == 0)
      opening_ms = std::chrono::duration<double, std::milli>(Clock::now() - *first_capture).count();
    whole_seen = whole_seen || black == 0;
    if (std::getenv("X_WINDOW_FRAMES_ALL"))
      WritePpm(frame, out + "/frame-" + std::to_string(distinct) + ".ppm");
    std::swap(previous, frame);
  }
  WritePpm(previous, out + "/last.ppm");
  std::printf("frames %d unpainted %d opening %d worst %.2f opening_ms %.1f\n", distinct, unpainted, opening, worst,
              opening_ms);
  XCloseDisplay(display);
  return 0;
}
