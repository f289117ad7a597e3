#include "lyra/theme/registry_watch_win.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <utility>

#include "lyra/theme/key_watch_plan.h"
#include "platform/lifetime.h"
#include "platform/os_error.h"
#include "platform/thread_win.h"

namespace lyra {
namespace {

bool OpenForNotify(const std::wstring& Key, HKEY& Handle) {
  // The hive's own handle is predefined; a key of its own can be closed like any other.
  if (Key.empty())
    return RegOpenCurrentUser(KEY_NOTIFY, &Handle) == ERROR_SUCCESS;
  return RegOpenKeyExW(HKEY_CURRENT_USER, Key.c_str(), 0, KEY_NOTIFY, &Handle) == ERROR_SUCCESS;
}

bool KeyExists(const std::wstring& Key) {
  HKEY handle = nullptr;
  if (!OpenForNotify(Key, handle))
    return false;
  RegCloseKey(handle);
  return true;
}

// The notifications of one plan, armed: a key handle and an auto-reset event for each watch.
class ArmedWatches {
 public:
  ArmedWatches() = default;
  ArmedWatches(const ArmedWatches&) = delete;
  ArmedWatches& operator=(const ArmedWatches&) = delete;
  ~ArmedWatches() {
    CloseKeys();
    for (HANDLE event : events_)
      CloseHandle(event);
  }

  // Plans the watches anew and arms them. False when one cannot be armed (its key was deleted meanwhile, or
  // the system refuses).
  bool Arm(const std::vector<std::wstring>& Keys) {
    CloseKeys();
    std::vector<FXKeyWatch> plan;
    for (const std::wstring& key : Keys) {
      for (const FXKeyWatch& watch : PlanKeyWatch(key, KeyExists)) {
        if (std::find(plan.begin(), plan.end(), watch) == plan.end())
          plan.push_back(watch);
      }
    }
    for (const FXKeyWatch& watch : plan) {
      if (events_.size() == keys_.size()) {
        HANDLE event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        if (event == nullptr)
          return false;
        events_.push_back(event);
      }
      HANDLE event = events_[keys_.size()];
      ResetEvent(event);  // closing the last plan's key completed its notification
      HKEY handle = nullptr;
      if (!OpenForNotify(watch.Key, handle))
        return false;
      keys_.push_back(handle);
      const DWORD filter = (watch.Names ? REG_NOTIFY_CHANGE_NAME : 0) | (watch.Values ? REG_NOTIFY_CHANGE_LAST_SET : 0);
      if (RegNotifyChangeKeyValue(handle, watch.Subtree, filter, event, TRUE) != ERROR_SUCCESS)
        return false;
    }
    return true;
  }

  // The events of the armed watches.
  const HANDLE* Events() const { return events_.data(); }
  DWORD Count() const { return static_cast<DWORD>(keys_.size()); }

 private:
  void CloseKeys() {
    for (HKEY key : keys_)
      RegCloseKey(key);
    keys_.clear();
  }

  std::vector<HKEY> keys_;
  std::vector<HANDLE> events_;
};

// What the worker shares with the watch.
struct WatchState {
  std::vector<std::wstring> keys;
  HANDLE stop = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  std::atomic<bool> pending{false};  // a call is queued and has not begun
  std::atomic<bool> lost{false};
  std::function<void()> deliver;  // runs on the main thread; set before the worker starts

  WatchState() = default;
  WatchState(const WatchState&) = delete;
  WatchState& operator=(const WatchState&) = delete;
  ~WatchState() {
    if (stop != nullptr)
      CloseHandle(stop);
  }

  // One call for a burst: a change seen while a call is queued is read by that call.
  void Post() {
    if (!pending.exchange(true) && !platform::PostToMainThread(deliver))
      pending = false;
  }
};

constexpr int kArmAttempts = 3;  // a key deleted between its planning and its opening is planned again

void WatchLoop(WatchState& State) {
  ArmedWatches armed;
  for (;;) {
    bool ok = false;
    for (int attempt = 0; attempt < kArmAttempts && !ok; ++attempt)
      ok = armed.Arm(State.keys);
    if (!ok)
      State.lost = true;
    State.Post();  // after arming, so that whatever the call reads, a later change is seen
    if (!ok)
      return;
    std::vector<HANDLE> handles{State.stop};
    handles.insert(handles.end(), armed.Events(), armed.Events() + armed.Count());
    const DWORD result = WaitForMultipleObjects(static_cast<DWORD>(handles.size()), handles.data(), FALSE, INFINITE);
    if (result == WAIT_OBJECT_0)
      return;
    if (result == WAIT_FAILED) {
      State.lost = true;
      State.Post();
      return;
    }
  }
}

class RegistryWatch : public FXThemeEnvironment::SettingsWatch {
 public:
  RegistryWatch(std::vector<std::wstring> Keys, std::function<void()> Changed)
      : changed_(std::move(Changed)), state_(std::make_shared<WatchState>()) {
    if (state_->stop == nullptr)
      throw platform::OsError(L"Cannot create the registry watch's event.", GetLastError());
    state_->keys = std::move(Keys);
    state_->deliver = [alive = alive_.Watch(), this] {
      if (platform::IsAlive(alive))
        Deliver();
    };
    thread_ = std::make_unique<platform::Thread>([state = state_](platform::ThreadContext&) { WatchLoop(*state); });
    thread_->Start();
  }

  ~RegistryWatch() override {
    alive_.Clear();
    SetEvent(state_->stop);
    thread_.reset();
  }

  void Recheck() override { state_->Post(); }
  bool Lost() const override { return state_->lost; }

 private:
  void Deliver() {
    state_->pending = false;
    // The call may destroy this watch (a lost one is replaced): it runs from a copy.
    const std::function<void()> changed = changed_;
    changed();
  }

  std::function<void()> changed_;
  std::shared_ptr<WatchState> state_;
  platform::LifetimeToken alive_;
  std::unique_ptr<platform::Thread> thread_;
};

}  // namespace

std::unique_ptr<FXThemeEnvironment::SettingsWatch> WatchUserKeys(std::vector<std::wstring> Keys,
                                                                 std::function<void()> Changed) {
  if (!platform::IsMainThread())
    return nullptr;
  try {
    return std::make_unique<RegistryWatch>(std::move(Keys), std::move(Changed));
  } catch (const platform::OsError&) {
    return nullptr;  // no thread: the caller polls
  }
}

}  // namespace lyra
