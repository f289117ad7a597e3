#include "app/run_lock.h"

#include <cstdint>

#include "app/name_case.h"
#include "platform/strings.h"

namespace app {

namespace {

// A folder named with or without its final backslash is one folder.
std::wstring FolderPart(const std::wstring& folder) {
  std::wstring trimmed = platform::Trim(folder);
  while (trimmed.size() > 1 && (trimmed.back() == L'\\' || trimmed.back() == L'/'))
    trimmed.pop_back();
  return FoldNameCase(trimmed);
}

std::wstring RecordPart(const std::wstring& hive, const std::wstring& record) {
  std::wstring key = platform::Trim(record);
  while (!key.empty() && key.front() == L'\\')
    key.erase(key.begin());
  while (!key.empty() && key.back() == L'\\')
    key.pop_back();
  return FoldNameCase(platform::Trim(hive)) + L"\\" + FoldNameCase(key);
}

// FNV-1a over the UTF-16 units: a name of fixed length whatever the paths hold.
uint64_t Hash(const std::wstring& text, uint64_t hash) {
  for (const wchar_t unit : text) {
    for (const unsigned byte : {static_cast<unsigned>(unit) & 0xFFu, (static_cast<unsigned>(unit) >> 8) & 0xFFu}) {
      hash ^= byte;
      hash *= 0x100000001B3ull;
    }
  }
  return hash;
}

std::wstring Hex(uint64_t value) {
  static const wchar_t kDigits[] = L"0123456789abcdef";
  std::wstring text(16, L'0');
  for (int i = 15; i >= 0; --i, value >>= 4)
    text[static_cast<size_t>(i)] = kDigits[value & 0xF];
  return text;
}

}  // namespace

std::wstring RunLockName(const std::wstring& install_folder, const std::wstring& hive, const std::wstring& record) {
  // The parts are hashed with a separator no path holds, so that moving a character between them changes
  // the name.
  const std::wstring identity = FolderPart(install_folder) + L'\n' + RecordPart(hive, record);
  return L"Local\\Uninstaller.Run." + Hex(Hash(identity, 0xCBF29CE484222325ull));
}

std::wstring ApplicationRunLockName(HostFiles& files, const AppOptions& options) {
  // The folder by what the machine resolves it to, so that another spelling of it is the same application.
  std::wstring folder = options.InstallPath.empty() ? L"" : files.FinalPath(options.InstallPath);
  if (folder.empty() && !options.InstallPath.empty())
    folder = files.FullPath(options.InstallPath);
  return RunLockName(folder, options.RegistryHIVE, options.RegistryRecord);
}

}  // namespace app
