#include "app/self_delete_command.h"

#include <gtest/gtest.h>

namespace app::testing {
namespace {

struct CommandCase {
  const wchar_t* path;
  const wchar_t* literal;
  SelfDeleteCommand command;
};

class SelfDeleteCommandTest : public ::testing::TestWithParam<CommandCase> {};

TEST_P(SelfDeleteCommandTest, GivesCmdOnlyTextItTakesLiterally) {
  const SelfDeleteCommand command = SelfDeleteCommandFor(GetParam().path, GetParam().literal);
  EXPECT_EQ(command.parameters, GetParam().command.parameters);
  EXPECT_EQ(command.folder, GetParam().command.folder);
  EXPECT_EQ(command.variable, GetParam().command.variable);
  EXPECT_EQ(command.value, GetParam().command.value);
}

INSTANTIATE_TEST_SUITE_P(
    Cases,
    SelfDeleteCommandTest,
    ::testing::Values(CommandCase{L"C:\\Temp\\u.exe",
                                  L"C:\\Temp\\u.exe",
                                  {L"/c \"timeout /t 3 && del \"C:\\Temp\\u.exe\"\"", L"", L"", L""}},
                      // Another name of the same file that cmd takes literally (a short name).
                      CommandCase{L"C:\\Temp 100%\\u.exe",
                                  L"C:\\TEMP10~1\\u.exe",
                                  {L"/c \"timeout /t 3 && del \"C:\\TEMP10~1\\u.exe\"\"", L"", L"", L""}},
                      // The folder is where cmd starts; the name alone is in the text.
                      CommandCase{
                          L"C:\\T%OS%!x!\\uninstaller_temp.exe",
                          L"",
                          {L"/c \"timeout /t 3 && del \"uninstaller_temp.exe\"\"", L"C:\\T%OS%!x!\\", L"", L""}},
                      // A name cmd would expand reaches it through the variable only.
                      CommandCase{L"C:\\Temp\\u%OS%!x!.exe",
                                  L"",
                                  {L"/v:off /c \"timeout /t 3 && del \"%UNINSTALLER_OWN_FILE%\"\"", L"C:\\Temp\\",
                                   L"UNINSTALLER_OWN_FILE", L"u%OS%!x!.exe"}},
                      CommandCase{L"C:\\100%\\%UNINSTALLER_OWN_FILE%.exe",
                                  L"",
                                  {L"/v:off /c \"timeout /t 3 && del \"%UNINSTALLER_OWN_FILE%\"\"", L"C:\\100%\\",
                                   L"UNINSTALLER_OWN_FILE", L"%UNINSTALLER_OWN_FILE%.exe"}}));

}  // namespace
}  // namespace app::testing
