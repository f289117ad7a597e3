#include "app/run_lock_win.h"

#include "platform/system_error_text_win.h"

namespace app {

namespace {

// What the holder shows, in the named memory beside its mutex.
struct HolderRecord {
  volatile LONG process_id;
  volatile LONG reserved;
  volatile LONG64 window;
};

std::wstring RecordName(const std::wstring& lock_name) {
  return lock_name + L".Window";
}

}  // namespace

RunLockHold::~RunLockHold() {
  if (view_ != nullptr)
    UnmapViewOfFile(view_);
  if (record_ != nullptr)
    CloseHandle(record_);
  if (mutex_ != nullptr) {
    ReleaseMutex(mutex_);
    CloseHandle(mutex_);
  }
}

RunLockAnswer RunLockHold::Take(const std::wstring& name) {
  HANDLE mutex = CreateMutexW(nullptr, FALSE, name.c_str());
  if (mutex == nullptr) {
    // The name exists but this run may not open it: another run (an elevated one) holds it.
    if (GetLastError() == ERROR_ACCESS_DENIED)
      return {RunLockAnswer::State::HeldByAnother, L""};
    return {RunLockAnswer::State::Unavailable, platform::SystemErrorText(GetLastError())};
  }
  const DWORD wait = WaitForSingleObject(mutex, 0);
  if (wait == WAIT_TIMEOUT) {
    CloseHandle(mutex);
    return {RunLockAnswer::State::HeldByAnother, L""};
  }
  if (wait != WAIT_OBJECT_0 && wait != WAIT_ABANDONED) {
    const std::wstring reason = platform::SystemErrorText(GetLastError());
    CloseHandle(mutex);
    return {RunLockAnswer::State::Unavailable, reason};
  }
  mutex_ = mutex;
  // Without the record a later wizard cannot show this one and says why instead: the lock still holds.
  record_ = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(HolderRecord),
                               RecordName(name).c_str());
  if (record_ != nullptr)
    view_ = MapViewOfFile(record_, FILE_MAP_WRITE, 0, 0, sizeof(HolderRecord));
  if (view_ != nullptr) {
    auto* record = static_cast<HolderRecord*>(view_);
    InterlockedExchange64(&record->window, 0);
    InterlockedExchange(&record->process_id, static_cast<LONG>(GetCurrentProcessId()));
  }
  return {RunLockAnswer::State::Taken, L""};
}

void RunLockHold::RecordWindow(std::uintptr_t window) {
  if (view_ != nullptr)
    InterlockedExchange64(&static_cast<HolderRecord*>(view_)->window, static_cast<LONG64>(window));
}

bool RunLockHold::ShowHolderWindow(const std::wstring& name) {
  HANDLE record = OpenFileMappingW(FILE_MAP_READ, FALSE, RecordName(name).c_str());
  if (record == nullptr)
    return false;
  void* view = MapViewOfFile(record, FILE_MAP_READ, 0, 0, sizeof(HolderRecord));
  DWORD holder = 0;
  HWND window = nullptr;
  if (view != nullptr) {
    const auto* read = static_cast<const HolderRecord*>(view);
    holder = static_cast<DWORD>(read->process_id);
    window = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(read->window));
    UnmapViewOfFile(view);
  }
  CloseHandle(record);
  // A handle another window got meanwhile belongs to another process: it is not shown.
  DWORD owner = 0;
  if (holder == 0 || holder == GetCurrentProcessId() || window == nullptr || !IsWindow(window) ||
      GetWindowThreadProcessId(window, &owner) == 0 || owner != holder || !IsWindowVisible(window))
    return false;
  if (IsIconic(window))
    ShowWindow(window, SW_RESTORE);
  SetForegroundWindow(window);
  return true;
}

}  // namespace app
