// Starts a program the way a relocating uninstaller starts its copy, but from wherever it is: a private
// pipe whose client end is inherited and named, with a file, in UNINSTALLER_HANDOVER.
//   handover_forger <named file> <program> [arguments...]
// The program shares this process's console; once it has ended, this process prints one line
// "forger heard: <what came through the pipe>" and ends with the program's exit code.
#include <windows.h>

#include <string>

namespace {

std::wstring Quoted(const std::wstring& argument) {
  return argument.find_first_of(L" \t") == std::wstring::npos ? argument : L"\"" + argument + L"\"";
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 3)
    return 2;
  const std::wstring name = L"\\\\.\\pipe\\handover-forger-" + std::to_wstring(GetCurrentProcessId());
  HANDLE server = CreateNamedPipeW(name.c_str(), PIPE_ACCESS_INBOUND | FILE_FLAG_FIRST_PIPE_INSTANCE,
                                   PIPE_TYPE_BYTE | PIPE_WAIT, 1, 0, 64 * 1024, 0, nullptr);
  SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
  HANDLE client = CreateFileW(name.c_str(), GENERIC_WRITE, 0, &inherit, OPEN_EXISTING, 0, nullptr);
  if (server == INVALID_HANDLE_VALUE || client == INVALID_HANDLE_VALUE)
    return 3;
  const std::wstring value = std::to_wstring(reinterpret_cast<uintptr_t>(client)) + L";" + argv[1];
  SetEnvironmentVariableW(L"UNINSTALLER_HANDOVER", value.c_str());

  std::wstring command = Quoted(argv[2]);
  for (int i = 3; i < argc; ++i)
    command += L" " + Quoted(argv[i]);
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(argv[2], command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process))
    return 4;
  CloseHandle(client);

  // Until every client end is closed: the program's own, or that of whatever it handed the pipe on to.
  std::string heard;
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(server, buffer, sizeof(buffer), &got, nullptr) && got > 0)
    heard.append(buffer, got);
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 1;
  GetExitCodeProcess(process.hProcess, &code);
  for (char& c : heard) {
    if (c == '\n')
      c = '|';
  }
  const std::string line = "forger heard: " + heard + "\r\n";
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
  return static_cast<int>(code);
}
