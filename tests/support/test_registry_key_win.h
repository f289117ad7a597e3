#pragma once
// A registry key of the current user's own for one test in one process, removed again afterwards, and raw
// Win32 helpers that check the code under test without going through it.

#include <windows.h>

#include <sddl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_name_win.h"

namespace testing_support {

// "Suite_Test_1234", for keys and folders of a test's own.
inline std::wstring UniqueTestName() {
  return ThisTestsName('_', '_');
}

// Removes a key tree, registry links included (a delete by name would follow a link).
inline void RawDeleteTree(HKEY base, const std::wstring& key, REGSAM view = 0) {
  HKEY handle = nullptr;
  if (RegOpenKeyExW(base, key.c_str(), REG_OPTION_OPEN_LINK, KEY_ALL_ACCESS | view, &handle) != ERROR_SUCCESS)
    return;
  // The names are collected before anything is deleted, since removing a subkey during the
  // enumeration would shift the indexes and skip some.
  std::vector<std::wstring> children;
  wchar_t name[256];
  for (DWORD i = 0;; ++i) {
    // Set again each round: the call takes the buffer size here and overwrites it with the length
    // of the name.
    DWORD length = 256;
    if (RegEnumKeyExW(handle, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
      break;
    children.emplace_back(name, length);
  }
  for (const std::wstring& child : children)
    RawDeleteTree(handle, child, view);
  using NtDeleteKeyFn = LONG(WINAPI*)(HANDLE);
  // NtDeleteKey works on the open handle, so a link opened as itself goes and its target stays.
  // The children went first because a key that still has subkeys cannot be deleted.
  auto nt_delete_key = reinterpret_cast<NtDeleteKeyFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtDeleteKey")));
  if (nt_delete_key != nullptr)
    nt_delete_key(handle);
  RegCloseKey(handle);
}

class TestRegistryKey {
 public:
  // HKCU\Software\UninstallerTests\<suite>_<test>_<pid>, created empty.
  explicit TestRegistryKey(HKEY hive = HKEY_CURRENT_USER)
      : hive_(hive), key_(L"Software\\UninstallerTests\\" + UniqueTestName()) {
    // A process id can be reused, so keys left by an earlier run that was cut short are cleared
    // first.
    RawDeleteTree(hive_, key_);
    HKEY handle = nullptr;
    if (RegCreateKeyExW(hive_, key_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &handle, nullptr) ==
        ERROR_SUCCESS) {
      RegCloseKey(handle);
    }
  }
  ~TestRegistryKey() {
    // The shared parent stays: deleting it when it looks empty races with a test that is creating its key.
    RawDeleteTree(hive_, key_);
  }
  // A copy would delete the key on its own destruction while the other object still used it.
  TestRegistryKey(const TestRegistryKey&) = delete;
  TestRegistryKey& operator=(const TestRegistryKey&) = delete;

  HKEY Hive() const { return hive_; }
  const std::wstring& Key() const { return key_; }  // below the hive
  std::wstring Sub(const std::wstring& child) const { return key_ + L"\\" + child; }
  // With the hive's short name in front, as the path-oriented classes take it.
  std::wstring Path(const std::wstring& child = L"") const {
    const wchar_t* name = hive_ == HKEY_LOCAL_MACHINE ? L"HKLM\\" : L"HKCU\\";
    return name + (child.empty() ? key_ : Sub(child));
  }

 private:
  HKEY hive_;
  std::wstring key_;
};

// This open follows links, so a link whose target is gone counts as missing, as does a key that
// cannot be opened for reading.
inline bool RawKeyExists(HKEY hive, const std::wstring& key, REGSAM view = 0) {
  HKEY handle = nullptr;
  if (RegOpenKeyExW(hive, key.c_str(), 0, KEY_READ | view, &handle) != ERROR_SUCCESS)
    return false;
  RegCloseKey(handle);
  return true;
}

// An existing key is opened as it is, and the options matter only when the key is new. A failed
// ASSERT leaves just this helper, so the calling test goes on.
inline void RawCreateKey(HKEY hive, const std::wstring& key, DWORD options = REG_OPTION_NON_VOLATILE) {
  HKEY handle = nullptr;
  ASSERT_EQ(RegCreateKeyExW(hive, key.c_str(), 0, nullptr, options, KEY_ALL_ACCESS, nullptr, &handle, nullptr),
            ERROR_SUCCESS);
  RegCloseKey(handle);
}

// Creates the key if needed and stores the bytes unchecked against the type, so a test can also
// plant malformed values.
inline void RawWrite(HKEY hive,
                     const std::wstring& key,
                     const std::wstring& name,
                     DWORD type,
                     const std::vector<unsigned char>& bytes,
                     REGSAM view = 0) {
  HKEY handle = nullptr;
  ASSERT_EQ(RegCreateKeyExW(hive, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS | view, nullptr, &handle, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(RegSetValueExW(handle, name.c_str(), 0, type, bytes.data(), static_cast<DWORD>(bytes.size())),
            ERROR_SUCCESS);
  RegCloseKey(handle);
}

inline std::vector<unsigned char> StringBytes(const std::wstring& text) {
  const auto* first = reinterpret_cast<const unsigned char*>(text.c_str());
  // The terminator is included: two characters give (2 + 1) * 2 = 6 bytes.
  return std::vector<unsigned char>(first, first + (text.size() + 1) * sizeof(wchar_t));
}

inline std::vector<unsigned char> DwordBytes(DWORD value) {
  const auto* first = reinterpret_cast<const unsigned char*>(&value);
  return std::vector<unsigned char>(first, first + sizeof(value));
}

inline void RawWriteString(HKEY hive, const std::wstring& key, const std::wstring& name, const std::wstring& value) {
  RawWrite(hive, key, name, REG_SZ, StringBytes(value));
}

inline void RawWriteDword(HKEY hive, const std::wstring& key, const std::wstring& name, DWORD value) {
  RawWrite(hive, key, name, REG_DWORD, DwordBytes(value));
}

// A key of the current user's for one test, for the readers of user settings, which take its path below
// HKEY_CURRENT_USER as their base; the writes go to keys below it (a trailing backslash is allowed).
class TestUserKey {
 public:
  const std::wstring& Base() const { return key_.Key(); }
  void WriteInteger(const std::wstring& key, const std::wstring& name, DWORD value) {
    RawWriteDword(HKEY_CURRENT_USER, Below(key), name, value);
  }
  void WriteString(const std::wstring& key, const std::wstring& name, const std::wstring& value) {
    RawWriteString(HKEY_CURRENT_USER, Below(key), name, value);
  }

 private:
  // Trailing backslashes are dropped before joining, so "Options\" and "Options" name the same
  // key.
  std::wstring Below(std::wstring key) const {
    while (!key.empty() && key.back() == L'\\')
      key.pop_back();
    return key_.Sub(key);
  }

  TestRegistryKey key_;
};

// The found flag tells a value that exists with no data from one that is absent.
struct RawValue {
  bool found = false;
  DWORD type = REG_NONE;
  std::vector<unsigned char> bytes;
};

inline RawValue RawRead(HKEY hive, const std::wstring& key, const std::wstring& name, REGSAM view = 0) {
  RawValue value;
  HKEY handle = nullptr;
  if (RegOpenKeyExW(hive, key.c_str(), 0, KEY_READ | view, &handle) != ERROR_SUCCESS)
    return value;
  DWORD size = 0;
  // The first query asks only for the size, the second fetches the data into a buffer of that
  // size.
  if (RegQueryValueExW(handle, name.c_str(), nullptr, &value.type, nullptr, &size) == ERROR_SUCCESS) {
    value.bytes.resize(size);
    value.found =
        RegQueryValueExW(handle, name.c_str(), nullptr, &value.type, value.bytes.data(), &size) == ERROR_SUCCESS;
    value.bytes.resize(size);
  }
  RegCloseKey(handle);
  return value;
}

// A registry link at `key` (below HKEY_CURRENT_USER) to `target` (below HKEY_CURRENT_USER).
inline void RawCreateUserLink(const std::wstring& key, const std::wstring& target) {
  HANDLE token = nullptr;
  ASSERT_TRUE(OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token));
  // Holds the TOKEN_USER and also the SID it points to, so it must live until the SID is
  // converted.
  unsigned char buffer[256];
  DWORD size = 0;
  ASSERT_TRUE(GetTokenInformation(token, TokenUser, buffer, sizeof(buffer), &size));
  CloseHandle(token);
  wchar_t* sid = nullptr;
  ASSERT_TRUE(ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer)->User.Sid, &sid));
  // A link needs the kernel's path, where HKEY_CURRENT_USER does not exist and the user's hive is
  // found by SID.
  const std::wstring destination = L"\\Registry\\User\\" + std::wstring(sid) + L"\\" + target;
  LocalFree(sid);
  HKEY link = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, REG_OPTION_CREATE_LINK | REG_OPTION_VOLATILE,
                            KEY_ALL_ACCESS | KEY_CREATE_LINK, nullptr, &link, nullptr),
            ERROR_SUCCESS);
  // The length leaves out the terminator, unlike StringBytes, because it would count as part of
  // the target path.
  EXPECT_EQ(RegSetValueExW(link, L"SymbolicLinkValue", 0, REG_LINK, reinterpret_cast<const BYTE*>(destination.c_str()),
                           static_cast<DWORD>(destination.size() * sizeof(wchar_t))),
            ERROR_SUCCESS);
  RegCloseKey(link);
}

}  // namespace testing_support
