// The application's process on the real machine: two copies of one small program with the same file name,
// one in the application's folder and one elsewhere. Only the application's own is found and ended.
#include "app/application_process.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "app/windows_host_win.h"
#include "process_runner_win.h"

namespace {

struct Running {
  std::wstring file;
  PROCESS_INFORMATION process{};
};

class ApplicationProcessWinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = info->name();
    root = std::wstring(temp) + L"application process " + std::wstring(name.begin(), name.end()) + L" " +
           std::to_wstring(GetCurrentProcessId());
    // The namesake starts first, so that a match by file name would meet it first.
    namesake.file = Start(root + L"\\elsewhere", namesake.process);
    application.file = Start(root + L"\\app", application.process);
  }

  void TearDown() override {
    for (Running* running : {&namesake, &application}) {
      if (running->process.hProcess == nullptr)
        continue;
      TerminateProcess(running->process.hProcess, 99);
      WaitForSingleObject(running->process.hProcess, 30000);
      CloseHandle(running->process.hProcess);
      CloseHandle(running->process.hThread);
      DeleteFileW(running->file.c_str());
      RemoveDirectoryW(FolderOf(running->file).c_str());
    }
    RemoveDirectoryW(root.c_str());
  }

  static std::wstring FolderOf(const std::wstring& file) { return file.substr(0, file.find_last_of(L'\\')); }

  // The tests' stand-in for timeout.exe, copied as "launcher.exe" into `folder` and started to wait.
  std::wstring Start(const std::wstring& folder, PROCESS_INFORMATION& process) {
    CreateDirectoryW(root.c_str(), nullptr);
    CreateDirectoryW(folder.c_str(), nullptr);
    const std::wstring file = folder + L"\\launcher.exe";
    EXPECT_TRUE(CopyFileW((e2e::ThisFolder() + L"\\timeout.exe").c_str(), file.c_str(), FALSE));
    std::wstring command = L"\"" + file + L"\" /t 120";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    EXPECT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, DETACHED_PROCESS, nullptr, nullptr,
                               &startup, &process));
    return file;
  }

  static bool StillRuns(const Running& running) {
    return WaitForSingleObject(running.process.hProcess, 0) == WAIT_TIMEOUT;
  }

  std::wstring root;
  Running namesake;
  Running application;
  app::WindowsHost host;
};

TEST_F(ApplicationProcessWinTest, FindsTheApplicationsOwnProcessByAnySpellingOfItsFile) {
  const std::wstring folder = root + L"\\app";
  for (const std::wstring& executable :
       {application.file, folder + L"\\LAUNCHER.EXE", folder + L"\\..\\app\\launcher.exe"}) {
    SCOPED_TRACE(testing::Message() << std::string(executable.begin(), executable.end()));
    const std::optional<orb::TProcess> found = app::FindApplicationProcess(host, executable);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->PID, application.process.dwProcessId);
  }
}

TEST_F(ApplicationProcessWinTest, AnIdThatRunsANamesakeIsNotEndedAndTheApplicationsOwnIs) {
  // As if the application's id had been taken by the namesake since the page found it.
  orb::TProcess claimed;
  claimed.PID = namesake.process.dwProcessId;
  claimed.Module = L"launcher.exe";
  claimed.FileName = application.file;
  EXPECT_FALSE(app::EndApplicationProcess(host, claimed, application.file));

  const std::optional<orb::TProcess> found = app::FindApplicationProcess(host, application.file);
  ASSERT_TRUE(found.has_value());
  EXPECT_TRUE(app::EndApplicationProcess(host, *found, application.file));
  EXPECT_EQ(WaitForSingleObject(application.process.hProcess, 30000), static_cast<DWORD>(WAIT_OBJECT_0));
  // Ended before the namesake could have been, had it been ended too.
  EXPECT_TRUE(StillRuns(namesake));
  EXPECT_FALSE(app::FindApplicationProcess(host, application.file).has_value());
}

TEST_F(ApplicationProcessWinTest, TheImageOfAProcessIsReadInFull) {
  const std::wstring image = host.ProcessImage(application.process.dwProcessId);
  EXPECT_EQ(host.IdentityOf(image), host.IdentityOf(application.file)) << std::string(image.begin(), image.end());
  EXPECT_EQ(host.ProcessImage(0), L"");
}

}  // namespace
