#pragma once
// The real wizard on a sample install of the test's own: what the wizard's end-to-end tests share.

#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "process_runner_win.h"
#include "support/wizard_windows_win.h"
#include "tools/sample_install_win.h"

namespace e2e {

class WizardFixture : public ::testing::Test {
 protected:
  // `kind` begins the sample's name, which is cut to `name_length` before the process number is added.
  explicit WizardFixture(std::string kind, size_t name_length = std::wstring::npos)
      : kind_(std::move(kind)), name_length_(name_length) {}

  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = kind_ + " " + info->name();
    options.name =
        std::wstring(name.begin(), name.end()).substr(0, name_length_) + L" " + std::to_wstring(GetCurrentProcessId());
    options.install_folder = sample::KnownFolder(CSIDL_LOCAL_APPDATA) + L"\\Programs\\" + options.name;
    options.data_folder = sample::KnownFolder(CSIDL_APPDATA) + L"\\" + options.name;
    options.uninstaller = UninstallerExe();
    ASSERT_TRUE(sample::Install(options));
  }

  void TearDown() override {
    wizard_.Close();
    for (const auto& folder : {options.install_folder, options.data_folder})
      sample::RemoveFolder(folder);
    DeleteFileW(sample::ProgramsShortcut(options.name).c_str());
    DeleteFileW(sample::DesktopShortcut(options.name).c_str());
    RegDeleteTreeW(HKEY_CURRENT_USER, sample::UninstallRecord(options.name).c_str());
  }

  // The wizard on the sample's report, with `switches` before it.
  void Start(const std::wstring& switches) {
    ASSERT_TRUE(wizard_.Start(L"\"" + UninstallerExe() + L"\" " + switches + L" -r \"" + options.install_folder +
                              L"\\InstallReport.ini\""));
  }

  HWND Window() const { return FindWindowW(nullptr, (options.name + L" Uninstaller").c_str()); }

  // The shown control of the window with this text, or nullptr.
  HWND Shown(const wchar_t* text) const {
    HWND window = Window();
    return window != nullptr ? wizard_windows::ShownChildWithText(window, text) : nullptr;
  }
  bool Shows(const wchar_t* text) const { return Shown(text) != nullptr; }

  DWORD ExitCode() {
    const DWORD code = wizard_.ExitCode(60000);
    EXPECT_NE(code, StartedProcess::kStillRunning) << "the wizard did not end";
    return code;
  }

  sample::Options options;
  StartedProcess wizard_;

 private:
  std::string kind_;
  size_t name_length_;
};

}  // namespace e2e
