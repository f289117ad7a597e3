#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "orb/run_mode.h"
#include "orb/win_registry_win.h"
#include "support/test_registry_key_win.h"

namespace {

const char kReadErrorMessage[] = "Windows Registry Error: Cannot read from the Windows Registry";

const wchar_t kChildSwitch[] = L"UNINSTALLER_REGISTRY_MESSAGE_CHILD";

// The child's part: a windowless run that meets a read error.
void MeetAReadError() {
  orb::SetWindowlessRun(true);
  testing_support::TestRegistryKey key;
  testing_support::RawWriteString(HKEY_CURRENT_USER, key.Key(), L"s", L"not a number");
  orb::TWinRegistry registry;
  EXPECT_EQ(registry.GetIntValue(key.Path(), L"s"), 0);
  EXPECT_EQ(registry.LastError(), orb::TRegistryError::ReadError);
}

std::string RunAndCapture(std::wstring command_line) {
  SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
  HANDLE read_end = nullptr;
  HANDLE write_end = nullptr;
  if (!CreatePipe(&read_end, &write_end, &inherit, 0))
    return "no pipe";
  SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = nullptr;
  startup.hStdOutput = write_end;
  startup.hStdError = write_end;
  PROCESS_INFORMATION process{};
  const BOOL started = CreateProcessW(nullptr, command_line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                                      nullptr, &startup, &process);
  CloseHandle(write_end);
  std::string output;
  if (started) {
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(read_end, buffer, sizeof(buffer), &got, nullptr) && got > 0)
      output.append(buffer, got);
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  } else {
    output = "not started";
  }
  CloseHandle(read_end);
  return output;
}

// The error goes to the console line of a run started from a command prompt, and nowhere without one;
// either way the run ends instead of waiting for a message box to be closed.
// The test starts itself again as the child, with the switch in its environment.
TEST(RegistryMessageTest, AWindowlessRunWritesTheMessageToItsConsoleOnly) {
  if (GetEnvironmentVariableW(kChildSwitch, nullptr, 0) > 0) {
    MeetAReadError();
    return;
  }
  ASSERT_TRUE(SetEnvironmentVariableW(kChildSwitch, L"1"));
  wchar_t self[MAX_PATH] = {};
  ASSERT_GT(GetModuleFileNameW(nullptr, self, MAX_PATH), 0u);
  wchar_t system[MAX_PATH] = {};
  ASSERT_GT(GetSystemDirectoryW(system, MAX_PATH), 0u);
  const std::wstring child = L"\"" + std::wstring(self) +
                             L"\" --gtest_filter=RegistryMessageTest.AWindowlessRunWritesTheMessageToItsConsoleOnly";
  const struct {
    const char* what;
    std::wstring command_line;
    bool message_expected;
  } cases[] = {
      {"from cmd", L"\"" + std::wstring(system) + L"\\cmd.exe\" /c \"" + child + L"\"", true},
      {"without a console", child, false},
  };
  for (const auto& c : cases) {
    const std::string output = RunAndCapture(c.command_line);
    EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << c.what << ":\n" << output;
    EXPECT_EQ(output.find(kReadErrorMessage) != std::string::npos, c.message_expected) << c.what << ":\n" << output;
  }
}

}  // namespace
