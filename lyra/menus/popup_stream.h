#pragma once
// The stored form of a popup menu's items: what one item holds, and the reader and writer of the byte
// stream. Platform-independent.
//
// Item list:  int32 count (little-endian, signed), then `count` item streams, one after the other.
// Item stream (stands alone; SaveToStream/LoadFromStream of one item):
//   "FXPI"                 signature, 4 bytes
//   uint32 length          bytes of the item body that follow
//   body:  string class    "FXPopupItem" (the only class a list holds)
//          string name     the component name
//          properties      each: string name, uint8 type, value; an empty name ends them
// string:  uint32 count of UTF-16 units, then the units (little-endian)
// types:   1 boolean (one byte, 0 or 1), 2 string, 3 int32, 4 item list (uint32 length, then an item list)
// Properties, written in this order: Text, Hint, Image.IconType, Image.SelectSegoe, Image.SelectImageIndex,
// Shortcut, Enabled, Checked, AutoCheck, RadioItem, IsDefault, Visible, Items. A reader takes them in any
// order; a missing one keeps its default.
//
// Reading is strict: a count or a length that the rest of the stream cannot hold, a nesting deeper than
// kMaxPopupNesting, an unknown class, property or type, a value out of range, or bytes left over inside an
// item raise EPopupStreamError before anything is allocated for them. Nothing is kept of a stream that fails.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace lyra {

inline constexpr int kMaxPopupNesting = 32;

class EPopupStreamError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Every stored property of one item, with the defaults of a new item, and its children.
struct FXPopupItemRecord {
  std::wstring Name;
  std::wstring Text;
  std::wstring Hint;
  int IconType = 0;  // FXIconType
  std::wstring IconGlyphs = std::wstring(1, static_cast<wchar_t>(0xE734));
  int IconImageIndex = 0;
  std::wstring Shortcut;
  bool Enabled = true;
  bool Checked = false;
  bool AutoCheck = false;
  bool RadioItem = false;
  bool IsDefault = false;
  bool Visible = true;
  std::vector<FXPopupItemRecord> Items;

  friend bool operator==(const FXPopupItemRecord&, const FXPopupItemRecord&) = default;
};

std::vector<uint8_t> WritePopupItem(const FXPopupItemRecord& Item);
std::vector<uint8_t> WritePopupItemList(const std::vector<FXPopupItemRecord>& Items);

// Both raise EPopupStreamError for a damaged stream (see above) and for bytes left after the stream.
FXPopupItemRecord ReadPopupItem(const uint8_t* Data, size_t Size);
std::vector<FXPopupItemRecord> ReadPopupItemList(const uint8_t* Data, size_t Size);

}  // namespace lyra
