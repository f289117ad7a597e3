// Whose folders the uninstall steps take: an install folder only when it shows that it is this
// application's, and no folder that holds another application's.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/main_unit.h"
#include "sample_report.h"

namespace app::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A key path without its hive. A record is the application's own only when hive and path both
// match the report, so the cases pair this path with either hive.
constexpr wchar_t kOwnRecord[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\My App";
constexpr wchar_t kOtherRecord[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Other";

// A test changes app's folders first, then installs it into host, then runs. The expectations read
// the paths back from app, so app must go on describing what was really installed.
class OwnershipTest : public ::testing::Test {
 protected:
  // Each call builds a new MainUnit on the same host, so a second run finds the files and records
  // the first one left. The unit stays alive afterwards for tests that read its state.
  int Run(const std::wstring& switches = L"-silent") {
    host.SetCommandLine(switches);
    unit = std::make_unique<MainUnit>(host);
    return unit->Run([](MainUnit&) { return false; });
  }
  // Names the report inside the install folder as the one in use. The quotes keep a path with a
  // space, such as "My App", together as one argument.
  std::wstring InUse() const { return L"-silent -r \"" + app.install + L"\\InstallReport.ini\""; }
  // Counts exactly one registry deletion, so a test that runs twice must clear
  // host.registry_deletes in between.
  void ExpectUninstalled(int code) {
    EXPECT_EQ(code, 0) << ::testing::PrintToString(host.console_lines);
    EXPECT_FALSE(host.HasFolder(app.install));
    EXPECT_EQ(host.registry_deletes.size(), 1u);
  }
  // The line that says why, and nothing at all deleted.
  void ExpectRefused(int code, const std::wstring& refusal) {
    EXPECT_EQ(code, 1);
    // The list must match in full, so one more line, such as a report of some step's work, would
    // fail. With the empty deletion list below, this shows that the refusal comes before step 1
    // removes the shortcuts.
    EXPECT_THAT(host.console_lines,
                ElementsAre(L"", L"(!) Uninstall type: silent", L"<!> " + refusal, L"<!> Error: an error occured"));
    EXPECT_THAT(host.deleted, IsEmpty());
    EXPECT_THAT(host.registry_deletes, IsEmpty());
    // These two files exist only if the case installed the sample with its final paths, so a case
    // that forgets InstallInto fails here.
    EXPECT_TRUE(host.HasFile(app.install + L"\\app.exe"));
    EXPECT_TRUE(host.HasFile(app.data + L"\\settings.ini"));
  }

  FakeHost host;
  SampleApp app;
  std::unique_ptr<MainUnit> unit;
};

// The cases arrange through plain function pointers, so their lambdas cannot capture anything and
// must reach the fixture through the two references.
struct OwnedCase {
  const char* name;
  void (*arrange)(SampleApp& app, FakeHost& host);  // installs the sample as the case needs it
  bool report_in_use_inside;                        // "-r" names the install folder's report; else the copy beside
                                                    // the program is used
};

class OwnedInstallFolderTest : public OwnershipTest, public ::testing::WithParamInterface<OwnedCase> {};

TEST_P(OwnedInstallFolderTest, IsUninstalled) {
  GetParam().arrange(app, host);
  ExpectUninstalled(Run(GetParam().report_in_use_inside ? InUse() : L"-silent"));
}

// An install folder is accepted when the report in use lies in it, when its own report names it,
// or when it holds nothing but empty folders. The remaining cases vary the data folder and the
// other uninstall records, none of which may block the run.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    OwnedInstallFolderTest,
    ::testing::Values(
        OwnedCase{"TheReportInUseLiesInIt", [](SampleApp& a, FakeHost& h) { a.InstallInto(h); }, true},
        OwnedCase{"ACopyOfTheReportFromOutsideAndItsOwnNamesIt", [](SampleApp& a, FakeHost& h) { a.InstallInto(h); },
                  false},
        OwnedCase{"ItsOwnReportSpellsItOtherwise",
                  [](SampleApp& a, FakeHost& h) {
                    a.InstallInto(h);
                    // Only the report inside the folder gets the odd spelling; the copy leaves the
                    // sample itself unchanged. Case, forward slashes, the trailing dot and the
                    // trailing slash must all be levelled out before the two paths are compared.
                    SampleApp spelled = a;
                    spelled.install = L"c:/APPS/My App./";
                    h.AddFile(a.install + L"\\InstallReport.ini", spelled.ReportText());
                  },
                  false},
        OwnedCase{"ACustomPlace",
                  [](SampleApp& a, FakeHost& h) {
                    a.install = L"D:\\Games\\My App";
                    a.InstallInto(h);
                  },
                  true},
        OwnedCase{"DataInsideTheInstallFolder",
                  [](SampleApp& a, FakeHost& h) {
                    // Set before InstallInto, so that the settings file is created at the new
                    // place. A data folder below the install folder counts as the application's
                    // own.
                    a.data = a.install + L"\\data";
                    a.InstallInto(h);
                  },
                  false},
        OwnedCase{"DataInLocalAppData",
                  [](SampleApp& a, FakeHost& h) {
                    // A folder below Local is accepted, while Local itself is refused in the other
                    // table.
                    a.data = L"C:\\Users\\u\\AppData\\Local\\My App";
                    a.InstallInto(h);
                  },
                  false},
        OwnedCase{"DataInTheMachinesApplicationData",
                  [](SampleApp& a, FakeHost& h) {
                    a.data = L"C:\\ProgramData\\My App";
                    a.InstallInto(h);
                  },
                  false},
        OwnedCase{"NothingButEmptyFoldersLeft",
                  [](SampleApp& a, FakeHost& h) {
                    a.InstallInto(h);
                    // Takes the report away together with the files. No report shows whose folder
                    // this is, but with only empty folders in it none is asked for.
                    h.DeleteTree(a.install);
                    h.AddFolder(a.install + L"\\bin\\x86");
                  },
                  false},
        OwnedCase{"TheReportedRecordNamesASubfolder",
                  [](SampleApp& a, FakeHost& h) {
                    a.InstallInto(h);
                    // Hive and key are those the report names, so this location is the
                    // application's own although it lies inside the install folder. The same
                    // record under the machine's hive is refused below.
                    h.uninstall_records = {{orb::kHiveCurrentUser, kOwnRecord, false, a.install + L"\\bin"}};
                  },
                  false},
        OwnedCase{"AnotherRecordNamesTheInstallFolderItself",
                  [](SampleApp& a, FakeHost& h) {
                    a.install = L"C:\\Suite\\My App";
                    a.InstallInto(h);
                    // Only a folder below the install folder counts as another application's
                    // inside it. This record gives the install folder itself, in quotes and with a
                    // trailing backslash, and so does not block.
                    h.uninstall_records = {{orb::kHiveLocalMachine, kOtherRecord, false, L"\"" + a.install + L"\\\""}};
                  },
                  false},
        OwnedCase{"ARecordWithoutAnAbsoluteLocationNamesNoFolder",
                  [](SampleApp& a, FakeHost& h) {
                    a.install = L"C:\\Apps";
                    a.InstallInto(h);
                    // The folder Other really exists here, so a location of "Other" completed with
                    // C:\Apps would hit it and block the run. Relative and blank locations are
                    // passed over instead; the absolute one in TheParentOfARecordedFolder does
                    // block.
                    h.AddFile(L"C:\\Apps\\Other\\other.exe");
                    h.uninstall_records = {{orb::kHiveCurrentUser, kOtherRecord, false, L"Other"},
                                           {orb::kHiveCurrentUser, kOtherRecord, false, L"  "}};
                  },
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

// The refusal is the message without its "<!> " mark, which ExpectRefused puts in front.
struct RefusedCase {
  const char* name;
  void (*arrange)(SampleApp& app, FakeHost& host);
  std::wstring refusal;
};

class RefusedInstallFolderTest : public OwnershipTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedInstallFolderTest, IsRefusedAndNothingIsDeleted) {
  GetParam().arrange(app, host);
  // Runs without "-r", so the report in use lies outside the install folder and cannot vouch for
  // it by its place.
  ExpectRefused(Run(), GetParam().refusal);
}

// Follows the folder's path in the message. The cases use it for a missing report as well as for
// one that names another folder, another version or a relative path.
const std::wstring kNotShown =
    L": nothing shows that it is this application's install folder (it holds neither the report in use nor an "
    L"install report of its own that names it)";

const std::wstring kNotData =
    L": a data folder lies in the install folder or in a folder of application data, and this one lies in neither";

INSTANTIATE_TEST_SUITE_P(
    Cases,
    RefusedInstallFolderTest,
    ::testing::Values(
        RefusedCase{"APopulatedFolderWithoutAReport",
                    [](SampleApp& a, FakeHost& h) {
                      a.install = L"C:\\Data";
                      a.InstallInto(h);
                      // The fake stores files under the form that Key gives, so the path must go
                      // through it to be found. The report beside the program still names C:\Data,
                      // which alone is not enough to delete a folder with content.
                      h.files.erase(FakeHost::Key(L"C:\\Data\\InstallReport.ini"));
                      h.AddFile(L"C:\\Data\\Photos\\2024\\beach.jpg");
                    },
                    L"refusing to delete C:\\Data" + kNotShown},
        // A data folder is the application's only inside its install folder or in a folder of application
        // data: not the user's photos, nor the folder that holds the install folder.
        RefusedCase{"ADataFolderOutsideTheApplicationsPlaces",
                    [](SampleApp& a, FakeHost& h) {
                      // The install folder is in order here. The data folder alone stops the whole
                      // run, so the program's files stay too.
                      a.data = L"D:\\Photos";
                      a.InstallInto(h);
                      h.AddFile(L"D:\\Photos\\2024\\beach.jpg");
                    },
                    L"refusing to delete D:\\Photos" + kNotData},
        RefusedCase{"ADataFolderThatHoldsTheInstallFolder",
                    [](SampleApp& a, FakeHost& h) {
                      a.install = L"C:\\Suite\\My App";
                      // Deleting this folder would take the install folder and everything else in
                      // C:\Suite with it, so holding the install folder does not make it the
                      // application's.
                      a.data = L"C:\\Suite";
                      a.InstallInto(h);
                    },
                    L"refusing to delete C:\\Suite" + kNotData},
        RefusedCase{"ADataFolderThatIsTheApplicationDataRoot",
                    [](SampleApp& a, FakeHost& h) {
                      // A folder of application data is accepted only below such a root. The root
                      // itself holds the data of other programs.
                      a.data = L"C:\\Users\\u\\AppData\\Local";
                      a.InstallInto(h);
                    },
                    L"refusing to delete C:\\Users\\u\\AppData\\Local" + kNotData},
        RefusedCase{"ItsOwnReportNamesAnotherFolder",
                    [](SampleApp& a, FakeHost& h) {
                      a.InstallInto(h);
                      // Changes a copy, so the report in use still names the real install folder
                      // and only the one lying inside it disagrees.
                      SampleApp other = a;
                      other.install = L"C:\\Apps\\Other";
                      h.AddFile(a.install + L"\\InstallReport.ini", other.ReportText());
                    },
                    L"refusing to delete C:\\Apps\\My App" + kNotShown},
        RefusedCase{"ItsOwnReportIsOfAnotherVersion",
                    [](SampleApp& a, FakeHost& h) {
                      a.InstallInto(h);
                      SampleApp old = a;
                      // Folder and application stay the same and only the version differs, so a
                      // report that names the right folder is still not proof enough.
                      old.version = "0.9.0";
                      h.AddFile(a.install + L"\\InstallReport.ini", old.ReportText());
                    },
                    L"refusing to delete C:\\Apps\\My App" + kNotShown},
        RefusedCase{"ItsOwnReportNamesARelativeFolder",
                    [](SampleApp& a, FakeHost& h) {
                      a.InstallInto(h);
                      SampleApp relative = a;
                      relative.install = L"My App";
                      // With this working directory "My App" would resolve to exactly the install
                      // folder. It is refused all the same: a relative path must not gain its
                      // meaning from where the program was started.
                      h.working_directory = L"C:\\Apps";
                      h.AddFile(a.install + L"\\InstallReport.ini", relative.ReportText());
                    },
                    L"refusing to delete C:\\Apps\\My App" + kNotShown},
        RefusedCase{
            "AnotherApplicationsRecordInsideIt",
            [](SampleApp& a, FakeHost& h) {
              a.InstallInto(h);
              h.AddFile(a.install + L"\\plugins\\Other\\other.dll");
              // The third field marks the 64-bit view of the registry, which the message then
              // names. The cases with false there have no such ending.
              h.uninstall_records = {{orb::kHiveLocalMachine, kOtherRecord, true, a.install + L"\\plugins\\Other"}};
            },
            L"refusing to delete C:\\Apps\\My App: it contains another application's folder C:\\Apps\\My "
            L"App\\plugins\\Other (the install location of the uninstall record "
            L"HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Other (64-bit "
            L"view))"},
        RefusedCase{"TheParentOfARecordedFolder",
                    [](SampleApp& a, FakeHost& h) {
                      a.install = L"C:\\Apps";
                      a.InstallInto(h);
                      h.AddFile(L"C:\\Apps\\Other\\other.exe");
                      // The location is matched despite its trailing backslash, and the message
                      // repeats it as recorded.
                      h.uninstall_records = {{orb::kHiveCurrentUser, kOtherRecord, false, L"C:\\Apps\\Other\\"}};
                    },
                    L"refusing to delete C:\\Apps: it contains another application's folder C:\\Apps\\Other\\ (the "
                    L"install location of the uninstall record "
                    L"HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Other)"},
        // The report names its own record in the current user's keys; the machine's of that name is another's.
        RefusedCase{"ARecordOfTheSameNameInAnotherHive",
                    [](SampleApp& a, FakeHost& h) {
                      a.InstallInto(h);
                      // Differs from the accepted case TheReportedRecordNamesASubfolder in the
                      // hive alone.
                      h.uninstall_records = {{orb::kHiveLocalMachine, kOwnRecord, false, a.install + L"\\bin"}};
                    },
                    L"refusing to delete C:\\Apps\\My App: it contains another application's folder C:\\Apps\\My "
                    L"App\\bin (the install location of the uninstall record "
                    L"HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\My App)"},
        RefusedCase{"AnotherApplicationsReportDeepInside",
                    [](SampleApp& a, FakeHost& h) {
                      a.InstallInto(h);
                      // No uninstall record points here; the report file by itself marks the
                      // folder as another's, three levels down. The message shows lower case
                      // because the fake lists its files by their keys.
                      h.AddFile(a.install + L"\\plugins\\x\\Other\\InstallReport.ini");
                    },
                    L"refusing to delete C:\\Apps\\My App: it contains another application's folder c:\\apps\\my "
                    L"app\\plugins\\x\\other (it holds an install report of its own, c:\\apps\\my "
                    L"app\\plugins\\x\\other\\installreport.ini)"},
        RefusedCase{"AnotherApplicationsReportInTheDataFolder",
                    [](SampleApp& a, FakeHost& h) {
                      a.InstallInto(h);
                      // The data folder is searched like the install folder, and before anything
                      // is deleted, so the program's files stay as well.
                      h.AddFile(a.data + L"\\Other\\InstallReport.ini");
                    },
                    L"refusing to delete C:\\Users\\u\\AppData\\Roaming\\My App: it contains another application's "
                    L"folder c:\\users\\u\\appdata\\roaming\\my app\\other (it holds an install report of its own, "
                    L"c:\\users\\u\\appdata\\roaming\\my app\\other\\installreport.ini)"}),
    [](const auto& info) { return std::string(info.param.name); });

// The report in use may lie below the folder too: it is this application's, whatever the other reports say.
TEST_F(OwnershipTest, TheReportInUseBelowTheInstallFolderIsNoOtherApplications) {
  app.InstallInto(host);
  // A second report below the folder would normally mark another application, as in
  // AnotherApplicationsReportDeepInside. Being the one in use exempts it.
  host.AddFile(app.install + L"\\setup\\InstallReport.ini", app.ReportText());
  ExpectUninstalled(Run(L"-silent -r \"" + app.install + L"\\setup\\InstallReport.ini\""));
}

TEST_F(OwnershipTest, TheReportInUseInTheInstallFolderMayBearAnotherName) {
  app.InstallInto(host);
  // Without the usual name, only the report given by "-r" can show whose folder this is.
  host.files.erase(FakeHost::Key(app.install + L"\\InstallReport.ini"));
  host.AddFile(app.install + L"\\Acme-InstallReport.ini", app.ReportText());
  ExpectUninstalled(Run(L"-silent -r \"" + app.install + L"\\Acme-InstallReport.ini\""));
}

TEST_F(OwnershipTest, AKeptDataFolderIsNotLookedInto) {
  app.InstallInto(host);
  // The same file makes the run refuse when the data folder is to be deleted. Here
  // "-keep-app-data" leaves that folder out, so it neither blocks the run nor gets surveyed.
  host.AddFile(app.data + L"\\Other\\InstallReport.ini");
  ExpectUninstalled(Run(L"-silent -keep-app-data"));
  EXPECT_TRUE(host.HasFile(app.data + L"\\Other\\InstallReport.ini"));
  // Before step 1, before step 2 and before the last removal in step 3: never the kept data folder.
  EXPECT_THAT(host.surveyed, ElementsAre(app.install, app.install, app.install));
}

// The folder's own report goes last, so a run that fails part-way leaves what shows the next run whose
// folder it is; once the file is free, the same report uninstalls the rest.
TEST_F(OwnershipTest, ASecondRunAfterAPartlyFailedOneUninstallsTheRest) {
  app.InstallInto(host);
  // One held file makes the run fail, yet the files around it are still deleted.
  host.locked.insert(FakeHost::Key(app.install + L"\\app.exe"));
  EXPECT_EQ(Run(), 1);
  EXPECT_FALSE(host.HasFile(app.install + L"\\uninstaller.exe"));
  EXPECT_TRUE(host.HasFile(app.install + L"\\InstallReport.ini"));

  // Frees the file and empties the fake's records, so that the count of one registry deletion and
  // the last console line speak of the second run only. The remaining files are left as the first
  // run had them.
  host.locked.clear();
  host.registry_deletes.clear();
  host.console_lines.clear();
  ExpectUninstalled(Run());
  EXPECT_EQ(host.console_lines.back(), L"(!) Successfully uninstalled!");
}

// After the data folder and the record, once nothing else is left.
TEST_F(OwnershipTest, TheInstallFoldersReportIsDeletedLast) {
  app.InstallInto(host);
  ExpectUninstalled(Run());
  // The entry with " but " is step 2 clearing the install folder while sparing the report. The
  // folder appears again at the end, when the report goes with it.
  EXPECT_THAT(host.deleted,
              ElementsAre(host.programs_folder + L"\\My App.lnk", host.desktop_folder + L"\\My App.lnk",
                          app.install + L" but " + app.install + L"\\InstallReport.ini", app.data, app.install));
}

// The wizard runs step 2 a tick after step 1: what came into the folder meanwhile is judged there again.
TEST_F(OwnershipTest, StepTwoLooksAgainBeforeItDeletes) {
  app.InstallInto(host);
  host.SetCommandLine(L"");
  unit = std::make_unique<MainUnit>(host);
  // The steps are driven by hand here, without Run, so the report has to be loaded first: it tells
  // them which folders to take.
  unit->LoadInstallReport();
  unit->RunUninstallStep(1);
  EXPECT_FALSE(host.HasFile(host.desktop_folder + L"\\My App.lnk"));
  // Arrives after step 1 has passed its own look and removed the shortcut, so only a new look in
  // step 2 can notice it.
  host.AddFile(app.install + L"\\plugins\\Other\\InstallReport.ini");
  unit->RunUninstallStep(2);
  EXPECT_TRUE(unit->State().UninstallError);
  EXPECT_TRUE(host.HasFile(app.install + L"\\app.exe"));
  EXPECT_TRUE(host.HasFile(app.data + L"\\settings.ini"));
}

// What step 2 left for the end goes a tick later, in step 3: what came into the folder meanwhile is judged
// there again, and the record stays with it.
TEST_F(OwnershipTest, TheLastRemovalLooksAgainBeforeItDeletes) {
  app.InstallInto(host);
  host.SetCommandLine(L"");
  unit = std::make_unique<MainUnit>(host);
  unit->LoadInstallReport();
  unit->RunUninstallStep(1);
  unit->RunUninstallStep(2);
  // Step 2 has emptied the folder except for the report, so the check in step 3 now guards the
  // last removal and the record.
  EXPECT_FALSE(host.HasFile(app.install + L"\\app.exe"));
  host.AddFile(app.install + L"\\plugins\\Other\\InstallReport.ini");
  EXPECT_TRUE(unit->RunUninstallStep(3).failed);
  EXPECT_TRUE(host.HasFile(app.install + L"\\plugins\\Other\\InstallReport.ini"));
  // The application's own report survives the refusal, so a later run can still show whose folder
  // this is.
  EXPECT_TRUE(host.HasFile(app.install + L"\\InstallReport.ini"));
  EXPECT_FALSE(unit->State().UninstallSuccess);
}

}  // namespace
}  // namespace app::testing
