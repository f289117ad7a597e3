/*
 * Runs thread bodies on Windows threads and carries their calls to the main thread through a
 * message-only window. The Thread object and the running thread share one State by shared_ptr, so
 * either may go first. A synchronised call is sent and blocks its sender; a posted call is owned
 * by the message and does not. While the main thread waits for a worker it keeps serving sent
 * calls, otherwise a worker blocked in Synchronize would deadlock with it. PrepareMainThread must
 * have made the window before other threads' calls can be delivered.
 */
#include "platform/thread_win.h"

#include <windows.h>

#include <process.h>

#include <atomic>
#include <exception>
#include <memory>
#include <utility>

#include "platform/application_win.h"
#include "platform/os_error.h"

namespace platform {
namespace {

constexpr UINT kSynchronizeMessage = WM_APP + 1;
constexpr UINT kPostedCallMessage = WM_APP + 2;
constexpr wchar_t kWindowClass[] = L"UninstallerSynchronizeWindow";

// The thread that runs static initialisation is the one that runs wWinMain and the message loop.
const DWORD g_mainThreadId = GetCurrentThreadId();
HWND g_syncWindow = nullptr;  // main thread only

// Lives on the sender's stack; the window procedure may use it because SendMessageW returns only
// after the message was handled.
struct SyncCall {
  const std::function<void()>* call;
  Thread::State* caller;  // null for calls from threads that are not ours
  bool threw;
};

// Stops exceptions here, since they must not unwind through the system's message dispatch.
bool RunGuarded(const std::function<void()>& call) noexcept {
  try {
    call();
    return true;
  } catch (...) {
    ReportException(std::current_exception());
  }
  return false;
}

}  // namespace

// The atomic flags hold the truth and the events only wake waiters. Both events are manual-reset:
// terminateEvent is never reset, so later waits on it end at once, and resumeEvent starts
// signalled because a thread begins unpaused.
struct Thread::State : ThreadContext {
  Body body;
  HANDLE handle = nullptr;
  HANDLE terminateEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  HANDLE resumeEvent = CreateEventW(nullptr, TRUE, TRUE, nullptr);
  DWORD threadId = 0;
  std::atomic<bool> started{false};
  std::atomic<bool> finished{false};
  std::atomic<bool> terminated{false};
  std::atomic<bool> paused{false};
  int callsRunning = 0;  // main thread only: this thread's synchronised calls now on the main thread's stack

  ~State() override {
    if (handle)
      CloseHandle(handle);
    if (terminateEvent)
      CloseHandle(terminateEvent);
    if (resumeEvent)
      CloseHandle(resumeEvent);
  }

  bool Terminated() const override { return terminated.load(); }

  // A pause is honoured after the wait, so the call can last longer than `ms`.
  bool Sleep(unsigned ms) override {
    if (!terminated.load())
      WaitForSingleObject(terminateEvent, ms);
    WaitWhilePaused();
    return !terminated.load();
  }

  void WaitWhilePaused() override {
    // Tested again after each wake, because the owner may have paused the thread once more by
    // then. Termination overrides a pause.
    while (paused.load() && !terminated.load()) {
      HANDLE events[] = {terminateEvent, resumeEvent};
      WaitForMultipleObjects(2, events, FALSE, INFINITE);
    }
  }

  bool Synchronize(const std::function<void()>& call) override;

  std::uint64_t NowMs() const override { return MonotonicMs(); }
};

namespace {

bool SendToMainThread(const std::function<void()>& call, Thread::State* caller) {
  if (IsMainThread())
    return RunGuarded(call);
  HWND window = g_syncWindow;
  if (!window)
    return false;  // no main-thread window: nothing can run the call
  SyncCall sync{&call, caller, false};
  SendMessageW(window, kSynchronizeMessage, 0, reinterpret_cast<LPARAM>(&sync));
  return !sync.threw;
}

LRESULT CALLBACK SyncWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == kPostedCallMessage) {
    // Takes back the ownership that PostToMainThread released, so the call is freed after it ran.
    std::unique_ptr<std::function<void()>> call(reinterpret_cast<std::function<void()>*>(lparam));
    RunGuarded(*call);
    return 0;
  }
  if (message == kSynchronizeMessage) {
    auto* sync = reinterpret_cast<SyncCall*>(lparam);
    // The count lets WaitFor recognise that it is being called from inside this thread's own
    // synchronised call.
    if (sync->caller)
      ++sync->caller->callsRunning;
    sync->threw = !RunGuarded(*sync->call);
    if (sync->caller)
      --sync->caller->callsRunning;
    return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

unsigned __stdcall ThreadEntry(void* parameter) noexcept {
  auto* holder = static_cast<std::shared_ptr<Thread::State>*>(parameter);
  // Takes over the reference made by Start; it keeps the State alive until this function returns,
  // even without a Thread object.
  std::shared_ptr<Thread::State> state = std::move(*holder);
  delete holder;
  try {
    state->body(*state);
  } catch (...) {
    // The report goes to the main thread; this thread does not wait for it.
    ReportException(std::current_exception());
  }
  // Dropping the body before finished is set destroys its captures on this thread, before others
  // see it as finished.
  state->body = nullptr;
  state->finished.store(true);
  return 0;
}

// Waits for `handle`, running the synchronised calls that arrive meanwhile when on the main thread.
bool WaitRunningCalls(HANDLE handle, DWORD timeout_ms) {
  if (!IsMainThread())
    return WaitForSingleObject(handle, timeout_ms) == WAIT_OBJECT_0;
  const ULONGLONG deadline = GetTickCount64() + timeout_ms;
  for (;;) {
    DWORD wait = INFINITE;
    if (timeout_ms != INFINITE) {
      const ULONGLONG now = GetTickCount64();
      // Each served call uses up part of the timeout: with 1000 ms and a call finished after 300
      // ms, the next wait is 700 ms.
      wait = now >= deadline ? 0 : static_cast<DWORD>(deadline - now);
    }
    // Wakes for sent messages only; posted ones, PostToMainThread's calls among them, stay queued
    // for the message loop. With one handle, WAIT_OBJECT_0 + 1 means a message arrived.
    const DWORD result = MsgWaitForMultipleObjects(1, &handle, FALSE, wait, QS_SENDMESSAGE);
    if (result == WAIT_OBJECT_0)
      return true;
    if (result != WAIT_OBJECT_0 + 1)
      return false;
    MSG msg;
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);  // runs the sent calls
  }
}

}  // namespace

bool Thread::State::Synchronize(const std::function<void()>& call) {
  return SendToMainThread(call, this);
}

std::uint64_t MonotonicMs() {
  static const LONGLONG frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f.QuadPart;
  }();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  // Whole seconds and the remainder are scaled apart so that the product does not overflow:
  // 25,000,000 ticks at 10 MHz give 2000 + 500 ms.
  return static_cast<std::uint64_t>(now.QuadPart / frequency * 1000 + now.QuadPart % frequency * 1000 / frequency);
}

bool IsMainThread() {
  return GetCurrentThreadId() == g_mainThreadId;
}

void PrepareMainThread() {
  if (g_syncWindow)
    return;
  if (!IsMainThread())
    throw OsError(L"The main thread's synchronise window is made on the main thread.");
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = SyncWindowProc;
  wc.hInstance = instance;
  wc.lpszClassName = kWindowClass;
  RegisterClassExW(&wc);  // fails harmlessly when already registered
  g_syncWindow = CreateWindowExW(0, kWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, nullptr);
  if (!g_syncWindow)
    throw OsError(L"Cannot create the synchronise window.", GetLastError());
}

bool SynchronizeWithMainThread(const std::function<void()>& call) {
  return SendToMainThread(call, nullptr);
}

// True means queued, not run. If posting fails, the unique_ptr still frees the call.
bool PostToMainThread(std::function<void()> call) {
  HWND window = g_syncWindow;
  if (!window)
    return false;
  auto posted = std::make_unique<std::function<void()>>(std::move(call));
  if (!PostMessageW(window, kPostedCallMessage, 0, reinterpret_cast<LPARAM>(posted.get())))
    return false;
  posted.release();  // the main thread's window owns it now
  return true;
}

// Dispatching runs posted calls and window handlers inside this call, so the caller's state may
// change meanwhile.
void ProcessMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

Thread::Thread(Body body) : state_(std::make_shared<State>()) {
  if (!state_->terminateEvent || !state_->resumeEvent)
    throw OsError(L"Cannot create a thread's events.", GetLastError());
  state_->body = std::move(body);
}

Thread::~Thread() {
  if (!state_->started.load() || state_->finished.load())
    return;
  // Termination is requested first, since a body that loops until told to stop would otherwise
  // never let the wait end.
  Terminate();
  WaitFor();
  // Otherwise the thread holds its own state and ends at its next check.
}

// Works once per object: started is never cleared, so a second call does nothing, even after the
// thread has finished.
void Thread::Start() {
  if (state_->started.load())
    return;
  if (IsMainThread())
    PrepareMainThread();
  auto* holder = new std::shared_ptr<State>(state_);
  unsigned id = 0;
  // Created suspended so that handle, threadId and started are set before the body runs; WaitFor
  // compares threadId to detect a thread waiting for itself.
  const uintptr_t handle = _beginthreadex(nullptr, 0, ThreadEntry, holder, CREATE_SUSPENDED, &id);
  if (!handle) {
    delete holder;
    throw OsError(L"Cannot start a thread.", GetLastError());
  }
  state_->handle = reinterpret_cast<HANDLE>(handle);
  state_->threadId = id;
  state_->started.store(true);
  ResumeThread(state_->handle);
}

void Thread::Terminate() {
  // The flag is set before the event, so a woken Sleep already sees it and returns false.
  state_->terminated.store(true);
  SetEvent(state_->terminateEvent);
}

bool Thread::Terminated() const {
  return state_->terminated.load();
}
bool Thread::Started() const {
  return state_->started.load();
}
bool Thread::Finished() const {
  return state_->finished.load();
}
bool Thread::Paused() const {
  return state_->paused.load();
}

// Does not suspend the thread: the body stops only where it calls Sleep or WaitWhilePaused.
void Thread::SetPaused(bool paused) {
  state_->paused.store(paused);
  if (paused) {
    ResetEvent(state_->resumeEvent);
  } else {
    SetEvent(state_->resumeEvent);
  }
}

void Thread::WaitFor() {
  WaitFor(INFINITE);
}

// True only when the thread has ended; a timeout, a thread not started and a wait that could never
// finish all give false.
bool Thread::WaitFor(unsigned timeout_ms) {
  if (!state_->started.load())
    return false;
  if (state_->finished.load())
    return true;
  // Neither the thread itself nor one of its own synchronised calls can wait for it: the thread is blocked
  // until that call returns.
  if (GetCurrentThreadId() == state_->threadId)
    return false;
  if (IsMainThread() && state_->callsRunning > 0)
    return false;
  return WaitRunningCalls(state_->handle, timeout_ms);
}

}  // namespace platform
