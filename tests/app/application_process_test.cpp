// Which running process is the application's: the one whose image is the report's executable itself,
// whatever the spelling; never another program of the same file name, nor a process whose image is unknown.
#include "app/application_process.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "fake_host.h"

namespace app::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr wchar_t kExecutable[] = L"C:\\Apps\\My App\\launcher.exe";

orb::TProcess Process(uint32_t pid, const std::wstring& image) {
  orb::TProcess process;
  process.PID = pid;
  process.Module = L"launcher.exe";
  process.FileName = image;
  return process;
}

class ApplicationProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host.AddFile(kExecutable);
    host.AddFile(L"C:\\Other\\launcher.exe");
    host.AddAlias(L"C:\\Apps\\MYAPP~1\\LAUNCH~1.EXE", kExecutable);
  }
  FakeHost host;
};

struct FindCase {
  const char* name;
  std::vector<orb::TProcess> running;
  uint32_t found;  // 0: none
};

class FindApplicationProcessTest : public ApplicationProcessTest, public ::testing::WithParamInterface<FindCase> {};

TEST_P(FindApplicationProcessTest, FindsOnlyAProcessOfTheExecutableItself) {
  host.processes = GetParam().running;
  const std::optional<orb::TProcess> found = FindApplicationProcess(host, kExecutable);
  EXPECT_EQ(found ? found->PID : 0u, GetParam().found);
}

INSTANTIATE_TEST_SUITE_P(
    Cases,
    FindApplicationProcessTest,
    ::testing::Values(
        FindCase{"TheSameNameInAnotherFolder", {Process(10, L"C:\\Other\\launcher.exe")}, 0},
        FindCase{"AnImageThatCannotBeRead", {Process(11, L"")}, 0},
        FindCase{"AnImageThatIsNotThere", {Process(12, L"C:\\Gone\\launcher.exe")}, 0},
        FindCase{"AfterANamesakeTheApplication",
                 {Process(10, L"C:\\Other\\launcher.exe"), Process(13, kExecutable)},
                 13},
        FindCase{"TheExecutableByItsShortName",
                 {Process(10, L"C:\\Other\\launcher.exe"), Process(14, L"C:\\Apps\\MYAPP~1\\LAUNCH~1.EXE")},
                 14},
        FindCase{"TheExecutableInAnotherCase", {Process(15, L"c:\\apps\\MY APP\\Launcher.EXE")}, 15},
        FindCase{"TheFirstOfTwoInSnapshotOrder", {Process(16, kExecutable), Process(17, kExecutable)}, 16}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ApplicationProcessTest, WhatTheIdRunsNowCountsNotWhatTheSnapshotSaid) {
  // The snapshot's entry names the executable, but the id now runs a namesake.
  host.processes = {Process(20, kExecutable)};
  host.process_images[20] = L"C:\\Other\\launcher.exe";
  EXPECT_FALSE(FindApplicationProcess(host, kExecutable).has_value());
}

TEST_F(ApplicationProcessTest, AnExecutableThatIsNotThereHasNoProcess) {
  host.processes = {Process(21, L"C:\\Apps\\My App\\gone.exe")};
  EXPECT_FALSE(FindApplicationProcess(host, L"C:\\Apps\\My App\\gone.exe").has_value());
  EXPECT_FALSE(FindApplicationProcess(host, L"C:\\Apps\\My App\\").has_value());
}

struct EndCase {
  const char* name;
  std::wstring image_now;  // what the id runs right before it is ended
  bool ended;
};

class EndApplicationProcessTest : public ApplicationProcessTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndApplicationProcessTest, EndsTheProcessOnlyWhileItsIdStillRunsTheExecutable) {
  const orb::TProcess found = Process(30, kExecutable);
  host.processes = {found};
  host.process_images[30] = GetParam().image_now;
  EXPECT_EQ(EndApplicationProcess(host, found, kExecutable), GetParam().ended);
  if (GetParam().ended) {
    EXPECT_THAT(host.killed, ElementsAre(30u));
  } else {
    EXPECT_THAT(host.killed, IsEmpty());
    EXPECT_THAT(host.spared, ElementsAre(30u));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases,
                         EndApplicationProcessTest,
                         ::testing::Values(EndCase{"StillTheApplication", kExecutable, true},
                                           EndCase{"StillTheApplicationByAnotherName",
                                                   L"C:\\Apps\\MYAPP~1\\LAUNCH~1.EXE", true},
                                           EndCase{"IdReusedByANamesake", L"C:\\Other\\launcher.exe", false},
                                           EndCase{"GoneOrUnreadable", L"", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ApplicationProcessTest, NoProcessFoundMeansNothingIsEnded) {
  EXPECT_FALSE(EndApplicationProcess(host, orb::TProcess{}, kExecutable));
  EXPECT_THAT(host.killed, IsEmpty());
  EXPECT_THAT(host.spared, IsEmpty());
}

}  // namespace
}  // namespace app::testing
