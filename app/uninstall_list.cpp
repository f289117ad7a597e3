#include "app/uninstall_list.h"

#include <vector>

#include "app/removal_guard.h"
#include "platform/strings.h"

namespace app {

namespace {

// The key's segments; below the machine's "Software" the 32-bit view's own name is left out.
std::vector<std::wstring> KeySegments(orb::HiveValue hive, const std::wstring& key) {
  std::vector<std::wstring> segments;
  for (const std::wstring& piece : platform::Split(key, L'\\')) {
    if (!piece.empty())
      segments.push_back(piece);
  }
  if (hive == orb::kHiveLocalMachine && segments.size() > 1 && SameFileName(segments[0], L"Software") &&
      SameFileName(segments[1], L"Wow6432Node")) {
    segments.erase(segments.begin() + 1);
  }
  return segments;
}

}  // namespace

std::wstring RecordName(const UninstallRecord& record) {
  return orb::HiveToString(record.hive) + L"\\" + record.key + (record.other_view ? L" (64-bit view)" : L"");
}

bool IsReportedRecord(const UninstallRecord& record, const std::wstring& hive, const std::wstring& key) {
  const orb::HiveValue reported = orb::StringToHive(hive, orb::kHiveCurrentUser);
  if (record.other_view || reported != record.hive)
    return false;
  const std::vector<std::wstring> a = KeySegments(record.hive, record.key);
  const std::vector<std::wstring> b = KeySegments(reported, key);
  if (a.size() != b.size())
    return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (!SameFileName(a[i], b[i]))
      return false;
  }
  return true;
}

std::wstring InstallLocationFolder(const std::wstring& value) {
  std::wstring text = platform::Trim(value);
  if (text.size() >= 2 && text.front() == L'"' && text.back() == L'"')
    text = platform::Trim(std::wstring_view(text).substr(1, text.size() - 2));
  const bool drive = text.size() >= 3 && text[1] == L':' && (text[2] == L'\\' || text[2] == L'/') &&
                     ((text[0] >= L'A' && text[0] <= L'Z') || (text[0] >= L'a' && text[0] <= L'z'));
  const bool share = text.size() >= 3 && text[0] == L'\\' && text[1] == L'\\';
  return drive || share ? text : L"";
}

}  // namespace app
