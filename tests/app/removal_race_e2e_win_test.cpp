// A deployment tool's silent run over a large install while another program swaps an empty folder of it
// for a link to a known folder of the user. Whenever the swap lands, the known folder and what it holds
// stay; a link that stays behind is named in the run's message and the run ends with 1, and a swap that
// came too late leaves a clean uninstall that ends with 0.
#include <windows.h>

#include <shlobj.h>

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "process_runner_win.h"
#include "support/directory_link_win.h"
#include "support/machine_checks_win.h"
#include "tools/sample_install_win.h"

namespace {

using ::testing::HasSubstr;
using testing_support::ExistsAsNamed;

constexpr int kFolders = 20;
constexpr int kFilesPerFolder = 1000;

// The names in a folder, to see that nothing in it went.
std::vector<std::wstring> Entries(const std::wstring& folder) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE)
    return names;
  do {
    const std::wstring name = data.cFileName;
    if (name != L"." && name != L"..")
      names.push_back(name);
  } while (FindNextFileW(find, &data));
  FindClose(find);
  return names;
}

// Waits, bounded, until `done` holds; false when it never did.
template <class Done>
bool WaitUntil(Done done, int tries = 1000) {
  for (int i = 0; i < tries && !done(); ++i)
    Sleep(10);
  return done();
}

std::string Quoted(const std::wstring& path) {
  return "'" + testing_support::WineUnixPath(path) + "'";
}

struct RaceCase {
  const char* name;
  int target;     // the known folder's CSIDL
  bool sentinel;  // a file of the test's in the target; else the target must be empty
};

class RemovalRaceTest : public ::testing::TestWithParam<RaceCase> {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->name());
    for (auto& c : name) {
      if (c == '/')
        c = '-';
    }
    options = sample::UserSample(std::wstring(name.begin(), name.end()) + L" " + std::to_wstring(GetCurrentProcessId()),
                                 e2e::UninstallerExe());
    ASSERT_TRUE(sample::Install(options));
    empty = options.install_folder + L"\\bin\\empty";
    sample::MakeFolders(empty);
    markers = options.install_folder + L" markers";
    sample::MakeFolders(markers);
  }

  void TearDown() override {
    // The link first (also one whose target went): the leftovers' removal by the shell would follow it.
    const std::string link = Quoted(empty);
    testing_support::RunUnixCommand("/bin/sh -c \"if [ -L " + link + " ]; then rm -f " + link + "; fi; : > " +
                                        Quoted(markers + L"\\cleaned") + "\"",
                                    [&] { return ExistsAsNamed(markers + L"\\cleaned"); });
    if (!testing_support::IsDirectoryLink(empty))
      sample::RemoveLeftovers(options);
    if (!sentinel.empty())
      DeleteFileW(sentinel.c_str());
    for (const wchar_t* marker : {L"\\made", L"\\ready", L"\\result", L"\\stop", L"\\cleaned"})
      DeleteFileW((markers + marker).c_str());
    RemoveDirectoryW(markers.c_str());
  }

  // 20,000 small files in 20 folders, written by the shell (the Windows file calls take seconds for as many).
  bool MakeLargeInstall() {
    const std::wstring bulk = options.install_folder + L"\\bulk";
    sample::MakeFolders(bulk);
    const std::string script = "cd " + Quoted(bulk) + " && d=0; while [ $d -lt " + std::to_string(kFolders) +
                               " ]; do mkdir f$d && i=0 && while [ $i -lt " + std::to_string(kFilesPerFolder) +
                               " ]; do echo x > f$d/$i.dat; i=$((i+1)); done; d=$((d+1)); done; : > " +
                               Quoted(markers + L"\\made");
    // Started only: its end is waited for here, with more time than a start needs.
    testing_support::RunUnixCommand("/bin/sh -c \"" + script + "\"", [] { return true; });
    return WaitUntil([&] { return ExistsAsNamed(markers + L"\\made"); }, 6000) &&
           ExistsAsNamed(bulk + L"\\f" + std::to_wstring(kFolders - 1) + L"\\" + std::to_wstring(kFilesPerFolder - 1) +
                         L".dat");
  }

  // Starts the program that swaps `empty` for a link to `target` once half of the bulk's files are gone:
  // by then the deletion has mostly read every folder (reading is far quicker than deleting), and the
  // folders are not removed before the last file is; where it lands, the assertions hold all the same. The
  // result marker says whether the swap landed. It gives up once the stop marker is there.
  bool StartSwapper(const std::wstring& target) {
    const std::string many = "[ $(find " + Quoted(options.install_folder + L"\\bulk") +
                             " -type f 2> /dev/null | wc -l) -gt " + std::to_string(kFolders * kFilesPerFolder / 2) +
                             " ]";
    const std::string result = Quoted(markers + L"\\result");
    const std::string script = ": > " + Quoted(markers + L"\\ready") + "; while " + many + " && [ ! -e " +
                               Quoted(markers + L"\\stop") + " ]; do sleep 0.01; done; if " + many +
                               "; then echo never > " + result + "; elif rmdir " + Quoted(empty) + " && ln -s " +
                               Quoted(target) + " " + Quoted(empty) + "; then echo swapped > " + result +
                               "; else echo late > " + result + "; fi";
    return testing_support::RunUnixCommand("/bin/sh -c \"" + script + "\"",
                                           [&] { return ExistsAsNamed(markers + L"\\ready"); });
  }

  std::string Result() const { return e2e::ReadText(markers + L"\\result"); }

  sample::Options options;
  std::wstring empty;
  std::wstring markers;
  std::wstring sentinel;  // in the known folder, when the case has one
};

TEST_P(RemovalRaceTest, TheKnownFolderSurvivesAndALinkLeftIsNamed) {
  const std::wstring target = sample::KnownFolder(GetParam().target);
  ASSERT_FALSE(target.empty());
  ASSERT_TRUE(ExistsAsNamed(target)) << testing::PrintToString(target);
  if (GetParam().sentinel) {
    sentinel = target + L"\\" + options.name + L".sentinel";
    ASSERT_TRUE(sample::WriteText(sentinel, "keep"));
  } else if (!Entries(target).empty()) {
    GTEST_SKIP() << "the known folder is not empty here";
  }
  const std::vector<std::wstring> held = Entries(target);
  ASSERT_TRUE(MakeLargeInstall());
  ASSERT_TRUE(StartSwapper(target));

  const e2e::RunResult run =
      e2e::RunFromCmd(e2e::UninstallerExe(), L"-silent -r \"" + options.install_folder + L"\\InstallReport.ini\"");
  sample::WriteText(markers + L"\\stop", "");
  ASSERT_TRUE(WaitUntil([&] { return !Result().empty(); })) << run.output;
  const std::string result = Result();

  EXPECT_TRUE(ExistsAsNamed(target));
  EXPECT_FALSE(testing_support::IsDirectoryLink(target));
  EXPECT_EQ(Entries(target), held);
  if (GetParam().sentinel) {
    EXPECT_EQ(e2e::ReadText(sentinel), "keep");
  }
  EXPECT_FALSE(ExistsAsNamed(options.install_folder + L"\\bulk")) << run.output;
  EXPECT_THAT(result, ::testing::AnyOf("swapped\n", "late\n"));
  if (testing_support::IsDirectoryLink(empty)) {
    EXPECT_EQ(result, "swapped\n");
    EXPECT_EQ(run.exit_code, 1u) << run.output;
    EXPECT_THAT(run.output, HasSubstr(sample::Utf8(empty) + "\"")) << result;
  } else {
    EXPECT_EQ(run.exit_code, 0u) << run.output << result;
    EXPECT_FALSE(ExistsAsNamed(options.install_folder));
  }
}

INSTANTIATE_TEST_SUITE_P(Targets,
                         RemovalRaceTest,
                         ::testing::Values(RaceCase{"EmptySendTo", CSIDL_SENDTO, false},
                                           RaceCase{"FavoritesWithASentinel", CSIDL_FAVORITES, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
