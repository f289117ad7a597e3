/*
 * Checks the guards that stand before a deletion: a folder path, a registry key and the values of
 * a report are each answered with an empty string when they may go, or with a full sentence saying
 * why not. Tables of cases feed short parameterised bodies, and plain tests cover wording,
 * precedence and control characters. Folders are judged first by spelling against a protected
 * list, then by file identities handed in as data. Registry keys are likewise judged first by
 * name, then by facts about links and subkeys. Those machine answers are built in the tests, so
 * the cases describe Wine drives, links and shares without needing them.
 */
#include "app/removal_guard.h"

#include <gtest/gtest.h>

#include "registry_facts.h"

namespace app {
namespace {

using registry_shapes::KeyHolding;
using registry_shapes::LinkOnTheWay;
using registry_shapes::MissingKey;
using registry_shapes::UnreadableOnTheWay;

// The expected texts depend on the order here: C:\Users holds several of these folders, and its
// refusal names the profile, which is listed before the desktop and the rest. The Windows entry
// must stay at index 0, because a later test changes it by position. The temporary folder ends in
// a backslash on purpose, since the case for it has none and must still match. The relative and
// the empty entry must neither match nor block anything.
const std::vector<ProtectedFolder> kProtected = {
    {L"C:\\Windows", L"the Windows folder"},
    {L"C:\\Program Files", L"a Program Files folder"},
    {L"C:\\Program Files (x86)", L"a Program Files folder"},
    {L"C:\\Users\\J\u00fcrgen", L"the user profile"},
    {L"C:\\Users\\J\u00fcrgen\\Desktop", L"the desktop"},
    {L"C:\\Users\\J\u00fcrgen\\AppData\\Roaming", L"the roaming application data folder"},
    {L"C:\\Users\\J\u00fcrgen\\AppData\\Local\\Temp\\", L"the temporary folder"},
    {L"\\\\server\\home\\j", L"the user profile"},
    {L"relative\\ignored", L"a folder that must not count"},
    {L"", L"nothing"},
};

struct FolderCase {
  const wchar_t* path;
  const wchar_t* refusal;  // "" when the folder may be deleted
};

// Plain TESTs below use the same suite name, but they do not derive from this fixture and have no
// GetParam. The instantiation prefix keeps the two groups apart at run time, as in
// Refused/RefuseFolderRemovalTest.
class RefuseFolderRemovalTest : public testing::TestWithParam<FolderCase> {};

TEST_P(RefuseFolderRemovalTest, GivesTheReasonOrNothing) {
  // No ResolvedFolder is passed, so the answer has to come from the path text and the list. The
  // whole sentence is compared, so a change of wording in the guard breaks these cases too.
  EXPECT_EQ(RefuseFolderRemoval(GetParam().path, kProtected), GetParam().refusal);
}

INSTANTIATE_TEST_SUITE_P(
    Refused,
    RefuseFolderRemovalTest,
    testing::Values(
        FolderCase{L"", L"refusing to delete a folder: the path is empty"},
        FolderCase{L"  \t", L"refusing to delete a folder: the path is empty"},
        FolderCase{L"Acme\\App", L"refusing to delete Acme\\App: it is not an absolute path"},
        FolderCase{L".", L"refusing to delete .: it is not an absolute path"},
        FolderCase{L"\\Acme", L"refusing to delete \\Acme: it is not an absolute path"},
        FolderCase{L"C:Acme", L"refusing to delete C:Acme: it is not an absolute path"},
        FolderCase{L"C:", L"refusing to delete C:: it is not an absolute path"},
        FolderCase{L"C:\\", L"refusing to delete C:\\: it is the root of a drive"},
        FolderCase{L"d:/", L"refusing to delete d:/: it is the root of a drive"},
        FolderCase{L"C:\\Acme\\..", L"refusing to delete C:\\Acme\\..: it is the root of a drive"},
        FolderCase{L"C:\\..\\..", L"refusing to delete C:\\..\\..: it is the root of a drive"},
        FolderCase{L"\\\\?\\C:\\", L"refusing to delete \\\\?\\C:\\: it is the root of a drive"},
        FolderCase{L"\\\\server\\share", L"refusing to delete \\\\server\\share: it is the root of a share"},
        FolderCase{L"\\\\server\\share\\\\", L"refusing to delete \\\\server\\share\\\\: it is the root of a share"},
        FolderCase{L"\\\\server", L"refusing to delete \\\\server: it is the root of a share"},
        FolderCase{L"\\\\?\\UNC\\server\\share",
                   L"refusing to delete \\\\?\\UNC\\server\\share: it is the root of a share"},
        FolderCase{L"C:\\Windows", L"refusing to delete C:\\Windows: it is the Windows folder"},
        FolderCase{L"c:\\WINDOWS\\", L"refusing to delete c:\\WINDOWS\\: it is the Windows folder"},
        FolderCase{L"C:/Windows/.", L"refusing to delete C:/Windows/.: it is the Windows folder"},
        FolderCase{L"C:\\Windows.", L"refusing to delete C:\\Windows.: it is the Windows folder"},
        FolderCase{L"C:\\Acme\\..\\Windows", L"refusing to delete C:\\Acme\\..\\Windows: it is the Windows folder"},
        FolderCase{L"\\\\?\\C:\\Windows", L"refusing to delete \\\\?\\C:\\Windows: it is the Windows folder"},
        FolderCase{L"C:\\\\Program Files\\\\",
                   L"refusing to delete C:\\\\Program Files\\\\: it is a Program Files folder"},
        FolderCase{L"C:\\Program Files (x86)\\Acme\\..",
                   L"refusing to delete C:\\Program Files (x86)\\Acme\\..: it is a Program Files folder"},
        FolderCase{L"C:\\USERS\\J\u00dcRGEN", L"refusing to delete C:\\USERS\\J\u00dcRGEN: it is the user profile"},
        FolderCase{L"C:\\Users\\J\u00fcrgen\\AppData\\Local\\Temp",
                   L"refusing to delete C:\\Users\\J\u00fcrgen\\AppData\\Local\\Temp: it is the temporary folder"},
        FolderCase{L"C:\\Users",
                   L"refusing to delete C:\\Users: it contains the user profile (C:\\Users\\J\u00fcrgen)"},
        FolderCase{L"C:\\Users\\J\u00fcrgen\\AppData",
                   L"refusing to delete C:\\Users\\J\u00fcrgen\\AppData: it contains the roaming application data "
                   L"folder (C:\\Users\\J\u00fcrgen\\AppData\\Roaming)"},
        FolderCase{L"\\\\SERVER\\Home\\J", L"refusing to delete \\\\SERVER\\Home\\J: it is the user profile"},
        FolderCase{L"relative\\ignored\\..\\..\\C:\\x",
                   L"refusing to delete relative\\ignored\\..\\..\\C:\\x: it is not an absolute path"}));

// Near misses that must not be caught. C:\Windows2 and the profile name with a 2 appended begin
// with the text of a protected path but are different components, so a plain prefix comparison
// would wrongly refuse them. Folders below Program Files, the desktop or the temporary folder may
// go, because those places do not guard their contents. \\server\share\Acme is one level below a
// share root, which is enough.
INSTANTIATE_TEST_SUITE_P(Allowed,
                         RefuseFolderRemovalTest,
                         testing::Values(FolderCase{L"C:\\Program Files\\Acme", L""},
                                         FolderCase{L"C:\\Program Files (x86)\\Acme\\App\\", L""},
                                         FolderCase{L"\\\\?\\C:\\Program Files\\Acme", L""},
                                         FolderCase{L"C:\\Users\\J\u00fcrgen\\AppData\\Roaming\\Acme", L""},
                                         FolderCase{L"C:\\Users\\J\u00fcrgen\\AppData\\Local\\Temp\\uninstall-test",
                                                    L""},
                                         FolderCase{L"C:\\Users\\J\u00fcrgen\\Desktop\\Acme", L""},
                                         FolderCase{L"C:\\Users\\Other", L""},
                                         FolderCase{L"C:\\Windows2", L""},
                                         FolderCase{L"C:\\Users\\J\u00fcrgen2", L""},
                                         FolderCase{L"D:\\Windows", L""},
                                         FolderCase{L"\\\\server\\share\\Acme", L""},
                                         FolderCase{L"\\\\server\\home\\j\\App", L""}));

// The Windows folder guards everything inside it as well; other places only themselves and what holds them.
TEST(RefuseFolderRemovalTest, EverythingInsideTheWindowsFolderIsRefused) {
  // A copy, because the shared list is constant and the other cases rely on its Windows entry not
  // covering what lies inside.
  std::vector<ProtectedFolder> places = kProtected;
  places[0].inside_too = true;
  EXPECT_EQ(RefuseFolderRemoval(L"C:\\Windows\\inf", places),
            L"refusing to delete C:\\Windows\\inf: it is inside the Windows folder (C:\\Windows)");
  EXPECT_EQ(RefuseFolderRemoval(L"c:\\windows\\SysWOW64\\wbem\\", places),
            L"refusing to delete c:\\windows\\SysWOW64\\wbem\\: it is inside the Windows folder (C:\\Windows)");
  EXPECT_EQ(RefuseFolderRemoval(L"C:\\Windows\\Temp", places),
            L"refusing to delete C:\\Windows\\Temp: it is inside the Windows folder (C:\\Windows)");
  // WindowsApps starts with the same letters as the Windows folder, but the comparison is by whole
  // component, so it is not inside it.
  EXPECT_EQ(RefuseFolderRemoval(L"C:\\WindowsApps\\Acme", places), L"");
  // A folder that is merely called Windows elsewhere gets no protection; the full path decides.
  EXPECT_EQ(RefuseFolderRemoval(L"C:\\Program Files\\Acme\\Windows", places), L"");
}

// The first and last fields are the same for all identities made here, so the index alone tells
// two folders apart.
platform::FileIdentity Id(std::uint64_t index) {
  return {7, index, true};
}

// What the machine says a folder is: its final path and its identity, then those of the folders above.
struct IdentityCase {
  // Becomes the last part of the test's name, so it must be unique within the instantiation and
  // hold only letters, digits and underscores.
  const char* name;
  const wchar_t* path;
  // Left as {} when the machine could say nothing about the folder.
  ResolvedFolder resolved;
  const wchar_t* refusal;
};

// C:\ is 1, C:\Windows 2, C:\Users 3, C:\Users\Other 4 (a profile), C:\Users\Other\Saved Games 5.
std::vector<ProtectedFolder> Resolved() {
  // Only the Windows entry sets the flag that covers its contents. That is why a candidate with
  // Id(2) above it is refused, while an application folder with Id(4), the profile, above it may
  // go.
  return {
      // Under Wine drive C: is itself a folder (Z:\home\u\.wine\drive_c: 70 is .wine, 71 home\u).
      {L"C:\\Windows", L"the Windows folder", true, {L"C:\\Windows", {Id(2), Id(1), Id(70), Id(71), Id(90)}}},
      {L"C:\\Users\\Other", L"a user profile", false, {L"C:\\Users\\Other", {Id(4), Id(3), Id(1)}}},
      {L"C:\\Users\\Other\\Saved Games",
       L"the known folder SavedGames",
       false,
       {L"C:\\Users\\Other\\Saved Games", {Id(5), Id(4), Id(3), Id(1)}}},
      {L"C:\\", L"the root of drive C:", false, {L"C:\\", {Id(1)}}},
      {L"Z:\\", L"the root of drive Z:", false, {L"Z:\\", {Id(90)}}},
  };
}

class RefuseResolvedFolderTest : public testing::TestWithParam<IdentityCase> {};

TEST_P(RefuseResolvedFolderTest, ComparesWhatTheFolderIsNotHowItIsSpelled) {
  // The first identity in a chain is the folder itself. A protected folder's own identity further
  // up the candidate's chain means "inside": S:\Acme is {20, 2, 1}, and 2 is the Windows folder.
  // The candidate's own identity further up a protected chain means "contains": D:\Mount is 3, and
  // the profile's chain is {4, 3, 1}.
  EXPECT_EQ(RefuseFolderRemoval(GetParam().path, Resolved(), GetParam().resolved), GetParam().refusal);
}

// The words "the same folder as" appear where the final path differs from the one given; the share
// case resolves to its own spelling, so they are absent and only the identity 4 ties it to the
// profile. In the first case Id(1) also lies above the Windows folder, yet the drive root rule
// gives the reason, taken from the final path C:\. The last case shows that an unknown identity is
// no reason to refuse: the path text alone then decides.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    RefuseResolvedFolderTest,
    testing::Values(
        // Wine's Z: drive shows the Unix tree: the prefix's drive_c is C:\ under another name.
        IdentityCase{"AnotherDriveForTheSystemDrive",
                     L"Z:\\home\\u\\.wine\\drive_c\\",
                     {L"C:\\", {Id(1)}},
                     L"refusing to delete Z:\\home\\u\\.wine\\drive_c\\ (the same folder as C:\\): it is the root of "
                     L"a drive"},
        IdentityCase{"ASubstDriveOfTheWindowsFolder",
                     L"S:\\Acme",
                     {L"C:\\Windows\\Acme", {Id(20), Id(2), Id(1)}},
                     L"refusing to delete S:\\Acme (the same folder as C:\\Windows\\Acme): it is inside the Windows "
                     L"folder (C:\\Windows)"},
        IdentityCase{"AShareOfTheSystemDrive",
                     L"\\\\localhost\\c$\\Users\\Other",
                     {L"\\\\localhost\\c$\\Users\\Other", {Id(4), Id(3), Id(1)}},
                     L"refusing to delete \\\\localhost\\c$\\Users\\Other: it is a user profile"},
        IdentityCase{"AMountPointAboveTheProfiles",
                     L"D:\\Mount",
                     {L"D:\\Mount", {Id(3), Id(40)}},
                     L"refusing to delete D:\\Mount: it contains a user profile (C:\\Users\\Other)"},
        IdentityCase{"AShortNameOfAKnownFolder",
                     L"C:\\Users\\Other\\SAVEDG~1",
                     {L"C:\\Users\\Other\\Saved Games", {Id(5), Id(4), Id(3), Id(1)}},
                     L"refusing to delete C:\\Users\\Other\\SAVEDG~1 (the same folder as C:\\Users\\Other\\Saved "
                     L"Games): it is the known folder SavedGames"},
        IdentityCase{"ALinkIntoTheWindowsFolder",
                     L"C:\\Apps\\Acme\\innocent",
                     {L"C:\\Windows\\System32", {Id(21), Id(2), Id(1)}},
                     L"refusing to delete C:\\Apps\\Acme\\innocent (the same folder as C:\\Windows\\System32): it is "
                     L"inside the Windows folder (C:\\Windows)"},
        IdentityCase{"AFolderAboveADriveThatIsAFolder",
                     L"Z:\\home\\u\\.wine",
                     {L"Z:\\home\\u\\.wine", {Id(70), Id(71), Id(90)}},
                     L"refusing to delete Z:\\home\\u\\.wine: it contains the Windows folder (C:\\Windows)"},
        IdentityCase{
            "AnApplicationFolder",
            L"C:\\Users\\Other\\AppData\\Local\\Programs\\Acme",
            {L"C:\\Users\\Other\\AppData\\Local\\Programs\\Acme", {Id(60), Id(61), Id(62), Id(4), Id(3), Id(1)}},
            L""},
        IdentityCase{"AnApplicationFolderOfUnknownIdentity", L"D:\\Apps\\Acme", {}, L""}),
    [](const testing::TestParamInfo<IdentityCase>& info) { return info.param.name; });

TEST(RefuseFolderRemovalTest, WithoutProtectedFoldersOnlyThePathRulesApply) {
  // With an empty list even the Windows folder passes, so the protection of such places depends
  // entirely on the list the caller supplies. Roots are refused without it.
  EXPECT_EQ(RefuseFolderRemoval(L"C:\\Windows", {}), L"");
  EXPECT_NE(RefuseFolderRemoval(L"C:\\", {}), L"");
}

// Holds a yes or no instead of the sentence; the exact wording is checked in
// SaysWhyAndNamesTheHive.
struct RecordCase {
  const wchar_t* hive;
  const wchar_t* record;
  bool refused;
};

class RefuseRegistryRecordRemovalTest : public testing::TestWithParam<RecordCase> {};

TEST_P(RefuseRegistryRecordRemovalTest, AcceptsOnlyAnApplicationsOwnKey) {
  const std::wstring refusal = RefuseRegistryRecordRemoval(GetParam().hive, GetParam().record);
  if (GetParam().refused) {
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    // An empty refusal gives npos and fails.
    EXPECT_EQ(refusal.rfind(L"refusing to delete the registry key \"", 0), 0u) << testing::PrintToString(refusal);
  } else {
    EXPECT_EQ(refusal, L"");
  }
}

// The list itself is refused, while the entries below it belong to single applications and may go.
constexpr wchar_t kUninstall[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

// Separators at either end or on their own do not count as names: "\\\" names no key at all, and
// "\Software\" is still the single top-level key Software.
INSTANTIATE_TEST_SUITE_P(NoKeyOrTopLevel,
                         RefuseRegistryRecordRemovalTest,
                         testing::Values(RecordCase{L"HKCU", L"", true},
                                         RecordCase{L"HKCU", L"\\", true},
                                         RecordCase{L"HKCU", L"\\\\\\", true},
                                         RecordCase{L"HKCU", L"Software", true},
                                         RecordCase{L"HKLM", L"\\Software\\", true},
                                         RecordCase{L"HKLM", L"SYSTEM", true}));

// The hive alone settles these. Several records, such as Software\Acme under HKCC, would be
// accepted in HKCU or HKLM, which shows that the path does not rescue them. Below HKEY_USERS the
// first component is an account's identifier, so Software would be only the second.
INSTANTIATE_TEST_SUITE_P(
    OtherHives,
    RefuseRegistryRecordRemovalTest,
    testing::Values(
        RecordCase{L"HKU", L"S-1-5-21-1-2-3-1000\\Software", true},
        RecordCase{L"HKEY_USERS", L"S-1-5-21-1-2-3-1000\\Software\\Acme\\App", true},
        RecordCase{L"HKU", L".DEFAULT\\Software\\Acme", true},
        RecordCase{L"HKU", L"S-1-5-21-1-2-3-1000\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\App", true},
        RecordCase{L"HKCR", L"AcmeFile", true},
        RecordCase{L"HKEY_CLASSES_ROOT", L"CLSID\\{00000000-0000-0000-0000-000000000001}", true},
        RecordCase{L"HKCC", L"Software\\Acme", true},
        RecordCase{L"HKPD", L"Software\\Acme", true},
        RecordCase{L"HKEY_DD", L"Software\\Acme", true}));

// Wow6432Node is looked through once, and the same rules then apply to what follows, so Classes,
// Run and the uninstall list are refused there as well; a second Wow6432Node directly below is
// refused itself. Everything here under Microsoft is refused, even Software\Microsoft\Acme,
// because the exception covers only entries below the uninstall list. Case and doubled separators
// do not get a key past the comparison.
INSTANTIATE_TEST_SUITE_P(
    SystemAndSharedNamespaces,
    RefuseRegistryRecordRemovalTest,
    testing::Values(RecordCase{L"HKLM", L"System\\CurrentControlSet\\Enum", true},
                    RecordCase{L"HKLM", L"System\\MountedDevices", true},
                    RecordCase{L"HKLM", L"SYSTEM\\CurrentControlSet\\Services\\AcmeService", true},
                    RecordCase{L"HKLM", L"SAM\\SAM", true},
                    RecordCase{L"HKLM", L"SECURITY\\Policy", true},
                    RecordCase{L"HKLM", L"HARDWARE\\DESCRIPTION", true},
                    RecordCase{L"HKCU", L"Software\\Classes", true},
                    RecordCase{L"HKCU", L"Software\\Classes\\CLSID", true},
                    RecordCase{L"HKCU", L"Software\\Classes\\AcmeFile", true},
                    RecordCase{L"HKCU", L"Software\\Microsoft", true},
                    RecordCase{L"HKCU", L"software\\microsoft\\", true},
                    RecordCase{L"HKCU", L"Software\\Microsoft\\Windows\\CurrentVersion\\Run", true},
                    RecordCase{L"HKCU", L"Software\\Microsoft\\Windows\\CurrentVersion\\Policies", true},
                    RecordCase{L"HKCU", L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall", true},
                    RecordCase{L"HKCU", L"Software\\\\Microsoft\\Windows\\CurrentVersion\\UNINSTALL\\", true},
                    RecordCase{L"HKLM", L"Software\\Wow6432Node", true},
                    RecordCase{L"HKLM", L"Software\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall", true},
                    RecordCase{L"HKLM", L"Software\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Run", true},
                    RecordCase{L"HKLM", L"Software\\Wow6432Node\\Classes\\CLSID", true},
                    RecordCase{L"HKLM", L"Software\\Wow6432Node\\Wow6432Node\\Acme", true},
                    RecordCase{L"HKLM", L"Software\\Policies\\Acme", true},
                    RecordCase{L"HKLM", L"Software\\Clients\\Mail", true},
                    RecordCase{L"HKLM", L"Software\\RegisteredApplications", true},
                    RecordCase{L"HKCU", L"Software\\Wine", true},
                    RecordCase{L"HKLM", L"Software\\ODBC\\ODBC.INI", true},
                    RecordCase{L"HKCU", L"Software\\Microsoft\\Acme", true}));

// An application's key is at least one name below Software, and that name must not be a shared
// one. Names are compared whole, so Microsoft2 is not Microsoft. An uninstall entry may go at any
// depth shown here, also in the 32-bit view. Hive names, unlike key names, are case-sensitive:
// "hku" is no hive and falls back to the current user, so its record passes where the same record
// under HKU would not.
INSTANTIATE_TEST_SUITE_P(
    ApplicationKeys,
    RefuseRegistryRecordRemovalTest,
    testing::Values(RecordCase{L"HKCU", L"Software\\Acme", false},
                    RecordCase{L"HKCU", L"Software\\Acme\\App", false},
                    RecordCase{L"HKLM", L"SOFTWARE\\Acme\\App\\", false},
                    RecordCase{L"HKCU", L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\App", false},
                    RecordCase{L"HKCU", L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\App\\Details",
                               false},
                    RecordCase{L"HKEY_LOCAL_MACHINE",
                               L"Software\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\{GUID}", false},
                    RecordCase{L"HKLM", L"Software\\Wow6432Node\\Acme\\App", false},
                    RecordCase{L"HKCU", L"Software\\Microsoft2", false},
                    // Names that are no hive mean the current user.
                    RecordCase{L"hklm", L"Software\\Acme", false},
                    RecordCase{L"", L"Software\\Acme", false},
                    RecordCase{L"hku", L"Software\\Acme", false}));

TEST(RefuseRegistryRecordRemovalTest, SaysWhyAndNamesTheHive) {
  // The short hive name is written out in full, so the reader of the message sees which hive would
  // have been touched.
  EXPECT_EQ(RefuseRegistryRecordRemoval(L"HKCU", L"Software"),
            L"refusing to delete the registry key \"HKEY_CURRENT_USER\\Software\": it is a top-level key of the hive");
  // With an empty record the separator after the hive remains, so the quoted key ends in a
  // backslash.
  EXPECT_EQ(RefuseRegistryRecordRemoval(L"HKLM", L""),
            L"refusing to delete the registry key \"HKEY_LOCAL_MACHINE\\\": it names no key below the hive");
  EXPECT_EQ(RefuseRegistryRecordRemoval(L"HKU", L"S-1-5-18\\Software"),
            L"refusing to delete the registry key \"HKEY_USERS\\S-1-5-18\\Software\": only keys of the current user "
            L"or of the machine can be an application's");
  EXPECT_EQ(RefuseRegistryRecordRemoval(L"HKLM", L"System\\MountedDevices"),
            L"refusing to delete the registry key \"HKEY_LOCAL_MACHINE\\System\\MountedDevices\": only keys below "
            L"\"Software\" can be an application's");
  // The shared name appears in lower case although the record says Classes, because the message
  // shows the folded form that was compared.
  EXPECT_EQ(RefuseRegistryRecordRemoval(L"HKCU", L"Software\\Classes\\CLSID"),
            L"refusing to delete the registry key \"HKEY_CURRENT_USER\\Software\\Classes\\CLSID\": it lies in "
            L"\"classes\", which other programs or the system share");
  EXPECT_EQ(RefuseRegistryRecordRemoval(L"HKCU", kUninstall),
            L"refusing to delete the registry key \"HKEY_CURRENT_USER\\" + std::wstring(kUninstall) +
                L"\": it is the uninstall list, which other programs share");
}

// Characters that a system call cuts a name at (NUL) or that no name of an application's holds.
struct ControlCase {
  wchar_t character;
  const wchar_t* code;  // as the refusal names it; "" for a character that is allowed
};

// The refused characters cover both ends of their ranges: U+0000 to U+001F, U+007F to U+009F, and
// the separators U+2028 and U+2029. Among the allowed ones are the direct neighbours: space after
// U+001F, "~" before U+007F, U+00A0 after U+009F, and U+2027 and U+202A on either side of the
// separators. A range that is off by one fails here.
const ControlCase kCharacters[] = {
    {L'\0', L"U+0000"},   {L'\x01', L"U+0001"},   {L'\t', L"U+0009"},     {L'\n', L"U+000A"},   {L'\r', L"U+000D"},
    {L'\x1B', L"U+001B"}, {L'\x1F', L"U+001F"},   {L'\x7F', L"U+007F"},   {L'\x80', L"U+0080"}, {L'\x85', L"U+0085"},
    {L'\x9F', L"U+009F"}, {L'\u2028', L"U+2028"}, {L'\u2029', L"U+2029"}, {L' ', L""},          {L'~', L""},
    {L'\xA0', L""},       {L'\u00fc', L""},       {L'\u2027', L""},       {L'\u202A', L""},     {L'\u4E2D', L""},
};

// Each value of the report that reaches a deletion, with the character put inside it.
struct ReportValueCase {
  const wchar_t* key;
  // A pointer to member, so one loop can place the character in a different field for each row.
  std::wstring AppOptions::*field;
  const wchar_t* before;  // the value up to the character
  const wchar_t* after;
};

// The loop tests just the fields listed, so a new report value that leads to a deletion needs its
// own row. The first parts are chosen to mean something when cut off: "Software\Classes", NUL,
// "\x" would reach a system call as Software\Classes, a key that is shared. An empty last part
// puts the character at the very end of the value.
const ReportValueCase kReportValues[] = {
    {L"Name", &AppOptions::AppName, L"My", L"App"},
    {L"Install Path", &AppOptions::InstallPath, L"C:\\Apps\\NulX\\box", L"\\inst"},
    {L"Data Path", &AppOptions::AppDataPath, L"C:\\Users\\u\\AppData\\Roaming\\My App", L"\\x"},
    {L"Executable", &AppOptions::ExeLocation, L"C:\\Apps\\My App\\app.exe", L""},
    {L"Registry Record", &AppOptions::RegistryRecord, L"Software\\Classes", L"\\x"},
    {L"Registry HIVE", &AppOptions::RegistryHIVE, L"HKLM", L""},
};

// A baseline that passes unchanged, so that a refusal can be traced to the one field a test has
// altered.
AppOptions CleanOptions() {
  AppOptions options;
  options.AppName = L"My App";
  options.InstallPath = L"C:\\Apps\\My App";
  options.AppDataPath = L"C:\\Users\\u\\AppData\\Roaming\\My App";
  options.ExeLocation = L"C:\\Apps\\My App\\app.exe";
  options.RegistryRecord = L"Software\\Acme\\My App";
  options.RegistryHIVE = L"HKCU";
  return options;
}

std::wstring Between(const wchar_t* before, wchar_t c, const wchar_t* after) {
  // The count constructor keeps a NUL as a real character; going through a C string would end the
  // text there. Between(L"HKLM", L'\0', L"") therefore has length 5, not 4.
  return std::wstring(before) + std::wstring(1, c) + after;
}

TEST(RefuseReportValuesTest, AControlCharacterInAnyValueThatReachesADeletionIsRefusedByItsKey) {
  // Checked first, since otherwise a refusal inside the loop might come from the baseline and not
  // from the inserted character.
  EXPECT_EQ(RefuseReportValues(CleanOptions()), L"");
  for (const ReportValueCase& value : kReportValues) {
    for (const ControlCase& c : kCharacters) {
      // Starts afresh for each pair, so no earlier character is left behind in another field.
      AppOptions options = CleanOptions();
      options.*value.field = Between(value.before, c.character, value.after);
      const std::wstring refusal = RefuseReportValues(options);
      const std::wstring where = std::wstring(value.key) + L" " + (*c.code ? c.code : L"allowed");
      // An empty code marks an allowed character, for which the value must pass unchanged.
      if (*c.code == L'\0') {
        EXPECT_EQ(refusal, L"") << testing::PrintToString(where);
        continue;
      }
      // The message repeats the whole value with the character replaced by its code. A tab in the
      // name gives "My<U+0009>App", so the refusal itself never carries the raw character.
      EXPECT_EQ(refusal, L"refusing to delete what the report names: its \"" + std::wstring(value.key) +
                             L"\" holds the control character " + c.code + L" (\"" + value.before + L"<" + c.code +
                             L">" + value.after + L"\")")
          << testing::PrintToString(where);
    }
  }
}

TEST(RefuseReportValuesTest, NamesTheFirstValueAndItsFirstControlCharacter) {
  AppOptions options = CleanOptions();
  // Joined from parts, because a single literal holding a NUL would be cut there when turned into
  // a string. This field is set first but reported second to none: the answer names Install Path,
  // so the guard's own order of fields counts, not the order of assignment.
  options.RegistryRecord = std::wstring(L"Software\\Classes") + L'\0' + L"\\x";
  options.InstallPath = L"C:\\Apps\\A\u0085B\u2028";
  EXPECT_EQ(RefuseReportValues(options),
            L"refusing to delete what the report names: its \"Install Path\" holds the control character U+0085 "
            L"(\"C:\\Apps\\A<U+0085>B<U+2028>\")");
}

// The guards refuse such text themselves, whatever the rest of the path or key would say.
TEST(RefuseFolderRemovalTest, APathHoldingAControlCharacterIsRefused) {
  for (const ControlCase& c : kCharacters) {
    // Without the character this lies below an application's folder in Program Files and may go,
    // so a refusal can come only from the character.
    const std::wstring path = Between(L"C:\\Program Files\\Acme\\box", c.character, L"\\inst");
    const std::wstring refusal = RefuseFolderRemoval(path, kProtected);
    if (*c.code == L'\0') {
      EXPECT_EQ(refusal, L"") << testing::PrintToString(path);
    } else {
      EXPECT_EQ(refusal, L"refusing to delete C:\\Program Files\\Acme\\box<" + std::wstring(c.code) +
                             L">\\inst: it holds the control character " + c.code);
    }
  }
  // Also where the part before the character is a folder that may go, and with the machine's answer for it.
  EXPECT_NE(RefuseFolderRemoval(std::wstring(L"C:\\Apps\\NulX\\box") + L'\0', kProtected,
                                {L"C:\\Apps\\NulX\\box", {Id(60), Id(61), Id(1)}}),
            L"");
  // A string of length 1 that a C-style reading would take for empty.
  EXPECT_NE(RefuseFolderRemoval(std::wstring(1, L'\0'), {}), L"");
}

TEST(RefuseRegistryRecordRemovalTest, ARecordOrHiveHoldingAControlCharacterIsRefused) {
  for (const ControlCase& c : kCharacters) {
    const std::wstring record = Between(L"Software\\Classes", c.character, L"\\x");
    // The character sits at the end, where a reading that stops at NUL would see a plain HKLM.
    const std::wstring hive = Between(L"HKLM", c.character, L"");
    const std::wstring shown = L"Software\\Classes<" + std::wstring(c.code) + L">\\x";
    if (*c.code == L'\0') {
      // Allowed characters are tried below Software\Acme, since the checks further down all expect
      // a refusal.
      EXPECT_EQ(RefuseRegistryRecordRemoval(L"HKCU", Between(L"Software\\Acme", c.character, L"\\App")), L"");
      continue;
    }
    // The control character is given as the reason before the rules about shared names are
    // reached.
    EXPECT_EQ(RefuseRegistryRecordRemoval(L"HKCU", record),
              L"refusing to delete the registry key \"HKEY_CURRENT_USER\\" + shown +
                  L"\": it holds the control character " + c.code);
    // Facts about an existing key without subkeys must not change the answer: the text is refused
    // before they matter.
    EXPECT_EQ(RefuseRegistryRecordRemoval(L"HKCU", record, L"x", KeyHolding({})),
              RefuseRegistryRecordRemoval(L"HKCU", record));
    // "HKLM" plus a character is no known hive, so the key is shown under the current user, and
    // the faulty hive name is quoted separately to make the cause visible.
    EXPECT_EQ(RefuseRegistryRecordRemoval(hive, L"Software\\Acme\\App"),
              L"refusing to delete the registry key \"HKEY_CURRENT_USER\\Software\\Acme\\App\": its hive name \"HKLM<" +
                  std::wstring(c.code) + L">\" holds the control character " + c.code);
  }
  EXPECT_NE(RefuseRegistryRecordRemoval(L"HKCU", std::wstring(L"Software") + L'\0' + L"\\x"), L"");
}

// What the machine found on the way to the record.
struct FoundCase {
  const char* name;
  const wchar_t* hive;
  const wchar_t* record;
  RegistryKeyFacts found;
  const wchar_t* refusal;  // "" when the key may go
};

class RefuseFoundRecordTest : public testing::TestWithParam<FoundCase> {};

TEST_P(RefuseFoundRecordTest, JudgesTheKeyByWhatItIs) {
  // The application name is the same for all cases, and it decides which subkey counts as the
  // application's own.
  EXPECT_EQ(RefuseRegistryRecordRemoval(GetParam().hive, GetParam().record, L"My App", GetParam().found),
            GetParam().refusal);
}

constexpr wchar_t kClassesLink[] = L"\\Registry\\User\\S-1-5-21-1-2-3-1000\\Software\\Classes\\Target";

// A link at any level leads the deletion elsewhere, so Software, the vendor key and the record
// itself are each tried; the refusal names the level where the link sits. An uninstall entry that
// is fine by name is refused too when Software is a link. A link with an empty target still
// counts, and a key that cannot be examined is refused, not assumed harmless. Line breaks in a
// target are shown as codes, so its text cannot begin a line of its own in the output.
INSTANTIATE_TEST_SUITE_P(
    Links,
    RefuseFoundRecordTest,
    testing::Values(
        FoundCase{"TheVendorKeyIsALink", L"HKCU", L"Software\\LinkVendor\\App",
                  LinkOnTheWay(L"Software\\LinkVendor", kClassesLink),
                  L"refusing to delete the registry key \"HKEY_CURRENT_USER\\Software\\LinkVendor\\App\": "
                  L"\"HKEY_CURRENT_USER\\Software\\LinkVendor\" is a registry link to "
                  L"\\Registry\\User\\S-1-5-21-1-2-3-1000\\Software\\Classes\\Target"},
        FoundCase{"TheRecordItselfIsALink", L"HKLM", L"Software\\Acme\\App",
                  LinkOnTheWay(L"Software\\Acme\\App", L"\\Registry\\Machine\\Software\\Classes"),
                  L"refusing to delete the registry key \"HKEY_LOCAL_MACHINE\\Software\\Acme\\App\": "
                  L"\"HKEY_LOCAL_MACHINE\\Software\\Acme\\App\" is a registry link to "
                  L"\\Registry\\Machine\\Software\\Classes"},
        FoundCase{"SoftwareItselfIsALink", L"HKCU", L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\App",
                  LinkOnTheWay(L"Software", L"\\Registry\\Machine\\Software"),
                  L"refusing to delete the registry key "
                  L"\"HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\App\": "
                  L"\"HKEY_CURRENT_USER\\Software\" is a registry link to \\Registry\\Machine\\Software"},
        FoundCase{"AVendorKeyThatIsALinkToNothing", L"HKCU", L"Software\\Acme", LinkOnTheWay(L"Software\\Acme", L""),
                  L"refusing to delete the registry key \"HKEY_CURRENT_USER\\Software\\Acme\": "
                  L"\"HKEY_CURRENT_USER\\Software\\Acme\" is a registry link to "},
        FoundCase{"AKeyOnTheWayThatCannotBeExamined", L"HKCU", L"Software\\Acme\\App",
                  UnreadableOnTheWay(L"Software\\Acme"),
                  L"refusing to delete the registry key \"HKEY_CURRENT_USER\\Software\\Acme\\App\": "
                  L"\"HKEY_CURRENT_USER\\Software\\Acme\" on its way cannot be examined"},
        FoundCase{"ALinkTargetShownOnOneLine", L"HKCU", L"Software\\Acme\\App",
                  LinkOnTheWay(L"Software\\Acme", L"\\Registry\\User\\x\r\n<!> Successfully uninstalled!"),
                  L"refusing to delete the registry key \"HKEY_CURRENT_USER\\Software\\Acme\\App\": "
                  L"\"HKEY_CURRENT_USER\\Software\\Acme\" is a registry link to \\Registry\\User\\x<U+000D><U+000A><!> "
                  L"Successfully uninstalled!"}),
    [](const testing::TestParamInfo<FoundCase>& info) { return info.param.name; });

// The subkeys matter only for a vendor key, one name below Software or below its Wow6432Node.
// There, each subkey must equal the application's name, ignoring case: "MY APP" passes, "My App 2"
// does not. With "My App" and "Other Product" present, the message names the second, the one that
// blocks. A key without subkeys passes, as does a missing one.
INSTANTIATE_TEST_SUITE_P(
    VendorKeys,
    RefuseFoundRecordTest,
    testing::Values(
        FoundCase{"AnotherProduct", L"HKCU", L"Software\\Acme", KeyHolding({L"My App", L"Other Product"}),
                  L"refusing to delete the registry key \"HKEY_CURRENT_USER\\Software\\Acme\": it holds \"Other "
                  L"Product\", which is not this application's key: the vendor's other products share it"},
        FoundCase{"OnlyAnotherProduct", L"HKLM", L"SOFTWARE\\Acme\\", KeyHolding({L"Other Product"}),
                  L"refusing to delete the registry key \"HKEY_LOCAL_MACHINE\\SOFTWARE\\Acme\\\": it holds \"Other "
                  L"Product\", which is not this application's key: the vendor's other products share it"},
        FoundCase{"AnotherProductInThe32BitView", L"HKLM", L"Software\\Wow6432Node\\Acme", KeyHolding({L"Other"}),
                  L"refusing to delete the registry key \"HKEY_LOCAL_MACHINE\\Software\\Wow6432Node\\Acme\": it holds "
                  L"\"Other\", which is not this application's key: the vendor's other products share it"},
        FoundCase{"AKeyNamedLikeTheAppButLonger", L"HKCU", L"Software\\Acme", KeyHolding({L"My App 2"}),
                  L"refusing to delete the registry key \"HKEY_CURRENT_USER\\Software\\Acme\": it holds \"My App "
                  L"2\", which is not this application's key: the vendor's other products share it"},
        FoundCase{"OnlyValues", L"HKCU", L"Software\\Acme", KeyHolding({}), L""},
        FoundCase{"OnlyTheApplicationsOwnKey", L"HKCU", L"Software\\Acme", KeyHolding({L"My App"}), L""},
        FoundCase{"TheOwnKeyInAnotherCase", L"HKCU", L"Software\\Acme", KeyHolding({L"MY APP"}), L""},
        FoundCase{"The32BitViewWithTheOwnKey", L"HKLM", L"Software\\Wow6432Node\\Acme", KeyHolding({L"my app"}), L""},
        FoundCase{"AMissingVendorKey", L"HKCU", L"Software\\Acme", MissingKey(), L""},
        // Deeper keys are the product's own: what they hold is theirs.
        FoundCase{"AProductKeyWithSubkeys", L"HKCU", L"Software\\Acme\\My App", KeyHolding({L"Settings", L"Plugins"}),
                  L""},
        FoundCase{"AnUninstallEntryWithSubkeys", L"HKCU",
                  L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\{GUID}", KeyHolding({L"Details"}), L""},
        FoundCase{"AProductKeyInThe32BitView", L"HKLM", L"Software\\Wow6432Node\\Acme\\My App", KeyHolding({L"Other"}),
                  L""}),
    [](const testing::TestParamInfo<FoundCase>& info) { return info.param.name; });

// The rules by name come first: the machine's answer never lets a shared key through.
TEST(RefuseFoundRecordTest, TheRulesByNameStillApply) {
  // These facts alone would let a vendor key go, so the refusals below can come only from the
  // names.
  const RegistryKeyFacts plain = KeyHolding({});
  EXPECT_EQ(RefuseRegistryRecordRemoval(L"HKCU", L"Software\\Classes\\CLSID", L"My App", plain),
            RefuseRegistryRecordRemoval(L"HKCU", L"Software\\Classes\\CLSID"));
  EXPECT_NE(RefuseRegistryRecordRemoval(L"HKU", L"S-1-5-18\\Software\\Acme", L"My App", plain), L"");
  EXPECT_NE(RefuseRegistryRecordRemoval(L"HKCU", L"Software", L"My App", plain), L"");
}

}  // namespace
}  // namespace app
