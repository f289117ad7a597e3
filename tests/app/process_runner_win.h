#pragma once
// Runs a command line inside the test's Wine session and captures what it writes.

#include <windows.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace e2e {

struct RunResult {
  DWORD exit_code = 0xFFFFFFFF;
  std::string output;
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < output.size()) {
      size_t end = output.find('\n', start);
      if (end == std::string::npos)
        end = output.size();
      std::string line = output.substr(start, end - start);
      if (!line.empty() && line.back() == '\r')
        line.pop_back();
      lines.push_back(line);
      start = end + 1;
    }
    return lines;
  }
};

inline std::wstring ThisFolder() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path);
  return folder.substr(0, folder.find_last_of(L'\\'));
}

inline std::wstring UninstallerExe() {
  return ThisFolder() + L"\\uninstaller.exe";
}

inline std::wstring CmdExe() {
  wchar_t folder[MAX_PATH] = {};
  GetSystemDirectoryW(folder, MAX_PATH);
  return std::wstring(folder) + L"\\cmd.exe";
}

// Runs `command_line` with its output (and errors) on a pipe; waits at most `timeout_ms` for it to end.
// `while_running` runs once it has started; `at_exit` the moment it has ended, before the output is
// complete (a process it started may still hold the pipe).
inline RunResult RunWatched(std::wstring command_line,
                            const std::wstring& folder,
                            const std::function<void()>& while_running,
                            const std::function<void()>& at_exit,
                            DWORD timeout_ms = 60000) {
  RunResult result;
  SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
  HANDLE read_end = nullptr;
  HANDLE write_end = nullptr;
  if (!CreatePipe(&read_end, &write_end, &inherit, 0))
    return result;
  SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = write_end;
  startup.hStdError = write_end;
  PROCESS_INFORMATION process{};
  const BOOL started = CreateProcessW(nullptr, command_line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                                      folder.empty() ? nullptr : folder.c_str(), &startup, &process);
  CloseHandle(write_end);
  if (started) {
    std::string output;
    std::thread reader([&] {
      char buffer[4096];
      DWORD got = 0;
      while (ReadFile(read_end, buffer, sizeof(buffer), &got, nullptr) && got > 0)
        output.append(buffer, got);
    });
    if (while_running)
      while_running();
    WaitForSingleObject(process.hProcess, timeout_ms);
    if (at_exit)
      at_exit();
    GetExitCodeProcess(process.hProcess, &result.exit_code);
    reader.join();
    result.output = std::move(output);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  CloseHandle(read_end);
  return result;
}

inline RunResult Run(std::wstring command_line, const std::wstring& folder = L"", DWORD timeout_ms = 60000) {
  return RunWatched(std::move(command_line), folder, nullptr, nullptr, timeout_ms);
}

inline std::wstring CmdLine(const std::wstring& program, const std::wstring& arguments) {
  return L"\"" + CmdExe() + L"\" /c \"\"" + program + L"\" " + arguments + L"\"";
}

// A program started without waiting for it (a window a test drives). Ended, if it still runs, with Close
// or when this goes.
class StartedProcess {
 public:
  static constexpr DWORD kStillRunning = 0xFFFFFFFF;

  StartedProcess() = default;
  ~StartedProcess() { Close(); }
  StartedProcess(const StartedProcess&) = delete;
  StartedProcess& operator=(const StartedProcess&) = delete;

  bool Start(std::wstring command_line, DWORD flags = 0) {
    Close();
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    return CreateProcessW(nullptr, command_line.data(), nullptr, nullptr, FALSE, flags, nullptr, nullptr, &startup,
                          &info_) != FALSE;
  }

  // Its exit code once it has ended, waiting at most `timeout_ms`; kStillRunning when it has not ended.
  DWORD ExitCode(DWORD timeout_ms) {
    if (info_.hProcess == nullptr || WaitForSingleObject(info_.hProcess, timeout_ms) != WAIT_OBJECT_0)
      return kStillRunning;
    DWORD code = kStillRunning;
    GetExitCodeProcess(info_.hProcess, &code);
    return code;
  }

  void Close() {
    if (info_.hProcess == nullptr)
      return;
    if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) {
      TerminateProcess(info_.hProcess, 99);
      WaitForSingleObject(info_.hProcess, 30000);
    }
    CloseHandle(info_.hProcess);
    CloseHandle(info_.hThread);
    info_ = {};
  }

  const PROCESS_INFORMATION& Info() const { return info_; }

 private:
  PROCESS_INFORMATION info_{};
};

// The whole of a file that others may be writing, or "" when it cannot be opened.
inline std::string ReadText(const std::wstring& path) {
  std::string text;
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return text;
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(file, buffer, sizeof(buffer), &got, nullptr) && got > 0)
    text.append(buffer, got);
  CloseHandle(file);
  return text;
}

// "cmd /c <program> <arguments>", as a person types it at a prompt.
inline RunResult RunFromCmd(const std::wstring& program,
                            const std::wstring& arguments,
                            const std::wstring& folder = L"") {
  return Run(CmdLine(program, arguments), folder);
}

}  // namespace e2e
