/*
 * Adapts the shared registry engine to the framework's mode type and error display, and offers
 * one-shot key and value calls. The mode lives in the base engine; the methods here only convert
 * it. Each one-shot call builds a temporary registry object that dies with the statement, so a
 * mode set on another object has no effect on it.
 */
#include "lyra/core/registry_win.h"

namespace lyra {

FXRegistry::FXRegistry() : orb::RegistryEngine(orb::HiveNameRule::LongNamesExact, false) {}

TRegistryMode FXRegistry::RegistryMode() const {
  // The cast goes by number, so both enumerations must give each mode the same value.
  return static_cast<TRegistryMode>(Mode());
}

void FXRegistry::SetRegistryMode(TRegistryMode mode) {
  SetMode(static_cast<orb::TRegistryMode>(mode));
}

void FXRegistry::ResetRegistryMode() {
  SetMode(orb::RegistryModeFromSystem());
}

bool FXRegistry::WinModeLoaded() {
  // The system is asked only while the mode is rmUnloaded; a mode already chosen is kept.
  if (RegistryMode() == TRegistryMode::rmUnloaded)
    ResetRegistryMode();
  return true;
}

void FXRegistry::DeliverError(orb::TRegistryError error, unsigned long) {
  orb::ShowRegistryErrorMessage(error);
}

bool FXQuickReg::CreateKey(const std::wstring& key_location) {
  return FXRegistry().CreateKey(key_location);
}

bool FXQuickReg::KeyExists(const std::wstring& key_location) {
  return FXRegistry().KeyExists(key_location);
}

bool FXQuickReg::DeleteKey(const std::wstring& key_location) {
  return FXRegistry().DeleteKey(key_location);
}

bool FXQuickReg::RenameKey(const std::wstring& key_location, const std::wstring& new_name) {
  return FXRegistry().RenameKey(key_location, new_name);
}

std::wstring FXQuickReg::GetStringValue(const std::wstring& key_location, const std::wstring& value_name) {
  return FXRegistry().GetStringValue(key_location, value_name);
}

bool FXQuickReg::GetValueExists(const std::wstring& key_location, const std::wstring& value_name) {
  return FXRegistry().GetValueExists(key_location, value_name);
}

bool FXQuickReg::DeleteValue(const std::wstring& key_location, const std::wstring& value_name) {
  return FXRegistry().DeleteValue(key_location, value_name);
}

}  // namespace lyra
