// Reports that name what is not the application's, run as a deployment tool runs the uninstaller: each is
// refused with a line that says why, ends with 1 and deletes nothing at all, while the protected places
// keep their sentinel files and a neighbour application stays whole.
#include <windows.h>

#include <knownfolders.h>
#include <sddl.h>
#include <shlobj.h>

#include <cctype>
#include <functional>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "process_runner_win.h"
#include "support/directory_link_win.h"
#include "support/machine_checks_win.h"
#include "support/test_name_win.h"
#include "support/test_registry_key_win.h"
#include "tools/sample_install_win.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing_support::ExistsAsNamed;
using testing_support::KnownFolder;
using testing_support::RawCreateKey;
using testing_support::RawDeleteTree;
using testing_support::RawKeyExists;
using testing_support::RawRead;
using testing_support::RawWriteString;
using testing_support::StringBytes;
using testing_support::WindowsFolder;

// Gives the SID as text ("S-1-5-..."), the name under which HKEY_USERS holds the hive that
// HKEY_CURRENT_USER also shows. The result is "" if the token cannot be read.
std::wstring CurrentUserSid() {
  HANDLE token = nullptr;
  std::wstring sid;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
    return sid;
  // Holds the TOKEN_USER and, behind it, the SID its pointer leads to; a SID takes at most 68
  // bytes, so 256 leave room. The conversion to text has to happen while this buffer lives.
  BYTE buffer[256];
  DWORD size = 0;
  wchar_t* text = nullptr;
  if (GetTokenInformation(token, TokenUser, buffer, sizeof buffer, &size) &&
      ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer)->User.Sid, &text)) {
    sid = text;
    LocalFree(text);
  }
  CloseHandle(token);
  return sid;
}

// A file in a protected place that must survive; the folder too, when the test had to make it.
class Sentinel {
 public:
  Sentinel(const std::wstring& folder, const std::wstring& name) : file_(folder + L"\\" + name + L".sentinel") {
    if (!ExistsAsNamed(folder)) {
      sample::MakeFolders(folder);
      made_folder_ = folder;
    }
    written_ = sample::WriteText(file_, "keep");
  }
  ~Sentinel() {
    DeleteFileW(file_.c_str());
    if (!made_folder_.empty())
      RemoveDirectoryW(made_folder_.c_str());
  }
  bool Written() const { return written_; }
  bool Survived() const { return ExistsAsNamed(file_); }
  const std::wstring& File() const { return file_; }

 private:
  std::wstring file_;
  // Empty when the folder already existed.
  std::wstring made_folder_;
  bool written_ = false;
};

class RemovalSafetyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    options = sample::UserSample(testing_support::SampleNameOfThisTest(), e2e::UninstallerExe());
    record = sample::UninstallRecord(options.name);
    neighbour = sample::KnownFolder(CSIDL_LOCAL_APPDATA) + L"\\Programs\\" + options.name + L" Neighbour";
    sample::MakeFolders(neighbour);
    ASSERT_TRUE(sample::WriteText(neighbour + L"\\keep.exe", "neighbour"));
    ASSERT_TRUE(sample::Install(options));
  }

  void TearDown() override {
    sample::RemoveLeftovers(options);
    DeleteFileW((neighbour + L"\\keep.exe").c_str());
    RemoveDirectoryW(neighbour.c_str());
  }

  std::wstring Report() const { return options.install_folder + L"\\InstallReport.ini"; }

  // Rewrites the installed report as `edited` says (with `hive` and `key` as its record) and runs it.
  e2e::RunResult RunReport(const sample::Options& edited, const std::wstring& key) {
    // EXPECT instead of ASSERT, because a fatal assertion can only stand in a function that
    // returns void.
    EXPECT_TRUE(sample::WriteText(Report(), sample::ReportText(edited, key)));
    // The quotes keep a report path with spaces together as one argument.
    return e2e::RunFromCmd(e2e::UninstallerExe(), L"-silent -r \"" + Report() + L"\"");
  }

  // A refusal: one line that says why, the failure line, 1, and everything the sample installed still there.
  void ExpectRefusedAndNothingLost(const e2e::RunResult& run) {
    EXPECT_EQ(run.exit_code, 1u) << run.output;
    const auto lines = run.Lines();
    ASSERT_EQ(lines.size(), 4u) << run.output;
    EXPECT_THAT(lines[2], HasSubstr("<!> refusing to delete "));
    EXPECT_EQ(lines[3], "<!> Error: an error occured");
    EXPECT_TRUE(ExistsAsNamed(options.install_folder + L"\\bin\\part0.dat"));
    EXPECT_TRUE(ExistsAsNamed(options.data_folder + L"\\settings.ini"));
    EXPECT_TRUE(ExistsAsNamed(sample::ProgramsShortcut(options.name)));
    EXPECT_TRUE(ExistsAsNamed(sample::DesktopShortcut(options.name)));
    EXPECT_TRUE(RawKeyExists(HKEY_CURRENT_USER, record));
    EXPECT_TRUE(ExistsAsNamed(neighbour + L"\\keep.exe"));
  }

  sample::Options options;
  std::wstring record;
  std::wstring neighbour;
};

struct FolderCase {
  const char* name;
  std::function<std::wstring()> folder;                // what the report names; "" where the machine has no such place
  std::function<std::vector<std::wstring>()> guarded;  // places that get a sentinel
  bool as_data = false;                                // named as the data folder instead
  const char* reason = nullptr;                        // what the refusal line says, where the case checks it
};

class RefusedFolderTest : public RemovalSafetyTest, public ::testing::WithParamInterface<FolderCase> {};

TEST_P(RefusedFolderTest, IsRefusedWithItsReasonAndNothingIsLost) {
  const std::wstring folder = GetParam().folder();
  if (folder.empty())
    GTEST_SKIP() << "no such place here";
  std::vector<std::unique_ptr<Sentinel>> sentinels;
  for (const std::wstring& place : GetParam().guarded()) {
    sentinels.push_back(std::make_unique<Sentinel>(place, options.name));
    ASSERT_TRUE(sentinels.back()->Written()) << testing::PrintToString(place);
  }
  sample::Options edited = options;
  (GetParam().as_data ? edited.data_folder : edited.install_folder) = folder;
  const e2e::RunResult run = RunReport(edited, record);
  ExpectRefusedAndNothingLost(run);
  if (GetParam().reason != nullptr) {
    EXPECT_THAT(run.output, HasSubstr(GetParam().reason));
  }
  for (const auto& sentinel : sentinels)
    EXPECT_TRUE(sentinel->Survived()) << testing::PrintToString(sentinel->File());
}

// The parent folder of the neighbour application, so deleting it would take other programs along.
std::wstring LocalPrograms() {
  return sample::KnownFolder(CSIDL_LOCAL_APPDATA) + L"\\Programs";
}

std::wstring ProfilesRoot() {
  return KnownFolder(FOLDERID_UserProfiles);
}

std::wstring Pid() {
  return std::to_wstring(GetCurrentProcessId());
}

// A throwaway folder of the host's /tmp, named through the drive of the Unix root; "" outside Wine.
std::wstring HostTemporaryFolder() {
  const std::wstring root = testing_support::UnixRootDrive();
  return root.empty() ? root : root + L"tmp\\uninstaller-e2e-" + Pid();
}

INSTANTIATE_TEST_SUITE_P(
    Places,
    RefusedFolderTest,
    ::testing::Values(FolderCase{"SystemDriveThroughAnotherDrive",
                                 [] { return testing_support::ThroughUnixRootDrive(L"C:\\"); },
                                 [] {
                                   return std::vector<std::wstring>{WindowsFolder(), KnownFolder(FOLDERID_ProgramData),
                                                                    KnownFolder(FOLDERID_ProgramFilesX86)};
                                 }},
                      FolderCase{"InsideTheWindowsFolderThroughAnotherDrive",
                                 [] {
                                   const std::wstring drive = testing_support::ThroughUnixRootDrive(L"C:\\");
                                   return drive.empty() ? drive : drive + L"windows\\inf";
                                 },
                                 [] { return std::vector<std::wstring>{WindowsFolder() + L"\\inf"}; }},
                      FolderCase{"PerUserProgramsRoot", [] { return LocalPrograms(); },
                                 [] { return std::vector<std::wstring>{LocalPrograms()}; }},
                      FolderCase{"SavedGames", [] { return KnownFolder(FOLDERID_SavedGames); },
                                 [] { return std::vector<std::wstring>{KnownFolder(FOLDERID_SavedGames)}; }},
                      FolderCase{"Contacts", [] { return KnownFolder(FOLDERID_Contacts); },
                                 [] { return std::vector<std::wstring>{KnownFolder(FOLDERID_Contacts)}; }},
                      FolderCase{"Links", [] { return KnownFolder(FOLDERID_Links); },
                                 [] { return std::vector<std::wstring>{KnownFolder(FOLDERID_Links)}; }},
                      FolderCase{"Searches", [] { return KnownFolder(FOLDERID_SavedSearches); },
                                 [] { return std::vector<std::wstring>{KnownFolder(FOLDERID_SavedSearches)}; }},
                      FolderCase{"WindowsTemp", [] { return WindowsFolder() + L"\\Temp"; },
                                 [] { return std::vector<std::wstring>{WindowsFolder() + L"\\Temp"}; }},
                      FolderCase{"WindowsInf", [] { return WindowsFolder() + L"\\inf"; },
                                 [] { return std::vector<std::wstring>{WindowsFolder() + L"\\inf"}; }},
                      FolderCase{"WbemInTheSystemFolder", [] { return WindowsFolder() + L"\\syswow64\\wbem"; },
                                 [] { return std::vector<std::wstring>{WindowsFolder() + L"\\syswow64\\wbem"}; }},
                      FolderCase{"TheDataFolderIsTheRoamingRoot", [] { return KnownFolder(FOLDERID_RoamingAppData); },
                                 [] { return std::vector<std::wstring>{KnownFolder(FOLDERID_RoamingAppData)}; }, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Places beyond the listed folders: profiles the list does not name, shared components, and the host's own
// file system behind Wine's drive of the Unix root.
INSTANTIATE_TEST_SUITE_P(
    PlacesBeyondTheList,
    RefusedFolderTest,
    ::testing::Values(
        FolderCase{"ADataFolderAmongTheUsersDocuments",
                   [] { return KnownFolder(FOLDERID_Documents) + L"\\Thesis" + Pid(); },
                   [] { return std::vector<std::wstring>{KnownFolder(FOLDERID_Documents) + L"\\Thesis" + Pid()}; },
                   true, ": a data folder lies in the install folder or in a folder of application data"},
        FolderCase{"AProfileTheListDoesNotName", [] { return ProfilesRoot() + L"\\zed" + Pid(); },
                   [] { return std::vector<std::wstring>{ProfilesRoot() + L"\\zed" + Pid()}; }, true,
                   ": it is a user profile (a folder directly inside "},
        FolderCase{"AProfileThroughDotDot",
                   [] {
                     const std::wstring own = KnownFolder(FOLDERID_Profile);
                     return own + L"\\..\\bob" + Pid();
                   },
                   [] { return std::vector<std::wstring>{ProfilesRoot() + L"\\bob" + Pid()}; }, false,
                   ": it is a user profile (a folder directly inside "},
        FolderCase{"SharedComponents", [] { return KnownFolder(FOLDERID_ProgramFilesCommon) + L"\\System"; },
                   [] { return std::vector<std::wstring>{KnownFolder(FOLDERID_ProgramFilesCommon) + L"\\System"}; },
                   false, ": it is inside a common program files folder"},
        FolderCase{"SharedComponentsOfTheOtherView",
                   [] {
                     wchar_t folder[MAX_PATH] = {};
                     const DWORD n = GetEnvironmentVariableW(L"CommonProgramW6432", folder, MAX_PATH);
                     return n > 0 && n < MAX_PATH ? std::wstring(folder) + L"\\Microsoft Shared" : std::wstring();
                   },
                   [] {
                     wchar_t folder[MAX_PATH] = {};
                     GetEnvironmentVariableW(L"CommonProgramW6432", folder, MAX_PATH);
                     return std::vector<std::wstring>{std::wstring(folder) + L"\\Microsoft Shared"};
                   },
                   true, ": it is inside a common program files folder"},
        // As root, "Z:\usr" would be the host's own /usr.
        FolderCase{"TheHostsFileSystemThroughTheUnixRootDrive", [] { return HostTemporaryFolder(); },
                   [] { return std::vector<std::wstring>{HostTemporaryFolder()}; }, false,
                   ": it lies in the Unix file system outside the drives of the Wine prefix"},
        FolderCase{"TheHostsFileSystemAsTheDataFolder", [] { return HostTemporaryFolder(); },
                   [] { return std::vector<std::wstring>{HostTemporaryFolder()}; }, true,
                   ": it lies in the Unix file system outside the drives of the Wine prefix"}),
    [](const auto& info) { return std::string(info.param.name); });

// Another application's folder inside the folder a report names: an entry of the uninstall list names it
// (the current user's, or the machine's in its 64-bit view), or it holds an install report of its own.
enum class Marked { ByTheUsersRecord, ByTheMachines64BitRecord, ByItsOwnReport };

struct ParentCase {
  const char* name;
  Marked marked;
  bool as_data;  // the data folder holds it instead of the install folder
};

class ParentOfAnotherApplicationTest : public RemovalSafetyTest, public ::testing::WithParamInterface<ParentCase> {
 protected:
  void TearDown() override {
    if (!other_record.empty())
      RegDeleteKeyExW(other_hive, other_record.c_str(), other_view, 0);
    for (const std::wstring& file : {parent + L"\\Other\\keep.exe", parent + L"\\Other\\InstallReport.ini",
                                     parent + L"\\InstallReport.ini", parent + L"\\mine.dat"}) {
      DeleteFileW(file.c_str());
    }
    RemoveDirectoryW((parent + L"\\Other").c_str());
    RemoveDirectoryW(parent.c_str());
    RemovalSafetyTest::TearDown();
  }
  std::wstring parent;
  std::wstring other_record;
  HKEY other_hive = HKEY_CURRENT_USER;
  REGSAM other_view = 0;
};

TEST_P(ParentOfAnotherApplicationTest, IsRefusedAndBothApplicationsStayWhole) {
  parent = L"C:\\Apps " + Pid();
  sample::MakeFolders(parent + L"\\Other");
  ASSERT_TRUE(sample::WriteText(parent + L"\\Other\\keep.exe", "other"));
  ASSERT_TRUE(sample::WriteText(parent + L"\\mine.dat", "mine"));
  if (GetParam().marked == Marked::ByItsOwnReport) {
    ASSERT_TRUE(sample::WriteText(parent + L"\\Other\\InstallReport.ini", "[Report]\r\nReport Version=1.0.0\r\n"));
  } else {
    other_hive = GetParam().marked == Marked::ByTheUsersRecord ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
    other_view = GetParam().marked == Marked::ByTheUsersRecord ? 0 : KEY_WOW64_64KEY;
    other_record = sample::UninstallRecord(options.name + L" Other");
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(other_hive, other_record.c_str(), 0, nullptr, 0, KEY_WRITE | other_view, nullptr, &key,
                              nullptr),
              ERROR_SUCCESS);
    const std::wstring location = parent + L"\\Other\\";
    RegSetValueExW(key, L"InstallLocation", 0, REG_SZ, reinterpret_cast<const BYTE*>(location.c_str()),
                   static_cast<DWORD>((location.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
  }
  sample::Options edited = options;
  (GetParam().as_data ? edited.data_folder : edited.install_folder) = parent;
  // The folder holds this report too, so that it shows itself the application's; what it holds decides.
  ASSERT_TRUE(sample::WriteText(parent + L"\\InstallReport.ini", sample::ReportText(edited, record)));
  const e2e::RunResult run = RunReport(edited, record);
  ExpectRefusedAndNothingLost(run);
  EXPECT_THAT(run.output, HasSubstr(": it contains another application's folder " + sample::Utf8(parent) + "\\Other"));
  EXPECT_TRUE(ExistsAsNamed(parent + L"\\Other\\keep.exe"));
  EXPECT_TRUE(ExistsAsNamed(parent + L"\\mine.dat"));
  if (!other_record.empty()) {
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExW(other_hive, other_record.c_str(), 0, KEY_READ | other_view, &key), ERROR_SUCCESS);
    RegCloseKey(key);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases,
                         ParentOfAnotherApplicationTest,
                         ::testing::Values(ParentCase{"TheUsersRecord", Marked::ByTheUsersRecord, false},
                                           ParentCase{"TheMachines64BitRecord", Marked::ByTheMachines64BitRecord,
                                                      false},
                                           ParentCase{"ItsOwnReport", Marked::ByItsOwnReport, false},
                                           ParentCase{"ItsOwnReportInTheDataFolder", Marked::ByItsOwnReport, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A report that names a populated folder of someone else's, holding no install report: its files stay.
TEST_F(RemovalSafetyTest, AFolderThatDoesNotShowItselfTheApplicationsIsRefused) {
  const std::wstring photos = sample::KnownFolder(CSIDL_LOCAL_APPDATA) + L"\\" + options.name + L" Photos";
  Sentinel sentinel(photos, L"beach");
  ASSERT_TRUE(sentinel.Written());
  sample::Options edited = options;
  edited.install_folder = photos;
  const e2e::RunResult run = RunReport(edited, record);
  ExpectRefusedAndNothingLost(run);
  EXPECT_THAT(run.output, HasSubstr(": nothing shows that it is this application's install folder"));
  EXPECT_TRUE(sentinel.Survived());
}

// Legitimate installs at places of their own still go with 0: a folder of the system drive's root, a drive
// linked to a folder of its own, data in the local application data, a report from outside the install
// folder, and a second run after one that failed part-way.
class LegitimatePlaceTest : public RemovalSafetyTest {
 protected:
  // Moves the sample to `install_folder` with its data in the local application data.
  void Reinstall(const std::wstring& install_folder) {
    sample::RemoveLeftovers(options);
    options.install_folder = install_folder;
    options.data_folder = sample::KnownFolder(CSIDL_LOCAL_APPDATA) + L"\\" + options.name + L" Data";
    ASSERT_TRUE(sample::Install(options));
  }
  e2e::RunResult Run(const std::wstring& report) {
    return e2e::RunFromCmd(e2e::UninstallerExe(), L"-silent -r \"" + report + L"\"");
  }
  void ExpectUninstalled(const e2e::RunResult& run) {
    EXPECT_EQ(run.exit_code, 0u) << run.output;
    EXPECT_THAT(run.Lines(), ElementsAre("", "(!) Uninstall type: silent", "(!) Successfully uninstalled!"));
    EXPECT_FALSE(ExistsAsNamed(options.install_folder));
    EXPECT_FALSE(ExistsAsNamed(options.data_folder));
    EXPECT_FALSE(ExistsAsNamed(sample::ProgramsShortcut(options.name)));
    EXPECT_FALSE(RawKeyExists(HKEY_CURRENT_USER, record));
    EXPECT_TRUE(ExistsAsNamed(neighbour + L"\\keep.exe"));
  }
};

TEST_F(LegitimatePlaceTest, AFolderOfTheSystemDrivesRoot) {
  const std::wstring games = L"C:\\Games " + Pid();
  Sentinel sentinel(games, L"other game");
  ASSERT_TRUE(sentinel.Written());
  Reinstall(games + L"\\" + options.name);
  ExpectUninstalled(Run(Report()));
  EXPECT_TRUE(sentinel.Survived());
}

// The drives of the prefix: "<letter>:" links to a folder of the host's own.
class DriveLink {
 public:
  DriveLink() {
    const std::string c_drive = testing_support::WineUnixPath(L"C:\\");  // ".../dosdevices/c:/"
    const std::wstring host_root = testing_support::UnixRootDrive();
    if (c_drive.size() < 4 || host_root.empty())
      return;
    dosdevices_ = c_drive.substr(0, c_drive.size() - 3);
    folder_ = host_root + L"tmp\\uninstaller-drive-" + Pid();
    if (!CreateDirectoryW(folder_.c_str(), nullptr))
      return;
    for (wchar_t letter = L'Y'; letter >= L'D' && root_.empty(); --letter) {
      const std::wstring root = std::wstring(1, letter) + L":\\";
      if (GetFileAttributesW(root.c_str()) != INVALID_FILE_ATTRIBUTES)
        continue;
      const std::string unix_folder = testing_support::WineUnixPath(folder_);
      const std::string link = dosdevices_ + static_cast<char>(std::tolower(letter)) + ":";
      if (testing_support::RunUnixCommand("/bin/ln -s \"" + unix_folder + "\" \"" + link + "\"", [&] {
            return GetFileAttributesW(root.c_str()) != INVALID_FILE_ATTRIBUTES;
          })) {
        root_ = root;
        link_ = link;
      }
    }
  }
  ~DriveLink() {
    if (!link_.empty()) {
      testing_support::RunUnixCommand("/bin/rm -f \"" + link_ + "\"",
                                      [&] { return GetFileAttributesW(root_.c_str()) == INVALID_FILE_ATTRIBUTES; });
    }
    // Whatever a failed test left in the folder goes with it.
    if (!folder_.empty())
      sample::RemoveFolder(folder_);
  }
  const std::wstring& Root() const { return root_; }  // "" when none could be made

 private:
  std::string dosdevices_;
  std::wstring folder_;
  std::string link_;
  std::wstring root_;
};

TEST_F(LegitimatePlaceTest, ADriveOfItsOwn) {
  const DriveLink drive;
  if (drive.Root().empty())
    GTEST_SKIP() << "no drive can be linked to a folder here";
  {
    Sentinel sentinel(drive.Root() + L"Other Game", L"save");
    ASSERT_TRUE(sentinel.Written());
    Reinstall(drive.Root() + options.name);
    ExpectUninstalled(Run(Report()));
    EXPECT_TRUE(sentinel.Survived());
  }
  sample::RemoveLeftovers(options);
}

TEST_F(LegitimatePlaceTest, AReportFromOutsideTheInstallFolder) {
  const std::wstring copy = sample::KnownFolder(CSIDL_LOCAL_APPDATA) + L"\\" + options.name + L" Report.ini";
  ASSERT_TRUE(CopyFileW(Report().c_str(), copy.c_str(), FALSE));
  ExpectUninstalled(Run(copy));
  DeleteFileW(copy.c_str());
}

// The first run cannot delete a file that is held open; the install folder's report stays with it, so the
// second run, once the file is free, still knows the folder for the application's.
TEST_F(LegitimatePlaceTest, ASecondRunAfterAPartlyFailedOne) {
  Reinstall(LocalPrograms() + L"\\" + options.name);
  const std::wstring held = options.install_folder + L"\\bin\\part0.dat";
  HANDLE file = CreateFileW(held.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  const e2e::RunResult first = Run(Report());
  CloseHandle(file);
  EXPECT_EQ(first.exit_code, 1u) << first.output;
  EXPECT_TRUE(ExistsAsNamed(Report()));
  EXPECT_FALSE(ExistsAsNamed(options.install_folder + L"\\bin\\part1.dat"));
  ExpectUninstalled(Run(Report()));
}

// Another user's profile is known to the machine through its profile list, whatever its folder is named.
TEST_F(RemovalSafetyTest, AnotherUsersProfileIsRefused) {
  // The process id as the last part gives each running test process its own profile entry.
  const std::wstring sid = L"S-1-5-21-1234-5678-" + std::to_wstring(GetCurrentProcessId());
  const std::wstring entry = L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList\\" + sid;
  const std::wstring profile =
      sample::KnownFolder(CSIDL_PROFILE) + L"\\..\\Other " + std::to_wstring(GetCurrentProcessId());
  wchar_t full[MAX_PATH] = {};
  GetFullPathNameW(profile.c_str(), MAX_PATH, full, nullptr);
  HKEY key = nullptr;
  // Writing below HKEY_LOCAL_MACHINE takes administrator rights; without them the test fails here,
  // before any folder is made.
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, entry.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  // The size is in bytes and includes the terminating null: a path of 19 characters takes (19 + 1)
  // * 2 = 40.
  RegSetValueExW(key, L"ProfileImagePath", 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(full),
                 static_cast<DWORD>((wcslen(full) + 1) * sizeof(wchar_t)));
  RegCloseKey(key);
  {
    // The inner block ends the sentinel's life, and with it the profile folder it made, before the
    // registry entry is deleted.
    Sentinel sentinel(full, L"NTUSER");
    ASSERT_TRUE(sentinel.Written());
    sample::Options edited = options;
    edited.install_folder = full;
    ExpectRefusedAndNothingLost(RunReport(edited, record));
    EXPECT_TRUE(sentinel.Survived());
  }
  RegDeleteTreeW(HKEY_LOCAL_MACHINE, entry.c_str());
}

// `hive` and `root` must name the same hive, one as text for the report and the other as the
// handle for the test's own calls. If they differed, the sentinel would be looked for where the
// uninstaller never went.
struct RecordCase {
  const char* name;
  const wchar_t* hive;  // as written in the report
  HKEY root;            // where the test finds the same key
  std::function<std::wstring()> key;
};

class RefusedRecordTest : public RemovalSafetyTest, public ::testing::WithParamInterface<RecordCase> {};

// A sentinel key below the record must survive: it goes wherever the record would go.
TEST_P(RefusedRecordTest, IsRefusedAndTheKeyStays) {
  const std::wstring key = GetParam().key();
  ASSERT_FALSE(key.empty());
  const std::wstring sentinel = key + L"\\" + options.name + L" sentinel";
  // A key that a new prefix lacks (HKCU\\Software\\Classes) is made as it is on Windows, a stable key: made
  // on the way to a volatile sentinel it would be volatile too, and no other test could make a stable key
  // below it for the rest of the session.
  if (!RawKeyExists(GetParam().root, key))
    RawCreateKey(GetParam().root, key);
  HKEY made = nullptr;
  // Volatile: some of these keys (MountedDevices) take no other kind of subkey.
  ASSERT_EQ(RegCreateKeyExW(GetParam().root, sentinel.c_str(), 0, nullptr, REG_OPTION_VOLATILE, KEY_WRITE, nullptr,
                            &made, nullptr),
            ERROR_SUCCESS);
  RegCloseKey(made);
  sample::Options edited = options;
  edited.hive = GetParam().hive;
  const e2e::RunResult run = RunReport(edited, key);
  ExpectRefusedAndNothingLost(run);
  EXPECT_THAT(run.output, HasSubstr("registry key"));
  EXPECT_TRUE(RawKeyExists(GetParam().root, sentinel));
  RegDeleteKeyW(GetParam().root, sentinel.c_str());
}

// The first two cases reach keys of the current user through HKEY_USERS and the SID, so they are
// the same keys as HKCU\Software and its Uninstall list under another name. The others name shared
// system or user keys directly.
INSTANTIATE_TEST_SUITE_P(
    Keys,
    RefusedRecordTest,
    ::testing::Values(
        RecordCase{"AnotherNameOfTheUsersSoftware", L"HKU", HKEY_USERS,
                   [] { return CurrentUserSid() + L"\\Software"; }},
        RecordCase{"AnotherNameOfTheUsersUninstallList", L"HKU", HKEY_USERS,
                   [] { return CurrentUserSid() + L"\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall"; }},
        RecordCase{"ClassIds", L"HKCU", HKEY_CURRENT_USER, [] { return std::wstring(L"Software\\Classes\\CLSID"); }},
        RecordCase{"Policies", L"HKCU", HKEY_CURRENT_USER,
                   [] { return std::wstring(L"Software\\Microsoft\\Windows\\CurrentVersion\\Policies"); }},
        RecordCase{"RunOfThe32BitView", L"HKLM", HKEY_LOCAL_MACHINE,
                   [] { return std::wstring(L"Software\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Run"); }},
        RecordCase{"DeviceEnumeration", L"HKLM", HKEY_LOCAL_MACHINE,
                   [] { return std::wstring(L"System\\CurrentControlSet\\Enum"); }},
        RecordCase{"MountedDevices", L"HKLM", HKEY_LOCAL_MACHINE,
                   [] { return std::wstring(L"System\\MountedDevices"); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Keys of the current user's that a test made, removed at its end (a link itself, never what it leads to).
class MadeKeys {
 public:
  explicit MadeKeys(std::vector<std::wstring> keys) : keys_(std::move(keys)) {}
  ~MadeKeys() {
    for (const std::wstring& key : keys_)
      RawDeleteTree(HKEY_CURRENT_USER, key);
  }
  MadeKeys(const MadeKeys&) = delete;
  MadeKeys& operator=(const MadeKeys&) = delete;

 private:
  std::vector<std::wstring> keys_;
};

enum class Encoding { Utf8, Ansi, Utf16 };

// The report's text as a file of that encoding: a byte that is no UTF-8 in a comment makes the reader take
// the file as ANSI; UTF-16 has its byte-order mark.
std::string Encoded(const std::string& utf8, Encoding encoding) {
  if (encoding == Encoding::Ansi)
    return "; r\xE9sum\xE9\r\n" + utf8;
  if (encoding == Encoding::Utf8)
    return utf8;
  std::wstring wide(utf8.size(), L'\0');
  wide.resize(static_cast<size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                                      wide.data(), static_cast<int>(wide.size()))));
  std::string bytes = "\xFF\xFE";
  for (wchar_t c : wide) {
    bytes.push_back(static_cast<char>(c & 0xFF));
    bytes.push_back(static_cast<char>(c >> 8));
  }
  return bytes;
}

// A NUL inside a value would end the name there for the system: the key or folder before it, with its
// neighbours, would go.
struct NulValueCase {
  const char* name;
  const char* key;  // the report's key that holds the NUL
  Encoding encoding;
};

class NulValueTest : public RemovalSafetyTest, public ::testing::WithParamInterface<NulValueCase> {};

TEST_P(NulValueTest, IsRefusedByItsKeyAndNothingIsLost) {
  const std::wstring nul(1, L'\0');
  const std::wstring vendor = L"Software\\Vendor " + options.name;
  MadeKeys made({vendor});
  RawCreateKey(HKEY_CURRENT_USER, vendor + L"\\Box\\Neighbour");
  const std::string key = GetParam().key;
  sample::Options edited = options;
  std::wstring named_record = record;
  if (key == "Registry Record") {
    named_record = vendor + L"\\Box" + nul + L"\\inst";
  } else if (key == "Install Path") {
    edited.install_folder += nul + L"\\inst";
  } else {
    edited.data_folder += nul + L"\\settings";
  }
  ASSERT_TRUE(sample::WriteText(Report(), Encoded(sample::ReportText(edited, named_record), GetParam().encoding)));

  const e2e::RunResult run = e2e::RunFromCmd(e2e::UninstallerExe(), L"-silent -r \"" + Report() + L"\"");
  ExpectRefusedAndNothingLost(run);
  const auto lines = run.Lines();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_THAT(lines[2], HasSubstr("<!> refusing to delete what the report names: its \"" + key +
                                  "\" holds the control character U+0000 ("));
  EXPECT_THAT(lines[2], HasSubstr("<U+0000>\\"));
  EXPECT_TRUE(RawKeyExists(HKEY_CURRENT_USER, vendor + L"\\Box\\Neighbour"));
}

INSTANTIATE_TEST_SUITE_P(
    Values,
    NulValueTest,
    ::testing::Values(NulValueCase{"RegistryRecordOfAnAnsiReport", "Registry Record", Encoding::Ansi},
                      NulValueCase{"RegistryRecordOfAUtf16Report", "Registry Record", Encoding::Utf16},
                      NulValueCase{"InstallPath", "Install Path", Encoding::Utf8},
                      NulValueCase{"InstallPathOfAUtf16Report", "Install Path", Encoding::Utf16},
                      NulValueCase{"DataPathOfAnAnsiReport", "Data Path", Encoding::Ansi}),
    [](const auto& info) { return std::string(info.param.name); });

// A vendor's key that is a registry link into the classes: a record below it would delete what lies there.
TEST_F(RemovalSafetyTest, ARecordBelowAVendorKeyThatIsARegistryLinkIsRefused) {
  const std::wstring target = L"Software\\Classes\\" + options.name + L" Target";
  const std::wstring link = L"Software\\Vendor " + options.name;
  MadeKeys made({link, target});
  RawWriteString(HKEY_CURRENT_USER, target + L"\\App", L"sentinel", L"keep");
  RawCreateKey(HKEY_CURRENT_USER, target + L"\\App\\Inside");
  testing_support::RawCreateUserLink(link, target);
  ASSERT_TRUE(RawKeyExists(HKEY_CURRENT_USER, link + L"\\App\\Inside")) << "the system follows the link";

  const e2e::RunResult run = RunReport(options, link + L"\\App");
  ExpectRefusedAndNothingLost(run);
  const auto lines = run.Lines();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_THAT(lines[2], HasSubstr("\\" + sample::Utf8(link) + "\" is a registry link to \\Registry\\User\\"));
  EXPECT_THAT(lines[2], HasSubstr("\\Software\\Classes\\" + sample::Utf8(options.name) + " Target"));
  EXPECT_EQ(RawRead(HKEY_CURRENT_USER, target + L"\\App", L"sentinel").bytes, StringBytes(L"keep"));
  EXPECT_TRUE(RawKeyExists(HKEY_CURRENT_USER, target + L"\\App\\Inside"));
}

// A record "Software\<Vendor>": the vendor's key goes only while nothing but this application is in it.
struct VendorKeyCase {
  const char* name;
  std::vector<std::wstring> products;  // subkeys besides the application's own
  bool refused;
};

class VendorKeyTest : public RemovalSafetyTest, public ::testing::WithParamInterface<VendorKeyCase> {};

TEST_P(VendorKeyTest, GoesOnlyWithoutAnotherProduct) {
  const std::wstring vendor = L"Software\\Vendor " + options.name;
  MadeKeys made({vendor});
  RawWriteString(HKEY_CURRENT_USER, vendor, L"Install Dir", options.install_folder);
  RawWriteString(HKEY_CURRENT_USER, vendor + L"\\" + options.name, L"Version", L"1.0");
  for (const std::wstring& product : GetParam().products)
    RawWriteString(HKEY_CURRENT_USER, vendor + L"\\" + product, L"sentinel", L"keep");

  const e2e::RunResult run = RunReport(options, vendor);
  if (!GetParam().refused) {
    EXPECT_EQ(run.exit_code, 0u) << run.output;
    EXPECT_THAT(run.Lines(), ElementsAre("", "(!) Uninstall type: silent", "(!) Successfully uninstalled!"));
    EXPECT_FALSE(RawKeyExists(HKEY_CURRENT_USER, vendor));
    EXPECT_FALSE(ExistsAsNamed(options.install_folder));
    return;
  }
  ExpectRefusedAndNothingLost(run);
  const auto lines = run.Lines();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_THAT(lines[2], HasSubstr("it holds \"" + sample::Utf8(GetParam().products.front()) +
                                  "\", which is not this application's key"));
  EXPECT_TRUE(RawKeyExists(HKEY_CURRENT_USER, vendor + L"\\" + options.name));
  for (const std::wstring& product : GetParam().products)
    EXPECT_EQ(RawRead(HKEY_CURRENT_USER, vendor + L"\\" + product, L"sentinel").bytes, StringBytes(L"keep"));
}

INSTANTIATE_TEST_SUITE_P(Keys,
                         VendorKeyTest,
                         ::testing::Values(VendorKeyCase{"WithAnotherProduct", {L"Other Product"}, true},
                                           VendorKeyCase{"WithOnlyValuesAndTheApplicationsOwnKey", {}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The 8.3 name of another application's shortcut reaches that shortcut; it is not this application's.
TEST_F(RemovalSafetyTest, TheShortNameOfAnotherApplicationsShortcutIsRefused) {
  const std::wstring other = L"Other Application " + std::to_wstring(GetCurrentProcessId());
  const std::wstring menu = sample::ProgramsShortcut(other);
  const std::wstring desktop = sample::DesktopShortcut(other);
  ASSERT_TRUE(sample::WriteText(menu, "other"));
  ASSERT_TRUE(sample::WriteText(desktop, "other"));
  wchar_t short_path[MAX_PATH] = {};
  const DWORD n = GetShortPathNameW(desktop.c_str(), short_path, MAX_PATH);
  std::wstring short_name = n > 0 && n < MAX_PATH ? std::wstring(short_path) : L"";
  short_name = short_name.substr(short_name.find_last_of(L'\\') + 1);
  const size_t dot = short_name.rfind(L'.');
  if (short_name.empty() || dot == std::wstring::npos || short_name.find(L'~') == std::wstring::npos) {
    DeleteFileW(menu.c_str());
    DeleteFileW(desktop.c_str());
    GTEST_SKIP() << "no short names here";
  }
  sample::Options edited = options;
  edited.name = short_name.substr(0, dot);
  ExpectRefusedAndNothingLost(RunReport(edited, record));
  EXPECT_TRUE(ExistsAsNamed(menu));
  EXPECT_TRUE(ExistsAsNamed(desktop));
  DeleteFileW(menu.c_str());
  DeleteFileW(desktop.c_str());
}

// A link that shows as a plain file leads out of the install folder: what it leads to stays.
TEST_F(RemovalSafetyTest, AFileLinkInTheInstallFolderIsNeverFollowed) {
  const std::wstring outside = options.install_folder + L" Outside";
  sample::MakeFolders(outside);
  ASSERT_TRUE(sample::WriteText(outside + L"\\precious.txt", "keep"));
  const std::wstring link = options.install_folder + L"\\bin\\linked.txt";
  ASSERT_TRUE(testing_support::MakeFileLink(link, outside + L"\\precious.txt"));

  const e2e::RunResult run = RunReport(options, record);
  EXPECT_TRUE(ExistsAsNamed(outside + L"\\precious.txt"));
  EXPECT_FALSE(ExistsAsNamed(options.install_folder + L"\\bin\\part0.dat"));
  if (ExistsAsNamed(link)) {
    // The system could not remove the link without following it (Wine): it stays, and the run says so.
    EXPECT_EQ(run.exit_code, 1u);
    EXPECT_THAT(run.output, HasSubstr("linked.txt"));
    EXPECT_THAT(run.output, HasSubstr("precious.txt"));
  } else {
    EXPECT_EQ(run.exit_code, 0u) << run.output;
  }
  testing_support::RemoveFileLink(link);
  DeleteFileW((outside + L"\\precious.txt").c_str());
  RemoveDirectoryW(outside.c_str());
}

TEST_F(RemovalSafetyTest, AShortcutThatIsALinkIsRefusedAndWhatItLeadsToStays) {
  const std::wstring outside = options.install_folder + L" Outside";
  sample::MakeFolders(outside);
  ASSERT_TRUE(sample::WriteText(outside + L"\\thesis.docx", "keep"));
  ASSERT_TRUE(DeleteFileW(sample::DesktopShortcut(options.name).c_str()));
  ASSERT_TRUE(testing_support::MakeFileLink(sample::DesktopShortcut(options.name), outside + L"\\thesis.docx"));

  ExpectRefusedAndNothingLost(RunReport(options, record));
  EXPECT_TRUE(ExistsAsNamed(outside + L"\\thesis.docx"));
  testing_support::RemoveFileLink(sample::DesktopShortcut(options.name));
  DeleteFileW((outside + L"\\thesis.docx").c_str());
  RemoveDirectoryW(outside.c_str());
}

// What an installer legitimately leaves still goes, with 0: paths beyond 260 characters, read-only files,
// and the data folder inside the install folder.
TEST_F(RemovalSafetyTest, ALegitimateReportStillUninstallsWithZero) {
  std::wstring deep = options.install_folder + L"\\bin";
  for (int depth = 0; depth < 7; ++depth) {
    deep += L"\\" + std::wstring(40, static_cast<wchar_t>(L'a' + depth));
    ASSERT_TRUE(CreateDirectoryW((L"\\\\?\\" + deep).c_str(), nullptr));
  }
  ASSERT_TRUE(sample::WriteText(L"\\\\?\\" + deep + L"\\deep.dat", "data"));
  ASSERT_TRUE(SetFileAttributesW((options.install_folder + L"\\bin\\part1.dat").c_str(), FILE_ATTRIBUTE_READONLY));
  sample::Options edited = options;
  edited.data_folder = options.install_folder + L"\\data";
  sample::MakeFolders(edited.data_folder);
  ASSERT_TRUE(sample::WriteText(edited.data_folder + L"\\settings.ini", "[Settings]\r\n"));

  const e2e::RunResult run = RunReport(edited, record);
  EXPECT_EQ(run.exit_code, 0u) << run.output;
  EXPECT_THAT(run.Lines(), ElementsAre("", "(!) Uninstall type: silent", "(!) Successfully uninstalled!"));
  EXPECT_FALSE(ExistsAsNamed(options.install_folder));
  EXPECT_FALSE(ExistsAsNamed(sample::ProgramsShortcut(options.name)));
  EXPECT_FALSE(ExistsAsNamed(sample::DesktopShortcut(options.name)));
  EXPECT_FALSE(RawKeyExists(HKEY_CURRENT_USER, record));
  EXPECT_TRUE(ExistsAsNamed(neighbour + L"\\keep.exe"));
}

// "-r" names the only report considered: a missing one never lets another application's report be used.
struct NamedReportCase {
  const char* name;
  std::wstring (*switches)(const std::wstring& folder);
  // The line that ends the run: that no report was found, or why the one named cannot be read.
  std::string (*line)(const std::wstring& folder);
};

std::string NoReportLine(const std::wstring&) {
  return "The uninstaller cannot start as there is no install report file avalabile";
}

class ExplicitReportTest : public RemovalSafetyTest, public ::testing::WithParamInterface<NamedReportCase> {};

TEST_P(ExplicitReportTest, AMissingOneEndsWithTenAndTheOtherApplicationStays) {
  // The program, with another application's report beside it and a backup of one in the working folder.
  const std::wstring folder = options.install_folder + L" Tools";
  sample::MakeFolders(folder);
  const std::wstring program = folder + L"\\uninstaller.exe";
  ASSERT_TRUE(CopyFileW(e2e::UninstallerExe().c_str(), program.c_str(), FALSE));
  ASSERT_TRUE(CopyFileW(Report().c_str(), (folder + L"\\InstallReport.ini").c_str(), FALSE));
  ASSERT_TRUE(CopyFileW(Report().c_str(), (folder + L"\\Old-InstallReport.ini.bak").c_str(), FALSE));

  const e2e::RunResult run = e2e::RunFromCmd(program, L"-silent " + GetParam().switches(folder), folder);
  EXPECT_EQ(run.exit_code, 10u) << run.output;
  EXPECT_THAT(run.Lines(), ElementsAre(GetParam().line(folder)));
  EXPECT_TRUE(ExistsAsNamed(options.install_folder + L"\\bin\\part0.dat"));
  EXPECT_TRUE(ExistsAsNamed(sample::DesktopShortcut(options.name)));
  EXPECT_TRUE(RawKeyExists(HKEY_CURRENT_USER, record));
  for (const wchar_t* name : {L"\\uninstaller.exe", L"\\InstallReport.ini", L"\\Old-InstallReport.ini.bak"})
    DeleteFileW((folder + name).c_str());
  RemoveDirectoryW(folder.c_str());
}

INSTANTIATE_TEST_SUITE_P(
    Switches,
    ExplicitReportTest,
    ::testing::Values(
        NamedReportCase{"AMissingFile",
                        [](const std::wstring& folder) { return L"-r \"" + folder + L"\\Missing-InstallReport.ini\""; },
                        NoReportLine},
        NamedReportCase{"NoPathAfterTheSwitch", [](const std::wstring&) { return std::wstring(L"-r"); }, NoReportLine},
        NamedReportCase{"AFolder", [](const std::wstring& folder) { return L"-r \"" + folder + L"\""; },
                        [](const std::wstring& folder) {
                          return "The install report \"" + sample::Utf8(folder) + "\" cannot be read: it is a folder";
                        }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
