#include "lyra/core/framework_registry_win.h"

namespace lyra {

FXRegistry::FXRegistry() : orb::RegistryEngine(orb::HiveNameRule::LongNamesExact, false) {}

TRegistryMode FXRegistry::RegistryMode() const {
  return static_cast<TRegistryMode>(Mode());
}

void FXRegistry::SetRegistryMode(TRegistryMode Mode) {
  SetMode(static_cast<orb::TRegistryMode>(Mode));
}

void FXRegistry::ResetRegistryMode() {
  SetMode(orb::RegistryModeFromSystem());
}

bool FXRegistry::WinModeLoaded() {
  if (RegistryMode() == TRegistryMode::rmUnloaded)
    ResetRegistryMode();
  return true;
}

void FXRegistry::DeliverError(orb::TRegistryError Error, unsigned long) {
  orb::ShowRegistryErrorMessage(Error);
}

bool FXQuickReg::CreateKey(const std::wstring& KeyLocation) {
  return FXRegistry().CreateKey(KeyLocation);
}

bool FXQuickReg::KeyExists(const std::wstring& KeyLocation) {
  return FXRegistry().KeyExists(KeyLocation);
}

bool FXQuickReg::DeleteKey(const std::wstring& KeyLocation) {
  return FXRegistry().DeleteKey(KeyLocation);
}

bool FXQuickReg::RenameKey(const std::wstring& KeyLocation, const std::wstring& NewName) {
  return FXRegistry().RenameKey(KeyLocation, NewName);
}

std::wstring FXQuickReg::GetStringValue(const std::wstring& KeyLocation, const std::wstring& ValueName) {
  return FXRegistry().GetStringValue(KeyLocation, ValueName);
}

bool FXQuickReg::GetValueExists(const std::wstring& KeyLocation, const std::wstring& ValueName) {
  return FXRegistry().GetValueExists(KeyLocation, ValueName);
}

bool FXQuickReg::DeleteValue(const std::wstring& KeyLocation, const std::wstring& ValueName) {
  return FXRegistry().DeleteValue(KeyLocation, ValueName);
}

}  // namespace lyra
