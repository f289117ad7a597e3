/*
 * Runs the uninstaller's main unit against a fake machine and checks what is deleted, what is
 * kept, which lines are printed and which exit code comes back. A test first shapes the sample
 * application or the host, then builds a MainUnit on that host and either calls Run or loads the
 * report and drives steps 1 to 3 by hand. The order matters, because installing the sample fixes
 * what the report will say. The later tests split the work between two processes: an original that
 * copies itself to the temporary folder, and the copy, which hands its lines and verdict back. The
 * last ones cover the command that deletes the program's own file.
 */
#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/install_report.h"
#include "app/main_unit.h"
#include "app/self_delete_command.h"
#include "sample_report.h"

namespace app::testing {
namespace {

using registry_shapes::KeyHolding;
using registry_shapes::LinkOnTheWay;
using registry_shapes::UnreadableOnTheWay;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Shared ground for the suites below, which derive from it to add parameters or another starting
// place. The host, the application and the unit are members, so a test can prepare the first two
// before the run and look into all three after it.
class UninstallStepsTest : public ::testing::Test {
 protected:
  // Installs the sample as its fields stand at this moment, so changes to app must come before the
  // call to show up in the report. The unit stays in the member after the run, which lets a test
  // read its State(). The callback answers false, the value the other complete runs in these tests
  // pass too.
  int RunSilent(const std::wstring& extra = L"") {
    app.InstallInto(host);
    host.SetCommandLine(L"-silent " + extra);
    unit = std::make_unique<MainUnit>(host);
    return unit->Run([](MainUnit&) { return false; });
  }
  // Builds the path from the current app.name, so a test that renames the application gets the
  // matching shortcut without further work. The folder must come without a trailing backslash,
  // since one is added here.
  std::wstring Shortcut(const std::wstring& folder) const { return folder + L"\\" + app.name + L".lnk"; }

  FakeHost host;
  SampleApp app;
  // Declared last so that it is destroyed first: the unit was built on host and must not outlive
  // it.
  std::unique_ptr<MainUnit> unit;
};

TEST_F(UninstallStepsTest, ASilentRunRemovesEverythingTheReportNamesAndNothingElse) {
  // Bystanders: a neighbour of the install folder and a foreign shortcut beside the application's
  // own. They show that deletion goes by exact path and does not sweep the parent folder or the
  // desktop.
  host.AddFile(L"C:\\Apps\\Other\\keep.exe");
  host.AddFile(host.desktop_folder + L"\\Other.lnk");
  EXPECT_EQ(RunSilent(), 0);
  EXPECT_FALSE(host.HasFolder(app.install));
  EXPECT_FALSE(host.HasFolder(app.data));
  EXPECT_FALSE(host.HasFile(Shortcut(host.programs_folder)));
  EXPECT_FALSE(host.HasFile(Shortcut(host.desktop_folder)));
  // Each entry pairs the hive with the key path below it. The exact list matters: one deletion, of
  // the application's own key, and not of the Uninstall key that holds the entries of other
  // programs.
  EXPECT_THAT(
      host.registry_deletes,
      ElementsAre(std::make_pair(std::wstring(L"HKCU"),
                                 std::wstring(L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\My App"))));
  EXPECT_TRUE(host.HasFile(L"C:\\Apps\\Other\\keep.exe"));
  EXPECT_TRUE(host.HasFile(host.desktop_folder + L"\\Other.lnk"));
  EXPECT_TRUE(host.HasFolder(L"C:\\Users\\u\\AppData\\Roaming"));
  EXPECT_TRUE(unit->State().UninstallSuccess);
  // The program was not started by a waiting original here, so it waits by the install folder. A
  // copy that has such an original waits in another way and leaves this list empty.
  EXPECT_THAT(host.waited_for_parent, ElementsAre(app.install));
}

// Each of the three checks of the folders (before step 1, before step 2, before step 3 deletes what was kept)
// is one look of its own: nothing is judged outside one, and none carries over into the next.
TEST_F(UninstallStepsTest, EveryFolderCheckIsALookOfItsOwn) {
  EXPECT_EQ(RunSilent(), 0);
  // A successful silent run passes all three checks, so a fourth or a missing one changes this
  // count even if the files end up the same.
  EXPECT_EQ(host.checks_begun, 3);
  EXPECT_FALSE(host.in_check);
  EXPECT_THAT(host.asked_outside_check, IsEmpty());
}

// The first two fields are the flags as the report writes them, "1" for created and "0" for not
// created. The two booleans are what must follow from them.
struct ShortcutCase {
  const char* menu;
  const char* desktop;
  bool menu_deleted;
  bool desktop_deleted;
};

class ShortcutMatrixTest : public UninstallStepsTest, public ::testing::WithParamInterface<ShortcutCase> {};

TEST_P(ShortcutMatrixTest, DeletesOnlyTheShortcutsTheReportSaysWereCreated) {
  app.menu = GetParam().menu;
  app.desktop = GetParam().desktop;
  EXPECT_EQ(RunSilent(), 0);
  // The flag is negated because the host is asked whether the file is still there. For menu "1"
  // and desktop "0" the Programs shortcut must be gone (false == !true) and the desktop one must
  // remain (true == !false). Both files exist before the run whatever the flags say, or the second
  // half could not hold.
  EXPECT_EQ(host.HasFile(Shortcut(host.programs_folder)), !GetParam().menu_deleted);
  EXPECT_EQ(host.HasFile(Shortcut(host.desktop_folder)), !GetParam().desktop_deleted);
}

// All four combinations, so that one flag cannot be mistaken for the other. With both at "0" the
// run still has to end with 0: having no shortcut to delete is no failure.
INSTANTIATE_TEST_SUITE_P(Cases,
                         ShortcutMatrixTest,
                         ::testing::Values(ShortcutCase{"1", "0", true, false},
                                           ShortcutCase{"0", "1", false, true},
                                           ShortcutCase{"1", "1", true, true},
                                           ShortcutCase{"0", "0", false, false}),
                         [](const auto& info) {
                           // Turns the first row into Menu1Desktop0. GoogleTest needs names that
                           // are unique within the suite and made of letters, digits and
                           // underscores, which the two flags give.
                           return std::string("Menu") + info.param.menu + "Desktop" + info.param.desktop;
                         });

TEST_F(UninstallStepsTest, ARenamedShortcutIsNotFoundAndThatIsNoFailure) {
  app.InstallInto(host);
  host.DeleteOneFile(Shortcut(host.desktop_folder));
  host.AddFile(host.desktop_folder + L"\\My App (renamed).lnk");
  EXPECT_EQ(RunSilent(), 0);
  EXPECT_TRUE(host.HasFile(host.desktop_folder + L"\\My App (renamed).lnk"));
}

// The switch spares the data folder alone: the install folder still goes, and the run counts as a
// success.
TEST_F(UninstallStepsTest, KeepAppDataLeavesTheDataFolder) {
  EXPECT_EQ(RunSilent(L"-keep-app-data"), 0);
  EXPECT_TRUE(host.HasFile(app.data + L"\\settings.ini"));
  EXPECT_FALSE(host.HasFolder(app.install));
}

TEST_F(UninstallStepsTest, AFileInUseFailsTheRunAndTheDataFolderStays) {
  // The set holds names in the form that Key() makes, so a raw path put in here might not match
  // when the host looks it up.
  host.locked.insert(FakeHost::Key(app.install + L"\\app.exe"));
  EXPECT_EQ(RunSilent(), 1);
  EXPECT_TRUE(host.HasFile(app.data + L"\\settings.ini"));
  EXPECT_TRUE(unit->State().UninstallError);
  EXPECT_FALSE(unit->State().UninstallSuccess);
  // Guards the indexes below. size() is unsigned, so with two lines size() - 3 would wrap round to
  // a huge index instead of going negative.
  ASSERT_GE(host.console_lines.size(), 3u);
  EXPECT_EQ(host.console_lines.back(), L"<!> Error: an error occured");
  // The end of the output has a fixed order: the reason third from last, then what was removed and
  // what was kept, then the general error line. The first two are reached by counting back from
  // the end, so lines printed earlier do not matter.
  EXPECT_THAT(host.console_lines[host.console_lines.size() - 3], ::testing::HasSubstr(L"in use"));
  EXPECT_EQ(host.console_lines[host.console_lines.size() - 2],
            L"<!> Removed the shortcuts and part of the program's files. Kept the registry record, the install report "
            L"and the uninstaller, so that the uninstall can be run again");
  // The record stays for the next run.
  EXPECT_THAT(host.registry_deletes, IsEmpty());
}

struct RefusalCase {
  const char* name;
  const wchar_t* install;
  const wchar_t* data;
};

class FolderRefusalTest : public UninstallStepsTest, public ::testing::WithParamInterface<RefusalCase> {};

// One unacceptable folder is enough to stop the whole report, even when the other folder is fine.
// The refusal has to come before step 1 does its work, which is why the shortcuts and the registry
// record are checked as well as the folders.
TEST_P(FolderRefusalTest, RefusesAndDeletesNoFolder) {
  app.install = GetParam().install;
  app.data = GetParam().data;
  host.AddFile(L"C:\\Windows\\system32\\kernel32.dll");
  host.AddFile(L"C:\\Users\\u\\Documents\\letter.txt");
  EXPECT_EQ(RunSilent(), 1);
  EXPECT_TRUE(host.HasFile(L"C:\\Windows\\system32\\kernel32.dll"));
  EXPECT_TRUE(host.HasFile(L"C:\\Users\\u\\Documents\\letter.txt"));
  EXPECT_TRUE(host.HasFile(app.data + L"\\settings.ini") || std::wstring(GetParam().data).empty());
  EXPECT_EQ(host.console_lines.back(), L"<!> Error: an error occured");
  // Nothing at all goes: the shortcuts and the record stay, so the application is still listed.
  EXPECT_THAT(host.deleted, IsEmpty());
  EXPECT_TRUE(host.HasFile(Shortcut(host.programs_folder)));
  EXPECT_TRUE(host.HasFile(Shortcut(host.desktop_folder)));
  EXPECT_THAT(host.registry_deletes, IsEmpty());
}

// The first five rows spoil the install path and leave the data path good; the last two do the
// reverse. "C:\Users" is there because a folder that merely contains the profile is as bad as the
// profile itself, and "Apps\My App" because a relative path has no fixed place.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    FolderRefusalTest,
    ::testing::Values(RefusalCase{"WindowsFolder", L"C:\\Windows", L"C:\\Users\\u\\AppData\\Roaming\\My App"},
                      RefusalCase{"DriveRoot", L"C:\\", L"C:\\Users\\u\\AppData\\Roaming\\My App"},
                      RefusalCase{"Profile", L"C:\\Users\\u", L"C:\\Users\\u\\AppData\\Roaming\\My App"},
                      RefusalCase{"ContainsProfile", L"C:\\Users", L"C:\\Users\\u\\AppData\\Roaming\\My App"},
                      RefusalCase{"Relative", L"Apps\\My App", L"C:\\Users\\u\\AppData\\Roaming\\My App"},
                      RefusalCase{"DataIsAppDataRoot", L"C:\\Apps\\My App", L"C:\\Users\\u\\AppData\\Roaming"},
                      RefusalCase{"DataIsTheDesktop", L"C:\\Apps\\My App", L"C:\\Users\\u\\Desktop"}),
    [](const auto& info) { return std::string(info.param.name); });

// A report that names no data folder ("Data Path=" or no key at all) is uninstalled like any other.
TEST_F(UninstallStepsTest, AReportWithoutADataFolderIsUninstalled) {
  // Three ways to name no folder: an empty value, a value of blanks, and a report from which the
  // whole line is missing.
  for (const std::string& data_line :
       {std::string("Data Path=\r\n"), std::string("Data Path=   \r\n"), std::string()}) {
    host = FakeHost();
    app.InstallInto(host);
    std::string report = app.ReportText();
    const size_t at = report.find("Data Path=");
    // Swaps the whole line together with its line end. If "Data Path=X" starts at 100, the "\r\n"
    // is found at 111 and the length is 111 + 2 - 100 = 13: ten characters of key and equals sign,
    // one of value, two of line end. An empty data_line therefore removes the line without leaving
    // a blank one.
    report.replace(at, report.find("\r\n", at) + 2 - at, data_line);
    // Both places get the edited text, so whichever of the two reports is read, it names no data
    // folder.
    host.AddFile(app.install + L"\\InstallReport.ini", report);
    host.AddFile(L"C:\\Users\\u\\Downloads\\InstallReport.ini", report);
    host.SetCommandLine(L"-silent");
    unit = std::make_unique<MainUnit>(host);
    EXPECT_EQ(unit->Run([](MainUnit&) { return false; }), 0) << data_line;
    EXPECT_FALSE(host.HasFolder(app.install));
    EXPECT_FALSE(host.HasFile(Shortcut(host.programs_folder)));
    EXPECT_EQ(host.registry_deletes.size(), 1u);
    // The folder exists on the machine but the report no longer names it, so it has to stay: the
    // uninstaller does not work out a data folder by itself.
    EXPECT_TRUE(host.HasFile(app.data + L"\\settings.ini"));
    EXPECT_EQ(host.console_lines.back(), L"(!) Successfully uninstalled!");
  }
}

// Unlike an empty data path, which means there is nothing more to remove, an empty install path
// makes the run fail and leaves the data folder alone.
TEST_F(UninstallStepsTest, AnEmptyInstallPathIsRefused) {
  app.install = L"";
  EXPECT_EQ(RunSilent(), 1);
  EXPECT_TRUE(host.HasFile(app.data + L"\\settings.ini"));
}

TEST_F(UninstallStepsTest, AMissingInstallFolderIsNothingToDelete) {
  app.InstallInto(host);
  host.DeleteTree(app.install);
  EXPECT_EQ(RunSilent(), 0);
}

// The exit code is kept apart from the deletion, because not deleting a key has two meanings:
// there was none to delete (0) or it was refused (1).
struct RecordCase {
  const char* name;
  std::string record;
  bool deleted;
  int exit_code;
};

class RegistryRecordTest : public UninstallStepsTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(RegistryRecordTest, DeletesOnlyAKeyOfItsOwn) {
  app.record = GetParam().record;
  EXPECT_EQ(RunSilent(), GetParam().exit_code);
  EXPECT_EQ(host.registry_deletes.size(), GetParam().deleted ? 1u : 0u);
}

// An empty or blank record counts as no record and succeeds. Two backslashes are a value that
// names no key, so that row fails. The trailing backslash and the capitals in "SOFTWARE\" must not
// hide that it is the same top-level key as "Software".
INSTANTIATE_TEST_SUITE_P(
    Cases,
    RegistryRecordTest,
    ::testing::Values(RecordCase{"Vendor", "Software\\Acme\\App", true, 0},
                      RecordCase{"Empty", "", false, 0},
                      RecordCase{"Blank", "   ", false, 0},
                      RecordCase{"OnlyBackslashes", "\\\\", false, 1},
                      RecordCase{"TopLevel", "Software", false, 1},
                      RecordCase{"TopLevelTrailing", "SOFTWARE\\", false, 1},
                      RecordCase{"UninstallList", "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall", false, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The record would be deleted in step 3, yet a bad one has to be found before step 1. Otherwise
// the shortcuts and folders would be gone by the time the refusal came.
TEST_F(UninstallStepsTest, ARefusedRegistryRecordDeletesNothingElseEither) {
  app.record = "Software\\Classes\\CLSID";
  EXPECT_EQ(RunSilent(), 1);
  EXPECT_THAT(host.deleted, IsEmpty());
  EXPECT_THAT(host.registry_deletes, IsEmpty());
  EXPECT_TRUE(host.HasFolder(app.install));
  EXPECT_TRUE(host.HasFile(Shortcut(host.desktop_folder)));
  // The whole output is compared, so a line about a removed shortcut or folder would fail the
  // test. The message spells the hive out as HKEY_CURRENT_USER, although the lists of the host use
  // the short form HKCU.
  EXPECT_THAT(
      host.console_lines,
      ElementsAre(L"", L"(!) Uninstall type: silent",
                  L"<!> refusing to delete the registry key \"HKEY_CURRENT_USER\\Software\\Classes\\CLSID\": it "
                  L"lies in \"classes\", which other programs or the system share",
                  L"<!> Error: an error occured"));
}

// HKU is HKEY_USERS, whose first level names a user by SID. The path has more than one level, so
// it is not turned down just for being a top-level key.
TEST_F(UninstallStepsTest, ARecordOfAnotherUserIsRefused) {
  app.hive = "HKU";
  app.record = "S-1-5-21-1-2-3-1000\\Software";
  EXPECT_EQ(RunSilent(), 1);
  EXPECT_THAT(host.deleted, IsEmpty());
  EXPECT_THAT(host.registry_deletes, IsEmpty());
}

// The wizard runs the steps one per tick and may run the next after a refusal: they delete nothing.
TEST_F(UninstallStepsTest, AfterARefusalNoStepDeletesAnything) {
  app.install = L"C:\\Windows";
  app.InstallInto(host);
  host.SetCommandLine(L"");
  unit = std::make_unique<MainUnit>(host);
  // The steps are called without Run here, so the report has to be loaded by hand before the first
  // of them.
  unit->LoadInstallReport();
  for (int step = 1; step <= 3; ++step)
    unit->RunUninstallStep(step);
  EXPECT_TRUE(unit->State().UninstallError);
  EXPECT_FALSE(unit->State().UninstallSuccess);
  EXPECT_THAT(host.deleted, IsEmpty());
  EXPECT_THAT(host.registry_deletes, IsEmpty());
  // The refusal is printed once, though three steps are asked to run after the report was loaded:
  // the later ones do not repeat it.
  EXPECT_EQ(std::count_if(host.console_lines.begin(), host.console_lines.end(),
                          [](const std::wstring& line) { return line.find(L"refusing") != std::wstring::npos; }),
            1);
}

// A value of the report with a character that would cut the name short for the system, or that no name
// of the application's holds. The line comes from the report file as read (UTF-8 or UTF-16).
struct ControlValueCase {
  const char* name;
  const char* key;         // as the report names it
  std::wstring character;  // put at the end of the value, before "\x"
  const wchar_t* code;     // as the refusal line names it
  // When true, the finished report is turned into UTF-16 before it is stored. It comes last and
  // has a default, so rows for UTF-8 can leave it out.
  bool utf16 = false;
};

class ControlValueTest : public UninstallStepsTest, public ::testing::WithParamInterface<ControlValueCase> {};

// Writes the byte order mark FF FE and then each character with its low byte first: "N" (U+004E)
// becomes 4E 00 and U+2028 becomes 28 20. Just the low 16 bits of a character are kept. A NUL in
// the text survives, because std::string goes by length and not by a terminator.
std::string Utf16Report(const std::string& utf8) {
  std::string bytes = "\xFF\xFE";
  for (wchar_t c : platform::Utf8ToWide(utf8)) {
    bytes.push_back(static_cast<char>(c & 0xFF));
    bytes.push_back(static_cast<char>((c >> 8) & 0xFF));
  }
  return bytes;
}

// Builds a report with one spoiled value, runs it silently and expects a refusal that names the
// key and the character, with nothing deleted and the registry not even looked at.
TEST_P(ControlValueTest, IsRefusedByItsKeyBeforeAnythingIsDeletedOrAsked) {
  app.InstallInto(host);
  std::string report = app.ReportText();
  // The leading line end ties the key to the start of a line, so "Name=" cannot match the tail of
  // a longer key. It also means that the key must not stand on the first line of the report.
  const std::string line = std::string("\r\n") + GetParam().key + "=";
  const size_t at = report.find(line);
  ASSERT_NE(at, std::string::npos);
  // The search starts behind the match because the match itself begins with "\r\n"; started at
  // "at", it would find that one and the insertion would land before the key.
  const size_t end = report.find("\r\n", at + line.size());
  // Puts the character and then a backslash and an "x" at the end of the value. The tail proves
  // that the text behind a NUL is still read and shown, where a C string would end. U+0085 goes in
  // as the two bytes C2 85.
  report.insert(end, platform::WideToUtf8(GetParam().character) + "\\x");
  if (GetParam().utf16)
    report = Utf16Report(report);
  host.AddFile(platform::ExtractFilePath(host.program_path) + L"InstallReport.ini", report);
  host.SetCommandLine(L"-silent");
  unit = std::make_unique<MainUnit>(host);

  EXPECT_EQ(unit->Run([](MainUnit&) { return false; }), 1);
  // Four lines exactly: the blank one, the uninstall type, the refusal and the general error. The
  // indexes 2 and 3 below rely on this.
  ASSERT_EQ(host.console_lines.size(), 4u) << ::testing::PrintToString(host.console_lines);
  const std::wstring refusal = host.console_lines[2];
  // rfind with position 0 can match only at the very start, so this is a test for a prefix; a
  // result of 0 means that the line begins with the text.
  EXPECT_EQ(
      refusal.rfind(L"<!> refusing to delete what the report names: its \"" + platform::Utf8ToWide(GetParam().key) +
                        L"\" holds the control character " + GetParam().code + L" (\"",
                    0),
      0u)
      << ::testing::PrintToString(refusal);
  // The quoted value shows the character as its code in angle brackets, so a NUL reads <U+0000>\x.
  // Printed raw, it could cut the line short or be invisible.
  EXPECT_NE(refusal.find(L"<" + std::wstring(GetParam().code) + L">\\x\")"), std::wstring::npos);
  EXPECT_EQ(host.console_lines[3], L"<!> Error: an error occured");
  EXPECT_THAT(host.deleted, IsEmpty());
  EXPECT_THAT(host.registry_deletes, IsEmpty());
  // The values are judged before the registry is asked: a name with a NUL in it might otherwise be
  // looked up under its shortened form.
  EXPECT_THAT(host.registry_inspections, IsEmpty());
  EXPECT_TRUE(host.HasFile(app.install + L"\\app.exe"));
  EXPECT_TRUE(host.HasFile(app.data + L"\\settings.ini"));
  EXPECT_TRUE(host.HasFile(Shortcut(host.programs_folder)));
  EXPECT_TRUE(host.HasFile(Shortcut(host.desktop_folder)));
}

// Built from a count and a character, since a wide literal converted to std::wstring ends at its
// first NUL and would give an empty string.
const std::wstring kNul(1, L'\0');

// NUL is tried in four of the keys, and for two of them in UTF-16 as well, where each plain letter
// already has a zero byte of its own. The other rows reach past the range below U+0020: U+007F,
// U+0085 and the two separators U+2028 and U+2029 are refused in the same way.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    ControlValueTest,
    ::testing::Values(ControlValueCase{"NulInTheRecord", "Registry Record", kNul, L"U+0000"},
                      ControlValueCase{"NulInTheRecordOfAUtf16Report", "Registry Record", kNul, L"U+0000", true},
                      ControlValueCase{"NulInTheInstallPath", "Install Path", kNul, L"U+0000"},
                      ControlValueCase{"NulInTheInstallPathOfAUtf16Report", "Install Path", kNul, L"U+0000", true},
                      ControlValueCase{"NulInTheDataPath", "Data Path", kNul, L"U+0000"},
                      ControlValueCase{"NulInTheName", "Name", kNul, L"U+0000"},
                      ControlValueCase{"EscapeInTheExecutable", "Executable", L"\x1B", L"U+001B"},
                      ControlValueCase{"TabInTheHive", "Registry HIVE", L"\t", L"U+0009"},
                      ControlValueCase{"DeleteInTheRecord", "Registry Record", L"\x7F", L"U+007F"},
                      ControlValueCase{"NextLineInTheInstallPath", "Install Path", L"\u0085", L"U+0085", true},
                      ControlValueCase{"LineSeparatorInTheName", "Name", L"\u2028", L"U+2028"},
                      ControlValueCase{"ParagraphSeparatorInTheRecord", "Registry Record", L"\u2029", L"U+2029"}),
    [](const auto& info) { return std::string(info.param.name); });

// The record is judged by what the machine finds on the way to it, in the check before anything goes.
struct FoundRecordCase {
  const char* name;
  std::string record;
  // What the fake machine answers when the record is looked up; the path in the report and this
  // answer together decide the case.
  RegistryKeyFacts found;
  bool deleted;
};

class FoundRecordTest : public UninstallStepsTest, public ::testing::WithParamInterface<FoundRecordCase> {};

TEST_P(FoundRecordTest, DeletesOnlyAKeyThatHoldsNoOtherProduct) {
  app.record = GetParam().record;
  host.registry_key = GetParam().found;
  EXPECT_EQ(RunSilent(), GetParam().deleted ? 0 : 1);
  const std::wstring record = platform::Utf8ToWide(GetParam().record);
  ASSERT_FALSE(host.registry_inspections.empty());
  // The first look has to use the hive and path just as the report names them. Later looks are not
  // compared here, because an accepted key is judged again before it is deleted.
  EXPECT_EQ(host.registry_inspections.front(), std::make_pair(std::wstring(L"HKCU"), record));
  if (GetParam().deleted) {
    EXPECT_THAT(host.registry_deletes, ElementsAre(std::make_pair(std::wstring(L"HKCU"), record)));
    EXPECT_FALSE(host.HasFolder(app.install));
    // The rest holds for refused keys, where nothing may have been touched.
    return;
  }
  EXPECT_THAT(host.registry_deletes, IsEmpty());
  EXPECT_THAT(host.deleted, IsEmpty());
  EXPECT_TRUE(host.HasFile(Shortcut(host.desktop_folder)));
  ASSERT_EQ(host.console_lines.size(), 4u) << ::testing::PrintToString(host.console_lines);
  EXPECT_EQ(host.console_lines[2].rfind(L"<!> refusing to delete the registry key \"HKEY_CURRENT_USER\\" + record, 0),
            0u)
      << ::testing::PrintToString(host.console_lines[2]);
}

// What counts as foreign depends on the level. "Software\Acme" holding "My App" and "Other" is
// refused, since "Other" may be another product, while "Software\Acme\My App" may hold a subkey of
// the same name, as the whole key belongs to the application. "my app" matches despite its case. A
// link or an unreadable key on the way refuses the record wherever it seems to lead.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    FoundRecordTest,
    ::testing::Values(
        FoundRecordCase{"AVendorKeyThatIsALink", "Software\\Acme\\My App",
                        LinkOnTheWay(L"Software\\Acme", L"\\Registry\\User\\S-1\\Software\\Classes\\X"), false},
        FoundRecordCase{"ARecordThatIsALink", "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\My App",
                        LinkOnTheWay(L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\My App",
                                     L"\\Registry\\User\\S-1\\Software\\Classes"),
                        false},
        FoundRecordCase{"AKeyOnTheWayThatCannotBeExamined", "Software\\Acme\\My App",
                        UnreadableOnTheWay(L"Software\\Acme"), false},
        FoundRecordCase{"AVendorKeyWithAnotherProduct", "Software\\Acme", KeyHolding({L"My App", L"Other"}), false},
        FoundRecordCase{"AVendorKeyWithOnlyValues", "Software\\Acme", KeyHolding({}), true},
        FoundRecordCase{"AVendorKeyWithOnlyTheAppsOwnKey", "Software\\Acme", KeyHolding({L"my app"}), true},
        FoundRecordCase{"AProductKeyWithItsOwnSubkeys", "Software\\Acme\\My App", KeyHolding({L"Settings", L"Other"}),
                        true}),
    [](const auto& info) { return std::string(info.param.name); });

// Between the check and the deletion the key may have changed: it is judged again right before it goes.
TEST_F(UninstallStepsTest, TheRecordIsJudgedAgainRightBeforeItIsDeleted) {
  app.record = "Software\\Acme";
  app.InstallInto(host);
  host.SetCommandLine(L"");
  unit = std::make_unique<MainUnit>(host);
  unit->LoadInstallReport();
  unit->RunUninstallStep(1);
  unit->RunUninstallStep(2);
  // Another product turns up beneath the vendor key after the first judgement has let the run
  // start.
  host.registry_key = KeyHolding({L"My App", L"Other Product"});
  unit->RunUninstallStep(3);
  // One look in the check at the beginning and one right before the deletion. The first found
  // nothing wrong, so only the second can have stopped it.
  EXPECT_EQ(host.registry_inspections.size(), 2u);
  EXPECT_THAT(host.registry_deletes, IsEmpty());
  EXPECT_TRUE(unit->State().UninstallError);
  EXPECT_FALSE(unit->State().UninstallSuccess);
}

struct ShortcutAliasCase {
  const char* name;
  const wchar_t* app_name;  // the report's Name
  const wchar_t* reached;   // what the shortcut name reaches on disk, in the desktop folder or elsewhere
};

class ShortcutAliasTest : public UninstallStepsTest, public ::testing::WithParamInterface<ShortcutAliasCase> {};

// A name that reaches another file (an 8.3 name of another application's shortcut, a link) is refused
// and the whole report with it.
TEST_P(ShortcutAliasTest, IsRefusedAndNothingIsDeleted) {
  app.name = GetParam().app_name;
  app.InstallInto(host);
  host.DeleteOneFile(Shortcut(host.desktop_folder));
  // The setup's own deletion is on the list too and would break the check below that the run
  // deleted nothing.
  host.deleted.clear();
  host.AddFile(GetParam().reached);
  // From here on the shortcut's path leads to the other file, as a short name or a link would on a
  // real disk.
  host.AddAlias(Shortcut(host.desktop_folder), GetParam().reached);
  EXPECT_EQ(RunSilent(), 1);
  EXPECT_TRUE(host.HasFile(GetParam().reached));
  EXPECT_THAT(host.deleted, IsEmpty());
  EXPECT_TRUE(host.HasFolder(app.install));
  EXPECT_THAT(host.registry_deletes, IsEmpty());
  ASSERT_GE(host.console_lines.size(), 2u);
  // The refusal is the line before the general error. Only its beginning is compared, up to the
  // colon, since the reason after it differs from case to case.
  EXPECT_EQ(host.console_lines[host.console_lines.size() - 2].rfind(
                L"<!> refusing to delete the shortcut " + Shortcut(host.desktop_folder) + L": ", 0),
            0u);
}

// The last row has the right file name in the wrong folder. A comparison of file names alone would
// let it through, so the folder that is reached has to match as well.
INSTANTIATE_TEST_SUITE_P(Cases,
                         ShortcutAliasTest,
                         ::testing::Values(ShortcutAliasCase{"ShortNameOfAnotherShortcut", L"OTHE~ZCX",
                                                             L"C:\\Users\\u\\Desktop\\Other Application.lnk"},
                                           ShortcutAliasCase{"LinkToAFileElsewhere", L"My App",
                                                             L"D:\\Documents\\thesis.docx"},
                                           ShortcutAliasCase{"LinkToAShortcutOfTheSameNameElsewhere", L"My App",
                                                             L"D:\\Elsewhere\\My App.lnk"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The counterpart of the alias cases above: the file reached lies in the same folder and differs
// in case alone. Windows file names ignore case, so this is the application's own shortcut and
// must go.
TEST_F(UninstallStepsTest, AShortcutFoundByAnotherCaseOfItsNameIsOurs) {
  app.InstallInto(host);
  host.DeleteOneFile(Shortcut(host.desktop_folder));
  host.AddFile(host.desktop_folder + L"\\MY APP.LNK");
  host.AddAlias(Shortcut(host.desktop_folder), host.desktop_folder + L"\\MY APP.LNK");
  EXPECT_EQ(RunSilent(), 0);
  EXPECT_FALSE(host.HasFile(host.desktop_folder + L"\\MY APP.LNK"));
}

// The key is deleted in the last step, when the rest of the work is done, yet a failure there
// still makes the whole run a failed one.
TEST_F(UninstallStepsTest, ARegistryKeyThatIsNotDeletedFailsTheRun) {
  host.registry_fails = true;
  EXPECT_EQ(RunSilent(), 1);
  EXPECT_FALSE(unit->State().UninstallSuccess);
}

// A silent run ends at the first failed step, so the folders are not reached. The window's run
// differs: there, step 2 still follows a failed step 1.
TEST_F(UninstallStepsTest, AShortcutThatCannotBeDeletedStopsTheSilentRunBeforeTheFolders) {
  app.InstallInto(host);
  host.locked.insert(FakeHost::Key(Shortcut(host.programs_folder)));
  EXPECT_EQ(RunSilent(), 1);
  EXPECT_TRUE(host.HasFolder(app.install));
  EXPECT_TRUE(host.HasFolder(app.data));
  EXPECT_THAT(host.registry_deletes, IsEmpty());
  EXPECT_EQ(host.console_lines.back(), L"<!> Error: an error occured");
}

// The window's ticks: a shortcut that cannot be deleted is a failure the step does not guard (the tick
// reports it), the next tick still removes the folders, and the run ends as failed with the record, the
// install report and the uninstaller kept for the next run.
TEST_F(UninstallStepsTest, AWizardStepOneFailureGoesOnToTheFoldersAndKeepsTheRecord) {
  app.InstallInto(host);
  host.locked.insert(FakeHost::Key(Shortcut(host.programs_folder)));
  host.SetCommandLine(L"-start");
  unit = std::make_unique<MainUnit>(host);
  ASSERT_EQ(unit->Run([](MainUnit&) { return true; }), 0);  // no window: nothing has finished yet
  const StepOutcome shortcuts = unit->RunUninstallStep(1);
  EXPECT_TRUE(shortcuts.failed);
  EXPECT_TRUE(shortcuts.unguarded);
  EXPECT_THAT(shortcuts.reason, ::testing::HasSubstr(L"in use"));
  EXPECT_TRUE(unit->Runner().Failed());
  // The two signs of failure differ at this point. The runner already knows of it, but
  // UninstallError is not set by a failure the step leaves unguarded, so code that asks the state
  // alone would miss it.
  EXPECT_FALSE(unit->State().UninstallError);
  unit->RunUninstallStep(2);
  EXPECT_TRUE(unit->RunUninstallStep(3).skipped);
  // Step 2 did its work but kept the install report, since without it a second run would not know
  // what to remove. Step 3 is skipped because of the earlier failure, which keeps the registry
  // record too.
  EXPECT_FALSE(host.HasFile(app.install + L"\\app.exe"));
  EXPECT_TRUE(host.HasFile(app.install + L"\\InstallReport.ini"));
  EXPECT_FALSE(host.HasFolder(app.data));
  EXPECT_THAT(host.registry_deletes, IsEmpty());
  EXPECT_FALSE(unit->State().UninstallSuccess);
  // The failure of step 1 decides the result although step 2 went through. The returned code and
  // the one in the state have to agree.
  EXPECT_EQ(unit->FinishUninstall(), 1);
  EXPECT_EQ(unit->State().ExitCode, 1);
}

// Success is set by step 3 itself: FinishUninstall is not called here and the flag is already
// true.
TEST_F(UninstallStepsTest, WizardStepsWithoutAFailureSucceed) {
  app.InstallInto(host);
  host.SetCommandLine(L"-start");
  unit = std::make_unique<MainUnit>(host);
  ASSERT_EQ(unit->Run([](MainUnit&) { return true; }), 0);
  for (int step = 1; step <= 3; ++step)
    EXPECT_TRUE(unit->RunUninstallStep(step).done) << step;
  EXPECT_FALSE(unit->Runner().Failed());
  EXPECT_TRUE(unit->State().UninstallSuccess);
}

TEST_F(UninstallStepsTest, AnApplicationNameThatIsAPathDeletesNoShortcut) {
  app.name = L"..\\..\\Windows\\evil";
  app.InstallInto(host);
  host.AddFile(L"C:\\Users\\Windows\\evil.lnk");
  EXPECT_EQ(RunSilent(), 1);
  EXPECT_TRUE(host.HasFile(L"C:\\Users\\Windows\\evil.lnk"));
  EXPECT_TRUE(host.HasFolder(app.install));
}

// Starts the program from the install folder, the case in which it must move away, since Windows
// does not delete the file of a running program. The path is written in another case than the
// sample's, so the comparison of folders has to ignore case.
class RelocationTest : public UninstallStepsTest {
 protected:
  void SetUp() override {
    host.program_path = L"c:\\APPS\\my app\\uninstaller.exe";
    // A copy left by an earlier run; it has to be cleared away before the new one is written.
    host.AddFile(L"C:\\Users\\u\\Temp\\uninstaller_temp.exe", "old copy");
  }
};

TEST_F(RelocationTest, AWizardRunCopiesItselfStartsTheCopyAndEndsWithZero) {
  app.InstallInto(host);
  host.SetCommandLine(L"-start");
  unit = std::make_unique<MainUnit>(host);
  EXPECT_EQ(unit->Run([](MainUnit&) { return false; }), 0);
  ASSERT_EQ(host.copies.size(), 1u);
  EXPECT_EQ(host.copies[0].second, L"C:\\Users\\u\\Temp\\uninstaller_temp.exe");
  ASSERT_EQ(host.launches.size(), 1u);
  const Launch& launch = host.launches[0];
  EXPECT_EQ(launch.file, L"C:\\Users\\u\\Temp\\uninstaller_temp.exe");
  // The new switches go in front and the original command line follows unchanged. The report is
  // named by its full path, because the copy runs in the temporary folder, where the report does
  // not lie beside it.
  EXPECT_EQ(launch.parameters, L"-auto-delete -r \"c:\\APPS\\my app\\InstallReport.ini\" -start");
  EXPECT_EQ(launch.folder, L"C:\\Users\\u\\Temp\\");
  EXPECT_TRUE(launch.show);
  EXPECT_FALSE(launch.elevated);
  // Without -silent the original does not wait for a result: it starts the copy, pauses once for
  // 500 ms and ends with 0.
  EXPECT_THAT(host.sleeps, ElementsAre(500));
  EXPECT_THAT(host.copy_runs, IsEmpty());
  // Just the old copy is deleted by this process. The application itself is left to the new one.
  EXPECT_THAT(host.deleted, ElementsAre(L"C:\\Users\\u\\Temp\\uninstaller_temp.exe"));
  EXPECT_TRUE(host.HasFolder(app.install));
}

// A silent caller needs the real exit code, so the original stays until the copy has answered.
// Such a start is recorded in copy_runs, whereas starts that are not waited for go into launches.
TEST_F(RelocationTest, ASilentRunWaitsForTheCopysVerdictAndPrintsTheCopysLines) {
  host.copy_lines = {L"", L"(!) Uninstall type: silent", L"(!) Successfully uninstalled!"};
  EXPECT_EQ(RunSilent(), 0);
  ASSERT_EQ(host.copy_runs.size(), 1u);
  const Launch& run = host.copy_runs[0];
  EXPECT_EQ(run.file, L"C:\\Users\\u\\Temp\\uninstaller_temp.exe");
  EXPECT_EQ(run.parameters, L"-auto-delete -r \"c:\\APPS\\my app\\InstallReport.ini\" -silent");
  EXPECT_EQ(run.folder, L"C:\\Users\\u\\Temp\\");
  EXPECT_EQ(host.copy_limit_ms, kRelocatedCopyLimitMs);
  EXPECT_THAT(host.launches, IsEmpty());
  EXPECT_THAT(host.sleeps, IsEmpty());
  // The copy's lines are passed on as they are, and the original adds none of its own. A heading
  // printed by both would appear twice.
  EXPECT_EQ(host.console_lines, host.copy_lines);
  // The work is the copy's: the original itself deletes nothing of the application.
  EXPECT_THAT(host.deleted, ElementsAre(L"C:\\Users\\u\\Temp\\uninstaller_temp.exe"));
}

TEST_F(RelocationTest, WithoutAConsoleTheCopysLinesAreDroppedAndOnlyTheCodeTells) {
  // Without a console there is nowhere to print, and a silent run must not open a dialog instead,
  // so the exit code is all the caller gets.
  host.console = false;
  host.copy_lines = {L"", L"(!) Uninstall type: silent", L"<!> Error: an error occured"};
  host.copy_outcome = {CopyOutcome::End::Verdict, 1, L""};
  EXPECT_EQ(RunSilent(), 1);
  EXPECT_THAT(host.console_lines, IsEmpty());
  EXPECT_THAT(host.dialogs, IsEmpty());
}

// Pairs the way the copy ended with what the original has to return and the text its last line has
// to contain.
struct CopyEndCase {
  const char* name;
  CopyOutcome outcome;
  int exit_code;
  const wchar_t* last_line;
};

class RelocatedCopyEndTest : public RelocationTest, public ::testing::WithParamInterface<CopyEndCase> {};

TEST_P(RelocatedCopyEndTest, TheOriginalAnswersWhatTheCopyAnswered) {
  host.copy_lines = {L"", L"(!) Uninstall type: silent"};
  host.copy_outcome = GetParam().outcome;
  EXPECT_EQ(RunSilent(), GetParam().exit_code);
  ASSERT_FALSE(host.console_lines.empty());
  EXPECT_THAT(host.console_lines.back(), ::testing::HasSubstr(GetParam().last_line));
  EXPECT_THAT(host.dialogs, IsEmpty());
}

// A verdict is passed on unchanged, so 3 stays 3, and the last line is still the copy's own. In
// the three rows without a verdict the code in the outcome is 0, but the original returns 1:
// taking that 0 over would report a success nobody confirmed. There the original adds a line that
// says what happened.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    RelocatedCopyEndTest,
    ::testing::Values(
        CopyEndCase{"Failed", {CopyOutcome::End::Verdict, 1, L""}, 1, L"(!) Uninstall type: silent"},
        CopyEndCase{"RestartedElevated", {CopyOutcome::End::Verdict, 3, L""}, 3, L"(!) Uninstall type: silent"},
        CopyEndCase{"Died", {CopyOutcome::End::EndedWithoutVerdict, 0, L""}, 1, L"ended without a result"},
        CopyEndCase{"Hung", {CopyOutcome::End::NoVerdictInTime, 0, L""}, 1, L"no result within 300 seconds"},
        CopyEndCase{"NotStarted",
                    {CopyOutcome::End::NotStarted, 0, L"Access is denied."},
                    1,
                    L"could not be started: Access is denied."}),
    [](const auto& info) { return std::string(info.param.name); });

// The copy in the temporary folder, started by an original that waits for its verdict.
class RelocatedCopyTest : public UninstallStepsTest {
 protected:
  // Sets the scene after the relocation: the program runs from the temporary folder and the
  // application is already installed, with the original still running from its own file in the
  // install folder.
  void SetUp() override {
    host.program_path = L"C:\\Users\\u\\Temp\\uninstaller_temp.exe";
    host.working_directory = L"C:\\Users\\u\\Temp";
    host.handover_original = app.install + L"\\uninstaller.exe";
    app.InstallInto(host);
  }
  // Uses the command line an original would pass on. Unlike RunSilent it installs nothing, since
  // SetUp has done so, and a test can therefore remove or lock single files before calling it.
  int RunCopy(const std::wstring& switches = L"-silent") {
    host.SetCommandLine(L"-auto-delete -r \"" + app.install + L"\\InstallReport.ini\" " + switches);
    unit = std::make_unique<MainUnit>(host);
    return unit->Run([](MainUnit&) { return false; });
  }
};

TEST_F(RelocatedCopyTest, HandsItsLinesAndVerdictBackThenRemovesWhatTheOriginalHeld) {
  EXPECT_EQ(RunCopy(), 0);
  EXPECT_THAT(host.handover_lines, ElementsAre(L"", L"(!) Uninstall type: silent", L"(!) Successfully uninstalled!"));
  EXPECT_THAT(host.console_lines, IsEmpty());
  EXPECT_THAT(host.handover_verdicts, ElementsAre(0));
  // At the verdict everything but the original's own file was gone (the folder's report last, after the
  // data folder and the record); the rest went after the original ended.
  ASSERT_EQ(host.verdict_before_deletions, 5u);
  // Seven entries, of which the first five come before the verdict: two shortcuts, the install
  // folder with two files spared, the data folder and the report. The original's file and then the
  // emptied folder follow, because that file can go only once the original has ended, and the
  // original ends only after it has the verdict.
  EXPECT_THAT(
      host.deleted,
      ElementsAre(Shortcut(host.programs_folder), Shortcut(host.desktop_folder),
                  app.install + L" but " + app.install + L"\\InstallReport.ini, " + app.install + L"\\uninstaller.exe",
                  app.data, app.install + L"\\InstallReport.ini", app.install + L"\\uninstaller.exe", app.install));
  // It waited for the original itself, the process that made the offer.
  EXPECT_EQ(host.waits_for_original, 1);
  // The wait by install folder is not used here: the copy knows exactly which process to wait for.
  EXPECT_THAT(host.waited_for_parent, IsEmpty());
  EXPECT_FALSE(host.HasFolder(app.install));
  // The single start is the command that deletes the copy itself, asked for by -auto-delete.
  ASSERT_EQ(host.launches.size(), 1u);
  EXPECT_THAT(host.launches[0].parameters, ::testing::HasSubstr(L"del \"C:\\Users\\u\\Temp\\uninstaller_temp.exe\""));
}

TEST_F(RelocatedCopyTest, AFailedRunHandsBackOneAndLeavesTheOriginalsFile) {
  // The failure happens before the verdict, so the original learns of it and can return 1 as well.
  // This differs from the two tests below, where the trouble comes after the verdict.
  host.locked.insert(FakeHost::Key(app.install + L"\\app.exe"));
  EXPECT_EQ(RunCopy(), 1);
  EXPECT_THAT(host.handover_verdicts, ElementsAre(1));
  ASSERT_GE(host.handover_lines.size(), 3u);
  EXPECT_THAT(host.handover_lines[host.handover_lines.size() - 3], ::testing::HasSubstr(L"in use"));
  EXPECT_THAT(host.handover_lines[host.handover_lines.size() - 2], ::testing::HasSubstr(L"can be run again"));
  EXPECT_EQ(host.handover_lines.back(), L"<!> Error: an error occured");
  EXPECT_TRUE(host.HasFile(app.install + L"\\uninstaller.exe"));
  EXPECT_TRUE(host.HasFile(app.install + L"\\InstallReport.ini"));
  EXPECT_THAT(host.registry_deletes, IsEmpty());
  EXPECT_TRUE(host.HasFile(app.data + L"\\settings.ini"));
  EXPECT_THAT(host.waited_for_parent, IsEmpty());
}

TEST_F(RelocatedCopyTest, AnOriginalThatDoesNotEndKeepsItsFileAndTheCopyEndsWithOne) {
  // The verdict 0 has been handed over by then and cannot be taken back, so the two processes end
  // differently: the original with 0, the copy with 1 because one file is left behind.
  host.original_stays = true;
  EXPECT_EQ(RunCopy(), 1);
  EXPECT_THAT(host.handover_verdicts, ElementsAre(0));
  EXPECT_TRUE(host.HasFile(app.install + L"\\uninstaller.exe"));
  EXPECT_FALSE(host.HasFile(app.install + L"\\app.exe"));
}

TEST_F(RelocatedCopyTest, ALaterFailureOnTheOriginalsFileEndsTheCopyWithOne) {
  // The lock is on the one file that is deleted after the verdict, so the result splits as above:
  // 0 handed over, 1 returned.
  host.locked.insert(FakeHost::Key(app.install + L"\\uninstaller.exe"));
  EXPECT_EQ(RunCopy(), 1);
  EXPECT_THAT(host.handover_verdicts, ElementsAre(0));
  EXPECT_TRUE(host.HasFile(app.install + L"\\uninstaller.exe"));
}

TEST_F(RelocatedCopyTest, EveryOtherEndHandsItsCodeAndLineBackToo) {
  // With no report there is nothing to uninstall, and the run ends before any step. The waiting
  // original must still get an answer, or it would sit there until its time limit.
  host.files.erase(FakeHost::Key(app.install + L"\\InstallReport.ini"));
  EXPECT_EQ(RunCopy(), kReportExitCode);
  EXPECT_THAT(host.handover_lines, ElementsAre(kNoReportMessage));
  EXPECT_THAT(host.handover_verdicts, ElementsAre(kReportExitCode));

  // The second half needs a fresh machine, because the lines and verdicts of the first are still
  // recorded. SetUp is called by hand, as GoogleTest calls it once per test.
  host = FakeHost();
  SetUp();
  EXPECT_EQ(RunCopy(L"-silent -help"), 0);
  EXPECT_EQ(host.handover_lines.size(), 11u);
  EXPECT_THAT(host.handover_verdicts, ElementsAre(0));
  EXPECT_FALSE(host.console_disconnected);
}

TEST_F(RelocationTest, ARelativeReportPathIsMadeAbsoluteForTheCopy) {
  host.program_path = L"C:\\Apps\\My App\\uninstaller.exe";
  host.working_directory = L"C:\\Apps\\My App";
  app.InstallInto(host);
  // The path counts from the working directory of the original. The copy starts in the temporary
  // folder, where the same relative path would point to a different place.
  host.SetCommandLine(L"-r .\\InstallReport.ini");
  unit = std::make_unique<MainUnit>(host);
  EXPECT_EQ(unit->Run([](MainUnit&) { return false; }), 0);
  // The full path comes first and the caller's own -r stays behind it, so the switch appears twice
  // and the copy has to go by the first.
  EXPECT_EQ(host.launches.at(0).parameters,
            L"-auto-delete -r \"C:\\Apps\\My App\\InstallReport.ini\" -r .\\InstallReport.ini");
}

// If the copy cannot be written, the run ends at once: nothing is started, and the original does
// not go on to uninstall in place.
TEST_F(RelocationTest, ACopyThatFailsStopsWithAMessageAndOne) {
  host.copy_fails = true;
  EXPECT_EQ(RunSilent(), 1);
  EXPECT_THAT(host.launches, IsEmpty());
  ASSERT_EQ(host.console_lines.size(), 1u);
  EXPECT_THAT(host.console_lines[0], ::testing::HasSubstr(L"cannot copy itself"));
  EXPECT_TRUE(host.HasFolder(app.install));
}

// The program relocates when it lies directly in the install folder, and a subfolder such as tools
// does not count. The run is then done in place and ends with 0.
TEST_F(RelocationTest, FromASubfolderOfTheInstallFolderThereIsNoRelocation) {
  host.program_path = L"C:\\Apps\\My App\\tools\\uninstaller.exe";
  EXPECT_EQ(RunSilent(), 0);
  EXPECT_THAT(host.copies, IsEmpty());
}

// Another name of the install folder (another drive letter, a link) is the install folder itself.
TEST_F(RelocationTest, FromAnotherNameOfTheInstallFolderItRelocatesToo) {
  host.program_path = L"D:\\Apps\\My App\\uninstaller.exe";
  host.AddFolder(L"D:\\Apps\\My App");
  // Makes the folder on D: lead to the install folder. The texts of the two paths differ, so
  // relocation happens here only if the folders are compared by what they reach.
  host.AddAlias(L"D:\\Apps\\My App", app.install);
  EXPECT_EQ(RunSilent(), 0);
  ASSERT_EQ(host.copies.size(), 1u);
  EXPECT_EQ(host.copies[0].first, L"D:\\Apps\\My App\\uninstaller.exe");
  EXPECT_EQ(host.copy_runs.size(), 1u);
  // The original has handed the work over and leaves the record alone. The copy's run is merely
  // recorded by the host, so nobody deletes the key in this test.
  EXPECT_THAT(host.registry_deletes, IsEmpty());
}

TEST_F(UninstallStepsTest, AutoDeleteStartsTheHiddenCommandThatDeletesTheProgramsFile) {
  host.program_path = L"C:\\Users\\u\\Temp\\uninstaller_temp.exe";
  EXPECT_EQ(RunSilent(L"-auto-delete"), 0);
  ASSERT_EQ(host.launches.size(), 1u);
  const Launch& launch = host.launches[0];
  EXPECT_EQ(launch.file, L"C:\\Windows\\system32\\cmd.exe");
  // The wait of three seconds gives the program time to end before its file is deleted. The outer
  // pair of quotes is meant for cmd: with more than two quotes after /c it strips the first and
  // the last, which leaves the path in its own pair.
  EXPECT_EQ(launch.parameters, L"/c \"timeout /t 3 && del \"C:\\Users\\u\\Temp\\uninstaller_temp.exe\"\"");
  EXPECT_EQ(launch.folder, L"C:\\Windows");
  EXPECT_FALSE(launch.show);
  EXPECT_FALSE(launch.elevated);
}

TEST_F(UninstallStepsTest, WithoutAutoDeleteNoCommandStarts) {
  EXPECT_EQ(RunSilent(), 0);
  EXPECT_THAT(host.launches, IsEmpty());
}

struct OwnFileCase {
  const wchar_t* path;
  const wchar_t* parameters;
  const wchar_t* folder;  // where cmd starts
  const wchar_t* name;    // the value of its variable, or "" for none
};

class OwnFileDeletionTest : public UninstallStepsTest, public ::testing::WithParamInterface<OwnFileCase> {};

// Whatever the path holds, the command deletes that file: cmd never expands a part of it.
TEST_P(OwnFileDeletionTest, TheCommandReachesTheFileByItsExactPath) {
  host.program_path = GetParam().path;
  // The short spelling of the switch, which has to start the same command as -auto-delete.
  EXPECT_EQ(RunSilent(L"-ad"), 0);
  ASSERT_EQ(host.launches.size(), 1u);
  EXPECT_EQ(host.launches[0].file, L"C:\\Windows\\system32\\cmd.exe");
  EXPECT_EQ(host.launches[0].parameters, GetParam().parameters);
  EXPECT_EQ(host.launches[0].folder, GetParam().folder);
  EXPECT_FALSE(host.launches[0].show);
  ASSERT_EQ(host.launch_variables.size(), 1u);
  const std::wstring name = GetParam().name;
  // When the file name can stand in the command itself, both the variable's name and its value
  // must be empty, so that the command gets no variable it does not need.
  EXPECT_EQ(host.launch_variables[0].first, name.empty() ? L"" : kSelfDeleteVariable);
  EXPECT_EQ(host.launch_variables[0].second, name);
}

// Quotes protect &, brackets and ^, but not %, and ! only matters under delayed expansion. If the
// folder holds such a character, cmd starts in that folder and the command names just the file. If
// the file name itself holds one, it travels in the variable: the value put in for
// %UNINSTALLER_OWN_FILE% is not searched for % again, and /v:off keeps the ! in "100% done!.exe"
// as it is.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    OwnFileDeletionTest,
    ::testing::Values(OwnFileCase{L"C:\\Users\\u\\Temp\\uninstaller_temp.exe",
                                  L"/c \"timeout /t 3 && del \"C:\\Users\\u\\Temp\\uninstaller_temp.exe\"\"",
                                  L"C:\\Windows", L""},
                      // Quoted, cmd takes these as they are.
                      OwnFileCase{L"C:\\R&D (x^2) <1>\\uninstaller.exe",
                                  L"/c \"timeout /t 3 && del \"C:\\R&D (x^2) <1>\\uninstaller.exe\"\"", L"C:\\Windows",
                                  L""},
                      OwnFileCase{L"C:\\Users\\%USERNAME%\\uninstaller.exe",
                                  L"/c \"timeout /t 3 && del \"uninstaller.exe\"\"", L"C:\\Users\\%USERNAME%\\", L""},
                      OwnFileCase{L"C:\\Temp!x!\\uninstaller_temp.exe",
                                  L"/c \"timeout /t 3 && del \"uninstaller_temp.exe\"\"", L"C:\\Temp!x!\\", L""},
                      OwnFileCase{L"C:\\Downloads\\uninstall 100% done!.exe",
                                  L"/v:off /c \"timeout /t 3 && del \"%UNINSTALLER_OWN_FILE%\"\"", L"C:\\Downloads\\",
                                  L"uninstall 100% done!.exe"}));

}  // namespace
}  // namespace app::testing
