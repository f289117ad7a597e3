#include "app/self_delete_command.h"

#include "platform/file_paths.h"

namespace app {

namespace {

std::wstring DeleteAfterThreeSeconds(const std::wstring& what) {
  return L"/c \"timeout /t 3 && del \"" + what + L"\"\"";
}

}  // namespace

SelfDeleteCommand SelfDeleteCommandFor(const std::wstring& path, const std::wstring& literal) {
  if (!literal.empty())
    return {DeleteAfterThreeSeconds(literal), L"", L"", L""};
  const std::wstring folder = platform::ExtractFilePath(path);
  const std::wstring name = platform::ExtractFileName(path);
  if (name.find_first_of(L"%!\"") == std::wstring::npos)
    return {DeleteAfterThreeSeconds(name), folder, L"", L""};
  return {L"/v:off " + DeleteAfterThreeSeconds(L"%" + std::wstring(kSelfDeleteVariable) + L"%"), folder,
          kSelfDeleteVariable, name};
}

}  // namespace app
