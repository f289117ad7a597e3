#include "orb/console_win.h"

#include <windows.h>
#include <psapi.h>
#include <tlhelp32.h>

#include <atomic>
#include <string>

#include "platform/strings.h"

namespace orb {

namespace {

std::atomic<bool> connected{false};

std::wstring LowerWithUserLocale(const std::wstring& text) {
  if (text.empty()) return text;
  const int n = LCMapStringW(LOCALE_USER_DEFAULT, LCMAP_LOWERCASE | LCMAP_LINGUISTIC_CASING, text.c_str(),
                             static_cast<int>(text.size()), nullptr, 0);
  if (n <= 0) return platform::LowerAscii(text);
  std::wstring lower(static_cast<size_t>(n), L'\0');
  LCMapStringW(LOCALE_USER_DEFAULT, LCMAP_LOWERCASE | LCMAP_LINGUISTIC_CASING, text.c_str(),
               static_cast<int>(text.size()), lower.data(), n);
  return lower;
}

void WriteLine(const std::wstring& text) {
  const std::wstring line = text + L"\r\n";
  HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  bool own_handle = false;
  if (out == nullptr || out == INVALID_HANDLE_VALUE) {
    // A window program attached to a console may have no standard handle of its own.
    out = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                      OPEN_EXISTING, 0, nullptr);
    if (out == INVALID_HANDLE_VALUE) return;
    own_handle = true;
  }
  DWORD mode = 0;
  DWORD written = 0;
  if (GetConsoleMode(out, &mode)) {
    WriteConsoleW(out, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
  } else {
    // Pipes and files get UTF-8, in a single write so that lines never interleave.
    const std::string bytes = platform::WideToUtf8(line);
    WriteFile(out, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  }
  if (own_handle) CloseHandle(out);
}

}  // namespace

std::wstring sysconsole::GetParentProcessName() {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return {};
  std::wstring name;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof(entry);
  const DWORD self = GetCurrentProcessId();
  for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
    if (entry.th32ProcessID != self) continue;
    HANDLE parent = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, entry.th32ParentProcessID);
    if (parent != nullptr) {
      std::wstring buffer(4096, L'\0');
      const DWORD n = GetModuleFileNameExW(parent, nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
      buffer.resize(n);
      name = buffer.c_str();
      CloseHandle(parent);
    }
    break;
  }
  CloseHandle(snapshot);
  return name;
}

bool sysconsole::ConsoleCalled() {
  std::wstring name = LowerWithUserLocale(GetParentProcessName());
  const size_t slash = name.rfind(L'\\');
  if (slash != std::wstring::npos) name.erase(0, slash + 1);
  return name == L"cmd.exe" || name == L"powershell.exe";
}

bool sysconsole::Connect(bool force) {
  if (connected) return false;
  const bool called = ConsoleCalled();
  if (!force && !called) return false;
  AttachConsole(ATTACH_PARENT_PROCESS);
  connected = true;
  return true;
}

void sysconsole::Disconnect() {
  connected = false;
  FreeConsole();
}

void sysconsole::QuickOutput(const std::wstring& text) {
  if (!connected && !Connect(false)) return;
  WriteLine(text);
}

}  // namespace orb
