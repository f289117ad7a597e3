#pragma once
// FXRegistry: the framework's registry class, the utility pack's TWinRegistry with the framework's rules:
// only the five long hive names (exactly as written), an empty key path opens nothing, and every error
// shows its message (no error kind, no callback; LastError stays reNone).

#include <windows.h>

#include <string>

#include "orb/registry_engine_win.h"

namespace lyra {

enum class TRegistryMode { rmUnloaded, rmWindows32, rmWindows64, rmAutomatic };
enum class TRegistryError { reNone, reAccessDenied, reKeyNoExist, reReadError };

class FXRegistry : public orb::RegistryEngine {
 public:
  FXRegistry();

  TRegistryMode RegistryMode() const;
  void SetRegistryMode(TRegistryMode Mode);
  void SetNewRegistryMode(TRegistryMode Mode) { SetRegistryMode(Mode); }
  void ResetRegistryMode();
  bool WinModeLoaded();

  TRegistryError LastError() const { return TRegistryError::reNone; }
  bool ErrorMessage() const { return error_message_; }
  void SetErrorMessage(bool Show) { error_message_ = Show; }

 protected:
  void DeliverError(orb::TRegistryError Error, unsigned long OsCode) override;

 private:
  bool error_message_ = true;
};

// One-call forms, each with an FXRegistry of default settings.
class FXQuickReg {
 public:
  FXQuickReg() = delete;
  static bool CreateKey(const std::wstring& KeyLocation);
  static bool KeyExists(const std::wstring& KeyLocation);
  static bool DeleteKey(const std::wstring& KeyLocation);
  static bool RenameKey(const std::wstring& KeyLocation, const std::wstring& NewName);
  static std::wstring GetStringValue(const std::wstring& KeyLocation, const std::wstring& ValueName);
  static bool GetValueExists(const std::wstring& KeyLocation, const std::wstring& ValueName);
  static bool DeleteValue(const std::wstring& KeyLocation, const std::wstring& ValueName);
};

}  // namespace lyra
