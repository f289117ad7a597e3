#pragma once
// The registry class the utility pack and the framework stand on: one root key, one access mask, at most
// one open key. Failures of reads and writes raise platform::OsError; lookups answer false or nothing.
//
// Key paths are taken from the root key; leading and trailing "\" are ignored. A key path holding a NUL raises
// platform::OsError: the system would take only the part before it. The access mask is used as given, so a
// view flag (KEY_WOW64_32KEY / KEY_WOW64_64KEY) in it chooses the view; without one a 32-bit program sees
// the 32-bit view.

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class RegDataType { Unknown, String, ExpandString, Integer, Binary };

// A value exactly as stored: its data type (REG_SZ, REG_DWORD, ...) and its bytes.
struct RegRawValue {
  DWORD type = REG_NONE;
  std::vector<unsigned char> bytes;
};

class Registry {
 public:
  explicit Registry(REGSAM access = KEY_ALL_ACCESS);
  ~Registry();
  Registry(const Registry&) = delete;
  Registry& operator=(const Registry&) = delete;

  HKEY RootKey() const { return root_; }
  void SetRootKey(HKEY root);  // closes the open key
  REGSAM Access() const { return access_; }
  void SetAccess(REGSAM access) { access_ = access; }

  // Opens `key` below the root with the access mask; with `can_create` missing keys are created.
  // "" opens the root itself. False (and the previous key still open) when it cannot be opened.
  bool OpenKey(const std::wstring& key, bool can_create);
  bool OpenKeyReadOnly(const std::wstring& key);  // KEY_READ plus the view flag of the access mask
  // Opens `key` itself for reading, a registry link included (REG_OPTION_OPEN_LINK: the link is not followed;
  // the keys above it are reached as always), in the view of the access mask. When it cannot be opened,
  // `failure` (when given) gets the system's error code: ERROR_FILE_NOT_FOUND for a key that is not there.
  bool OpenKeyItself(const std::wstring& key, long* failure = nullptr);
  // Where the open key leads when it is a registry link opened itself (its "SymbolicLinkValue"), else nothing.
  std::optional<std::wstring> LinkTarget() const;
  void CloseKey();
  bool HasOpenKey() const { return current_ != nullptr; }
  HKEY CurrentKey() const { return current_; }
  const std::wstring& CurrentPath() const { return current_path_; }

  // Key operations take `key` relative to the open key, or to the root when none is open.
  bool KeyExists(const std::wstring& key) const;
  bool CreateKey(const std::wstring& key);  // true when it exists afterwards
  // Deletes `key` with all its subkeys (a registry link below it is removed, never followed); false when it
  // does not exist, names the base key itself ("" or "\"), or cannot be deleted completely.
  bool DeleteKey(const std::wstring& key);

  // Value operations act on the open key; without one there are no values.
  std::vector<std::wstring> GetKeyNames() const;
  std::vector<std::wstring> GetValueNames() const;
  bool ValueExists(const std::wstring& name) const;
  bool DeleteValue(const std::wstring& name);
  RegDataType GetDataType(const std::wstring& name) const;  // Unknown for a missing value

  // Typed reads. ReadString gives "" for a missing value; the others raise for a missing value. All raise
  // when the stored data type does not match (floats, currency and dates are 8-byte binary values).
  std::wstring ReadString(const std::wstring& name) const;
  int ReadInteger(const std::wstring& name) const;
  bool ReadBool(const std::wstring& name) const;
  double ReadFloat(const std::wstring& name) const;
  std::int64_t ReadCurrency(const std::wstring& name) const;  // in ten-thousandths
  double ReadDateTime(const std::wstring& name) const;        // days since 1899-12-30
  double ReadDate(const std::wstring& name) const;
  double ReadTime(const std::wstring& name) const;
  std::vector<unsigned char> ReadBinaryData(const std::wstring& name) const;
  RegRawValue ReadRaw(const std::wstring& name) const;  // raises for a missing value
  // Strings as they are, integers in decimal, other data as upper-case hexadecimal bytes.
  std::wstring GetDataAsString(const std::wstring& name) const;

  void WriteString(const std::wstring& name, const std::wstring& value);
  void WriteExpandString(const std::wstring& name, const std::wstring& value);
  void WriteInteger(const std::wstring& name, int value);
  void WriteBool(const std::wstring& name, bool value);
  void WriteFloat(const std::wstring& name, double value);
  void WriteCurrency(const std::wstring& name, std::int64_t ten_thousandths);
  void WriteDateTime(const std::wstring& name, double value);
  void WriteDate(const std::wstring& name, double value);
  void WriteTime(const std::wstring& name, double value);
  void WriteBinaryData(const std::wstring& name, const std::vector<unsigned char>& bytes);
  void WriteRaw(const std::wstring& name, const RegRawValue& value);

 private:
  HKEY BaseKey() const { return current_ != nullptr ? current_ : root_; }
  void Hold(HKEY handle, const std::wstring& path);  // the open key from now on
  HKEY RequireOpenKey(const std::wstring& name) const;
  std::vector<unsigned char> ReadBytesOfType(const std::wstring& name, DWORD type, size_t size) const;
  void Put(const std::wstring& name, DWORD type, const void* data, size_t size);

  HKEY root_ = HKEY_CURRENT_USER;
  HKEY current_ = nullptr;
  std::wstring current_path_;
  REGSAM access_;
};

// The view flag of an access mask (KEY_WOW64_32KEY, KEY_WOW64_64KEY or 0).
inline REGSAM ViewFlagOf(REGSAM access) {
  return access & (KEY_WOW64_32KEY | KEY_WOW64_64KEY);
}

}  // namespace platform
