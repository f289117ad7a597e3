#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/windows_host_win.h"
#include "platform/final_path_win.h"
#include "platform/folder_delete_win.h"
#include "platform/os_error.h"
#include "support/directory_link_win.h"
#include "support/machine_checks_win.h"

namespace app {
namespace {

using testing_support::Variable;

class WindowsHostFolderCheckTest : public testing::Test {
 protected:
  void SetUp() override {
    wchar_t temp[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH + 1, temp);
    base_ = std::wstring(temp) + L"host_folder_check_" + std::to_wstring(GetCurrentProcessId());
    ASSERT_TRUE(CreateDirectoryW(base_.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW(App().c_str(), nullptr));
  }
  void TearDown() override {
    if (!link_.empty())
      testing_support::RemoveDirectoryLink(link_);
    try {
      platform::DeleteTree(base_);
    } catch (const platform::OsError&) {
    }
  }
  std::wstring App() const { return base_ + L"\\app"; }

  std::wstring base_;
  std::wstring link_;
};

// Inside a check the answers are those a host gives outside one, for places, their other names and
// folders that may go.
TEST_F(WindowsHostFolderCheckTest, AJudgementInsideACheckIsTheSameAsOutside) {
  std::vector<std::wstring> targets = {
      Variable(L"USERPROFILE"), testing_support::WindowsFolder() + L"\\inf", Variable(L"LOCALAPPDATA"), base_, App(),
      base_ + L"\\gone"};
  link_ = base_ + L"\\innocent";
  if (testing_support::MakeDirectoryLink(link_, Variable(L"USERPROFILE")))
    targets.push_back(link_);
  else
    link_.clear();
  WindowsHost outside;
  WindowsHost inside;
  inside.BeginFolderCheck();
  for (const std::wstring& target : targets) {
    SCOPED_TRACE(testing::Message() << std::string(target.begin(), target.end()));
    EXPECT_EQ(inside.RefuseFolderRemoval(target), outside.RefuseFolderRemoval(target));
    const ResolvedFolder in_check = inside.Resolve(target);
    const ResolvedFolder alone = outside.Resolve(target);
    EXPECT_EQ(in_check.final_path, alone.final_path);
    EXPECT_EQ(in_check.chain, alone.chain);
  }
  inside.EndFolderCheck();
  EXPECT_FALSE(inside.RefuseFolderRemoval(Variable(L"USERPROFILE")).empty());
  EXPECT_EQ(inside.RefuseFolderRemoval(App()), L"");
}

// What one check learnt does not carry over: a folder replaced between two checks is seen as the new one.
TEST_F(WindowsHostFolderCheckTest, TheNextCheckSeesAFolderReplacedMeanwhile) {
  WindowsHost host;
  host.BeginFolderCheck();
  const ResolvedFolder before = host.Resolve(App());
  EXPECT_EQ(host.RefuseFolderRemoval(App()), L"");
  host.EndFolderCheck();
  ASSERT_FALSE(before.chain.empty());
  ASSERT_TRUE(MoveFileW(App().c_str(), (base_ + L"\\old app").c_str()));
  ASSERT_TRUE(CreateDirectoryW(App().c_str(), nullptr));

  host.BeginFolderCheck();
  const ResolvedFolder after = host.Resolve(App());
  host.EndFolderCheck();
  ASSERT_FALSE(after.chain.empty());
  EXPECT_NE(after.chain.front(), before.chain.front());
  EXPECT_EQ(after.chain.front(), platform::ResolvePath(App()).identity);
}

}  // namespace
}  // namespace app
