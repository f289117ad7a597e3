/*
 * Puts an error policy and HKEY-typed root names on top of the shared registry engine. Failures
 * arrive in DeliverError, which records them, also calls the callback, or throws, depending on
 * error_kind_. The root helpers translate between HKEY and the engine's hive values and leave the
 * name parsing to the orb functions.
 */
#include "orb/win_registry_win.h"

#include "orb/hive_names.h"
#include "platform/os_error.h"

namespace orb {

namespace {

std::wstring SystemMessage(unsigned long code) {
  wchar_t* buffer = nullptr;
  const DWORD n =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  // The text is copied before LocalFree releases the system's buffer. A code without system text,
  // say 12345, gives "System error 12345".
  std::wstring text = n > 0 && buffer != nullptr ? std::wstring(buffer, n) : L"System error " + std::to_wstring(code);
  if (buffer != nullptr)
    LocalFree(buffer);
  while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' '))
    text.pop_back();
  return text;
}

}  // namespace

TWinRegistry::TWinRegistry() : RegistryEngine(HiveNameRule::AllNamesUpperCased, true) {
  on_raise_error_ = [this](TRegistryError error) { RegistryReceiveError(error); };
}

void TWinRegistry::ResetRegistryMode() {
  SetMode(RegistryModeFromSystem());
}

bool TWinRegistry::WinModeLoaded() {
  if (RegistryMode() == TRegistryMode::Unloaded)
    ResetRegistryMode();
  return true;
}

void TWinRegistry::RegistryReceiveError(TRegistryError error) {
  ShowRegistryErrorMessage(error);
}

// Disabled only records the error. OperatingSystem throws without touching last_error_, so
// LastError still gives the earlier error.
void TWinRegistry::DeliverError(TRegistryError error, unsigned long os_code) {
  switch (error_kind_) {
    case TRegistryErrorKind::Disabled:
      last_error_ = error;
      break;
    case TRegistryErrorKind::Receive:
      last_error_ = error;
      if (on_raise_error_)
        on_raise_error_(error);
      break;
    case TRegistryErrorKind::OperatingSystem:
      throw platform::OsError(SystemMessage(os_code), os_code);
  }
}

bool TWinRegistry::StringToHiveEx(const std::wstring& name, HKEY& hive) {
  HiveValue value = 0;
  if (!orb::StringToHiveEx(name, value))
    return false;
  // Reached only for a known name; otherwise the caller's hive keeps its value.
  hive = HiveToHkey(value);
  return true;
}

HKEY TWinRegistry::StringToHive(const std::wstring& name, HKEY default_hive) {
  return HiveToHkey(orb::StringToHive(name, HkeyToHive(default_hive)));
}

std::wstring TWinRegistry::HiveToString(HKEY hive) {
  return orb::HiveToString(HkeyToHive(hive));
}

}  // namespace orb
