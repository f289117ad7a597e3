#include "platform/registry_win.h"

#include <cstring>

#include "platform/os_error.h"
#include "platform/system_library_win.h"

namespace platform {

namespace {

// Outer backslashes carry no meaning here; "\\" alone must not become a name for the base key's subkeys.
std::wstring WithoutOuterBackslashes(const std::wstring& key) {
  // Inner separators stay, so "\Software\App\" becomes "Software\App"; input made of backslashes
  // alone gives an empty string.
  size_t start = 0;
  size_t end = key.size();
  while (start < end && key[start] == L'\\')
    ++start;
  while (end > start && key[end - 1] == L'\\')
    --end;
  return key.substr(start, end - start);
}

// The key path the system gets: a NUL would end it there, so a path holding one is refused.
std::wstring SystemKeyPath(const std::wstring& key) {
  RefuseEmbeddedNul(key, L"the registry key");
  return WithoutOuterBackslashes(key);
}

[[noreturn]] void Raise(const std::wstring& what, const std::wstring& name, LONG code) {
  throw OsError(what + L" '" + name + L"'", static_cast<unsigned long>(code));
}

// Null for bytes turns this into a probe for existence and type, since the loop is then skipped;
// type and code may be null as well.
bool QueryValue(HKEY key, const std::wstring& name, DWORD* type, std::vector<unsigned char>* bytes, LONG* code) {
  DWORD size = 0;
  LONG result = RegQueryValueExW(key, name.c_str(), nullptr, type, nullptr, &size);
  // The value may grow between the two calls; retry with the size the system reports then.
  for (int attempt = 0; result == ERROR_SUCCESS && bytes != nullptr && attempt < 4; ++attempt) {
    bytes->assign(size, 0);
    // The call overwrites its size argument, so it gets a copy; got then holds the length really
    // written, and the resize trims the vector if the value shrank in between.
    DWORD got = size;
    result = RegQueryValueExW(key, name.c_str(), nullptr, type, bytes->empty() ? nullptr : bytes->data(), &got);
    if (result == ERROR_SUCCESS) {
      bytes->resize(got);
      break;
    }
    if (result == ERROR_MORE_DATA) {
      size = got;
      result = ERROR_SUCCESS;
    }
  }
  if (code != nullptr)
    *code = result;
  return result == ERROR_SUCCESS;
}

std::vector<std::wstring> EnumNames(HKEY key, bool subkeys) {
  std::vector<std::wstring> names;
  if (key == nullptr)
    return names;
  // A key name has at most 255 characters and a value name 16383; one more leaves room for the
  // terminator.
  std::wstring buffer(subkeys ? 256 : 16384, L'\0');
  for (DWORD index = 0;; ++index) {
    // Capacity in characters going in, name length without the terminator coming out, so it has to
    // be set again in each round.
    DWORD length = static_cast<DWORD>(buffer.size());
    const LONG result = subkeys ? RegEnumKeyExW(key, index, buffer.data(), &length, nullptr, nullptr, nullptr, nullptr)
                                : RegEnumValueW(key, index, buffer.data(), &length, nullptr, nullptr, nullptr, nullptr);
    if (result == ERROR_MORE_DATA) {
      buffer.resize(buffer.size() * 2);
      // The loop's increment cancels this, so the same entry is asked for again; at index 0 the
      // unsigned value wraps and returns to 0.
      --index;
      continue;
    }
    if (result != ERROR_SUCCESS)
      break;
    names.emplace_back(buffer.data(), length);
  }
  return names;
}

// Deleting through the handle removes a registry link itself; a delete by name would follow the link.
// NtDeleteKey has been in ntdll (always loaded) since the first NT; the fallback deletes by name.
bool DeleteOpenedKey(HKEY base, const std::wstring& key, HKEY handle, REGSAM view) {
  using NtDeleteKeyFn = LONG(WINAPI*)(HANDLE);
  static const auto nt_delete_key = LoadedSystemEntry<NtDeleteKeyFn>(L"ntdll.dll", "NtDeleteKey");
  if (nt_delete_key != nullptr)
    return nt_delete_key(handle) == 0;
  return RegDeleteKeyExW(base, key.c_str(), view, 0) == ERROR_SUCCESS;
}

// Opens with REG_OPTION_OPEN_LINK, so that a link is removed and the key it points to is never entered.
bool DeleteTree(HKEY base, const std::wstring& key, REGSAM view) {
  HKEY handle = nullptr;
  if (RegOpenKeyExW(base, key.c_str(), REG_OPTION_OPEN_LINK, KEY_READ | DELETE | view, &handle) != ERROR_SUCCESS) {
    return false;
  }
  bool complete = true;
  // The names are collected in full before the first delete, because removing a subkey shifts the
  // indexes of those after it. The recursive call stands before the &&, so the remaining siblings
  // are still tried after a failure.
  for (const std::wstring& child : EnumNames(handle, true))
    complete = DeleteTree(handle, child, view) && complete;
  // A key that still has subkeys cannot be deleted, so one failed child keeps its whole chain of
  // parents in place; siblings already removed stay removed.
  complete = complete && DeleteOpenedKey(base, key, handle, view);
  RegCloseKey(handle);
  return complete;
}

std::wstring HexBytes(const std::vector<unsigned char>& bytes) {
  static const wchar_t digits[] = L"0123456789ABCDEF";
  std::wstring text;
  text.reserve(bytes.size() * 2);
  for (unsigned char b : bytes) {
    text += digits[b >> 4];
    text += digits[b & 15];
  }
  return text;
}

// Registry strings may be stored with or without a terminator, so trailing zeros are stripped
// here. An odd last byte is dropped: five bytes give two characters of two bytes each.
std::wstring BytesToText(const std::vector<unsigned char>& bytes) {
  std::wstring text(bytes.size() / sizeof(wchar_t), L'\0');
  if (!text.empty())
    std::memcpy(text.data(), bytes.data(), text.size() * sizeof(wchar_t));
  while (!text.empty() && text.back() == L'\0')
    text.pop_back();
  return text;
}

}  // namespace

Registry::Registry(REGSAM access) : access_(access) {}

Registry::~Registry() {
  CloseKey();
}

void Registry::SetRootKey(HKEY root) {
  CloseKey();
  root_ = root;
}

bool Registry::OpenKey(const std::wstring& key, bool can_create) {
  const std::wstring path = SystemKeyPath(key);
  HKEY handle = nullptr;
  LONG result;
  if (can_create) {
    result =
        RegCreateKeyExW(root_, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, access_, nullptr, &handle, nullptr);
  } else {
    result = RegOpenKeyExW(root_, path.c_str(), 0, access_, &handle);
  }
  if (result != ERROR_SUCCESS)
    return false;
  Hold(handle, path);
  return true;
}

bool Registry::OpenKeyReadOnly(const std::wstring& key) {
  const REGSAM saved = access_;
  // OpenKey takes its rights from access_, so they are swapped for this call and put back whether
  // it succeeds or not; the view flag is carried over.
  access_ = KEY_READ | ViewFlagOf(saved);
  const bool opened = OpenKey(key, false);
  access_ = saved;
  return opened;
}

bool Registry::OpenKeyItself(const std::wstring& key, long* failure) {
  const std::wstring path = SystemKeyPath(key);
  HKEY handle = nullptr;
  const LONG result = RegOpenKeyExW(root_, path.c_str(), REG_OPTION_OPEN_LINK, KEY_READ | ViewFlagOf(access_), &handle);
  if (result != ERROR_SUCCESS) {
    if (failure != nullptr)
      *failure = result;
    return false;
  }
  Hold(handle, path);
  return true;
}

void Registry::Hold(HKEY handle, const std::wstring& path) {
  CloseKey();
  current_ = handle;
  current_path_ = path;
}

std::optional<std::wstring> Registry::LinkTarget() const {
  DWORD type = REG_NONE;
  std::vector<unsigned char> bytes;
  // A link opened itself shows where it leads as this value, of its own type.
  if (current_ == nullptr || !QueryValue(current_, L"SymbolicLinkValue", &type, &bytes, nullptr) || type != REG_LINK)
    return std::nullopt;
  return BytesToText(bytes);
}

void Registry::CloseKey() {
  if (current_ != nullptr)
    RegCloseKey(current_);
  // Clearing the handle lets the destructor run after an explicit close without closing it twice.
  current_ = nullptr;
  current_path_.clear();
}

bool Registry::KeyExists(const std::wstring& key) const {
  HKEY handle = nullptr;
  const REGSAM rights = STANDARD_RIGHTS_READ | ViewFlagOf(access_);
  if (RegOpenKeyExW(BaseKey(), SystemKeyPath(key).c_str(), 0, rights, &handle) != ERROR_SUCCESS) {
    return false;
  }
  RegCloseKey(handle);
  return true;
}

bool Registry::CreateKey(const std::wstring& key) {
  HKEY handle = nullptr;
  if (RegCreateKeyExW(BaseKey(), SystemKeyPath(key).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, access_, nullptr,
                      &handle, nullptr) != ERROR_SUCCESS) {
    return false;
  }
  RegCloseKey(handle);
  return true;
}

bool Registry::DeleteKey(const std::wstring& key) {
  const std::wstring name = SystemKeyPath(key);
  if (name.empty())
    return false;  // "" would name the base key itself
  return DeleteTree(BaseKey(), name, ViewFlagOf(access_));
}

std::vector<std::wstring> Registry::GetKeyNames() const {
  return EnumNames(current_, true);
}

std::vector<std::wstring> Registry::GetValueNames() const {
  return EnumNames(current_, false);
}

bool Registry::ValueExists(const std::wstring& name) const {
  return current_ != nullptr && QueryValue(current_, name, nullptr, nullptr, nullptr);
}

bool Registry::DeleteValue(const std::wstring& name) {
  return current_ != nullptr && RegDeleteValueW(current_, name.c_str()) == ERROR_SUCCESS;
}

// Unknown stands for a missing value, no open key, and types without a case here, such as
// REG_MULTI_SZ.
RegDataType Registry::GetDataType(const std::wstring& name) const {
  DWORD type = REG_NONE;
  if (current_ == nullptr || !QueryValue(current_, name, &type, nullptr, nullptr))
    return RegDataType::Unknown;
  switch (type) {
    case REG_SZ:
      return RegDataType::String;
    case REG_EXPAND_SZ:
      return RegDataType::ExpandString;
    case REG_DWORD:
      return RegDataType::Integer;
    case REG_BINARY:
      return RegDataType::Binary;
    default:
      return RegDataType::Unknown;
  }
}

HKEY Registry::RequireOpenKey(const std::wstring& name) const {
  if (current_ == nullptr)
    Raise(L"No key is open for", name, ERROR_INVALID_HANDLE);
  return current_;
}

RegRawValue Registry::ReadRaw(const std::wstring& name) const {
  RegRawValue value;
  LONG code = ERROR_SUCCESS;
  if (!QueryValue(RequireOpenKey(name), name, &value.type, &value.bytes, &code)) {
    Raise(L"Failed to get data for", name, code);
  }
  return value;
}

// A size of 0 accepts any length. The fixed-size readers pass the sizeof of their result, so their
// memcpy finds exactly the bytes it copies.
std::vector<unsigned char> Registry::ReadBytesOfType(const std::wstring& name, DWORD type, size_t size) const {
  RegRawValue value = ReadRaw(name);
  if (value.type != type || (size != 0 && value.bytes.size() != size)) {
    Raise(L"Invalid data type for", name, ERROR_DATATYPE_MISMATCH);
  }
  return std::move(value.bytes);
}

// A missing value or no open key gives an empty string, whereas ReadInteger and ReadFloat raise; a
// value that is not text raises here too.
std::wstring Registry::ReadString(const std::wstring& name) const {
  if (!ValueExists(name))
    return {};
  RegRawValue value = ReadRaw(name);
  if (value.type != REG_SZ && value.type != REG_EXPAND_SZ)
    Raise(L"Invalid data type for", name, ERROR_DATATYPE_MISMATCH);
  return BytesToText(value.bytes);
}

int Registry::ReadInteger(const std::wstring& name) const {
  const std::vector<unsigned char> bytes = ReadBytesOfType(name, REG_DWORD, sizeof(std::int32_t));
  std::int32_t value = 0;
  std::memcpy(&value, bytes.data(), sizeof(value));
  return value;
}

bool Registry::ReadBool(const std::wstring& name) const {
  return ReadInteger(name) != 0;
}

double Registry::ReadFloat(const std::wstring& name) const {
  const std::vector<unsigned char> bytes = ReadBytesOfType(name, REG_BINARY, sizeof(double));
  double value = 0;
  std::memcpy(&value, bytes.data(), sizeof(value));
  return value;
}

std::int64_t Registry::ReadCurrency(const std::wstring& name) const {
  const std::vector<unsigned char> bytes = ReadBytesOfType(name, REG_BINARY, sizeof(std::int64_t));
  std::int64_t value = 0;
  std::memcpy(&value, bytes.data(), sizeof(value));
  return value;
}

// Dates and times are plain 8-byte doubles in REG_BINARY, so a value written by WriteFloat can be
// read here and the other way round.
double Registry::ReadDateTime(const std::wstring& name) const {
  return ReadFloat(name);
}

double Registry::ReadDate(const std::wstring& name) const {
  return ReadFloat(name);
}

double Registry::ReadTime(const std::wstring& name) const {
  return ReadFloat(name);
}

std::vector<unsigned char> Registry::ReadBinaryData(const std::wstring& name) const {
  return ReadBytesOfType(name, REG_BINARY, 0);
}

std::wstring Registry::GetDataAsString(const std::wstring& name) const {
  if (!ValueExists(name))
    return {};
  const RegRawValue value = ReadRaw(name);
  switch (value.type) {
    case REG_SZ:
    case REG_EXPAND_SZ:
      return BytesToText(value.bytes);
    case REG_DWORD:
      // Reads the value a second time and prints it as signed: 0xFFFFFFFF becomes "-1".
      return std::to_wstring(ReadInteger(name));
    default:
      return HexBytes(value.bytes);
  }
}

void Registry::Put(const std::wstring& name, DWORD type, const void* data, size_t size) {
  const LONG result = RegSetValueExW(RequireOpenKey(name), name.c_str(), 0, type, static_cast<const BYTE*>(data),
                                     static_cast<DWORD>(size));
  if (result != ERROR_SUCCESS)
    Raise(L"Failed to set data for", name, result);
}

void Registry::WriteString(const std::wstring& name, const std::wstring& value) {
  // The size is in bytes and includes the terminator: "ab" takes (2 + 1) * 2 = 6 bytes.
  Put(name, REG_SZ, value.c_str(), (value.size() + 1) * sizeof(wchar_t));
}

void Registry::WriteExpandString(const std::wstring& name, const std::wstring& value) {
  Put(name, REG_EXPAND_SZ, value.c_str(), (value.size() + 1) * sizeof(wchar_t));
}

void Registry::WriteInteger(const std::wstring& name, int value) {
  const std::int32_t stored = value;
  Put(name, REG_DWORD, &stored, sizeof(stored));
}

void Registry::WriteBool(const std::wstring& name, bool value) {
  WriteInteger(name, value ? 1 : 0);
}

void Registry::WriteFloat(const std::wstring& name, double value) {
  Put(name, REG_BINARY, &value, sizeof(value));
}

// The integer is stored unscaled as eight raw bytes, so a caller passes 125000 for 12.5.
void Registry::WriteCurrency(const std::wstring& name, std::int64_t ten_thousandths) {
  Put(name, REG_BINARY, &ten_thousandths, sizeof(ten_thousandths));
}

void Registry::WriteDateTime(const std::wstring& name, double value) {
  WriteFloat(name, value);
}

void Registry::WriteDate(const std::wstring& name, double value) {
  WriteFloat(name, value);
}

void Registry::WriteTime(const std::wstring& name, double value) {
  WriteFloat(name, value);
}

void Registry::WriteBinaryData(const std::wstring& name, const std::vector<unsigned char>& bytes) {
  Put(name, REG_BINARY, bytes.data(), bytes.size());
}

// The type is stored as given, so a result of ReadRaw can be written back unchanged, even for
// types that have no typed method here.
void Registry::WriteRaw(const std::wstring& name, const RegRawValue& value) {
  Put(name, value.type, value.bytes.data(), value.bytes.size());
}

}  // namespace platform
