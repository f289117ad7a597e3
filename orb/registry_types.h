#pragma once
// Enumerations and value types of the registry class, and the rules it applies that need no registry.

#include <cstdint>
#include <optional>
#include <string>

namespace orb {

// Registry view used for access: Windows32 and Windows64 add a view flag, the others use the process's own.
enum class TRegistryMode { Unloaded, Windows32, Windows64, Automatic };
enum class TRegistryError { None, AccessDenied, KeyNoExist, ReadError };
// How an error is delivered: not at all, to the error callback, or as the system's exception.
enum class TRegistryErrorKind { Disabled, Receive, OperatingSystem };

// Date-time values are days since 1899-12-30; distinct types so that the write overloads stay apart.
struct TDateTime {
  double value = 0;
};
struct TDate {
  double value = 0;
};
struct TTime {
  double value = 0;
};
struct TCurrency {
  std::int64_t ten_thousandths = 0;
};

inline constexpr std::uint32_t kKeyRead = 0x20019;
inline constexpr std::uint32_t kKeyWrite = 0x20006;
inline constexpr std::uint32_t kKeyAllAccess = 0xF003F;
inline constexpr std::uint32_t kKeyWow64View64 = 0x0100;
inline constexpr std::uint32_t kKeyWow64View32 = 0x0200;

// The flag a mode adds to every access mask.
std::uint32_t RegistryViewFlag(TRegistryMode mode);

// The text the default error callback shows; "" for None.
std::wstring RegistryErrorMessage(TRegistryError error);

// The mode chosen from the system: `process_is_wow64` is the first IsWow64Process answer, `looked_up_answer`
// the answer of the function looked up at run time (nullopt when it cannot be asked).
TRegistryMode ChooseRegistryMode(bool process_is_wow64, std::optional<bool> looked_up_answer);

}  // namespace orb
