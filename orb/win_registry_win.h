#pragma once
// TWinRegistry: the registry by full key path, with errors reported through a result, LastError and a
// replaceable callback instead of exceptions (unless ErrorKind is OperatingSystem).
//
//   orb::TWinRegistry registry;
//   registry.WriteValue(L"HKCU\\Software\\App", L"Name", L"text");
//   HKEY root = orb::TWinRegistry::StringToHive(report_hive_text, HKEY_CURRENT_USER);

#include <windows.h>

#include <functional>
#include <string>

#include "orb/registry_engine_win.h"

namespace orb {

using TRegistryOnError = std::function<void(TRegistryError)>;

class TWinRegistry : public RegistryEngine {
 public:
  TWinRegistry();

  TRegistryMode RegistryMode() const { return Mode(); }
  void SetRegistryMode(TRegistryMode mode) { SetMode(mode); }
  void SetNewRegistryMode(TRegistryMode mode) { SetMode(mode); }
  void ResetRegistryMode();  // from the system's WOW64 answers
  bool WinModeLoaded();      // resets the mode when it is Unloaded; always true

  TRegistryError LastError() const { return last_error_; }  // never reset by a later success
  TRegistryErrorKind ErrorKind() const { return error_kind_; }
  void SetErrorKind(TRegistryErrorKind kind) { error_kind_ = kind; }
  const TRegistryOnError& OnRaiseError() const { return on_raise_error_; }
  void SetOnRaiseError(TRegistryOnError callback) { on_raise_error_ = std::move(callback); }

  // The default callback: the error's message (see ShowRegistryErrorMessage).
  void RegistryReceiveError(TRegistryError error);

  static bool StringToHiveEx(const std::wstring& name, HKEY& hive);
  static HKEY StringToHive(const std::wstring& name, HKEY default_hive);
  static std::wstring HiveToString(HKEY hive);

 protected:
  void DeliverError(TRegistryError error, unsigned long os_code) override;

 private:
  TRegistryError last_error_ = TRegistryError::None;
  TRegistryErrorKind error_kind_ = TRegistryErrorKind::Receive;
  TRegistryOnError on_raise_error_;
};

}  // namespace orb
