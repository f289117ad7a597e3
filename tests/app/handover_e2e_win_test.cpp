// A hand-over forged by a process that is not the relocating original: the program is started with a pipe
// and a file named in UNINSTALLER_HANDOVER. The named file survives, the forger's pipe hears nothing, and
// the run is a plain one whose lines and exit code tell what it did.
#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "process_runner_win.h"
#include "support/machine_checks_win.h"
#include "tools/sample_install_win.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing_support::Exists;
using testing_support::Widen;

class ForgedHandoverEndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    options =
        sample::UserSample(Widen(std::string("Forged ") + info->name()) + L" " + std::to_wstring(GetCurrentProcessId()),
                           e2e::UninstallerExe());
    ASSERT_TRUE(sample::Install(options));
    // Beside the install folder, not in it: nothing the report names.
    outside = options.install_folder + L" Outside";
    sample::MakeFolders(outside);
    log = outside + L"\\run.log";
  }
  void TearDown() override {
    sample::RemoveLeftovers(options);
    sample::RemoveFolder(outside);
  }

  std::wstring Switches() const {
    return L"-silent -r \"" + options.install_folder + L"\\InstallReport.ini\" -log \"" + log + L"\"";
  }
  // `forger` starts the uninstaller of the build folder silently on the sample's report, naming `named`.
  e2e::RunResult RunForged(const std::wstring& forger, const std::wstring& named) {
    return e2e::RunFromCmd(forger, L"\"" + named + L"\" \"" + e2e::UninstallerExe() + L"\" " + Switches());
  }

  // A plain run that was not started from a shell prints nothing: the exit code tells, and the forger's
  // pipe heard not a byte.
  void ExpectASilentPlainRunThatUninstalled(const e2e::RunResult& run) {
    EXPECT_EQ(run.exit_code, 0u) << run.output;
    EXPECT_THAT(run.Lines(), ElementsAre("forger heard: "));
    EXPECT_FALSE(Exists(options.install_folder));
    EXPECT_FALSE(Exists(options.data_folder));
  }

  sample::Options options;
  std::wstring outside;
  std::wstring log;
};

TEST_F(ForgedHandoverEndToEndTest, AFileOutsideTheReportThatTheStarterDoesNotRunSurvives) {
  const std::wstring sentinel = outside + L"\\precious.txt";
  ASSERT_TRUE(sample::WriteText(sentinel, "keep"));
  const e2e::RunResult run = RunForged(e2e::ThisFolder() + L"\\handover_forger.exe", sentinel);
  ExpectASilentPlainRunThatUninstalled(run);
  EXPECT_TRUE(Exists(sentinel));
  const std::string text = e2e::ReadText(log);
  EXPECT_THAT(text, HasSubstr("hand-over ignored: the process that started this one runs "));
  EXPECT_THAT(text, ::testing::Not(HasSubstr("verdict handed back")));
  EXPECT_THAT(text, HasSubstr("exit code 0"));
}

// The forger runs the very file it names and holds the pipe: only the install folder tells it is no
// original.
TEST_F(ForgedHandoverEndToEndTest, AForgerThatNamesItsOwnFileOutsideTheInstallFolderKeepsIt) {
  const std::wstring forger = outside + L"\\uninstaller.exe";
  ASSERT_TRUE(CopyFileW((e2e::ThisFolder() + L"\\handover_forger.exe").c_str(), forger.c_str(), FALSE));
  const e2e::RunResult run = RunForged(forger, forger);
  ExpectASilentPlainRunThatUninstalled(run);
  EXPECT_TRUE(Exists(forger));
  EXPECT_THAT(e2e::ReadText(log), HasSubstr("is not in the install folder"));
}

// Started by a shell that the forger started: the pipe is the forger's, not the starter's, and the plain
// run writes its own lines to the shell's console.
TEST_F(ForgedHandoverEndToEndTest, AChannelThatTheStarterDoesNotHoldIsIgnoredAndTheRunPrintsItsOwnLines) {
  const std::wstring sentinel = outside + L"\\precious.txt";
  ASSERT_TRUE(sample::WriteText(sentinel, "keep"));
  // The forger's argument after "/c" is the shell's whole command, its inner quotes escaped for the forger.
  std::wstring command = L"\"" + e2e::UninstallerExe() + L"\" " + Switches();
  std::wstring escaped;
  for (wchar_t c : command)
    escaped += c == L'"' ? std::wstring(L"\\\"") : std::wstring(1, c);
  const e2e::RunResult run =
      e2e::RunFromCmd(e2e::ThisFolder() + L"\\handover_forger.exe",
                      L"\"" + sentinel + L"\" \"" + e2e::CmdExe() + L"\" /c \"" + escaped + L"\"");
  EXPECT_EQ(run.exit_code, 0u) << run.output;
  EXPECT_THAT(run.Lines(),
              ElementsAre("", "(!) Uninstall type: silent", "(!) Successfully uninstalled!", "forger heard: "));
  EXPECT_TRUE(Exists(sentinel));
  EXPECT_FALSE(Exists(options.install_folder));
  EXPECT_THAT(e2e::ReadText(log), HasSubstr("not by the process that started this one"));
}

}  // namespace
