// The copy's side of a relocated silent run when the offer does not come from its real original: the run
// is a plain one on its own console, the forger's channel hears nothing, and the file it names survives.
#include "app/handover_trust.h"

#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/main_unit.h"
#include "sample_report.h"

namespace app::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr wchar_t kLog[] = L"C:\\Users\\u\\run.log";
constexpr wchar_t kSentinel[] = L"C:\\Users\\u\\Documents\\precious.txt";
constexpr wchar_t kForger[] = L"C:\\Tools\\forger.exe";

class HandoverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host.program_path = L"C:\\Users\\u\\Temp\\uninstaller_temp.exe";
    host.working_directory = L"C:\\Users\\u\\Temp";
    host.handover_original = Original();
    host.AddFile(kSentinel, "keep");
    host.AddFile(kForger, "forger");
    app.InstallInto(host);
  }
  std::wstring Original() const { return app.install + L"\\uninstaller.exe"; }
  int RunCopy() {
    host.SetCommandLine(L"-auto-delete -r \"" + app.install + L"\\InstallReport.ini\" -log \"" + kLog + L"\" -silent");
    unit = std::make_unique<MainUnit>(host);
    return unit->Run([](MainUnit&) { return false; });
  }
  bool Logged(const std::wstring& part) const {
    for (const auto& line : host.log_lines) {
      if (line.find(part) != std::wstring::npos)
        return true;
    }
    return false;
  }

  FakeHost host;
  SampleApp app;
  std::unique_ptr<MainUnit> unit;
};

struct ForgeryCase {
  const char* name;
  std::function<void(FakeHost&, const std::wstring& install)> forge;
  const wchar_t* survivor;  // the file the offer names (or that its name leads to), which must stay; or none
  const wchar_t* why;       // part of the logged reason
};

class ForgedHandoverTest : public HandoverTest, public ::testing::WithParamInterface<ForgeryCase> {};

TEST_P(ForgedHandoverTest, IsIgnoredAndTheRunIsAPlainOneThatKeepsTheNamedFile) {
  GetParam().forge(host, app.install);
  EXPECT_EQ(RunCopy(), 0);
  // The forger's channel hears nothing: the lines and the result are the run's own, on its own console.
  EXPECT_THAT(host.handover_lines, IsEmpty());
  EXPECT_THAT(host.handover_verdicts, IsEmpty());
  EXPECT_EQ(host.handover_drops, 1);
  EXPECT_THAT(host.console_lines, ElementsAre(L"", L"(!) Uninstall type: silent", L"(!) Successfully uninstalled!"));
  if (GetParam().survivor != nullptr) {
    EXPECT_TRUE(host.HasFile(GetParam().survivor));
    EXPECT_THAT(host.deleted, ::testing::Not(Contains(GetParam().survivor)));
  }
  // The report's targets went as in any plain run, the whole install folder with them.
  EXPECT_THAT(host.deleted, Contains(app.install));
  EXPECT_FALSE(host.HasFile(Original()));
  EXPECT_EQ(host.waits_for_original, 0);
  EXPECT_TRUE(Logged(L"hand-over ignored: ")) << ::testing::PrintToString(host.log_lines);
  EXPECT_TRUE(Logged(GetParam().why)) << ::testing::PrintToString(host.log_lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases,
    ForgedHandoverTest,
    ::testing::Values(ForgeryCase{"NoPipeBehindTheHandle",
                                  [](FakeHost& host, const std::wstring&) {
                                    host.handover_original = kSentinel;
                                    host.handover.unusable = L"the channel the hand-over names is no pipe";
                                  },
                                  kSentinel, L"is no pipe"},
                      ForgeryCase{"ParentCannotBeOpened",
                                  [](FakeHost& host, const std::wstring&) {
                                    host.handover_original = kSentinel;
                                    host.handover.parent_open = false;
                                  },
                                  kSentinel, L"cannot be opened"},
                      // The starter has ended and another process got its id: it was created after this one.
                      ForgeryCase{"ParentIdReused",
                                  [](FakeHost& host, const std::wstring&) {
                                    host.handover_original = kSentinel;
                                    host.handover.parent_older = false;
                                  },
                                  kSentinel, L"was started after this one"},
                      ForgeryCase{"ChannelHeldByAnotherProcess",
                                  [](FakeHost& host, const std::wstring&) {
                                    host.handover_original = kSentinel;
                                    host.handover.pipe_server_id = 601;
                                  },
                                  kSentinel, L"held by process 601, not by the process that started this one (600)"},
                      ForgeryCase{"ChannelHolderUnknown",
                                  [](FakeHost& host, const std::wstring&) {
                                    host.handover_original = kSentinel;
                                    host.handover.pipe_server_id = 0;
                                  },
                                  kSentinel, L"holding the channel cannot be told"},
                      ForgeryCase{"ParentRunsAnotherFile",
                                  [](FakeHost& host, const std::wstring&) {
                                    host.handover_original = kSentinel;
                                    host.handover.parent_image = kForger;
                                  },
                                  kSentinel,
                                  L"runs \"C:\\Tools\\forger.exe\", not \"C:\\Users\\u\\Documents\\precious.txt\""},
                      ForgeryCase{"ParentImageUnreadable",
                                  [](FakeHost& host, const std::wstring&) {
                                    host.handover_original = kSentinel;
                                    host.handover_image_unreadable = true;
                                  },
                                  kSentinel, L"image of the process that started this one cannot be read"},
                      // The same file name in another folder is another program.
                      ForgeryCase{"ParentRunsAFileOfTheOriginalsNameElsewhere",
                                  [](FakeHost& host, const std::wstring& install) {
                                    host.AddFile(L"C:\\Tools\\uninstaller.exe");
                                    host.handover_original = install + L"\\uninstaller.exe";
                                    host.handover.parent_image = L"C:\\Tools\\uninstaller.exe";
                                  },
                                  nullptr, L"runs \"C:\\Tools\\uninstaller.exe\""},
                      // Every process check holds for a forger that names its own file: only the folder tells.
                      ForgeryCase{"ForgerNamesItsOwnFile",
                                  [](FakeHost& host, const std::wstring&) { host.handover_original = kForger; },
                                  kForger, L"is not in the install folder \"C:\\Apps\\My App\" the report names"},
                      // Spelled inside the install folder, but what that name leads to lies outside.
                      ForgeryCase{"ANameInTheInstallFolderLeadingOutside",
                                  [](FakeHost& host, const std::wstring& install) {
                                    host.AddAlias(install + L"\\helper.exe", kForger);
                                    host.handover_original = install + L"\\helper.exe";
                                    host.handover.parent_image = kForger;
                                  },
                                  kForger, L"(\"C:\\Tools\\forger.exe\") is not in the install folder"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HandoverTest, ANamedFileThatIsNotThereIsNoOriginal) {
  host.handover_original = L"C:\\Users\\u\\Documents\\gone.exe";
  EXPECT_EQ(RunCopy(), 0);
  EXPECT_THAT(host.handover_verdicts, IsEmpty());
  EXPECT_TRUE(Logged(L"the file it names, \"C:\\Users\\u\\Documents\\gone.exe\", is not there"));
}

TEST_F(HandoverTest, TheRealOriginalSpelledAnotherWayIsTrustedAndItsFileGoesLast) {
  host.AddAlias(L"C:\\APPS\\MYAPP~1\\UNINST~1.EXE", Original());
  host.handover_original = L"C:\\APPS\\MYAPP~1\\UNINST~1.EXE";
  host.handover.parent_image = Original();
  EXPECT_EQ(RunCopy(), 0);
  EXPECT_THAT(host.handover_verdicts, ElementsAre(0));
  EXPECT_EQ(host.handover_drops, 0);
  EXPECT_THAT(host.console_lines, IsEmpty());
  // Kept by the report's name of the folder while step 2 ran (with the folder's report, which goes last), and
  // deleted once the original had ended.
  EXPECT_THAT(host.deleted, Contains(app.install + L" but " + app.install + L"\\InstallReport.ini, " + Original()));
  ASSERT_GE(host.deleted.size(), 2u);
  EXPECT_EQ(host.deleted[host.deleted.size() - 2], Original());
  EXPECT_EQ(host.deleted.back(), app.install);
  EXPECT_EQ(host.waits_for_original, 1);
}

TEST_F(HandoverTest, AFileThatTookTheOriginalsPlaceOnceItEndedStaysAndSoDoesTheFolder) {
  host.while_waiting_for_original = [&] { host.ReplaceFile(Original()); };
  EXPECT_EQ(RunCopy(), 1);
  EXPECT_THAT(host.handover_verdicts, ElementsAre(0));
  EXPECT_TRUE(host.HasFile(Original()));
  EXPECT_TRUE(host.HasFolder(app.install));
  EXPECT_THAT(host.deleted, ::testing::Not(Contains(Original())));
  EXPECT_TRUE(Logged(L"is no longer the original's file"));
}

TEST_F(HandoverTest, AnOriginalWhoseFileIsGoneByItsEndStillHasTheFolderRemoved) {
  host.while_waiting_for_original = [&] { host.files.erase(FakeHost::Key(Original())); };
  EXPECT_EQ(RunCopy(), 0);
  EXPECT_FALSE(host.HasFolder(app.install));
}

}  // namespace
}  // namespace app::testing
