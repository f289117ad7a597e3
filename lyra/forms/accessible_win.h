#pragma once
// The accessible object of a framework control: what screen readers and other assistive tools read and
// press through WM_GETOBJECT. The control describes itself (FXWindowsControl::DescribeAccessible); the
// window's position, parent and child windows come from the system's standard object.

#include <windows.h>

namespace lyra {

class FXWindowsControl;

// Posted to a control when a tool asks for its default action: the action runs from the control's own
// message queue, so the tool never waits on what the action opens.
inline constexpr UINT kAccessibleDefaultActionMessage = WM_APP + 0x0A11;

// Answers WM_GETOBJECT for the client object with the control's accessible object and returns true;
// returns false for the other object ids, which the system answers.
bool AnswerGetObject(FXWindowsControl& Control, WPARAM WParam, LPARAM LParam, LRESULT& Result);

// Tells listening tools that the control's state, value or name changed.
void NotifyAccessibleStateChange(FXWindowsControl& Control);
void NotifyAccessibleValueChange(FXWindowsControl& Control);
void NotifyAccessibleNameChange(FXWindowsControl& Control);

}  // namespace lyra
