#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/folder_delete_win.h"
#include "platform/folder_survey_win.h"
#include "platform/os_error.h"
#include "support/directory_link_win.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAreArray;

void MakeFolders(const std::wstring& path) {
  for (size_t at = path.find(L'\\', 3); at != std::wstring::npos; at = path.find(L'\\', at + 1))
    CreateDirectoryW((L"\\\\?\\" + path.substr(0, at)).c_str(), nullptr);
  CreateDirectoryW((L"\\\\?\\" + path).c_str(), nullptr);
}

bool WriteFile(const std::wstring& path) {
  HANDLE file =
      CreateFileW((L"\\\\?\\" + path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return false;
  CloseHandle(file);
  return true;
}

// Every test reads a tree of its own under %TEMP%, named after the test and the process.
class SurveyFolderTest : public testing::Test {
 protected:
  void SetUp() override {
    wchar_t temp[MAX_PATH + 1];
    GetTempPathW(MAX_PATH + 1, temp);
    std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');
    base_ = std::wstring(temp) + L"survey_" + std::wstring(name.begin(), name.end()) + L"_" +
            std::to_wstring(GetCurrentProcessId());
    tree_ = base_ + L"\\tree";
    MakeFolders(tree_);
  }
  void TearDown() override {
    if (!link_.empty())
      testing_support::RemoveDirectoryLink(link_);
    try {
      platform::DeleteTree(base_);
    } catch (const platform::OsError&) {
    }
  }
  // Folders end in "\"; everything else is a file.
  void Plant(const std::vector<std::wstring>& items) {
    for (const std::wstring& item : items) {
      if (item.back() == L'\\') {
        MakeFolders(tree_ + L"\\" + item.substr(0, item.size() - 1));
      } else {
        const size_t slash = item.find_last_of(L'\\');
        if (slash != std::wstring::npos)
          MakeFolders(tree_ + L"\\" + item.substr(0, slash));
        ASSERT_TRUE(WriteFile(tree_ + L"\\" + item)) << testing::PrintToString(item);
      }
    }
  }
  std::vector<std::wstring> Below(const std::vector<std::wstring>& items) const {
    std::vector<std::wstring> paths;
    for (const std::wstring& item : items)
      paths.push_back(tree_ + L"\\" + item);
    return paths;
  }

  std::wstring base_;
  std::wstring tree_;
  std::wstring link_;
};

struct SurveyCase {
  const char* name;
  std::vector<std::wstring> items;
  std::vector<std::wstring> found;  // the reports the reading gives
  bool holds_files;
};

class SurveyShapeTest : public SurveyFolderTest, public testing::WithParamInterface<SurveyCase> {};

TEST_P(SurveyShapeTest, FindsTheReportsBelowAndTellsWhetherAnyFileIsThere) {
  Plant(GetParam().items);
  const platform::FolderContents contents = platform::SurveyFolder(tree_, L"InstallReport.ini", 8);
  EXPECT_THAT(contents.named, UnorderedElementsAreArray(Below(GetParam().found)));
  EXPECT_EQ(contents.holds_files, GetParam().holds_files);
}

INSTANTIATE_TEST_SUITE_P(
    Cases,
    SurveyShapeTest,
    testing::Values(SurveyCase{"Empty", {}, {}, false},
                    SurveyCase{"OnlyEmptyFolders", {L"a\\", L"a\\b\\c\\", L"d\\"}, {}, false},
                    SurveyCase{"AFileDeepDown", {L"a\\b\\c\\x.dat"}, {}, true},
                    SurveyCase{"TheTopFoldersOwnReportIsNotBelowIt", {L"InstallReport.ini"}, {}, true},
                    SurveyCase{"ReportsAtAnyDepthInAnyCase",
                               {L"Other\\InstallReport.ini", L"a\\b\\c\\d\\e\\installreport.INI", L"a\\b\\keep.dat"},
                               {L"Other\\InstallReport.ini", L"a\\b\\c\\d\\e\\installreport.INI"},
                               true},
                    SurveyCase{"NamesThatOnlyLookAlike",
                               {L"a\\Old-InstallReport.ini.bak", L"a\\InstallReport.ini.bak", L"a\\InstallReport.in"},
                               {},
                               true},
                    SurveyCase{"AFolderOfThatName", {L"a\\InstallReport.ini\\"}, {}, false}),
    [](const testing::TestParamInfo<SurveyCase>& info) { return info.param.name; });

TEST_F(SurveyFolderTest, StopsAtTheLimit) {
  Plant({L"a\\InstallReport.ini", L"b\\InstallReport.ini", L"c\\InstallReport.ini", L"d\\InstallReport.ini"});
  EXPECT_EQ(platform::SurveyFolder(tree_, L"InstallReport.ini", 3).named.size(), 3u);
  EXPECT_THAT(platform::SurveyFolder(tree_, L"InstallReport.ini", 0).named, IsEmpty());
}

TEST_F(SurveyFolderTest, ReadsPathsBeyond260Characters) {
  std::wstring deep;
  for (int depth = 0; depth < 7; ++depth)
    deep += std::wstring(40, static_cast<wchar_t>(L'a' + depth)) + L"\\";
  Plant({deep + L"InstallReport.ini"});
  EXPECT_THAT(platform::SurveyFolder(tree_, L"InstallReport.ini", 8).named,
              ElementsAre(tree_ + L"\\" + deep + L"InstallReport.ini"));
}

// A tree deletion removes a link, never what it leads to: what lies behind one is not read either, but the
// link itself is something the folder holds.
TEST_F(SurveyFolderTest, NeverEntersALink) {
  const std::wstring outside = base_ + L"\\outside";
  MakeFolders(outside + L"\\Other");
  ASSERT_TRUE(WriteFile(outside + L"\\Other\\InstallReport.ini"));
  link_ = tree_ + L"\\linked";
  if (!testing_support::MakeDirectoryLink(link_, outside))
    GTEST_SKIP() << "no directory link can be made here";
  const platform::FolderContents contents = platform::SurveyFolder(tree_, L"InstallReport.ini", 8);
  EXPECT_THAT(contents.named, IsEmpty());
  EXPECT_TRUE(contents.holds_files);
}

TEST_F(SurveyFolderTest, AMissingFolderHoldsNothing) {
  const platform::FolderContents contents = platform::SurveyFolder(tree_ + L"\\missing", L"InstallReport.ini", 8);
  EXPECT_THAT(contents.named, IsEmpty());
  EXPECT_FALSE(contents.holds_files);
}

}  // namespace
