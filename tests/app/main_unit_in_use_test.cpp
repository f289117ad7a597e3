// Files in use after step 2: named with who holds them, and for a machine-wide install left for the restart.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/main_unit.h"
#include "sample_report.h"

namespace app::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class FilesInUseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app.install = L"C:\\Program Files\\My App";
    host.administrator = true;
  }
  void MachineWide() {
    app.user_install = "0";
    app.hive = "HKLM";
  }
  int RunSilent(const std::wstring& extra = L"") {
    app.InstallInto(host);
    host.AddFile(app.install + L"\\bin\\core.dll");
    host.AddFile(app.install + L"\\bin\\more.dll");
    host.SetCommandLine(L"-silent " + extra);
    unit = std::make_unique<MainUnit>(host);
    return unit->Run([](MainUnit&) { return false; });
  }
  void Hold(const std::wstring& path) { host.locked.insert(FakeHost::Key(path)); }
  std::vector<std::wstring> Scheduled() const {
    std::vector<std::wstring> paths;
    for (const platform::RestartRemoval& removal : host.at_restart)
      paths.push_back(removal.item.path);
    return paths;
  }
  std::wstring Key(const std::wstring& path) const { return FakeHost::Key(path); }

  FakeHost host;
  SampleApp app;
  std::unique_ptr<MainUnit> unit;
};

// What a retry needs stays as it is: the record, the report and the uninstaller, none of them scheduled.
TEST_F(FilesInUseTest, APerUserRunNamesWhatWasLeftAndWhoHoldsItAndEndsWithOne) {
  Hold(app.install + L"\\bin\\core.dll");
  host.holders[Key(app.install + L"\\bin\\core.dll")] = {{L"Editor", 4242}};
  host.registry_key.uninstall_string = L"\"" + app.install + L"\\uninstaller.exe\"";
  EXPECT_EQ(RunSilent(), 1);
  EXPECT_THAT(Scheduled(), IsEmpty());
  EXPECT_TRUE(host.HasFile(app.install + L"\\InstallReport.ini"));
  EXPECT_TRUE(host.HasFile(app.install + L"\\uninstaller.exe"));
  EXPECT_FALSE(host.HasFile(app.install + L"\\app.exe"));
  EXPECT_THAT(host.registry_deletes, IsEmpty());
  EXPECT_FALSE(unit->State().RestartRequired);
  EXPECT_THAT(host.holders_asked, ElementsAre(ElementsAre(Key(app.install + L"\\bin\\core.dll"))));
  const std::wstring said = L"3 items were left: \"" + Key(app.install + L"\\bin\\core.dll") + L"\" (in use), \"" +
                            Key(app.install + L"\\bin") + L"\", \"" + Key(app.install) +
                            L"\". Held by Editor (process 4242).";
  // What failed first, then what stays for the retry, then the verdict.
  ASSERT_GE(host.console_lines.size(), 3u);
  EXPECT_THAT(host.console_lines[host.console_lines.size() - 3], HasSubstr(said));
  EXPECT_EQ(host.console_lines[host.console_lines.size() - 2],
            L"<!> Removed the shortcuts and part of the program's files. Kept the registry record, the install "
            L"report and the uninstaller, so that the uninstall can be run again");
  EXPECT_EQ(host.console_lines.back(), L"<!> Error: an error occured");
  EXPECT_THAT(unit->LeftPageText(), HasSubstr(L"3 items were left:\n\"" + Key(app.install + L"\\bin\\core.dll")));
  EXPECT_THAT(unit->LeftPageText(), HasSubstr(L"\nHeld by Editor (process 4242)."));
  // Nothing else of the run changes: the data folder stays, as after any failure of the install folder.
  EXPECT_TRUE(host.HasFile(app.data + L"\\settings.ini"));
}

TEST_F(FilesInUseTest, WithoutAnyHolderKnownTheLineSaysSo) {
  Hold(app.install + L"\\bin\\core.dll");
  EXPECT_EQ(RunSilent(), 1);
  ASSERT_GE(host.console_lines.size(), 3u);
  EXPECT_THAT(host.console_lines[host.console_lines.size() - 3], HasSubstr(L"No program that holds them is known."));
}

TEST_F(FilesInUseTest, AMachineWideRunLeavesWhatIsInUseForTheRestartFilesFirstAndEndsWith3010) {
  MachineWide();
  host.registry_key.uninstall_string = L"\"" + app.install + L"\\uninstaller.exe\"";
  Hold(app.install + L"\\bin\\core.dll");
  Hold(app.install + L"\\bin\\more.dll");
  Hold(app.data + L"\\settings.ini");
  EXPECT_EQ(RunSilent(), kRestartRequiredExitCode);
  EXPECT_THAT(Scheduled(), ElementsAre(Key(app.install + L"\\bin\\core.dll"), Key(app.install + L"\\bin\\more.dll"),
                                       Key(app.data + L"\\settings.ini"), Key(app.data), Key(app.install + L"\\bin"),
                                       Key(app.install)));
  for (const platform::RestartRemoval& removal : host.at_restart)
    EXPECT_TRUE(removal.root_identity.known) << removal.item.path;
  // The rest is gone: the report and the uninstaller kept until the record went, the other files, the record;
  // the install folder waits for the restart with what is in use in it.
  EXPECT_FALSE(host.HasFile(app.install + L"\\InstallReport.ini"));
  EXPECT_FALSE(host.HasFile(app.install + L"\\uninstaller.exe"));
  EXPECT_FALSE(host.HasFile(app.install + L"\\app.exe"));
  EXPECT_TRUE(host.DirectoryExists(app.install));
  EXPECT_EQ(host.registry_deletes.size(), 1u);
  EXPECT_TRUE(unit->State().UninstallSuccess);
  EXPECT_TRUE(unit->State().RestartRequired);
  EXPECT_THAT(host.console_lines,
              ::testing::Contains(HasSubstr(L"(!) 3 files in use and 3 folders are removed when the computer restarts. "
                                            L"6 items were left, among them: \"")));
  EXPECT_EQ(host.console_lines.back(), L"(!) Successfully uninstalled! Restart the computer to finish.");
  EXPECT_THAT(unit->LeftPageText(), HasSubstr(L"removed when the computer restarts.\n6 items were left"));
}

// Only the data folder waits: the install folder, with what was kept for a retry, goes at once.
TEST_F(FilesInUseTest, AMachineWideRunWhoseDataAloneIsInUseRemovesTheInstallFolderNow) {
  MachineWide();
  host.registry_key.uninstall_string = L"\"" + app.install + L"\\uninstaller.exe\"";
  Hold(app.data + L"\\settings.ini");
  EXPECT_EQ(RunSilent(), kRestartRequiredExitCode);
  EXPECT_THAT(Scheduled(), ElementsAre(Key(app.data + L"\\settings.ini"), Key(app.data)));
  EXPECT_FALSE(host.HasFile(app.install + L"\\InstallReport.ini"));
  EXPECT_FALSE(host.HasFile(app.install + L"\\uninstaller.exe"));
  EXPECT_FALSE(host.DirectoryExists(app.install));
  EXPECT_EQ(host.registry_deletes.size(), 1u);
}

// The record that fails to go keeps the report and the uninstaller beside it: after the restart the same
// command finishes the job.
TEST_F(FilesInUseTest, AMachineWideRunWhoseRecordStaysKeepsWhatARetryNeeds) {
  MachineWide();
  host.registry_key.uninstall_string = L"\"" + app.install + L"\\uninstaller.exe\"";
  host.registry_fails = true;
  Hold(app.install + L"\\bin\\core.dll");
  EXPECT_EQ(RunSilent(), 1);
  EXPECT_THAT(Scheduled(),
              ElementsAre(Key(app.install + L"\\bin\\core.dll"), Key(app.install + L"\\bin"), Key(app.install)));
  EXPECT_TRUE(host.HasFile(app.install + L"\\InstallReport.ini"));
  EXPECT_TRUE(host.HasFile(app.install + L"\\uninstaller.exe"));
  ASSERT_GE(host.console_lines.size(), 2u);
  EXPECT_EQ(host.console_lines[host.console_lines.size() - 2],
            L"<!> Removed the shortcuts and the program's files. What is left stays for another run of the uninstall");
  EXPECT_EQ(host.console_lines.back(), L"<!> Error: an error occured");
}

TEST_F(FilesInUseTest, AMachineWideRunWithNothingInUseSchedulesNothingAndEndsWithZero) {
  MachineWide();
  EXPECT_EQ(RunSilent(), 0);
  EXPECT_THAT(Scheduled(), IsEmpty());
  EXPECT_THAT(host.holders_asked, IsEmpty());
  EXPECT_EQ(unit->LeftPageText(), L"");
}

// What the deletion refused or could not read is never left for a restart, nor is anything else of that run.
TEST_F(FilesInUseTest, AMachineWideRunSchedulesNothingWhenSomethingLeftIsNotOnlyInUse) {
  for (const platform::LeftCause cause : {platform::LeftCause::Refused, platform::LeftCause::Failed}) {
    host = FakeHost();
    host.administrator = true;
    MachineWide();
    Hold(app.install + L"\\bin\\core.dll");
    Hold(app.install + L"\\bin\\more.dll");
    host.left_causes[Key(app.install + L"\\bin\\more.dll")] = cause;
    EXPECT_EQ(RunSilent(L"-log C:\\Logs\\run.log"), 1);
    EXPECT_THAT(Scheduled(), IsEmpty());
    EXPECT_FALSE(unit->State().RestartRequired);
    EXPECT_THAT(host.log_lines,
                ::testing::Contains(HasSubstr(L"cannot wait for the restart: \"" +
                                              Key(app.install + L"\\bin\\more.dll") + L"\" is not only in use")));
  }
}

TEST_F(FilesInUseTest, AMachineWideRunWhoseSchedulingIsRefusedEndsWithOne) {
  MachineWide();
  Hold(app.install + L"\\bin\\core.dll");
  host.restart_refusal = L"\"x\" is no longer what was left";
  EXPECT_EQ(RunSilent(), 1);
  EXPECT_FALSE(unit->State().RestartRequired);
  ASSERT_GE(host.console_lines.size(), 3u);
  EXPECT_THAT(host.console_lines[host.console_lines.size() - 3],
              HasSubstr(L"They cannot wait for the restart: \"x\" is no longer what was left"));
  // Nothing waits for the restart: the run stays retryable.
  EXPECT_THAT(host.console_lines[host.console_lines.size() - 2], HasSubstr(L"Kept the registry record"));
  EXPECT_TRUE(host.HasFile(app.install + L"\\InstallReport.ini"));
  EXPECT_THAT(host.registry_deletes, IsEmpty());
}

TEST_F(FilesInUseTest, WithoutTheRightsAMachineWideInstallRestartsElevatedAndSchedulesNothing) {
  MachineWide();
  host.administrator = false;
  Hold(app.install + L"\\bin\\core.dll");
  EXPECT_EQ(RunSilent(), 3);
  EXPECT_THAT(Scheduled(), IsEmpty());
}

// The same held file in a per-user install: nothing waits for a restart, whatever the rights.
TEST_F(FilesInUseTest, APerUserInstallNeverSchedulesEvenWithTheRights) {
  Hold(app.install + L"\\bin\\core.dll");
  EXPECT_EQ(RunSilent(), 1);
  EXPECT_THAT(Scheduled(), IsEmpty());
  EXPECT_TRUE(unit->State().UninstallError);
}

// Whatever is scheduled lies in the folders the removal guard accepted, and they were judged first.
TEST_F(FilesInUseTest, EverythingScheduledLiesInAnAcceptedTarget) {
  MachineWide();
  Hold(app.install + L"\\bin\\core.dll");
  Hold(app.data + L"\\settings.ini");
  EXPECT_EQ(RunSilent(), kRestartRequiredExitCode);
  ASSERT_FALSE(host.at_restart.empty());
  for (const platform::RestartRemoval& removal : host.at_restart) {
    const bool install = removal.root == app.install;
    EXPECT_TRUE(install || removal.root == app.data) << removal.root;
    const std::wstring root = Key(removal.root);
    EXPECT_TRUE(removal.item.path == root || removal.item.path.rfind(root + L"\\", 0) == 0) << removal.item.path;
  }
}

TEST_F(FilesInUseTest, TheWizardsLastPageIsToldWhatWasLeft) {
  MachineWide();
  Hold(app.install + L"\\bin\\core.dll");
  app.InstallInto(host);
  host.AddFile(app.install + L"\\bin\\core.dll");
  host.SetCommandLine(L"-start");
  unit = std::make_unique<MainUnit>(host);
  unit->Run([](MainUnit& wizard) {
    for (int step = 1; step <= 3; ++step)
      wizard.RunUninstallStep(step);
    wizard.FinishUninstall();
    return true;
  });
  EXPECT_EQ(unit->State().ExitCode, kRestartRequiredExitCode);
  EXPECT_FALSE(unit->Runner().Failed());
  EXPECT_EQ(unit->LeftPageText(),
            L"1 file in use and 2 folders are removed when the computer restarts.\n3 items "
            L"were left:\n\"" +
                Key(app.install + L"\\bin\\core.dll") + L"\" (in use),\n\"" + Key(app.install + L"\\bin") + L"\",\n\"" +
                Key(app.install) + L"\".");
}

}  // namespace
}  // namespace app::testing
