#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/protected_folders_win.h"
#include "app/protected_places_win.h"
#include "platform/final_path_win.h"
#include "platform/folder_delete_win.h"
#include "platform/os_error.h"
#include "support/directory_link_win.h"
#include "support/machine_checks_win.h"
#include "support/unix_mount_win.h"

namespace app {
namespace {

using testing_support::Variable;

std::wstring Parent(const std::wstring& path) {
  std::wstring trimmed = path;
  while (trimmed.size() > 3 && trimmed.back() == L'\\')
    trimmed.pop_back();
  const size_t at = trimmed.find_last_of(L'\\');
  return at == std::wstring::npos || at < 2 ? L"" : trimmed.substr(0, at == 2 ? 3 : at);
}

// Folders of the test's own below the temporary folder, and other names of places, each removed at the end.
class ProtectedPlacesTest : public testing::Test {
 protected:
  void SetUp() override {
    wchar_t temp[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH + 1, temp);
    base_ = std::wstring(temp) + L"protected_places_" + std::to_wstring(GetCurrentProcessId());
    ASSERT_TRUE(CreateDirectoryW(base_.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW((base_ + L"\\app").c_str(), nullptr));
    local_acme_ = Variable(L"LOCALAPPDATA") + L"\\Programs\\Acme " + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW((Variable(L"LOCALAPPDATA") + L"\\Programs").c_str(), nullptr);
    made_local_ = CreateDirectoryW(local_acme_.c_str(), nullptr) != FALSE;
  }
  void TearDown() override {
    mounts_.clear();
    if (!link_.empty())
      testing_support::RemoveDirectoryLink(link_);
    if (made_local_)
      RemoveDirectoryW(local_acme_.c_str());
    try {
      platform::DeleteTree(base_);
    } catch (const platform::OsError&) {
    }
  }

  // Every place of the whole list, a folder inside each and the folder above each; folders of an application
  // (there and not); and other names of places: through a link, the drive of the Unix root, the short form.
  std::vector<std::wstring> Targets(const std::vector<ProtectedFolder>& whole) {
    const std::wstring pid = std::to_wstring(GetCurrentProcessId());
    std::vector<std::wstring> targets;
    for (const ProtectedFolder& place : whole) {
      targets.push_back(place.path);
      targets.push_back(place.path + L"\\Acme " + pid);
      targets.push_back(Parent(place.path));
    }
    const std::wstring windows = testing_support::WindowsFolder();
    const std::wstring profile = Variable(L"USERPROFILE");
    for (const std::wstring& target : {base_, base_ + L"\\app", base_ + L"\\gone", local_acme_, windows + L"\\inf",
                                       windows + L"\\no such folder", profile + L"\\..\\bob" + pid, profile + L"\\.",
                                       L"\\\\?\\" + base_ + L"\\app", std::wstring(L"app"), std::wstring()}) {
      targets.push_back(target);
    }
    link_ = base_ + L"\\innocent";
    if (testing_support::MakeDirectoryLink(link_, profile))
      targets.push_back(link_);
    else
      link_.clear();
    const std::string unix_local = testing_support::WineUnixPath(Variable(L"LOCALAPPDATA"));
    if (!testing_support::UnixRootDrive().empty() && !unix_local.empty()) {
      const std::wstring through_z = testing_support::ThroughUnixRootDrive(unix_local);
      targets.push_back(through_z);
      targets.push_back(through_z + L"\\Programs\\Acme " + pid);
      std::wstring prefix = testing_support::ThroughUnixRootDrive(testing_support::WineUnixPath(L"C:\\"));
      for (int up = 0; up < 2; ++up) {
        prefix = Parent(prefix);
        targets.push_back(prefix);
      }
    }
    // A bind mount shows a place under another final path: only its identity tells. Mounting needs root.
    const std::wstring local = Variable(L"LOCALAPPDATA");
    for (const auto& [name, source] : {std::pair<std::wstring, std::wstring>{L"\\bound local", local},
                                       std::pair<std::wstring, std::wstring>{L"\\bound above local", Parent(local)}}) {
      const std::wstring point = base_ + name;
      CreateDirectoryW(point.c_str(), nullptr);
      auto mount = std::make_unique<testing_support::UnixMount>(
          "--bind '" + testing_support::WineUnixPath(source) + "'", point, base_ + name + L" failed");
      if (mount->Made()) {
        targets.push_back(point);
        mounts_.push_back(std::move(mount));
      }
    }
    wchar_t short_form[MAX_PATH] = {};
    const DWORD n = GetShortPathNameW(Variable(L"ProgramFiles").c_str(), short_form, MAX_PATH);
    if (n > 0 && n < MAX_PATH)
      targets.push_back(short_form);
    return targets;
  }

  std::wstring base_;
  std::wstring local_acme_;
  bool made_local_ = false;
  std::wstring link_;
  std::vector<std::unique_ptr<testing_support::UnixMount>> mounts_;
};

// Found as far as each folder needs them, the places refuse what the whole list refuses, and nothing else:
// one finder for all the folders, as a run keeps one, and a fresh one for each folder.
TEST_F(ProtectedPlacesTest, RefusesWhatTheWholeListRefuses) {
  const std::vector<ProtectedFolder> whole = StandardProtectedFolders();
  ASSERT_FALSE(whole.empty());
  ProtectedPlaces kept;
  size_t refused = 0;
  size_t allowed = 0;
  for (const std::wstring& target : Targets(whole)) {
    const std::wstring expected = RefuseFolderRemovalHere(target, whole);
    const std::wstring answer = kept.Refusal(target);
    EXPECT_EQ(answer.empty(), expected.empty())
        << testing::PrintToString(target) << "\n lazy: " << testing::PrintToString(answer)
        << "\n whole: " << testing::PrintToString(expected);
    ProtectedPlaces fresh;
    EXPECT_EQ(fresh.Refusal(target).empty(), expected.empty()) << testing::PrintToString(target);
    // Where the whole list lets a folder pass, both have weighed every place: the answers are the same text.
    if (expected.empty()) {
      EXPECT_EQ(answer, L"") << testing::PrintToString(target);
      ++allowed;
    } else {
      ++refused;
    }
  }
  // The table holds both kinds.
  EXPECT_GT(refused, 0u);
  EXPECT_GE(allowed, 2u);
}

// The deletion's question: a folder is one of the places exactly when its identity is one that the whole
// list resolves a place to.
TEST_F(ProtectedPlacesTest, TellsThePlacesByIdentity) {
  const std::vector<ProtectedFolder> whole = StandardProtectedFolders();
  ProtectedPlaces places;
  size_t asked = 0;
  for (const ProtectedFolder& place : whole) {
    if (place.resolved.chain.empty())
      continue;
    EXPECT_TRUE(places.IsPlace(place.resolved.chain.front())) << testing::PrintToString(place.path);
    ++asked;
  }
  EXPECT_GT(asked, 0u);
  for (const std::wstring& folder : {base_, base_ + L"\\app"}) {
    const platform::FileIdentity identity = platform::ResolvePath(folder).identity;
    ASSERT_TRUE(identity.known);
    EXPECT_FALSE(places.IsPlace(identity)) << testing::PrintToString(folder);
  }
  EXPECT_FALSE(places.IsPlace(platform::FileIdentity{}));
}

}  // namespace
}  // namespace app
