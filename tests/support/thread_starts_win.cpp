#include "support/thread_starts_win.h"

#include <cstdio>
#include <mutex>
#include <set>

#include <windows.h>

#include <tlhelp32.h>

// A new thread passes the TLS callback below after Wine has set it up and before its own code runs; a
// thread the system lists that has not passed it is still starting.
namespace {

// The lock and the set below are never destroyed: threads may end after main, while statics are destroyed.
std::mutex& StartedLock() {
  static std::mutex* lock = new std::mutex;
  return *lock;
}

// Threads that have started (the first one with the process) and not yet ended.
std::set<DWORD>& StartedThreads() {
  static std::set<DWORD>* threads = new std::set<DWORD>;
  return *threads;
}

void NTAPI NoteThreadStartOrEnd(PVOID, DWORD reason, PVOID) {
  if (reason == DLL_PROCESS_DETACH) {
    return;
  }
  try {
    std::lock_guard<std::mutex> hold(StartedLock());
    if (reason == DLL_PROCESS_ATTACH || reason == DLL_THREAD_ATTACH) {
      StartedThreads().insert(GetCurrentThreadId());
    } else {
      StartedThreads().erase(GetCurrentThreadId());
    }
  } catch (...) {
    // Out of memory: the wait below then gives up at its bound.
  }
}

// Between the C runtime's first (.CRT$XLA) and last (.CRT$XLZ) entries, so the loader calls it.
extern "C" __attribute__((section(".CRT$XLB"), used)) const PIMAGE_TLS_CALLBACK kNoteThreadStartOrEnd =
    NoteThreadStartOrEnd;

}  // namespace

namespace test_support {

// A snapshot that cannot be taken counts as nothing starting.
bool SomeThreadIsStarting() {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snapshot == INVALID_HANDLE_VALUE) {
    return false;
  }
  const DWORD process = GetCurrentProcessId();
  const DWORD self = GetCurrentThreadId();
  bool starting = false;
  THREADENTRY32 entry{};
  entry.dwSize = sizeof(entry);
  std::lock_guard<std::mutex> hold(StartedLock());
  for (BOOL more = Thread32First(snapshot, &entry); more && !starting; more = Thread32Next(snapshot, &entry)) {
    starting = entry.th32OwnerProcessID == process && entry.th32ThreadID != self &&
               StartedThreads().count(entry.th32ThreadID) == 0;
  }
  CloseHandle(snapshot);
  return starting;
}

void WaitUntilNoThreadIsStarting() {
  constexpr DWORD kBoundMs = 20000;
  const ULONGLONG start = GetTickCount64();
  while (SomeThreadIsStarting()) {
    if (GetTickCount64() - start > kBoundMs) {
      std::fprintf(stderr, "test main: a thread still had not started after %lu ms; ending anyway\n",
                   static_cast<unsigned long>(kBoundMs));
      return;
    }
    Sleep(1);
  }
}

}  // namespace test_support
