#pragma once
// What a control's text font is: a value that a window layer turns into a system font handle.

#include <cstdint>
#include <string>

namespace platform {

enum FontStyle : unsigned { FontBold = 1, FontItalic = 2, FontUnderline = 4, FontStrikeOut = 8 };

struct FontSpec {
  std::wstring Name = L"Segoe UI";
  int Height = -12;  // as the system's logical font: negative is the character height in pixels
  uint32_t Color = 0;  // red in the lowest byte
  unsigned Style = 0;  // FontStyle flags

  friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

}  // namespace platform
