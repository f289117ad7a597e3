#pragma once
// The accessible object of a framework window: what screen readers and other assistive tools read and
// press through WM_GETOBJECT. The window describes itself (IFXAccessibleWindow); its position and parent
// come from the system's standard object, its children are its child windows (or, for a list or a title
// bar, the parts it describes).

#include <windows.h>

#include <string>

namespace platform {
class WinControl;
}

namespace lyra {

struct FXAccessibleDescription;
struct FXAccessibleStates;

// A window that tells screen readers what it is. Framework controls are (FXWindowsControl), and so are the
// framework's forms, title bar, light panel and image view.
class IFXAccessibleWindow {
 public:
  virtual void ReadAccessible(FXAccessibleDescription& Description) = 0;

 protected:
  ~IFXAccessibleWindow() = default;
};

// Posted to a window when a tool asks for its default action (WPARAM: the child id, 0 for the window
// itself): the action runs from the window's own message queue, so the tool never waits on what it opens.
inline constexpr UINT kAccessibleDefaultActionMessage = WM_APP + 0x0A11;

// Answers WM_GETOBJECT for the client object with the window's accessible object and returns true;
// returns false for the other object ids, which the system answers.
bool AnswerGetObject(platform::WinControl& Window,
                     IFXAccessibleWindow& Source,
                     WPARAM WParam,
                     LPARAM LParam,
                     LRESULT& Result);

// The name a label (a text, or a row of texts) gives the control it labels (NameFromLabel).
std::wstring AccessibleLabelName(platform::WinControl& Label);
// The label just before `Control` among its shown siblings, or nullptr (PrecedingLabel).
platform::WinControl* PrecedingAccessibleLabel(platform::WinControl& Control);

// Whether the window, shown or not, lies wholly outside what its parents show (a page waiting beside the
// visible area before it slides in): the system's offscreen state.
bool AccessibleOffscreen(platform::WinControl& Window);
// The states every window has: disabled (itself or a parent), invisible (hidden with a parent too),
// offscreen.
void DescribeWindowStates(platform::WinControl& Window, FXAccessibleStates& States);

// Tells listening tools that the window's state, value or name changed.
void NotifyAccessibleStateChange(platform::WinControl& Window);
void NotifyAccessibleValueChange(platform::WinControl& Window);
void NotifyAccessibleNameChange(platform::WinControl& Window);

}  // namespace lyra
