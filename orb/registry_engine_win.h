#pragma once
// What the utility pack's TWinRegistry and the framework's FXRegistry have in common: path resolution,
// the least access each operation needs, the view flag of the mode, and the key-tree copy. The twins
// differ in hive naming, in opening an empty path, and in how an error is delivered.
//
// Every operation takes a full key path ("HKCU\Software\App", "Computer\HKEY_LOCAL_MACHINE\...", or a path
// of the default hive). A path that names nothing usable (empty segments, a segment over 255 characters,
// no hive and no key) fails with the operation's error, and no key is touched.

#include <windows.h>

#include <string>
#include <vector>

#include "orb/registry_path.h"
#include "orb/registry_types.h"
#include "platform/registry_win.h"

namespace orb {

inline HKEY HiveToHkey(HiveValue hive) {
  return reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(static_cast<LONG>(hive)));
}
inline HiveValue HkeyToHive(HKEY key) {
  return static_cast<HiveValue>(reinterpret_cast<ULONG_PTR>(key));
}

// The default error callback's message: a message box, or in a windowless run a console line (or nothing
// without a console), so that no silent run waits for a click.
void ShowRegistryErrorMessage(TRegistryError error);

class RegistryEngine {
 public:
  virtual ~RegistryEngine() = default;
  RegistryEngine(const RegistryEngine&) = delete;
  RegistryEngine& operator=(const RegistryEngine&) = delete;

  bool CreateKey(const std::wstring& key_location);
  bool KeyExists(const std::wstring& key_location);
  bool DeleteKey(const std::wstring& key_location);  // with all its subkeys
  // Copies the key beside itself as "Name(2)", "Name(3)", ... (the first free one); the new name, or "".
  std::wstring CloneKey(const std::wstring& key_location);
  // Moves the key to `new_name` in the same parent; never merges into an existing key.
  bool RenameKey(const std::wstring& key_location, const std::wstring& new_name);
  // Copies the key tree (values byte for byte with their types, subkeys recursively) to `new_location`, a
  // key path resolved like the source's with the source's hive as default. The source is deleted only
  // after a complete copy; a target that the failed copy created is removed again.
  bool MoveKey(const std::wstring& key_location, const std::wstring& new_location, bool also_delete);
  bool CopyKey(const std::wstring& key_location, const std::wstring& new_location);

  std::vector<std::wstring> GetKeyNames(const std::wstring& key_location);
  std::vector<std::wstring> GetValueNames(const std::wstring& key_location);
  bool GetValueExists(const std::wstring& key_location, const std::wstring& value_name);
  bool DeleteValue(const std::wstring& key_location, const std::wstring& value_name);

  std::wstring GetStringValue(const std::wstring& key_location, const std::wstring& value_name);
  int GetIntValue(const std::wstring& key_location, const std::wstring& value_name);
  bool GetBooleanValue(const std::wstring& key_location, const std::wstring& value_name);
  double GetFloatValue(const std::wstring& key_location, const std::wstring& value_name);
  TCurrency GetCurrencyValue(const std::wstring& key_location, const std::wstring& value_name);
  TDateTime GetDateTimeValue(const std::wstring& key_location, const std::wstring& value_name);
  TDate GetDateValue(const std::wstring& key_location, const std::wstring& value_name);
  TTime GetTimeValue(const std::wstring& key_location, const std::wstring& value_name);
  platform::RegDataType GetValueType(const std::wstring& key_location, const std::wstring& value_name);
  // String types as they are, integers in decimal, other types (raw bytes included) "" without an error.
  std::wstring GetValueAsString(const std::wstring& key_location, const std::wstring& value_name);
  std::wstring GetValueAsStringEx(const std::wstring& key_location, const std::wstring& value_name);

  void WriteStringValue(const std::wstring& key_location, const std::wstring& item_name, const std::wstring& value);
  void WriteIntValue(const std::wstring& key_location, const std::wstring& item_name, int value);
  void WriteBooleanValue(const std::wstring& key_location, const std::wstring& item_name, bool value);
  void WriteFloatValue(const std::wstring& key_location, const std::wstring& item_name, double value);
  void WriteCurrency(const std::wstring& key_location, const std::wstring& item_name, TCurrency value);
  void WriteDateTimeValue(const std::wstring& key_location, const std::wstring& item_name, TDateTime value);
  void WriteDate(const std::wstring& key_location, const std::wstring& item_name, TDate value);
  void WriteTime(const std::wstring& key_location, const std::wstring& item_name, TTime value);

  void WriteValue(const std::wstring& key_location, const std::wstring& item_name, const std::wstring& value);
  void WriteValue(const std::wstring& key_location, const std::wstring& item_name, const wchar_t* value);
  void WriteValue(const std::wstring& key_location, const std::wstring& item_name, int value);
  void WriteValue(const std::wstring& key_location, const std::wstring& item_name, bool value);
  void WriteValue(const std::wstring& key_location, const std::wstring& item_name, double value);
  void WriteValue(const std::wstring& key_location, const std::wstring& item_name, TDateTime value);
  void WriteValue(const std::wstring& key_location, const std::wstring& item_name, TDate value);
  void WriteValue(const std::wstring& key_location, const std::wstring& item_name, TTime value);

  bool AutomaticHive() const { return automatic_hive_; }
  void SetAutomaticHive(bool automatic) { automatic_hive_ = automatic; }
  HKEY DefaultHive() const { return HiveToHkey(default_hive_); }
  void SetDefaultHive(HKEY hive) { default_hive_ = HkeyToHive(hive); }
  // Every path goes to this hive, and a hive name in front of it is an ordinary key name.
  HKEY ManualHive() const { return DefaultHive(); }
  void SetManualHive(HKEY hive);

 protected:
  RegistryEngine(HiveNameRule names, bool opens_empty_path);

  TRegistryMode Mode() const { return mode_; }
  void SetMode(TRegistryMode mode) { mode_ = mode; }
  // Called when a platform call of an operation failed; the operation then returns its error result.
  virtual void DeliverError(TRegistryError error, unsigned long os_code) = 0;

 private:
  struct KeyTarget;
  ResolvedRegistryPath RequireValidPath(const std::wstring& location) const;
  KeyTarget RequireKey(const std::wstring& location) const;
  REGSAM AccessFor(std::uint32_t mask) const;
  bool OpenParent(platform::Registry& registry, const KeyTarget& target) const;
  bool OpenValueKey(platform::Registry& registry, const std::wstring& location) const;
  bool KeyExistsAt(HiveValue hive, const std::wstring& key) const;
  void CopyTree(HiveValue source_hive, const std::wstring& source, HiveValue target_hive,
                const std::wstring& target) const;
  void MoveTree(HiveValue source_hive, const std::wstring& source, HiveValue target_hive, const std::wstring& target,
                bool also_delete) const;
  template <class Result, class Body>
  Result Guard(TRegistryError error, Result failure, Body&& body);
  template <class Result, class Read>
  Result ReadValue(const std::wstring& location, Result empty, Read&& read);
  template <class Write>
  void WriteWith(const std::wstring& location, Write&& write);

  HiveNameRule names_;
  bool opens_empty_path_;
  TRegistryMode mode_ = TRegistryMode::Unloaded;
  HiveValue default_hive_ = kHiveCurrentUser;
  bool automatic_hive_ = true;
};

}  // namespace orb
