// What a tree's deletion names as left, and the scheduling of what is left for the next start, on the real
// file system: only what is still what the deletion left, inside its tree, is scheduled.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/final_path_win.h"
#include "platform/folder_delete_win.h"
#include "platform/restart_removal_win.h"
#include "platform/tree_leftovers.h"
#include "support/directory_link_win.h"
#include "support/pending_renames_win.h"

namespace {

using platform::LeftCause;
using platform::LeftItem;
using platform::RestartRemoval;

using testing_support::ForgetPendingRemovalsIn;
using testing_support::LowerText;

std::wstring Lower(const std::wstring& text) {
  return LowerText(text);
}

std::vector<std::wstring> PendingIn(const std::wstring& folder) {
  return testing_support::PendingRemovalsIn(folder);
}

void WriteFile(const std::wstring& path) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << testing::PrintToString(path);
  CloseHandle(file);
}

// A tree of its own under %TEMP% with a held file two levels down. The machine's one list of pending
// operations is shared: tests with "PendingRemoval" in their name take it in turns (CMakeLists.txt).
class PendingRemovalTest : public testing::Test {
 protected:
  void SetUp() override {
    wchar_t temp[MAX_PATH + 1];
    GetTempPathW(MAX_PATH + 1, temp);
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = std::string(info->name());
    tree = std::wstring(temp) + L"left_" + std::wstring(name.begin(), name.end()) + L"_" +
           std::to_wstring(GetCurrentProcessId());
    ASSERT_TRUE(CreateDirectoryW(tree.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW((tree + L"\\bin").c_str(), nullptr));
    WriteFile(tree + L"\\bin\\held.dll");
    WriteFile(tree + L"\\bin\\free.dll");
    WriteFile(tree + L"\\top.txt");
    held = CreateFileW((tree + L"\\bin\\held.dll").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
  }

  void TearDown() override {
    Release();
    ForgetPendingRemovalsIn(platform::ResolvePath(tree).final_path.empty() ? tree
                                                                           : platform::ResolvePath(tree).final_path);
    ForgetPendingRemovalsIn(tree);
    try {
      platform::DeleteTree(tree);
    } catch (const platform::OsError&) {
    }
  }

  void Release() {
    if (held != INVALID_HANDLE_VALUE)
      CloseHandle(held);
    held = INVALID_HANDLE_VALUE;
  }

  std::vector<LeftItem> DeleteAndTakeWhatIsLeft() {
    try {
      platform::DeleteTree(tree);
    } catch (const platform::TreeNotDeleted& failure) {
      return failure.Left();
    }
    ADD_FAILURE() << "the held file was deleted";
    return {};
  }

  std::vector<RestartRemoval> Plan(const std::vector<LeftItem>& left) {
    std::vector<RestartRemoval> plan;
    platform::FileIdentity root;
    for (const LeftItem& item : left) {
      if (item.path == tree)
        root = item.identity;
    }
    for (const LeftItem& item : left) {
      if (!item.folder)
        plan.push_back({tree, root, item});
    }
    for (const LeftItem& item : left) {
      if (item.folder)
        plan.push_back({tree, root, item});
    }
    return plan;
  }

  std::wstring tree;
  HANDLE held = INVALID_HANDLE_VALUE;
};

TEST_F(PendingRemovalTest, TheDeletionNamesTheHeldFileInUseAndTheFoldersThatHoldIt) {
  const std::vector<LeftItem> left = DeleteAndTakeWhatIsLeft();
  ASSERT_EQ(left.size(), 3u);
  EXPECT_EQ(left[0].path, tree + L"\\bin\\held.dll");
  EXPECT_FALSE(left[0].folder);
  EXPECT_EQ(left[0].cause, LeftCause::InUse);
  EXPECT_TRUE(left[0].identity.known);
  for (size_t i = 1; i < left.size(); ++i) {
    EXPECT_TRUE(left[i].folder) << testing::PrintToString(left[i].path);
    EXPECT_EQ(left[i].cause, LeftCause::HoldsItems) << testing::PrintToString(left[i].path);
    EXPECT_TRUE(left[i].identity.known);
  }
  EXPECT_EQ(left[1].path, tree + L"\\bin");
  EXPECT_EQ(left[2].path, tree);
  EXPECT_EQ(left[2].identity, platform::ResolvePath(tree).identity);
}

TEST_F(PendingRemovalTest, WhatIsStillWhatWasLeftIsScheduledFilesFirst) {
  const std::vector<LeftItem> left = DeleteAndTakeWhatIsLeft();
  const std::wstring final_tree = platform::ResolvePath(tree).final_path;
  ASSERT_FALSE(final_tree.empty());
  EXPECT_EQ(platform::ScheduleRemovalAtRestart(Plan(left)), L"");
  EXPECT_EQ(PendingIn(final_tree),
            (std::vector<std::wstring>{Lower(L"\\??\\" + final_tree + L"\\bin\\held.dll"),
                                       Lower(L"\\??\\" + final_tree + L"\\bin"), Lower(L"\\??\\" + final_tree)}));
}

// A file put in the held one's place after the deletion is another file: nothing at all is scheduled.
TEST_F(PendingRemovalTest, AFileReplacedSinceTheDeletionIsRefusedAndNothingIsScheduled) {
  const std::vector<LeftItem> left = DeleteAndTakeWhatIsLeft();
  Release();
  // Made while the old one is still there, so that it cannot get the old one's index back.
  WriteFile(tree + L"\\bin\\other.dll");
  ASSERT_TRUE(MoveFileExW((tree + L"\\bin\\other.dll").c_str(), (tree + L"\\bin\\held.dll").c_str(),
                          MOVEFILE_REPLACE_EXISTING));
  const std::wstring refusal = platform::ScheduleRemovalAtRestart(Plan(left));
  EXPECT_NE(refusal.find(L"is no longer what was left"), std::wstring::npos) << testing::PrintToString(refusal);
  EXPECT_TRUE(PendingIn(platform::ResolvePath(tree).final_path).empty());
}

// An item named inside the tree that leads outside it (a link put in a folder's place) is refused.
TEST_F(PendingRemovalTest, AFolderThatIsALinkNowIsRefused) {
  std::vector<LeftItem> left = DeleteAndTakeWhatIsLeft();
  const std::wstring outside = tree + L" outside";
  ASSERT_TRUE(CreateDirectoryW(outside.c_str(), nullptr));
  ASSERT_TRUE(testing_support::MakeDirectoryLink(tree + L"\\link", outside));
  left.push_back({tree + L"\\link", true, LeftCause::HoldsItems, {}});
  const std::wstring refusal = platform::ScheduleRemovalAtRestart(Plan(left));
  EXPECT_NE(refusal.find(L"\\link\" is no longer what was left"), std::wstring::npos)
      << testing::PrintToString(refusal);
  EXPECT_TRUE(PendingIn(platform::ResolvePath(tree).final_path).empty());
  EXPECT_TRUE(PendingIn(platform::ResolvePath(outside).final_path).empty());
  testing_support::RemoveDirectoryLink(tree + L"\\link");
  RemoveDirectoryW(outside.c_str());
}

// A tree that is not the folder that was deleted any more: nothing of it is scheduled.
TEST_F(PendingRemovalTest, ATreeOfAnotherIdentityIsRefused) {
  std::vector<RestartRemoval> plan = Plan(DeleteAndTakeWhatIsLeft());
  for (RestartRemoval& removal : plan)
    removal.root_identity.index += 1;
  const std::wstring refusal = platform::ScheduleRemovalAtRestart(plan);
  EXPECT_NE(refusal.find(L"is no longer the folder that was deleted"), std::wstring::npos)
      << testing::PrintToString(refusal);
  EXPECT_TRUE(PendingIn(platform::ResolvePath(tree).final_path).empty());
}

// An item outside its tree, whatever the plan says: the folder above the tree is never scheduled.
TEST_F(PendingRemovalTest, AnItemOutsideItsTreeIsRefused) {
  std::vector<LeftItem> left = DeleteAndTakeWhatIsLeft();
  const std::wstring above = tree.substr(0, tree.find_last_of(L'\\'));
  left.push_back({above, true, LeftCause::HoldsItems, platform::ResolvePath(above).identity});
  const std::wstring refusal = platform::ScheduleRemovalAtRestart(Plan(left));
  EXPECT_NE(refusal.find(L"is no longer what was left"), std::wstring::npos) << testing::PrintToString(refusal);
  EXPECT_TRUE(PendingIn(platform::ResolvePath(tree).final_path).empty());
}

}  // namespace
