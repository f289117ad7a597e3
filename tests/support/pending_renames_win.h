#pragma once
// The machine's list of operations pending for its next start (PendingFileRenameOperations under the
// Session Manager's key), read and cleaned up by tests: a source and its target after one another, a
// removal with an empty target.

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

namespace testing_support {

inline constexpr wchar_t kSessionManagerKey[] = L"SYSTEM\\CurrentControlSet\\Control\\Session Manager";
inline constexpr wchar_t kPendingRenamesValue[] = L"PendingFileRenameOperations";

inline std::wstring LowerText(std::wstring text) {
  CharLowerBuffW(text.data(), static_cast<DWORD>(text.size()));
  return text;
}

// The strings of the list in their order, an even number of them; none when there is no list.
inline std::vector<std::wstring> PendingOperations() {
  DWORD bytes = 0;
  const DWORD flags = RRF_RT_REG_MULTI_SZ | RRF_NOEXPAND;
  if (RegGetValueW(HKEY_LOCAL_MACHINE, kSessionManagerKey, kPendingRenamesValue, flags, nullptr, nullptr, &bytes) !=
      ERROR_SUCCESS) {
    return {};
  }
  std::wstring data(bytes / sizeof(wchar_t) + 1, L'\0');
  if (RegGetValueW(HKEY_LOCAL_MACHINE, kSessionManagerKey, kPendingRenamesValue, flags, nullptr, data.data(), &bytes) !=
      ERROR_SUCCESS) {
    return {};
  }
  data.resize(bytes / sizeof(wchar_t));
  // The list ends with one more NUL after the last string's own.
  while (data.size() >= 2 && data.back() == L'\0' && data[data.size() - 2] == L'\0')
    data.pop_back();
  std::vector<std::wstring> strings;
  for (size_t start = 0; start < data.size();) {
    const size_t end = std::min(data.size(), data.find(L'\0', start));
    strings.push_back(data.substr(start, end - start));
    start = end + 1;
  }
  if (strings.size() % 2 == 1)
    strings.push_back(L"");
  return strings;
}

inline void WritePendingOperations(const std::vector<std::wstring>& strings) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kSessionManagerKey, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS)
    return;
  if (strings.empty()) {
    RegDeleteValueW(key, kPendingRenamesValue);
  } else {
    std::wstring data;
    for (const std::wstring& text : strings)
      data += text + L'\0';
    data += L'\0';
    RegSetValueExW(key, kPendingRenamesValue, 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(data.data()),
                   static_cast<DWORD>(data.size() * sizeof(wchar_t)));
  }
  RegCloseKey(key);
}

inline bool NamesSomethingIn(const std::wstring& lowered_source, const std::wstring& lowered_prefix) {
  return lowered_source.rfind(lowered_prefix, 0) == 0 &&
         (lowered_source.size() == lowered_prefix.size() || lowered_source[lowered_prefix.size()] == L'\\');
}

// The removals pending for `folder` and what is in it, in their order, as "\??\" paths lowered.
inline std::vector<std::wstring> PendingRemovalsIn(const std::wstring& folder) {
  const std::wstring prefix = LowerText(L"\\??\\" + folder);
  const std::vector<std::wstring> strings = PendingOperations();
  std::vector<std::wstring> found;
  for (size_t i = 0; i + 1 < strings.size(); i += 2) {
    const std::wstring source = LowerText(strings[i]);
    if (strings[i + 1].empty() && NamesSomethingIn(source, prefix))
      found.push_back(source);
  }
  return found;
}

// Takes the removals pending for `folder` out again, so that no restart acts on them.
inline void ForgetPendingRemovalsIn(const std::wstring& folder) {
  const std::wstring prefix = LowerText(L"\\??\\" + folder);
  const std::vector<std::wstring> strings = PendingOperations();
  std::vector<std::wstring> kept;
  for (size_t i = 0; i + 1 < strings.size(); i += 2) {
    if (!strings[i + 1].empty() || !NamesSomethingIn(LowerText(strings[i]), prefix)) {
      kept.push_back(strings[i]);
      kept.push_back(strings[i + 1]);
    }
  }
  if (kept.size() != strings.size())
    WritePendingOperations(kept);
}

}  // namespace testing_support
