#pragma once
// The application object: the message loop, the list of forms in creation order, the main form, the hint
// window class used for every hint, and the error report for exceptions that reach an edge (a window
// procedure, the loop) unhandled. One exists at a time; controls find it through Current().

#include <windows.h>

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/component.h"
#include "platform/form_win.h"
#include "platform/geometry.h"
#include "platform/hint_window_win.h"

namespace platform {

class Application : public Component {
 public:
  Application();
  ~Application() override;
  static Application* Current();

  // Builds a form owned by the application; the first one becomes the main form.
  template <class T, class... Args>
  T* CreateForm(Args&&... args) {
    T* form = BuildForm<T>(this, std::forward<Args>(args)...);
    if (!main_form_)
      main_form_ = form;
    return form;
  }
  Form* MainForm() const { return main_form_; }
  // Every form that exists, in creation order.
  const std::vector<Form*>& Forms() const { return forms_; }

  // Shows the main form and handles messages until the application is terminated.
  void Run();
  void Terminate();
  bool Terminated() const { return terminated_; }
  // The last input the loop saw was a key rather than a mouse button.
  bool LastInputWasKey() const { return last_input_was_key_; }
  // Handles one message, or waits for the next one when none is pending.
  void HandleMessage();
  // Handles every pending message, then returns.
  void ProcessMessages();
  // Set `handled` to keep a message from its window. Thread messages (no window) come here too.
  std::function<void(MSG& msg, bool& handled)> OnMessage;

  // The error report: the exception's message goes to OnException, or to an error dialog without one.
  void HandleException(std::exception_ptr error) noexcept;
  std::function<void(const std::wstring& message)> OnException;
  std::wstring Title;

  // The class of the window that shows hints; takes effect at the next hint shown.
  template <class T>
  void SetHintWindowClass() {
    hint_class_ = std::type_index(typeid(T));
    hint_factory_ = [] { return std::unique_ptr<HintWindow>(new T(nullptr)); };
  }
  std::type_index HintWindowClass() const { return hint_class_; }
  bool ShowHint = true;
  int HintPause = 500;       // milliseconds from resting on a control to its hint
  int HintHidePause = 2500;  // milliseconds a hint stays
  // Shows `control`'s hint now, below the screen point; the hint window is of the current class.
  void ActivateHint(Control* control, Point screen);
  void CancelHint();
  // `control`'s hint text changed while the pointer rests on it: what shows goes, and the new text shows
  // after the usual pause, as if the pointer had just come onto the control.
  void HintChanged(Control* control);
  HintWindow* CurrentHintWindow() const { return hint_window_.get(); }

  // Used by forms: they join the list when constructed and leave it when destroyed.
  void RegisterForm(Form* form);
  void UnregisterForm(Form* form);
  // Frees `form` once the messages queued before this call are handled.
  void QueueRelease(Form* form);

 private:
  static LRESULT CALLBACK ServiceWindowProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) noexcept;
  void ProcessMessage(MSG& msg);
  void NoteInput(const MSG& msg);
  void HintMouseMessage(const MSG& msg);
  void OnServiceMessage(UINT msg, WPARAM wparam);
  void FreeReleasedForms();

  HWND service_window_ = nullptr;
  std::vector<Form*> forms_;
  Form* main_form_ = nullptr;  // cleared when the form leaves the list
  bool terminated_ = false;
  bool last_input_was_key_ = false;
  bool quit_posted_ = false;
  std::type_index hint_class_;
  std::function<std::unique_ptr<HintWindow>()> hint_factory_;
  std::unique_ptr<HintWindow> hint_window_;
  std::type_index hint_window_class_;
  WeakRef<Control> hint_control_;
  std::vector<WeakRef<Form>> released_;
};

// The error report of the current application, for the edges that catch everything (window procedures,
// timer callbacks, synchronised calls, thread entries, the message loop). From another thread the report
// is queued to the main thread. Without an application the message goes to the debugger output.
void ReportException(std::exception_ptr error) noexcept;
// The text of an exception: its message, or "Unknown error".
std::wstring ExceptionMessage(std::exception_ptr error);

}  // namespace platform
