/*
 * Carries out registry operations on keys named by full paths, on top of platform::Registry. A
 * public method resolves its path into a hive and a key, opens a Registry object with the access
 * mask for the job, and works inside Guard, which turns exceptions into a DeliverError call and a
 * failure result. Reads pass through ReadValue and value writes through WriteWith, while clone,
 * rename, move and copy end in MoveTree, which checks the request before CopyTree recurses. Mode,
 * default hive and hive recognition are shared state, so a change takes effect with the next path
 * resolved or key opened.
 */
#include "orb/registry_engine_win.h"

#include <new>

#include "orb/console_win.h"
#include "orb/run_mode.h"
#include "platform/files_win.h"
#include "platform/os_error.h"
#include "platform/strings.h"
#include "platform/system_library_win.h"

namespace orb {

namespace {

// The text joins reason and location, but Guard hands only the code to DeliverError, so the code
// has to tell the kind of failure by itself.
[[noreturn]] void Fail(const std::wstring& what, const std::wstring& location, unsigned long code) {
  throw platform::OsError(what + L": " + location, code);
}

std::wstring ApplicationTitle() {
  std::wstring name = platform::ExtractFileName(platform::ModuleFileName());
  const size_t dot = name.rfind(L'.');
  // Only the last extension goes, so "tool.v2.exe" gives "tool.v2"; a name whose only dot comes
  // first is kept, since cutting there would leave an empty title.
  if (dot != std::wstring::npos && dot > 0)
    name.erase(dot);
  return name;
}

}  // namespace

TRegistryMode RegistryModeFromSystem() {
  BOOL wow64 = FALSE;
  // A failed call counts as "not WOW64", which leads to the second query below instead of an
  // error.
  const bool first = IsWow64Process(GetCurrentProcess(), &wow64) && wow64;
  std::optional<bool> looked_up;
  if (!first) {
    using IsWow64ProcessFn = BOOL(WINAPI*)(HANDLE, PBOOL);
    const auto function = platform::LoadedSystemEntry<IsWow64ProcessFn>(L"kernel32.dll", "IsWow64Process");
    BOOL answer = FALSE;
    // The answer stays empty when the function is not found or its call fails; ChooseRegistryMode
    // then treats it as false and picks Windows64.
    if (function != nullptr && function(GetCurrentProcess(), &answer))
      looked_up = answer != FALSE;
  }
  return ChooseRegistryMode(first, looked_up);
}

void ShowRegistryErrorMessage(TRegistryError error) {
  const std::wstring message = RegistryErrorMessage(error);
  // TRegistryError::None has no text, so passing it here shows nothing.
  if (message.empty())
    return;
  if (WindowlessRun()) {
    if (sysconsole::ConsoleCalled())
      sysconsole::QuickOutput(message);
    return;
  }
  // There is no owner window, so MB_TASKMODAL is what blocks the thread's other top-level windows
  // until the box is closed.
  MessageBoxW(nullptr, message.c_str(), ApplicationTitle().c_str(), MB_OK | MB_TASKMODAL);
}

// One resolved key in two forms: the path from the hive's root, used by CreateKey and MoveTree,
// and the parent with the last segment, used where the parent is opened first and the key is
// addressed by name.
struct RegistryEngine::KeyTarget {
  ResolvedRegistryPath path;
  KeyInParent key;
};

RegistryEngine::RegistryEngine(HiveNameRule names, bool opens_empty_path)
    : names_(names), opens_empty_path_(opens_empty_path) {}

// Both settings change together: with hive recognition off, "HKLM\App" means a key "HKLM" with a
// subkey "App" below this hive. SetAutomaticHive(true) turns recognition on again and keeps the
// hive as the default.
void RegistryEngine::SetManualHive(HKEY hive) {
  SetDefaultHive(hive);
  automatic_hive_ = false;
}

// Throws instead of returning an invalid result, so callers must run inside Guard and may use the
// hive and key unchecked.
ResolvedRegistryPath RegistryEngine::RequireValidPath(const std::wstring& location) const {
  ResolvedRegistryPath path = ResolveRegistryPath(location, {default_hive_, automatic_hive_, names_});
  if (!path.valid)
    Fail(L"Invalid registry path", location, ERROR_INVALID_PARAMETER);
  return path;
}

RegistryEngine::KeyTarget RegistryEngine::RequireKey(const std::wstring& location) const {
  KeyTarget target{RequireValidPath(location), {}};
  // "HKCU" alone is a valid path with an empty key. It is refused here so that creating, deleting,
  // renaming or copying never takes a hive's root as its source key.
  if (target.path.key.empty())
    Fail(L"The path names no key", location, ERROR_INVALID_PARAMETER);
  target.key = SplitKeyPath(target.path.key);
  return target;
}

// Every Registry object in this code gets its mask here, so one operation stays in one view. For
// example, kKeyRead 0x20019 in mode Windows64 becomes 0x20119; in mode Unloaded the mask is
// unchanged.
REGSAM RegistryEngine::AccessFor(std::uint32_t mask) const {
  return static_cast<REGSAM>(mask | RegistryViewFlag(mode_));
}

// A parent that cannot be opened means the key is not there: the operation never falls back to the hive's
// root, which would act on a key of the same name that the path does not name.
bool RegistryEngine::OpenParent(platform::Registry& registry, const KeyTarget& target) const {
  registry.SetRootKey(HiveToHkey(target.path.hive));
  // For a key directly below the hive, such as "HKCU\App", the parent is empty and nothing is
  // opened; the caller's next call then works from the root key set above.
  return target.key.parent.empty() || registry.OpenKey(target.key.parent, false);
}

bool RegistryEngine::OpenValueKey(platform::Registry& registry, const std::wstring& location) const {
  const ResolvedRegistryPath path = RequireValidPath(location);
  registry.SetRootKey(HiveToHkey(path.hive));
  // A path of only a hive name gets here with an empty key. Whether it may be opened is fixed by
  // the constructor; if not, reads return their empty result and writes fail.
  if (path.key.empty() && !opens_empty_path_)
    return false;
  return registry.OpenKey(path.key, false);
}

// Takes the key's path from the hive's root and uses its own Registry object, so it does not
// depend on what a caller has open.
bool RegistryEngine::KeyExistsAt(HiveValue hive, const std::wstring& key) const {
  platform::Registry registry(AccessFor(kKeyRead));
  registry.SetRootKey(HiveToHkey(hive));
  return registry.KeyExists(key);
}

// Copies one key's values, then calls itself for each subkey. An existing target is merged into:
// values of the same name are overwritten and others stay. Any failure throws and leaves what was
// written so far, which MoveTree cleans up. Both keys of each level stay open while its subkeys
// are copied.
void RegistryEngine::CopyTree(HiveValue source_hive,
                              const std::wstring& source,
                              HiveValue target_hive,
                              const std::wstring& target) const {
  platform::Registry from(AccessFor(kKeyAllAccess));
  from.SetRootKey(HiveToHkey(source_hive));
  if (!from.OpenKey(source, false))
    Fail(L"Cannot open the key to copy", source, ERROR_ACCESS_DENIED);
  platform::Registry to(AccessFor(kKeyAllAccess));
  to.SetRootKey(HiveToHkey(target_hive));
  if (!to.OpenKey(target, true))
    Fail(L"Cannot create the key", target, ERROR_ACCESS_DENIED);
  for (const std::wstring& name : from.GetValueNames())
    to.WriteRaw(name, from.ReadRaw(name));
  for (const std::wstring& child : from.GetKeyNames()) {
    // Paths grow in step from the root: copying "A" to "D" with a child "B" continues with "A\B"
    // to "D\B". This needs source and target not to overlap, which MoveTree has checked.
    CopyTree(source_hive, JoinKeyPath(source, child), target_hive, JoinKeyPath(target, child));
  }
}

// Shared end of clone, rename, move and copy. The order matters: overlap and existence are checked
// before anything is written, and the source is deleted only after CopyTree has returned without
// throwing.
void RegistryEngine::MoveTree(HiveValue source_hive,
                              const std::wstring& source,
                              HiveValue target_hive,
                              const std::wstring& target,
                              bool also_delete) const {
  // Copying a key into itself would meet its own copy among its subkeys and never end; copying it into
  // one of its parents would write over the key while it is read, and the move would then delete it.
  const bool overlapping =
      source_hive == target_hive && (IsSameOrBelowKey(source, target) || IsSameOrBelowKey(target, source));
  // An empty target is the hive's root. The overlap test catches it within one hive, and the
  // separate check is needed when the hives differ.
  if (overlapping || target.empty()) {
    Fail(L"The target overlaps the key", target, ERROR_INVALID_PARAMETER);
  }
  if (!KeyExistsAt(source_hive, source))
    Fail(L"The key does not exist", source, ERROR_FILE_NOT_FOUND);
  // Must be asked before the copy, since CopyTree creates the target and the answer would then
  // always be true.
  const bool target_existed = KeyExistsAt(target_hive, target);
  try {
    CopyTree(source_hive, source, target_hive, target);
  } catch (...) {
    // A target that was there before is left with whatever was copied into it, because deleting it
    // would also remove data it held earlier.
    if (!target_existed) {
      platform::Registry partial(AccessFor(kKeyAllAccess));
      partial.SetRootKey(HiveToHkey(target_hive));
      // The result is ignored so that the error of the copy itself is rethrown. Parents created on
      // the way to the target are not removed.
      partial.DeleteKey(target);
    }
    throw;
  }
  if (!also_delete)
    return;
  platform::Registry registry(AccessFor(kKeyAllAccess));
  registry.SetRootKey(HiveToHkey(source_hive));
  // This step lies outside the try block, so a failed delete is reported but the finished copy
  // stays, and both trees may then exist.
  if (!registry.DeleteKey(source))
    Fail(L"Cannot delete the moved key", source, ERROR_ACCESS_DENIED);
}

// Runs the body and returns its result, or reports the error and returns the failure value. Result
// is taken from the failure argument, so that argument's type fixes what the operation returns.
template <class Result, class Body>
Result RegistryEngine::Guard(TRegistryError error, Result failure, Body&& body) {
  unsigned long code = 0;
  try {
    return body();
  } catch (const platform::OsError& e) {
    code = e.Code();
  } catch (const std::bad_alloc&) {
    // Has to stand before the std::exception handler, which would otherwise catch std::bad_alloc
    // as well and report an invalid parameter.
    code = ERROR_OUTOFMEMORY;
  } catch (const std::exception&) {
    code = ERROR_INVALID_PARAMETER;
  }
  // Called after the try block, so an exception thrown by DeliverError itself reaches the
  // operation's caller and is not caught and reported a second time.
  DeliverError(error, code);
  return failure;
}

// A key that cannot be opened gives the empty result without an error, while an invalid path or a
// throwing read also calls DeliverError. The returned value is the same in both cases, so it
// cannot tell a missing key from a failure.
template <class Result, class Read>
Result RegistryEngine::ReadValue(const std::wstring& location, Result empty, Read&& read) {
  return Guard(TRegistryError::ReadError, empty, [&]() -> Result {
    platform::Registry registry(AccessFor(kKeyRead));
    if (!OpenValueKey(registry, location))
      return empty;
    return read(registry);
  });
}

// Unlike ReadValue, this treats a key that cannot be opened as an error, so the key has to be
// created before values are written to it.
template <class Write>
void RegistryEngine::WriteWith(const std::wstring& location, Write&& write) {
  Guard(TRegistryError::AccessDenied, false, [&] {
    platform::Registry registry(AccessFor(kKeyWrite));
    if (!OpenValueKey(registry, location))
      Fail(L"Cannot open the key for writing", location, ERROR_ACCESS_DENIED);
    write(registry);
    // Only gives Guard a result to return; it is discarded, so callers learn of a failure through
    // DeliverError alone.
    return true;
  });
}

bool RegistryEngine::CreateKey(const std::wstring& key_location) {
  return Guard(TRegistryError::AccessDenied, false, [&] {
    const KeyTarget target = RequireKey(key_location);
    platform::Registry registry(AccessFor(kKeyWrite));
    registry.SetRootKey(HiveToHkey(target.path.hive));
    // Created from the root, so that missing parents are created too.
    if (!registry.CreateKey(target.path.key))
      Fail(L"Cannot create the key", key_location, ERROR_ACCESS_DENIED);
    return true;
  });
}

// A parent that cannot be opened yields a plain false; only an invalid path or a throwing call is
// reported as ReadError.
bool RegistryEngine::KeyExists(const std::wstring& key_location) {
  return Guard(TRegistryError::ReadError, false, [&] {
    const KeyTarget target = RequireKey(key_location);
    platform::Registry registry(AccessFor(kKeyRead));
    return OpenParent(registry, target) && registry.KeyExists(target.key.name);
  });
}

bool RegistryEngine::DeleteKey(const std::wstring& key_location) {
  return Guard(TRegistryError::AccessDenied, false, [&] {
    const KeyTarget target = RequireKey(key_location);
    platform::Registry registry(AccessFor(kKeyWrite));
    // False without a reported error when the parent cannot be opened or the delete call returns
    // false.
    return OpenParent(registry, target) && registry.DeleteKey(target.key.name);
  });
}

// Returns the bare new name and not its path, so a caller has to join it with the parent to
// address the copy.
std::wstring RegistryEngine::CloneKey(const std::wstring& key_location) {
  return Guard(TRegistryError::AccessDenied, std::wstring(), [&] {
    const KeyTarget target = RequireKey(key_location);
    platform::Registry registry(AccessFor(kKeyAllAccess));
    if (!OpenParent(registry, target) || !registry.KeyExists(target.key.name)) {
      Fail(L"The key does not exist", key_location, ERROR_FILE_NOT_FOUND);
    }
    std::wstring name;
    // Probes names in the opened parent. If "App(2)" exists, "App" is cloned as "App(3)"; cloning
    // "App(2)" itself starts at "App(2)(2)", as an existing number is not parsed.
    for (unsigned long long copy = 2;; ++copy) {
      name = target.key.name + L"(" + std::to_wstring(copy) + L")";
      if (!registry.KeyExists(name))
        break;
    }
    const HiveValue hive = target.path.hive;
    MoveTree(hive, target.path.key, hive, JoinKeyPath(target.key.parent, name), false);
    return name;
  });
}

// Done as a copy followed by a delete, so the cost grows with the size of the tree. Every failure,
// a bad name included, is delivered as KeyNoExist; the OS code tells them apart.
bool RegistryEngine::RenameKey(const std::wstring& key_location, const std::wstring& new_name) {
  return Guard(TRegistryError::KeyNoExist, false, [&] {
    const KeyTarget target = RequireKey(key_location);
    // The name must be a single segment: a backslash would make JoinKeyPath build a path to some
    // deeper key instead of a sibling.
    if (new_name.empty() || new_name.size() > kMaxKeyNameLength || new_name.find(L'\\') != std::wstring::npos) {
      Fail(L"Invalid key name", new_name, ERROR_INVALID_PARAMETER);
    }
    platform::Registry registry(AccessFor(kKeyAllAccess));
    if (!OpenParent(registry, target) || !registry.KeyExists(target.key.name)) {
      Fail(L"The key does not exist", key_location, ERROR_FILE_NOT_FOUND);
    }
    // Needed because MoveTree itself would merge into an existing target.
    if (registry.KeyExists(new_name))
      Fail(L"The key exists already", new_name, ERROR_ALREADY_EXISTS);
    const HiveValue hive = target.path.hive;
    MoveTree(hive, target.path.key, hive, JoinKeyPath(target.key.parent, new_name), true);
    // The parent is still open in this object, so the result is confirmed by looking the new name
    // up there.
    return registry.KeyExists(new_name);
  });
}

bool RegistryEngine::MoveKey(const std::wstring& key_location, const std::wstring& new_location, bool also_delete) {
  return Guard(TRegistryError::AccessDenied, false, [&] {
    const KeyTarget source = RequireKey(key_location);
    // The source's hive replaces the default one: moving "HKLM\A" to "B\C" ends in HKLM even when
    // the default hive is HKCU. A target without a key passes here and is refused by MoveTree.
    const ResolvedRegistryPath destination =
        ResolveRegistryPath(new_location, {source.path.hive, automatic_hive_, names_});
    if (!destination.valid)
      Fail(L"Invalid registry path", new_location, ERROR_INVALID_PARAMETER);
    MoveTree(source.path.hive, source.path.key, destination.hive, destination.key, also_delete);
    return true;
  });
}

bool RegistryEngine::CopyKey(const std::wstring& key_location, const std::wstring& new_location) {
  return MoveKey(key_location, new_location, false);
}

std::vector<std::wstring> RegistryEngine::GetKeyNames(const std::wstring& key_location) {
  return ReadValue(key_location, std::vector<std::wstring>(),
                   [](platform::Registry& registry) { return registry.GetKeyNames(); });
}

std::vector<std::wstring> RegistryEngine::GetValueNames(const std::wstring& key_location) {
  return ReadValue(key_location, std::vector<std::wstring>(),
                   [](platform::Registry& registry) { return registry.GetValueNames(); });
}

bool RegistryEngine::GetValueExists(const std::wstring& key_location, const std::wstring& value_name) {
  return ReadValue(key_location, false, [&](platform::Registry& registry) { return registry.ValueExists(value_name); });
}

// Uses Guard directly and not WriteWith, so a key that cannot be opened gives false without an
// error being delivered.
bool RegistryEngine::DeleteValue(const std::wstring& key_location, const std::wstring& value_name) {
  return Guard(TRegistryError::AccessDenied, false, [&] {
    platform::Registry registry(AccessFor(kKeyWrite));
    return OpenValueKey(registry, key_location) && registry.DeleteValue(value_name);
  });
}

std::wstring RegistryEngine::GetStringValue(const std::wstring& key_location, const std::wstring& value_name) {
  return ReadValue(key_location, std::wstring(),
                   [&](platform::Registry& registry) { return registry.ReadString(value_name); });
}

// 0 is also the result for a missing key or a failed read; GetValueExists can tell whether the
// value is there.
int RegistryEngine::GetIntValue(const std::wstring& key_location, const std::wstring& value_name) {
  return ReadValue(key_location, 0, [&](platform::Registry& registry) { return registry.ReadInteger(value_name); });
}

bool RegistryEngine::GetBooleanValue(const std::wstring& key_location, const std::wstring& value_name) {
  return ReadValue(key_location, false, [&](platform::Registry& registry) { return registry.ReadBool(value_name); });
}

double RegistryEngine::GetFloatValue(const std::wstring& key_location, const std::wstring& value_name) {
  return ReadValue(key_location, 0.0, [&](platform::Registry& registry) { return registry.ReadFloat(value_name); });
}

TCurrency RegistryEngine::GetCurrencyValue(const std::wstring& key_location, const std::wstring& value_name) {
  return ReadValue(key_location, TCurrency{},
                   [&](platform::Registry& registry) { return TCurrency{registry.ReadCurrency(value_name)}; });
}

TDateTime RegistryEngine::GetDateTimeValue(const std::wstring& key_location, const std::wstring& value_name) {
  return ReadValue(key_location, TDateTime{},
                   [&](platform::Registry& registry) { return TDateTime{registry.ReadDateTime(value_name)}; });
}

TDate RegistryEngine::GetDateValue(const std::wstring& key_location, const std::wstring& value_name) {
  return ReadValue(key_location, TDate{},
                   [&](platform::Registry& registry) { return TDate{registry.ReadDate(value_name)}; });
}

TTime RegistryEngine::GetTimeValue(const std::wstring& key_location, const std::wstring& value_name) {
  return ReadValue(key_location, TTime{},
                   [&](platform::Registry& registry) { return TTime{registry.ReadTime(value_name)}; });
}

platform::RegDataType RegistryEngine::GetValueType(const std::wstring& key_location, const std::wstring& value_name) {
  return ReadValue(key_location, platform::RegDataType::Unknown,
                   [&](platform::Registry& registry) { return registry.GetDataType(value_name); });
}

std::wstring RegistryEngine::GetValueAsString(const std::wstring& key_location, const std::wstring& value_name) {
  return ReadValue(key_location, std::wstring(), [&](platform::Registry& registry) -> std::wstring {
    // The type is looked up first to choose the matching reader, so an integer 42 comes back as
    // "42".
    switch (registry.GetDataType(value_name)) {
      case platform::RegDataType::String:
      case platform::RegDataType::ExpandString:
        return registry.ReadString(value_name);
      case platform::RegDataType::Integer:
        return std::to_wstring(registry.ReadInteger(value_name));
      default:
        return {};
    }
  });
}

std::wstring RegistryEngine::GetValueAsStringEx(const std::wstring& key_location, const std::wstring& value_name) {
  return ReadValue(key_location, std::wstring(),
                   [&](platform::Registry& registry) { return registry.GetDataAsString(value_name); });
}

void RegistryEngine::WriteStringValue(const std::wstring& key_location,
                                      const std::wstring& item_name,
                                      const std::wstring& value) {
  WriteWith(key_location, [&](platform::Registry& registry) { registry.WriteString(item_name, value); });
}

void RegistryEngine::WriteIntValue(const std::wstring& key_location, const std::wstring& item_name, int value) {
  WriteWith(key_location, [&](platform::Registry& registry) { registry.WriteInteger(item_name, value); });
}

void RegistryEngine::WriteBooleanValue(const std::wstring& key_location, const std::wstring& item_name, bool value) {
  WriteWith(key_location, [&](platform::Registry& registry) { registry.WriteBool(item_name, value); });
}

void RegistryEngine::WriteFloatValue(const std::wstring& key_location, const std::wstring& item_name, double value) {
  WriteWith(key_location, [&](platform::Registry& registry) { registry.WriteFloat(item_name, value); });
}

// Passes the count of ten-thousandths as it is, so an amount of 1.5 is written from 15000 without
// rounding through a double.
void RegistryEngine::WriteCurrency(const std::wstring& key_location, const std::wstring& item_name, TCurrency value) {
  WriteWith(key_location,
            [&](platform::Registry& registry) { registry.WriteCurrency(item_name, value.ten_thousandths); });
}

void RegistryEngine::WriteDateTimeValue(const std::wstring& key_location,
                                        const std::wstring& item_name,
                                        TDateTime value) {
  WriteWith(key_location, [&](platform::Registry& registry) { registry.WriteDateTime(item_name, value.value); });
}

void RegistryEngine::WriteDate(const std::wstring& key_location, const std::wstring& item_name, TDate value) {
  WriteWith(key_location, [&](platform::Registry& registry) { registry.WriteDate(item_name, value.value); });
}

void RegistryEngine::WriteTime(const std::wstring& key_location, const std::wstring& item_name, TTime value) {
  WriteWith(key_location, [&](platform::Registry& registry) { registry.WriteTime(item_name, value.value); });
}

void RegistryEngine::WriteValue(const std::wstring& key_location,
                                const std::wstring& item_name,
                                const std::wstring& value) {
  WriteStringValue(key_location, item_name, value);
}

// Without this overload a string literal would select the bool one, because a pointer converts to
// bool by a standard conversion, which C++ prefers to building a std::wstring. A null pointer is
// written as an empty string.
void RegistryEngine::WriteValue(const std::wstring& key_location, const std::wstring& item_name, const wchar_t* value) {
  WriteStringValue(key_location, item_name, value != nullptr ? std::wstring(value) : std::wstring());
}

void RegistryEngine::WriteValue(const std::wstring& key_location, const std::wstring& item_name, int value) {
  WriteIntValue(key_location, item_name, value);
}

void RegistryEngine::WriteValue(const std::wstring& key_location, const std::wstring& item_name, bool value) {
  WriteBooleanValue(key_location, item_name, value);
}

void RegistryEngine::WriteValue(const std::wstring& key_location, const std::wstring& item_name, double value) {
  WriteFloatValue(key_location, item_name, value);
}

void RegistryEngine::WriteValue(const std::wstring& key_location, const std::wstring& item_name, TDateTime value) {
  WriteDateTimeValue(key_location, item_name, value);
}

void RegistryEngine::WriteValue(const std::wstring& key_location, const std::wstring& item_name, TDate value) {
  WriteDate(key_location, item_name, value);
}

void RegistryEngine::WriteValue(const std::wstring& key_location, const std::wstring& item_name, TTime value) {
  WriteTime(key_location, item_name, value);
}

}  // namespace orb
