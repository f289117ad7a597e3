// The places that the removal guard protects beyond the listed folders themselves: every folder directly
// inside the profiles root, the Unix tree behind Wine's root drive, and the parent of another application's
// folder.
#include <gtest/gtest.h>

#include "app/removal_guard.h"

namespace app {
namespace {

// The first number is the same for all identities made here, so two of them are equal exactly when
// their index is. The last one marks the identity as known.
platform::FileIdentity Id(std::uint64_t index) {
  return {7, index, true};
}

// One row for the three suites on places: a path, what it resolves to and the full text of the
// expected answer. With an empty resolved folder only the spelling is left to judge by.
struct PlaceCase {
  const char* name;
  const wchar_t* path;
  ResolvedFolder resolved;  // what the machine says the path is; empty when nothing is there
  std::wstring refusal;     // "" when the folder may be deleted
};

// GoogleTest accepts only letters, digits and underscores here and wants each name once in a
// suite, so the rows carry names written as one word.
std::string CaseName(const testing::TestParamInfo<PlaceCase>& info) {
  return info.param.name;
}

// C:\ is 1, C:\Users 3 (the profiles root), C:\Users\u 4 (the one profile the list names).
std::vector<ProtectedFolder> ProfilePlaces() {
  std::vector<ProtectedFolder> places = {
      {L"C:\\Users", L"the folder of the user profiles", false, {L"C:\\Users", {Id(3), Id(1)}}},
      {L"C:\\Users\\u", L"the user profile", false, {L"C:\\Users\\u", {Id(4), Id(3), Id(1)}}},
  };
  // This name extends the protection to the folders directly inside the root. It also supplies the
  // words of their refusal.
  places[0].children_name = L"a user profile";
  return places;
}

class ProfilesRootTest : public testing::TestWithParam<PlaceCase> {};

TEST_P(ProfilesRootTest, EveryFolderDirectlyInsideItIsAProfile) {
  EXPECT_EQ(RefuseFolderRemoval(GetParam().path, ProfilePlaces(), GetParam().resolved), GetParam().refusal);
}

INSTANTIATE_TEST_SUITE_P(
    Cases,
    ProfilesRootTest,
    testing::Values(
        PlaceCase{"AProfileTheListDoesNotName",
                  L"C:\\Users\\zed",
                  {},
                  L"refusing to delete C:\\Users\\zed: it is a user profile (a folder directly inside C:\\Users)"},
        PlaceCase{"ThroughDotDot",
                  L"C:\\users\\root\\..\\bob",
                  {},
                  L"refusing to delete C:\\users\\root\\..\\bob: it is a user profile (a folder directly inside "
                  L"C:\\Users)"},
        PlaceCase{"OtherSpellings",
                  L"\\\\?\\c:/USERS//zed. ",
                  {},
                  L"refusing to delete \\\\?\\c:/USERS//zed. : it is a user profile (a folder directly inside "
                  L"C:\\Users)"},
        PlaceCase{"ThroughAnotherDrive",
                  L"Z:\\home\\u\\.wine\\drive_c\\users\\zed",
                  {L"C:\\users\\zed", {Id(50), Id(3), Id(1)}},
                  L"refusing to delete Z:\\home\\u\\.wine\\drive_c\\users\\zed (the same folder as C:\\users\\zed): "
                  L"it is a user profile (a folder directly inside C:\\Users)"},
        PlaceCase{"AMountPointOfTheRootsFolder",
                  L"D:\\Mount\\zed",
                  {L"D:\\Mount\\zed", {Id(50), Id(3), Id(60)}},
                  L"refusing to delete D:\\Mount\\zed: it is a user profile (a folder directly inside C:\\Users)"},
        PlaceCase{"TheRootItself",
                  L"C:\\Users\\",
                  {},
                  L"refusing to delete C:\\Users\\: it is the folder of the user profiles"},
        PlaceCase{"DataInOnesOwnProfile",
                  L"C:\\Users\\u\\AppData\\Local\\Acme",
                  {L"C:\\Users\\u\\AppData\\Local\\Acme", {Id(7), Id(6), Id(5), Id(4), Id(3), Id(1)}},
                  L""},
        PlaceCase{"RoamingDataOfAProfileTheListDoesNotName", L"C:\\Users\\zed\\AppData\\Roaming\\Acme", {}, L""},
        PlaceCase{"ANeighbourOfTheRoot", L"C:\\Users2\\zed", {}, L""},
        PlaceCase{"TheSameNameOnAnotherDrive", L"D:\\Users\\zed", {L"D:\\Users\\zed", {Id(61), Id(62), Id(60)}}, L""}),
    CaseName);

// Z:\ shows the Unix root; C:\ is the prefix's drive, D:\ a drive of its own (/srv/games).
std::vector<ProtectedFolder> WinePlaces() {
  // Each chain ends in 90, the Unix root, because the drives are folders of the Unix tree. What
  // tells a drive's own folders from the rest of the tree is whether 1 or 2 appears on the way up.
  std::vector<ProtectedFolder> places = {
      {L"C:\\", L"the root of drive C:", false, {L"C:\\", {Id(1), Id(70), Id(71), Id(90)}}},
      {L"D:\\", L"the root of drive D:", false, {L"D:\\", {Id(2), Id(80), Id(90)}}},
      {L"Z:\\", L"the root of drive Z:", false, {L"Z:\\", {Id(90)}}},
  };
  // Marks Z: as the drive that shows the Unix root, which switches the rule on for these places.
  places[2].unix_root = true;
  return places;
}

class UnixTreeTest : public testing::TestWithParam<PlaceCase> {};

TEST_P(UnixTreeTest, IsRefusedWhereNoDriveOfItsOwnShowsIt) {
  EXPECT_EQ(RefuseFolderRemoval(GetParam().path, WinePlaces(), GetParam().resolved), GetParam().refusal);
}

// The common end of the refusals below. It follows the path, or the "same folder as" note where
// the path resolves to another name.
const std::wstring kOutside =
    L": it lies in the Unix file system outside the drives of the Wine prefix (Z:\\ shows the Unix root)";

INSTANTIATE_TEST_SUITE_P(
    Cases,
    UnixTreeTest,
    testing::Values(
        PlaceCase{"AHostFolder", L"Z:\\usr", {L"Z:\\usr", {Id(91), Id(90)}}, L"refusing to delete Z:\\usr" + kOutside},
        PlaceCase{"AFolderThatIsNotThere", L"Z:\\tmp\\gone", {}, L"refusing to delete Z:\\tmp\\gone" + kOutside},
        PlaceCase{"OtherSpellingsOfOneThatIsNotThere",
                  L"\\\\?\\z:/tmp/../usr/./",
                  {},
                  L"refusing to delete \\\\?\\z:/tmp/../usr/./" + kOutside},
        PlaceCase{"ALinkInsideThePrefixThatLeadsOut",
                  L"C:\\Apps\\linked",
                  {L"Z:\\usr\\share", {Id(92), Id(91), Id(90)}},
                  L"refusing to delete C:\\Apps\\linked (the same folder as Z:\\usr\\share)" + kOutside},
        PlaceCase{"ThePrefixThroughZ",
                  L"Z:\\home\\u\\.wine\\drive_c\\Apps\\Acme",
                  {L"C:\\Apps\\Acme", {Id(10), Id(11), Id(1), Id(70), Id(71), Id(90)}},
                  L""},
        PlaceCase{"AGamesDriveThroughZ", L"Z:\\srv\\games\\Game", {L"D:\\Game", {Id(20), Id(2), Id(80), Id(90)}}, L""},
        PlaceCase{"AGamesDrive", L"D:\\Game", {L"D:\\Game", {Id(20), Id(2), Id(80), Id(90)}}, L""},
        PlaceCase{"AGamesDriveFolderThatIsNotThere", L"D:\\Game", {}, L""},
        PlaceCase{"TheRootDrive", L"Z:\\", {L"Z:\\", {Id(90)}}, L"refusing to delete Z:\\: it is the root of a drive"}),
    CaseName);

// On Windows no drive shows a Unix root, and Z: is a drive like any other.
TEST(UnixTreeTest, WithoutADriveOfTheUnixRootZIsADriveLikeAnyOther) {
  std::vector<ProtectedFolder> places = WinePlaces();
  // The same places with only this flag cleared, so the two results below can differ from the
  // suite above for no other reason. One path has a chain and the other only its spelling.
  places[2].unix_root = false;
  EXPECT_EQ(RefuseFolderRemoval(L"Z:\\usr", places, {L"Z:\\usr", {Id(91), Id(90)}}), L"");
  EXPECT_EQ(RefuseFolderRemoval(L"Z:\\tmp\\gone", places), L"");
}

// C:\Apps is 11, C:\Apps\Other 12 (another application's), reached through S:\ too.
std::vector<ForeignFolder> Foreign() {
  // The second folder has nothing resolved, so it can be recognised by its spelling only. The
  // middle text is the reason that a refusal quotes in parentheses.
  return {
      {L"C:\\Apps\\Other",
       L"the install location of the uninstall record HKEY_CURRENT_USER\\Software\\Other",
       {L"C:\\Apps\\Other", {Id(12), Id(11), Id(1)}}},
      {L"D:\\Games\\Shared\\Tool",
       L"it holds an install report of its own, D:\\Games\\Shared\\Tool\\InstallReport.ini",
       {}},
  };
}

class ForeignFolderTest : public testing::TestWithParam<PlaceCase> {};

// Only folders above another application's folder are refused by this check. The folder itself,
// and whatever lies inside it, gets an empty answer.
TEST_P(ForeignFolderTest, TheParentOfAnotherApplicationsFolderIsRefused) {
  EXPECT_EQ(RefuseContainingForeignFolder(GetParam().path, GetParam().resolved, Foreign()), GetParam().refusal);
}

// Expected whenever the folder that is asked about holds C:\Apps\Other, whichever way it was
// recognised.
const std::wstring kOther =
    L": it contains another application's folder C:\\Apps\\Other (the install location of the uninstall record "
    L"HKEY_CURRENT_USER\\Software\\Other)";

INSTANTIATE_TEST_SUITE_P(
    Cases,
    ForeignFolderTest,
    testing::Values(
        PlaceCase{"TheParent", L"C:\\Apps", {L"C:\\Apps", {Id(11), Id(1)}}, L"refusing to delete C:\\Apps" + kOther},
        PlaceCase{"TheParentBySpelling", L"c:/APPS/./", {}, L"refusing to delete c:/APPS/./" + kOther},
        PlaceCase{"AFolderFurtherUp", L"C:\\", {}, L"refusing to delete C:\\" + kOther},
        PlaceCase{"TheParentThroughAnotherName", L"S:\\", {L"S:\\", {Id(11)}}, L"refusing to delete S:\\" + kOther},
        PlaceCase{"TheParentByItsFinalPath",
                  L"S:\\",
                  {L"C:\\Apps", {}},
                  L"refusing to delete S:\\ (the same folder as C:\\Apps)" + kOther},
        PlaceCase{"TheParentOfAReportsFolder",
                  L"D:\\Games\\Shared",
                  {},
                  L"refusing to delete D:\\Games\\Shared: it contains another application's folder "
                  L"D:\\Games\\Shared\\Tool (it holds an install report of its own, "
                  L"D:\\Games\\Shared\\Tool\\InstallReport.ini)"},
        PlaceCase{"TheFolderItself", L"C:\\Apps\\Other", {L"C:\\Apps\\Other", {Id(12), Id(11), Id(1)}}, L""},
        PlaceCase{"AFolderInsideIt", L"C:\\Apps\\Other\\Cache", {}, L""},
        PlaceCase{"ANeighbour", L"C:\\Apps\\Mine", {L"C:\\Apps\\Mine", {Id(13), Id(11), Id(1)}}, L""},
        PlaceCase{"ANameThatStartsAlike", L"C:\\Ap", {}, L""},
        PlaceCase{"AnotherDrive", L"D:\\Apps", {L"D:\\Apps", {Id(30), Id(31)}}, L""}),
    CaseName);

// Two paths with what each resolves to, and the expected answers to two questions: whether they
// are one thing, and whether the first lies directly in the second.
struct SameCase {
  const char* name;
  const wchar_t* a;
  ResolvedFolder resolved_a;
  const wchar_t* b;
  ResolvedFolder resolved_b;
  bool same;
  bool directly_in;  // `a` as a file directly in `b` as a folder
};

class PathRelationTest : public testing::TestWithParam<SameCase> {};

// Both questions are put to each row, so a row that expects true for one also shows that the other
// is not answered by mistake.
TEST_P(PathRelationTest, JudgesByIdentityWhereKnownElseBySpelling) {
  const SameCase& c = GetParam();
  EXPECT_EQ(IsSameFileOrFolder(c.a, c.resolved_a, c.b, c.resolved_b), c.same);
  EXPECT_EQ(LiesDirectlyIn(c.a, c.resolved_a, c.b, c.resolved_b), c.directly_in);
}

// Known identities outrank the spelling: C:\Apps\Acme with 5 and the same text with 9 are two
// folders. Directly inside means that the file's second identity is the folder's first: 8, 5 lies
// in 5, while 8, 7, 5 is one level too deep and 8, 9 is elsewhere. Without identities the final
// path or the normalised spelling decides, and a relative path is never taken for the same, even
// as its own text. The last row has a drive's root as the folder, whose path ends in a backslash
// already.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    PathRelationTest,
    testing::Values(
        SameCase{"OneSpellingTwice", L"C:\\Apps\\Acme", {}, L"c:/apps/acme/", {}, true, false},
        SameCase{"OneFolderByIdentity",
                 L"S:\\Acme",
                 {L"S:\\Acme", {Id(5), Id(6)}},
                 L"C:\\Apps\\Acme",
                 {L"C:\\Apps\\Acme", {Id(5), Id(4), Id(1)}},
                 true,
                 false},
        SameCase{"OneSpellingOfTwoFolders",
                 L"C:\\Apps\\Acme",
                 {L"C:\\Apps\\Acme", {Id(5), Id(4), Id(1)}},
                 L"C:\\Apps\\Acme",
                 {L"C:\\Apps\\Acme", {Id(9), Id(4), Id(1)}},
                 false,
                 false},
        SameCase{"OneFolderByItsFinalPath", L"S:\\Acme", {L"C:\\Apps\\Acme", {}}, L"C:\\Apps\\Acme", {}, true, false},
        SameCase{"RelativePathsAreNeverOne", L"Acme", {}, L"Acme", {}, false, false},
        SameCase{"AFileInTheFolder", L"C:\\Apps\\Acme\\InstallReport.ini", {}, L"C:\\Apps\\Acme", {}, false, true},
        SameCase{"AFileInTheFolderByIdentity",
                 L"R:\\InstallReport.ini",
                 {L"R:\\InstallReport.ini", {Id(8), Id(5)}},
                 L"C:\\Apps\\Acme",
                 {L"C:\\Apps\\Acme", {Id(5), Id(4), Id(1)}},
                 false,
                 true},
        SameCase{"AFileInASubfolder",
                 L"C:\\Apps\\Acme\\bin\\InstallReport.ini",
                 {L"C:\\Apps\\Acme\\bin\\InstallReport.ini", {Id(8), Id(7), Id(5), Id(4), Id(1)}},
                 L"C:\\Apps\\Acme",
                 {L"C:\\Apps\\Acme", {Id(5), Id(4), Id(1)}},
                 false,
                 false},
        SameCase{"AFileOfTheSameSpellingElsewhere",
                 L"C:\\Apps\\Acme\\InstallReport.ini",
                 {L"C:\\Apps\\Acme\\InstallReport.ini", {Id(8), Id(9)}},
                 L"C:\\Apps\\Acme",
                 {L"C:\\Apps\\Acme", {Id(5), Id(4), Id(1)}},
                 false,
                 false},
        SameCase{"AFileOfADrivesRoot", L"C:\\InstallReport.ini", {}, L"C:\\", {}, false, true}),
    [](const testing::TestParamInfo<SameCase>& info) { return info.param.name; });

}  // namespace
}  // namespace app
