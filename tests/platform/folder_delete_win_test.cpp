#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/final_path_win.h"
#include "platform/folder_delete_win.h"
#include "platform/os_error.h"
#include "support/directory_link_win.h"
#include "support/nul_refusal_win.h"
#include "support/unix_mount_win.h"

namespace {

using testing_support::IsDirectoryLink;
using testing_support::MakeDirectoryLink;
using testing_support::UnixMount;

// The prefix lifts the 260-character limit but also switches off path normalisation, so the path
// must be absolute, use backslashes and not carry a prefix yet.
std::wstring Long(const std::wstring& path) {
  return L"\\\\?\\" + path;
}

// Asks about the name itself: on Windows a link counts as existing whatever became of its target,
// because GetFileAttributesW does not follow it. Any failure of the call reads as false, not just
// a missing file.
bool Exists(const std::wstring& path) {
  return GetFileAttributesW(Long(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Opening follows a link, so this reads the target's content. At most 256 bytes are read and each
// is widened on its own, which suits the short ASCII texts used here. Any failure to open gives
// <missing>, which no test writes as content.
std::wstring ReadText(const std::wstring& path) {
  HANDLE file = CreateFileW(Long(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return L"<missing>";
  char buffer[256];
  DWORD got = 0;
  ReadFile(file, buffer, sizeof buffer, &got, nullptr);
  CloseHandle(file);
  return std::wstring(buffer, buffer + got);
}

// Hides the Win32 function of the same name inside this namespace, hence the :: on the call below.
// CREATE_NEW makes an existing file an error, and a read-only attribute takes effect only for
// later opens, so the content can still be written through this handle.
void WriteFile(const std::wstring& path, DWORD attributes = FILE_ATTRIBUTE_NORMAL) {
  HANDLE file = CreateFileW(Long(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, attributes, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << "cannot create " << testing::PrintToString(path);
  DWORD written = 0;
  ::WriteFile(file, "content", 7, &written, nullptr);
  CloseHandle(file);
}

// CreateDirectoryW takes no attributes, so they are set in a second step, and 0 leaves the
// defaults. A read-only folder still accepts new entries, so its contents can be created
// afterwards.
void MakeFolder(const std::wstring& path, DWORD attributes = 0) {
  ASSERT_TRUE(CreateDirectoryW(Long(path).c_str(), nullptr)) << GetLastError();
  if (attributes) {
    ASSERT_TRUE(SetFileAttributesW(Long(path).c_str(), attributes));
  }
}

// Every test works in a folder of its own under %TEMP%, named after the test and the process.
class DeleteTreeTest : public testing::Test {
 protected:
  void SetUp() override {
    wchar_t temp[MAX_PATH + 1];
    GetTempPathW(MAX_PATH + 1, temp);
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    // Parameterised names contain slashes, which a folder name cannot: Cases/DeleteTreeShapeTest
    // with RemovesEverything/LongPaths becomes
    // Cases_DeleteTreeShapeTest_RemovesEverything_LongPaths. The widening below copies char by
    // char, so test names must be ASCII.
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name) {
      if (c == '/')
        c = '_';
    }
    base_ = std::wstring(temp) + L"delete_tree_" + std::wstring(name.begin(), name.end()) + L"_" +
            std::to_wstring(GetCurrentProcessId());
    MakeFolder(base_);
    tree_ = base_ + L"\\tree";
    MakeFolder(tree_);
  }

  // Links go first, because DeleteTree may refuse to remove one and would then leave base_ behind.
  // An OsError is swallowed so that failed cleaning up does not fail a test that has passed.
  void TearDown() override {
    for (const std::wstring& link : links_)
      testing_support::RemoveDirectoryLink(link);
    try {
      platform::DeleteTree(base_);
    } catch (const platform::OsError&) {
    }
  }

  // A link inside the tree, or a skipped test where neither the system nor Wine can make one.
  bool PlantLink(const std::wstring& link, const std::wstring& target) {
    // Recorded before the attempt, so TearDown also tries links that were not made or are already
    // gone. The result is returned because GTEST_SKIP only leaves the function it is written in;
    // the skip has to stand in the test body.
    links_.push_back(link);
    return MakeDirectoryLink(link, target);
  }

  std::wstring base_;
  std::wstring tree_;
  std::vector<std::wstring> links_;
};

// Items are created in list order, so a folder must come before everything inside it.
struct Item {
  std::wstring path;  // below the tree
  bool folder;
  DWORD attributes;
};

struct TreeCase {
  const char* name;
  std::vector<Item> items;
  // A function rather than a finished path, because the cases are built when the tests are
  // registered and tree_ is known only after SetUp.
  std::wstring (*root_form)(const std::wstring& tree);
};

std::wstring AsGiven(const std::wstring& tree) {
  return tree;
}
std::wstring WithTrailingBackslash(const std::wstring& tree) {
  return tree + L"\\";
}
std::wstring WithExtendedPrefix(const std::wstring& tree) {
  return L"\\\\?\\" + tree;
}
// Must not be combined with Long: behind the extended prefix a forward slash is no longer a
// separator.
std::wstring WithForwardSlashes(const std::wstring& tree) {
  std::wstring path = tree;
  for (wchar_t& c : path) {
    if (c == L'\\')
      c = L'/';
  }
  return path;
}

std::vector<Item> Nested() {
  return {{L"a", true, 0},         {L"a\\b", true, 0},  {L"a\\b\\c", true, 0}, {L"a\\b\\c\\f.txt", false, 0},
          {L"a\\g.txt", false, 0}, {L"empty", true, 0}, {L"top.txt", false, 0}};
}

std::vector<Item> Attributes() {
  return {{L"read-only.txt", false, FILE_ATTRIBUTE_READONLY},
          {L"hidden.txt", false, FILE_ATTRIBUTE_HIDDEN},
          {L"system.txt", false, FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY},
          {L"locked folder", true, FILE_ATTRIBUTE_READONLY},
          {L"locked folder\\inner.txt", false, FILE_ATTRIBUTE_READONLY},
          {L"hidden folder", true, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM}};
}

std::vector<Item> Unicode() {
  return {{L"Caf\u00e9 \u4e2d\u6587", true, 0},
          {L"Caf\u00e9 \u4e2d\u6587\\\u0416\u0443\u0440\u043d\u0430\u043b \U0001F600.txt", false, 0},
          {L"\u03a9mega", false, FILE_ATTRIBUTE_READONLY},
          {L"name with spaces and ;,=+ signs", false, 0}};
}

// Folders of 40 characters nested until the paths are far beyond 260 characters.
std::vector<Item> LongPaths() {
  std::vector<Item> items;
  std::wstring path;
  for (int depth = 0; depth < 9; ++depth) {
    // Each level adds 41 characters after the first 40, so the seventh folder is already 40 + 6 *
    // 41 = 286 characters below the tree and the ninth 368. The limit is passed however short the
    // temp path is.
    path += (path.empty() ? L"" : L"\\") + std::wstring(40, static_cast<wchar_t>(L'a' + depth));
    items.push_back({path, true, 0});
    items.push_back({path + L"\\file in folder " + std::to_wstring(depth) + L".txt", false, FILE_ATTRIBUTE_READONLY});
  }
  return items;
}

// More files than one worker takes at once, in more folders than there are workers.
std::vector<Item> Wide() {
  std::vector<Item> items;
  for (int folder = 0; folder < 12; ++folder) {
    const std::wstring name = L"folder" + std::to_wstring(folder);
    items.push_back({name, true, 0});
    // Gives 300 + 11 * 20 = 520 files in 12 folders, with one folder far fuller than the others.
    for (int file = 0; file < (folder == 0 ? 300 : 20); ++file) {
      items.push_back({name + L"\\file" + std::to_wstring(file), false, 0});
    }
  }
  return items;
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one from DeleteTreeTest.
class DeleteTreeShapeTest : public DeleteTreeTest, public testing::WithParamInterface<TreeCase> {};

TEST_P(DeleteTreeShapeTest, RemovesEverything) {
  for (const Item& item : GetParam().items) {
    if (item.folder) {
      MakeFolder(tree_ + L"\\" + item.path, item.attributes);
    } else {
      WriteFile(tree_ + L"\\" + item.path, item.attributes);
    }
  }
  // A failed ASSERT in MakeFolder or WriteFile leaves only that helper. Without this check, an
  // item that was never created would pass for a deleted one.
  for (const Item& item : GetParam().items)
    ASSERT_TRUE(Exists(tree_ + L"\\" + item.path));
  platform::DeleteTree(GetParam().root_form(tree_));
  EXPECT_FALSE(Exists(tree_));
  // The parent must survive in every spelling of the root, including the one with a trailing
  // backslash.
  EXPECT_TRUE(Exists(base_));
}

INSTANTIATE_TEST_SUITE_P(Cases,
                         DeleteTreeShapeTest,
                         testing::Values(TreeCase{"NestedFolders", Nested(), AsGiven},
                                         TreeCase{"TrailingBackslash", Nested(), WithTrailingBackslash},
                                         TreeCase{"ForwardSlashes", Nested(), WithForwardSlashes},
                                         TreeCase{"ExtendedPrefix", Nested(), WithExtendedPrefix},
                                         TreeCase{"ReadOnlyHiddenSystem", Attributes(), AsGiven},
                                         TreeCase{"UnicodeNames", Unicode(), AsGiven},
                                         TreeCase{"LongPaths", LongPaths(), AsGiven},
                                         TreeCase{"LongPathsWithPrefix", LongPaths(), WithExtendedPrefix},
                                         TreeCase{"ManyFilesAndFolders", Wide(), AsGiven},
                                         TreeCase{"EmptyFolder", {}, AsGiven}),
                         [](const testing::TestParamInfo<TreeCase>& info) { return info.param.name; });

// Covers both ways to be missing, which Windows reports with different codes: the last name is
// absent, or its parent is absent as well.
TEST_F(DeleteTreeTest, AMissingFolderIsNothingToDo) {
  EXPECT_NO_THROW(platform::DeleteTree(tree_ + L"\\missing"));
  EXPECT_NO_THROW(platform::DeleteTree(tree_ + L"\\missing\\below"));
  EXPECT_TRUE(Exists(tree_));
}

TEST_F(DeleteTreeTest, AFileInsteadOfAFolderIsAnErrorAndStays) {
  WriteFile(tree_ + L"\\file.txt");
  EXPECT_THROW(platform::DeleteTree(tree_ + L"\\file.txt"), platform::OsError);
  EXPECT_TRUE(Exists(tree_ + L"\\file.txt"));
}

TEST_F(DeleteTreeTest, AnEmptyNameIsAnError) {
  EXPECT_THROW(platform::DeleteTree(L""), platform::OsError);
}

// The system would end each of these paths at the NUL and act on the folder or file before it.
TEST_F(DeleteTreeTest, APathHoldingANulIsRefusedAndWhatComesBeforeItStays) {
  MakeFolder(tree_ + L"\\box");
  WriteFile(tree_ + L"\\box\\neighbour.txt");
  const std::wstring nul(1, L'\0');
  testing_support::ExpectEachRefusesTheNul(
      {
          {"DeleteTree", [&] { platform::DeleteTree(tree_ + L"\\box" + nul + L"\\inst"); }},
          {"DeleteFileOrThrow", [&] { platform::DeleteFileOrThrow(tree_ + L"\\box\\neighbour.txt" + nul + L".bak"); }},
          {"CopyFileOrThrow from",
           [&] { platform::CopyFileOrThrow(tree_ + L"\\box\\neighbour.txt" + nul + L"x", tree_ + L"\\copy.txt"); }},
          {"CopyFileOrThrow to",
           [&] { platform::CopyFileOrThrow(tree_ + L"\\box\\neighbour.txt", tree_ + L"\\copy.txt" + nul + L"x"); }},
      },
      L"<U+0000>");
  EXPECT_EQ(ReadText(tree_ + L"\\box\\neighbour.txt"), L"content");
  EXPECT_FALSE(Exists(tree_ + L"\\copy.txt"));
}

struct LinkCase {
  const char* name;
  // The two values catch different mistakes. Content reveals a deletion that walks through the
  // link, while an empty target reveals one that removes the folder behind the link, which would
  // fail on a folder that is not empty.
  bool target_has_content;
};

class DeleteTreeLinkTest : public DeleteTreeTest, public testing::WithParamInterface<LinkCase> {};

// The link goes (on Windows) or stays as the one failure (Wine cannot remove it without following it);
// what it points to is never touched, not even an empty target folder.
TEST_P(DeleteTreeLinkTest, RemovesTheLinkButNeverWhatItPointsTo) {
  // Placed beside the tree but inside base_, so DeleteTree(tree_) has no reason to touch it and
  // TearDown still clears it away.
  const std::wstring target = base_ + L"\\outside";
  MakeFolder(target);
  if (GetParam().target_has_content) {
    MakeFolder(target + L"\\keep");
    WriteFile(target + L"\\keep\\precious.txt");
  }
  MakeFolder(tree_ + L"\\sub");
  WriteFile(tree_ + L"\\sub\\file.txt");
  const std::wstring link = tree_ + L"\\sub\\link";
  if (!PlantLink(link, target))
    GTEST_SKIP() << "no directory link can be made here";

  std::wstring failure;
  try {
    platform::DeleteTree(tree_);
  } catch (const platform::OsError& error) {
    failure = error.Message();
  }

  EXPECT_TRUE(Exists(target));
  if (GetParam().target_has_content) {
    EXPECT_EQ(ReadText(target + L"\\keep\\precious.txt"), L"content");
  }
  // Holds in both outcomes: a link that cannot be removed must not keep its sibling file from
  // being deleted.
  EXPECT_FALSE(Exists(tree_ + L"\\sub\\file.txt"));
  if (failure.empty()) {
    EXPECT_FALSE(Exists(tree_));
  } else {
    EXPECT_TRUE(IsDirectoryLink(link));
    EXPECT_NE(failure.find(link), std::wstring::npos) << testing::PrintToString(failure);
    // The three are the link, the folder sub that still holds it, and the tree that still holds
    // sub.
    EXPECT_NE(failure.find(L"3 items were left"), std::wstring::npos) << testing::PrintToString(failure);
  }
}

TEST_P(DeleteTreeLinkTest, AFolderThatIsItselfALinkLeavesItsTargetAlone) {
  const std::wstring target = base_ + L"\\outside";
  MakeFolder(target);
  if (GetParam().target_has_content)
    WriteFile(target + L"\\precious.txt");
  // Here the link is the root handed to DeleteTree and not something met on the way down.
  const std::wstring link = base_ + L"\\link";
  if (!PlantLink(link, target))
    GTEST_SKIP() << "no directory link can be made here";

  try {
    platform::DeleteTree(link);
    EXPECT_FALSE(IsDirectoryLink(link));
  } catch (const platform::OsError& error) {
    EXPECT_NE(error.Message().find(link), std::wstring::npos) << testing::PrintToString(error.Message());
  }
  EXPECT_TRUE(Exists(target));
  if (GetParam().target_has_content) {
    EXPECT_EQ(ReadText(target + L"\\precious.txt"), L"content");
  }
}

INSTANTIATE_TEST_SUITE_P(Cases,
                         DeleteTreeLinkTest,
                         testing::Values(LinkCase{"TargetWithContent", true}, LinkCase{"EmptyTarget", false}),
                         [](const testing::TestParamInfo<LinkCase>& info) { return info.param.name; });

// A link to a file shows as a plain file under Wine: deleting it by name would delete what it leads to.
TEST_F(DeleteTreeTest, AFileLinkNeverTakesTheFileItLeadsTo) {
  MakeFolder(base_ + L"\\outside");
  WriteFile(base_ + L"\\outside\\precious.txt");
  WriteFile(tree_ + L"\\plain.txt");
  const std::wstring link = tree_ + L"\\linked.txt";
  if (!testing_support::MakeFileLink(link, base_ + L"\\outside\\precious.txt"))
    GTEST_SKIP() << "no file link can be made here";
  std::wstring failure;
  try {
    platform::DeleteTree(tree_);
  } catch (const platform::OsError& error) {
    failure = error.Message();
  }
  EXPECT_EQ(ReadText(base_ + L"\\outside\\precious.txt"), L"content");
  EXPECT_FALSE(Exists(tree_ + L"\\plain.txt"));
  // If the link is still there, the error must name both the link and the file it leads to. If it
  // is gone, no error at all is allowed.
  if (Exists(link)) {
    EXPECT_NE(failure.find(link), std::wstring::npos) << testing::PrintToString(failure);
    EXPECT_NE(failure.find(L"precious.txt, outside the folder being deleted"), std::wstring::npos)
        << testing::PrintToString(failure);
    // File links are not entered in links_, so TearDown would not remove this one separately and
    // DeleteTree could refuse it again.
    testing_support::RemoveFileLink(link);
  } else {
    EXPECT_EQ(failure, L"");
  }

  // The same rule for the single-file call. A link could be made above, so failing to make this
  // one is an error and not a reason to skip.
  const std::wstring shortcut = base_ + L"\\shortcut.lnk";
  ASSERT_TRUE(testing_support::MakeFileLink(shortcut, base_ + L"\\outside\\precious.txt"));
  try {
    platform::DeleteFileOrThrow(shortcut);
    EXPECT_FALSE(Exists(shortcut));
  } catch (const platform::OsError& error) {
    EXPECT_NE(error.Message().find(L"it leads to"), std::wstring::npos) << testing::PrintToString(error.Message());
    testing_support::RemoveFileLink(shortcut);
  }
  EXPECT_EQ(ReadText(base_ + L"\\outside\\precious.txt"), L"content");
}

// Identifies the folder itself and not its spelling, so two paths to one folder compare as the
// same. The path must still exist when this is called.
platform::FileIdentity IdentityOf(const std::wstring& path) {
  return platform::ResolvePath(path).identity;
}

// A folder that must never go is neither entered nor removed, whatever name led to it; the rest goes.
TEST_F(DeleteTreeTest, AProtectedFolderIsNeverEnteredOrRemoved) {
  MakeFolder(tree_ + L"\\kept");
  WriteFile(tree_ + L"\\kept\\inside.txt");
  MakeFolder(tree_ + L"\\other");
  WriteFile(tree_ + L"\\other\\file.txt");
  const std::vector<platform::FileIdentity> never = {IdentityOf(tree_ + L"\\kept")};
  ASSERT_TRUE(never[0].known);
  std::wstring failure;
  try {
    platform::DeleteTree(tree_, never);
  } catch (const platform::OsError& error) {
    failure = error.Message();
  }
  EXPECT_TRUE(Exists(tree_ + L"\\kept\\inside.txt"));
  EXPECT_FALSE(Exists(tree_ + L"\\other"));
  EXPECT_NE(failure.find(tree_ + L"\\kept\": it is a folder that must never be deleted"), std::wstring::npos)
      << testing::PrintToString(failure);

  // The tree itself, named another way.
  EXPECT_THROW(platform::DeleteTree(tree_ + L"\\.\\", {IdentityOf(tree_)}), platform::OsError);
  EXPECT_TRUE(Exists(tree_ + L"\\kept\\inside.txt"));
}

// What another program does to the tree while it is being deleted: `sub` (empty, or holding same.txt)
// is moved away and a link to a folder outside takes its name, once `trigger` has been read.
struct SwapCase {
  const char* name;
  const wchar_t* trigger;  // below the tree; "" for the tree itself
  bool sub_holds_a_file;   // sub\same.txt, and the target has a file of that name too
  bool link_goes_inside;   // the link is planted into sub instead of taking its name
  const wchar_t* failing;  // below the tree: what the failure must name
  const wchar_t* reason;   // "{link}" stands for the link's path
  int left;
};

class DeleteTreeSwapTest : public DeleteTreeTest, public testing::WithParamInterface<SwapCase> {};

// Whenever the swap lands, the target and what it holds stay, and the failure names the swapped item.
TEST_P(DeleteTreeSwapTest, WhatWasSwappedInIsLeftAndNamed) {
  const SwapCase& swap = GetParam();
  const std::wstring target = base_ + L"\\outside";
  MakeFolder(target);
  MakeFolder(tree_ + L"\\sub");
  if (swap.sub_holds_a_file) {
    WriteFile(target + L"\\same.txt");
    WriteFile(tree_ + L"\\sub\\same.txt");
  }
  WriteFile(tree_ + L"\\other.txt");
  const std::wstring trigger = *swap.trigger ? tree_ + L"\\" + swap.trigger : tree_;
  const std::wstring link = swap.link_goes_inside ? tree_ + L"\\sub\\link" : tree_ + L"\\sub";
  bool swapped = false;
  bool planted = false;
  platform::DeleteTreeSteps steps;
  steps.folder_read = [&](const std::wstring& folder) {
    if (swapped || _wcsicmp(folder.c_str(), trigger.c_str()) != 0)
      return;
    swapped = true;
    if (!swap.link_goes_inside) {
      ASSERT_TRUE(MoveFileExW(Long(tree_ + L"\\sub").c_str(), Long(base_ + L"\\aside").c_str(), 0)) << GetLastError();
    }
    planted = PlantLink(link, target);
  };

  std::wstring failure;
  try {
    platform::DeleteTree(tree_, {}, steps);
  } catch (const platform::OsError& error) {
    failure = error.Message();
  }

  ASSERT_TRUE(swapped);
  if (!planted)
    GTEST_SKIP() << "no directory link can be made here";
  EXPECT_TRUE(Exists(target));
  if (swap.sub_holds_a_file) {
    EXPECT_EQ(ReadText(target + L"\\same.txt"), L"content");
  }
  EXPECT_TRUE(IsDirectoryLink(link));
  EXPECT_FALSE(Exists(tree_ + L"\\other.txt"));
  std::wstring reason = swap.reason;
  if (const size_t at = reason.find(L"{link}"); at != std::wstring::npos)
    reason.replace(at, 6, link);
  const std::wstring named = L"Could not delete \"" + tree_ + L"\\" + swap.failing + L"\": " + reason;
  EXPECT_EQ(failure.rfind(named, 0), 0u) << testing::PrintToString(failure);
  const std::wstring left = L"(" + std::to_wstring(swap.left) + L" items were left)";
  EXPECT_NE(failure.find(left), std::wstring::npos) << testing::PrintToString(failure);
}

constexpr wchar_t kReplaced[] = L"it was replaced while it was being deleted";

INSTANTIATE_TEST_SUITE_P(
    Cases,
    DeleteTreeSwapTest,
    testing::Values(
        // Caught when the folder is opened to be read: it is not what its parent's reading showed.
        SwapCase{"BeforeItIsRead", L"", false, false, L"sub", kReplaced, 2},
        SwapCase{"BeforeItIsReadWithAFileThere", L"", true, false, L"sub", kReplaced, 2},
        // Caught when the emptied folder is opened to be removed: by name it would take the empty target.
        SwapCase{"AfterItWasRead", L"sub", false, false, L"sub", kReplaced, 2},
        // Its file, reached through the link, is the target's file of the same name.
        SwapCase{"AfterItWasReadWithAFileThere", L"sub", true, false, L"sub\\same.txt", kReplaced, 3},
        // What appeared in a folder after its reading is named where the folder cannot go.
        SwapCase{"PlantedIntoItAfterItWasRead", L"sub", false, true, L"sub", L"it is not empty: \"{link}\" is in it",
                 2}),
    [](const testing::TestParamInfo<SwapCase>& info) { return info.param.name; });

struct MountCase {
  const char* name;
  bool file;  // a file is mounted over a file of the tree, else a folder over a folder
  bool bind;  // a bind mount of a place outside the tree (of the same disk), else a new tmpfs
  const wchar_t* reason;
};

constexpr wchar_t kMountPoint[] = L"it is a mount point: another volume is mounted there";
constexpr wchar_t kOtherVolume[] = L"it is on another volume than the folder being deleted";

class DeleteTreeMountTest : public DeleteTreeTest, public testing::WithParamInterface<MountCase> {};

// What another volume shows inside the tree is neither entered nor deleted: its file stays.
TEST_P(DeleteTreeMountTest, IsLeftAndNamed) {
  const MountCase& mount = GetParam();
  if (testing_support::WineUnixPath(base_).empty())
    GTEST_SKIP() << "not under Wine: elsewhere a mount point is a reparse point, which the link tests cover";
  MakeFolder(base_ + L"\\outside");
  WriteFile(base_ + L"\\outside\\precious.txt");
  WriteFile(tree_ + L"\\plain.txt");
  const std::wstring point = tree_ + (mount.file ? L"\\file.txt" : L"\\mnt");
  if (mount.file) {
    WriteFile(point);
  } else {
    MakeFolder(point);
  }
  const std::wstring source = base_ + (mount.file ? L"\\outside\\precious.txt" : L"\\outside");
  const std::string how = mount.bind ? "--bind '" + testing_support::WineUnixPath(source) + "'" : "-t tmpfs none";
  UnixMount mounted(how, point, base_ + L"\\mount failed");
  if (!mounted.Made())
    GTEST_SKIP() << "mount " << how << " did not work here: it needs root and the right to mount";
  const std::wstring precious = mount.bind ? base_ + L"\\outside\\precious.txt" : point + L"\\precious.txt";
  if (!mount.bind)
    WriteFile(precious);

  std::wstring failure;
  try {
    platform::DeleteTree(tree_);
  } catch (const platform::OsError& error) {
    failure = error.Message();
  }

  EXPECT_EQ(ReadText(precious), L"content");
  EXPECT_FALSE(Exists(tree_ + L"\\plain.txt"));
  EXPECT_EQ(failure, L"Could not delete \"" + point + L"\": " + mount.reason + L" (2 items were left)");
}

INSTANTIATE_TEST_SUITE_P(Cases,
                         DeleteTreeMountTest,
                         // Wine gives a bind mount of the same disk that disk's volume serial: its mount
                         // table tells. A tmpfs has a serial of its own.
                         testing::Values(MountCase{"BindMountedFolder", false, true, kMountPoint},
                                         MountCase{"BindMountedFile", true, true, kMountPoint},
                                         MountCase{"TmpfsFolder", false, false, kOtherVolume}),
                         [](const testing::TestParamInfo<MountCase>& info) { return info.param.name; });

// A handle without FILE_SHARE_DELETE: the file cannot be deleted while it is open.
HANDLE HoldOpen(const std::wstring& path) {
  // Others may still open the file for reading, but a request for delete access gets a sharing
  // violation until the caller closes the handle.
  return CreateFileW(Long(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
}

TEST_F(DeleteTreeTest, AFileHeldOpenFailsOnceAfterEverythingElseIsGone) {
  MakeFolder(tree_ + L"\\held");
  MakeFolder(tree_ + L"\\other");
  WriteFile(tree_ + L"\\held\\open.txt");
  WriteFile(tree_ + L"\\held\\sibling.txt");
  WriteFile(tree_ + L"\\other\\file.txt");
  WriteFile(tree_ + L"\\top.txt");
  HANDLE held = HoldOpen(tree_ + L"\\held\\open.txt");
  ASSERT_NE(held, INVALID_HANDLE_VALUE);

  std::wstring message;
  // Stays 0 if nothing is thrown, so the comparison with ERROR_SHARING_VIOLATION fails in that
  // case too.
  unsigned long code = 0;
  try {
    platform::DeleteTree(tree_);
  } catch (const platform::OsError& error) {
    message = error.Message();
    code = error.Code();
  }
  // Released before the checks, so that TearDown can delete the file whatever they find.
  CloseHandle(held);

  EXPECT_EQ(code, static_cast<unsigned long>(ERROR_SHARING_VIOLATION));
  EXPECT_NE(message.find(tree_ + L"\\held\\open.txt"), std::wstring::npos) << testing::PrintToString(message);
  // The open file keeps held from being removed, and held keeps the tree: three items, reported in
  // one error.
  EXPECT_NE(message.find(L"3 items were left"), std::wstring::npos) << testing::PrintToString(message);
  EXPECT_TRUE(Exists(tree_ + L"\\held\\open.txt"));
  EXPECT_FALSE(Exists(tree_ + L"\\held\\sibling.txt"));
  EXPECT_FALSE(Exists(tree_ + L"\\other"));
  EXPECT_FALSE(Exists(tree_ + L"\\top.txt"));
}

// A small tree is deleted on the calling thread and a big one by the workers; one that starts small and
// grows past that (the root's few files first, then a folder of many) counts what each of them left.
TEST_F(DeleteTreeTest, HeldFilesFailTheSameBeforeAndAfterTheWorkersStart) {
  WriteFile(tree_ + L"\\early.txt");
  WriteFile(tree_ + L"\\early sibling.txt");
  MakeFolder(tree_ + L"\\big");
  for (int file = 0; file < 150; ++file)
    WriteFile(tree_ + L"\\big\\file" + std::to_wstring(file));
  HANDLE early = HoldOpen(tree_ + L"\\early.txt");
  HANDLE late = HoldOpen(tree_ + L"\\big\\file149");
  ASSERT_NE(early, INVALID_HANDLE_VALUE);
  ASSERT_NE(late, INVALID_HANDLE_VALUE);

  std::wstring message;
  unsigned long code = 0;
  try {
    platform::DeleteTree(tree_);
  } catch (const platform::OsError& error) {
    message = error.Message();
    code = error.Code();
  }
  CloseHandle(early);
  CloseHandle(late);

  EXPECT_EQ(code, static_cast<unsigned long>(ERROR_SHARING_VIOLATION));
  // The two files, their folders: "big" and the tree itself.
  EXPECT_NE(message.find(L"4 items were left"), std::wstring::npos) << testing::PrintToString(message);
  EXPECT_TRUE(Exists(tree_ + L"\\early.txt"));
  EXPECT_TRUE(Exists(tree_ + L"\\big\\file149"));
  EXPECT_FALSE(Exists(tree_ + L"\\early sibling.txt"));
  for (int file = 0; file < 149; ++file)
    EXPECT_FALSE(Exists(tree_ + L"\\big\\file" + std::to_wstring(file))) << file;
}

TEST_F(DeleteTreeTest, AFileLockedForAMomentIsDeletedOnceReleased) {
  MakeFolder(tree_ + L"\\sub");
  WriteFile(tree_ + L"\\sub\\scanned.txt");
  HANDLE held = HoldOpen(tree_ + L"\\sub\\scanned.txt");
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  // The handle is released after about 300 ms, so DeleteTree has to keep trying past a first
  // sharing violation. In the test before this one the handle stays open throughout, and there it
  // has to give up.
  std::thread scanner([held] {
    Sleep(300);
    CloseHandle(held);
  });
  EXPECT_NO_THROW(platform::DeleteTree(tree_));
  scanner.join();
  EXPECT_FALSE(Exists(tree_));
}

TEST_F(DeleteTreeTest, DeleteFileClearsReadOnlyAndReportsWhatFails) {
  WriteFile(tree_ + L"\\read-only.txt", FILE_ATTRIBUTE_READONLY);
  platform::DeleteFileOrThrow(tree_ + L"\\read-only.txt");
  EXPECT_FALSE(Exists(tree_ + L"\\read-only.txt"));

  try {
    // Unlike a missing folder in DeleteTree, a missing file is an error here. The folder tree_
    // exists, so the code is the one for a missing file and not for a missing path.
    platform::DeleteFileOrThrow(tree_ + L"\\missing.txt");
    ADD_FAILURE() << "a missing file was reported as deleted";
  } catch (const platform::OsError& error) {
    EXPECT_EQ(error.Code(), static_cast<unsigned long>(ERROR_FILE_NOT_FOUND));
    EXPECT_NE(error.Message().find(tree_ + L"\\missing.txt"), std::wstring::npos);
  }

  WriteFile(tree_ + L"\\held.txt");
  HANDLE held = HoldOpen(tree_ + L"\\held.txt");
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_THROW(platform::DeleteFileOrThrow(tree_ + L"\\held.txt"), platform::OsError);
  CloseHandle(held);
  EXPECT_TRUE(Exists(tree_ + L"\\held.txt"));
}

TEST_F(DeleteTreeTest, CopyFileNeverOverwrites) {
  WriteFile(tree_ + L"\\source.txt");
  platform::CopyFileOrThrow(tree_ + L"\\source.txt", tree_ + L"\\copy.txt");
  EXPECT_EQ(ReadText(tree_ + L"\\copy.txt"), L"content");

  // Written by hand because the WriteFile helper always stores the same text as the source, which
  // would hide an overwrite.
  HANDLE other =
      CreateFileW(Long(tree_ + L"\\existing.txt").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
  ASSERT_NE(other, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  ::WriteFile(other, "mine", 4, &written, nullptr);
  CloseHandle(other);
  EXPECT_THROW(platform::CopyFileOrThrow(tree_ + L"\\source.txt", tree_ + L"\\existing.txt"), platform::OsError);
  EXPECT_EQ(ReadText(tree_ + L"\\existing.txt"), L"mine");
  EXPECT_THROW(platform::CopyFileOrThrow(tree_ + L"\\missing.txt", tree_ + L"\\copy2.txt"), platform::OsError);
  // A failed copy must not leave an empty destination behind.
  EXPECT_FALSE(Exists(tree_ + L"\\copy2.txt"));
}

}  // namespace
