#include "platform/application_win.h"

#include <windowsx.h>

#include <algorithm>
#include <stdexcept>

#include "platform/os_error.h"
#include "platform/strings.h"
#include "platform/thread_win.h"

namespace platform {

namespace {

Application* g_current = nullptr;

constexpr UINT kReleaseMessage = WM_APP + 1;
constexpr UINT_PTR kHintShowTimer = 1;
constexpr UINT_PTR kHintHideTimer = 2;
// Below the pointer's hot spot, where a standard arrow pointer ends.
constexpr int kHintOffsetY = 20;
const wchar_t kServiceClass[] = L"PlatformApplicationService";

}  // namespace

std::wstring ExceptionMessage(std::exception_ptr error) {
  // Rethrowing is the way to get at the type behind an exception_ptr. OsError is caught ahead of
  // std::exception so that its wide message is used as it is.
  try {
    if (error)
      std::rethrow_exception(error);
  } catch (const OsError& e) {
    return e.Message();
  } catch (const std::exception& e) {
    return Utf8ToWide(e.what());
  } catch (...) {
  }
  return L"Unknown error";
}

void ReportException(std::exception_ptr error) noexcept {
  // The report shows windows, which belong to the main thread: a worker hands it over and goes on.
  if (!IsMainThread()) {
    try {
      // The lambda calls this function again on the main thread, where it takes the other branch.
      // If posting fails or throws, the message still reaches the debugger output below.
      if (PostToMainThread([error] { ReportException(error); }))
        return;
    } catch (...) {
    }
  } else if (g_current) {
    g_current->HandleException(error);
    return;
  }
  try {
    OutputDebugStringW((ExceptionMessage(error) + L"\n").c_str());
  } catch (...) {
  }
}

Application::Application() : Component(nullptr), hint_class_(typeid(HintWindow)), hint_window_class_(typeid(void)) {
  if (g_current)
    throw std::logic_error("Only one application object may exist");
  hint_factory_ = [] { return std::make_unique<HintWindow>(nullptr); };
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = ServiceWindowProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = kServiceClass;
  // The class stays registered when an application object is destroyed, so a later one in the same
  // process finds it there already.
  if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
    throw OsError(L"Cannot register the application's window class", GetLastError());
  // HWND_MESSAGE makes a message-only window: never visible, but able to receive posted messages
  // and timers.
  service_window_ =
      CreateWindowExW(0, kServiceClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (!service_window_)
    throw OsError(L"Cannot create the application's window", GetLastError());
  // Until this is set, ServiceWindowProc finds no application and leaves the creation messages to
  // DefWindowProcW.
  SetWindowLongPtrW(service_window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  // Set last, so a constructor that throws leaves no current application behind.
  g_current = this;
}

Application::~Application() {
  Destroying();
  hint_window_.reset();
  DestroyComponents();
  // Forms that nobody owns are not ours to free; they only leave the list.
  forms_.clear();
  if (service_window_) {
    // Cleared first, so messages sent while the window is destroyed no longer reach this object.
    SetWindowLongPtrW(service_window_, GWLP_USERDATA, 0);
    DestroyWindow(service_window_);
  }
  MSG quit;
  // A WM_QUIT that no loop has taken would otherwise end the next message loop on this thread at
  // once.
  if (quit_posted_)
    PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
  // Cleared only after the owned components are gone, because controls look up the application
  // through Current() while they are destroyed.
  g_current = nullptr;
}

Application* Application::Current() {
  return g_current;
}

void Application::RegisterForm(Form* form) {
  forms_.push_back(form);
}

void Application::UnregisterForm(Form* form) {
  forms_.erase(std::remove(forms_.begin(), forms_.end(), form), forms_.end());
  // Without its main form the application has nothing left to show.
  if (form == main_form_) {
    main_form_ = nullptr;
    // During the application's own destruction the main form goes as well, and that is no request
    // to terminate.
    if (!IsDestroying())
      terminated_ = true;
  }
  // Stops a pending or visible hint that belongs to a control of the departing form.
  if (hint_control_.Get() && hint_control_.Get()->ParentForm() == form)
    CancelHint();
}

void Application::Terminate() {
  if (terminated_)
    return;
  terminated_ = true;
  // Wakes a loop that waits for messages; the destructor takes it back if no loop did.
  PostQuitMessage(0);
  quit_posted_ = true;
}

void Application::Run() {
  if (Form* main = MainForm())
    main->Show();
  while (!terminated_)
    HandleMessage();
}

void Application::HandleMessage() {
  MSG msg;
  if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    ProcessMessage(msg);
  } else {
    // Only waits. The message that ends the wait is taken by the next call, after Run has checked
    // terminated_ again.
    WaitMessage();
  }
}

void Application::ProcessMessages() {
  MSG msg;
  while (!terminated_ && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
    ProcessMessage(msg);
}

void Application::ProcessMessage(MSG& msg) {
  if (msg.message == WM_QUIT) {
    terminated_ = true;
    quit_posted_ = false;
    return;
  }
  try {
    bool handled = false;
    if (OnMessage)
      OnMessage(msg, handled);
    if (handled)
      return;
    HintMouseMessage(msg);
    NoteInput(msg);
    if (msg.message == WM_KEYDOWN) {
      if (WinControl* target = WinControl::FromHandle(msg.hwnd)) {
        if (target->DialogKey(static_cast<WORD>(msg.wParam), KeyShiftState()))
          return;
      }
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  } catch (...) {
    HandleException(std::current_exception());
  }
}

void Application::NoteInput(const MSG& msg) {
  switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      last_input_was_key_ = true;
      // As the system's dialog manager does: the keys a person moves and acts with show the keyboard cues.
      const bool alt = (msg.lParam & (LPARAM{1} << 29)) != 0;
      if (const auto change = CueChangeForKey(static_cast<std::uint16_t>(msg.wParam), alt)) {
        if (WinControl* target = WinControl::FromHandle(msg.hwnd))
          target->RequestUiState(*change);
      }
      return;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      last_input_was_key_ = false;
      return;
    default:
      return;
  }
}

void Application::HandleException(std::exception_ptr error) noexcept {
  try {
    const std::wstring message = ExceptionMessage(error);
    if (OnException) {
      OnException(message);
      return;
    }
    HWND owner = nullptr;
    if (Form* main = MainForm())
      owner = main->WindowHandle();
    MessageBoxW(owner, message.c_str(), Title.empty() ? L"Error" : Title.c_str(), MB_OK | MB_ICONERROR);
  } catch (...) {
    // The report itself failed; there is nobody left to tell.
  }
}

// Posting makes it possible for a form to ask for its release from its own handlers: the delete
// happens later, from the loop. The weak reference covers a form that is destroyed by other means
// in the meantime.
void Application::QueueRelease(Form* form) {
  released_.push_back(form->MakeWeak(form));
  PostMessageW(service_window_, kReleaseMessage, 0, 0);
}

void Application::FreeReleasedForms() {
  std::vector<WeakRef<Form>> pending;
  // The list is swapped out first because the loop, and destructors run by it, may add to
  // released_. A form queued twice is deleted once; its second reference is then empty.
  pending.swap(released_);
  for (const auto& weak : pending) {
    Form* form = weak.Get();
    if (!form)
      continue;
    // A form in its modal loop is freed after the loop has returned.
    if (form->Modal()) {
      released_.push_back(weak);
      PostMessageW(service_window_, kReleaseMessage, 0, 0);
      continue;
    }
    delete form;
  }
}

void Application::ActivateHint(Control* control, Point screen) {
  CancelHint();
  if (!control || control->Hint().empty())
    return;
  // SetHintWindowClass only changes hint_class_; the window of the old class is replaced here,
  // when the next hint is shown.
  if (!hint_window_ || hint_window_class_ != hint_class_) {
    hint_window_ = hint_factory_();
    hint_window_class_ = hint_class_;
  }
  const int screen_width = GetSystemMetrics(SM_CXSCREEN);
  Rect r = hint_window_->CalcHintRect(screen_width, control->Hint());
  r = r.Offset(screen.X, screen.Y + kHintOffsetY);
  // Keep it on the screen.
  if (r.Right > screen_width)
    r = r.Offset(screen_width - r.Right, 0);
  if (r.Left < 0)
    r = r.Offset(-r.Left, 0);
  const int screen_height = GetSystemMetrics(SM_CYSCREEN);
  // Too low, so it moves above the pointer. On a screen 1080 high, with the pointer at 1070 and a
  // hint 18 high, the bottom would be 1108; the new top is 1070 - 18 = 1052.
  if (r.Bottom > screen_height)
    r = r.Offset(0, screen.Y - r.Height() - r.Top);
  hint_window_->ActivateHint(r, control->Hint());
  hint_control_ = control->MakeWeak(control);
  SetTimer(service_window_, kHintHideTimer, static_cast<UINT>(HintHidePause), nullptr);
}

void Application::CancelHint() {
  KillTimer(service_window_, kHintShowTimer);
  KillTimer(service_window_, kHintHideTimer);
  if (hint_window_)
    hint_window_->ReleaseHint();
}

void Application::HintChanged(Control* control) {
  // A control that lost its hint after the pointer went on to another leaves that one's hint alone.
  if (!control || (control->Hint().empty() && hint_control_.Get() != control))
    return;
  CancelHint();
  hint_control_ = {};
  if (!ShowHint || control->Hint().empty() || !control->ShowHint())
    return;
  hint_control_ = control->MakeWeak(control);
  SetTimer(service_window_, kHintShowTimer, static_cast<UINT>(HintPause), nullptr);
}

void Application::HintMouseMessage(const MSG& msg) {
  switch (msg.message) {
    case WM_MOUSEMOVE: {
      // The hint of the control under the pointer, or of its nearest parent with one.
      Control* over = WinControl::FromHandle(msg.hwnd);
      while (over && over->Hint().empty())
        over = over->Parent();
      // Moves within one control don't restart the timer. They also don't bring back a hint that
      // has timed out or was cancelled by a click, since CancelHint leaves hint_control_ set.
      if (over && over == hint_control_.Get())
        return;
      CancelHint();
      hint_control_ = {};
      if (!ShowHint || !over || !over->ShowHint())
        return;
      hint_control_ = over->MakeWeak(over);
      SetTimer(service_window_, kHintShowTimer, static_cast<UINT>(HintPause), nullptr);
      return;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_MOUSEWHEEL:
      CancelHint();
      return;
    default:
      return;
  }
}

void Application::OnServiceMessage(UINT msg, WPARAM wparam) {
  if (msg == kReleaseMessage) {
    FreeReleasedForms();
  } else if (msg == WM_TIMER && wparam == kHintShowTimer) {
    // Window timers repeat until killed; this one is meant to fire once.
    KillTimer(service_window_, kHintShowTimer);
    if (Control* c = hint_control_.Get()) {
      POINT pt{};
      // The pointer may have moved within the control since the timer started, so the hint goes to
      // its present position.
      GetCursorPos(&pt);
      ActivateHint(c, {pt.x, pt.y});
    }
  } else if (msg == WM_TIMER && wparam == kHintHideTimer) {
    CancelHint();
  }
}

LRESULT CALLBACK Application::ServiceWindowProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) noexcept {
  auto* app = reinterpret_cast<Application*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (app && (msg == kReleaseMessage || msg == WM_TIMER)) {
    // An exception must not pass through the system code that called this procedure.
    try {
      app->OnServiceMessage(msg, wparam);
    } catch (...) {
      app->HandleException(std::current_exception());
    }
    return 0;
  }
  return DefWindowProcW(hwnd, msg, wparam, lparam);
}

}  // namespace platform
