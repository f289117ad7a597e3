/*
 * Maps registry modes to access flags and errors to message texts, and picks the mode from the two
 * WOW64 answers.
 */
#include "orb/registry_types.h"

namespace orb {

std::uint32_t RegistryViewFlag(TRegistryMode mode) {
  switch (mode) {
    case TRegistryMode::Windows32:
      return kKeyWow64View32;
    case TRegistryMode::Windows64:
      return kKeyWow64View64;
    // Unloaded and Automatic add nothing, leaving the process's default view.
    default:
      return 0;
  }
}

std::wstring RegistryErrorMessage(TRegistryError error) {
  switch (error) {
    case TRegistryError::AccessDenied:
      return L"Windows Registry Error: Access Denied";
    case TRegistryError::KeyNoExist:
      return L"Windows Registry Error: The specified key does not exist";
    case TRegistryError::ReadError:
      return L"Windows Registry Error: Cannot read from the Windows Registry";
    default:
      return {};
  }
}

// The second answer counts only when the first is false: then true gives Windows32, and false or
// none gives Windows64.
TRegistryMode ChooseRegistryMode(bool process_is_wow64, std::optional<bool> looked_up_answer) {
  if (process_is_wow64) return TRegistryMode::Windows64;
  return looked_up_answer.value_or(false) ? TRegistryMode::Windows32 : TRegistryMode::Windows64;
}

}  // namespace orb
