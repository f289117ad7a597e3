#pragma once
// The button's enumerations. Platform-independent.

#include "lyra/core/types.h"

namespace lyra {
namespace types {

enum class FXButtonKind { Normal, Accent, Toggle, FlatToggle, Dropdown, Link, Flat };
enum class FXDetailType { None, Underline, Outline };

}  // namespace types

using types::FXButtonKind;
using types::FXDetailType;

}  // namespace lyra
