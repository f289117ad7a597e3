#pragma once
// The icons the shell shows for a top-level window (taskbar, Alt+Tab, the system menu): one icon resource
// of the program, loaded big and small at the sizes a pixel density asks for and handed to the window with
// WM_SETICON. The icons are this object's own: it destroys them once the window no longer holds them.

#include <windows.h>

namespace platform {

// The program's own icon: the first of its resources, the one the shell shows for its file.
inline constexpr int kProgramIconResource = 1;

// The sizes of the big and the small icon at `pixels_per_inch`, as the system asks for them.
SIZE BigIconSize(int pixels_per_inch);
SIZE SmallIconSize(int pixels_per_inch);

class WindowIcons {
 public:
  WindowIcons() = default;
  ~WindowIcons();
  WindowIcons(const WindowIcons&) = delete;
  WindowIcons& operator=(const WindowIcons&) = delete;

  // Loads the program's icon `resource` for `pixels_per_inch` and gives it to `window`; the icons it had
  // from here before go. Without such a resource the window shows the system's icon.
  void Apply(HWND window, int resource, int pixels_per_inch);
  // Takes the icons back from `window` and destroys them.
  void Detach(HWND window);

 private:
  void Destroy();

  HICON big_ = nullptr;
  HICON small_ = nullptr;
};

}  // namespace platform
