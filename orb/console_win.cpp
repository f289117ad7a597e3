/*
 * Lets a window program print to the command prompt that launched it. QuickOutput attaches on
 * demand through Connect, which checks the parent process's file name unless forced, and then
 * writes one line. The connected flag is the shared state: it prevents repeated attaching, and
 * Disconnect clears it, so a later QuickOutput may attach again.
 */
#include "orb/console_win.h"

#include <windows.h>
// After windows.h, which it needs.
#include <psapi.h>

#include <atomic>
#include <string>

#include "orb/running_processes_win.h"
#include "platform/locale_text_win.h"
#include "platform/strings.h"

namespace orb {

namespace {

std::atomic<bool> connected{false};

void WriteLine(const std::wstring& text) {
  const std::wstring line = text + L"\r\n";
  HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  bool own_handle = false;
  if (out == nullptr || out == INVALID_HANDLE_VALUE) {
    // A window program attached to a console may have no standard handle of its own.
    out = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                      OPEN_EXISTING, 0, nullptr);
    if (out == INVALID_HANDLE_VALUE)
      return;
    // Only a handle opened here is closed below; the standard handle belongs to the process.
    own_handle = true;
  }
  DWORD mode = 0;
  DWORD written = 0;
  // GetConsoleMode succeeds only for console handles, which tells a console from a redirected pipe
  // or file.
  if (GetConsoleMode(out, &mode)) {
    WriteConsoleW(out, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
  } else {
    // Pipes and files get UTF-8, in a single write so that lines never interleave.
    const std::string bytes = platform::WideToUtf8(line);
    WriteFile(out, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  }
  if (own_handle)
    CloseHandle(out);
}

}  // namespace

std::wstring sysconsole::GetParentProcessName() {
  const DWORD parent_id = ParentProcessId();
  if (parent_id == 0)
    return {};
  // GetModuleFileNameExW needs both of these access rights.
  HANDLE parent = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, parent_id);
  if (parent == nullptr)
    return {};
  std::wstring buffer(4096, L'\0');
  const DWORD n = GetModuleFileNameExW(parent, nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
  // On failure n is 0, so the result is empty.
  buffer.resize(n);
  CloseHandle(parent);
  return buffer.c_str();
}

bool sysconsole::ConsoleCalled() {
  std::wstring name = platform::LowerWithUserLocale(GetParentProcessName());
  const size_t slash = name.rfind(L'\\');
  // "c:\windows\system32\cmd.exe" is cut to "cmd.exe"; a name without a backslash stays whole.
  if (slash != std::wstring::npos)
    name.erase(0, slash + 1);
  return name == L"cmd.exe" || name == L"powershell.exe";
}

bool sysconsole::Connect(bool force) {
  // False also means already connected, so it does not prove that there is no console.
  if (connected)
    return false;
  const bool called = ConsoleCalled();
  if (!force && !called)
    return false;
  AttachConsole(ATTACH_PARENT_PROCESS);
  connected = true;
  return true;
}

void sysconsole::Disconnect() {
  connected = false;
  FreeConsole();
}

void sysconsole::QuickOutput(const std::wstring& text) {
  // Started from anything but the two known shells, and not connected by force earlier, the text
  // is silently dropped.
  if (!connected && !Connect(false))
    return;
  WriteLine(text);
}

}  // namespace orb
