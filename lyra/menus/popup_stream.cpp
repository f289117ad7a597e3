/*
 * Converts popup item records to a byte stream and back. Writing builds from the inside out: an
 * item's body, with its children already serialized into it, goes to its own buffer so that its
 * length can be put in front. Reading mirrors this with nested readers, each confined to the
 * length its parent read, and list and item functions call each other once per nesting level.
 * Failures leave as exceptions through the by-value results, so a caller receives a complete
 * record or list, or none. The property names and types written must match the ones the reader
 * looks up.
 */
#include "lyra/menus/popup_stream.h"

#include <cstring>
#include <string_view>

namespace lyra {

namespace {

constexpr char kSignature[4] = {'F', 'X', 'P', 'I'};
constexpr std::string_view kItemClass = "FXPopupItem";
// Highest icon type the reader accepts; it has to grow with the enum, or streams holding a newer
// type are refused.
constexpr int kLastIconType = 4;  // FXIconType::SegoeIcon

// These values are stored in the stream, so renumbering them makes existing streams unreadable.
enum PropertyType : uint8_t { kBoolean = 1, kString = 2, kInteger = 3, kItemList = 4 };

class Writer {
 public:
  void U8(uint8_t V) { bytes.push_back(V); }
  void U32(uint32_t V) {
    // Shifting, rather than copying the integer's memory, keeps the stream little-endian on any
    // host: 0x0102 becomes 02 01 00 00.
    for (int i = 0; i < 4; ++i)
      U8(static_cast<uint8_t>(V >> (8 * i)));
  }
  // Produces the same layout as Text() by giving each char a zero high byte, which is right only
  // for ASCII. "Hint" becomes the count 4 and then 8 bytes.
  void Ascii(std::string_view Text) {
    U32(static_cast<uint32_t>(Text.size()));
    for (char c : Text) {
      U8(static_cast<uint8_t>(c));
      U8(0);
    }
  }
  // UTF-16 units; a character beyond the first plane (only where wchar_t is wider) becomes a surrogate pair.
  void Text(const std::wstring& Text) {
    // Units are collected first because the count in front is of UTF-16 units, which can exceed
    // the number of wide characters.
    std::vector<uint16_t> units;
    for (wchar_t c : Text) {
      const uint32_t v = static_cast<uint32_t>(c);
      if (v > 0xFFFF && v <= 0x10FFFF) {
        // For example U+1F600 leaves 0xF600 after the subtraction; its upper bits 0x3D give 0xD83D
        // and its lower ten bits 0x200 give 0xDE00.
        units.push_back(static_cast<uint16_t>(0xD800 + ((v - 0x10000) >> 10)));
        units.push_back(static_cast<uint16_t>(0xDC00 + ((v - 0x10000) & 0x3FF)));
      } else {
        units.push_back(static_cast<uint16_t>(v));
      }
    }
    U32(static_cast<uint32_t>(units.size()));
    for (uint16_t u : units) {
      U8(static_cast<uint8_t>(u));
      U8(static_cast<uint8_t>(u >> 8));
    }
  }
  void Append(const std::vector<uint8_t>& More) { bytes.insert(bytes.end(), More.begin(), More.end()); }

  std::vector<uint8_t> bytes;
};

void WriteBoolean(Writer& W, std::string_view Name, bool Value) {
  W.Ascii(Name);
  W.U8(kBoolean);
  W.U8(Value ? 1 : 0);
}

void WriteString(Writer& W, std::string_view Name, const std::wstring& Value) {
  W.Ascii(Name);
  W.U8(kString);
  W.Text(Value);
}

void WriteInteger(Writer& W, std::string_view Name, int Value) {
  W.Ascii(Name);
  W.U8(kInteger);
  W.U32(static_cast<uint32_t>(Value));
}

// Reads within [data, data + size): every read checks what is left first.
class Reader {
 public:
  // Null data counts as zero bytes, so the first read raises the truncation error instead of
  // dereferencing the pointer.
  Reader(const uint8_t* Data, size_t Size) : p_(Data), left_(Data ? Size : 0) {}

  size_t Left() const { return left_; }
  uint8_t U8() {
    Need(1, "a byte");
    const uint8_t v = *p_;
    Skip(1);
    return v;
  }
  uint32_t U32() {
    Need(4, "a 32-bit value");
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
      v |= static_cast<uint32_t>(p_[i]) << (8 * i);
    Skip(4);
    return v;
  }
  std::wstring Text() {
    const uint32_t units = U32();
    // Dividing what is left avoids the overflow that doubling a 32-bit count could cause. With 7
    // bytes left, 3 units pass and 4 are refused, before reserve() sees the count.
    if (units > left_ / 2)
      throw EPopupStreamError("popup item stream: a text longer than the stream");
    std::wstring text;
    text.reserve(units);
    for (uint32_t i = 0; i < units; ++i)
      text.push_back(static_cast<wchar_t>(p_[2 * i] | p_[2 * i + 1] << 8));
    Skip(size_t{units} * 2);
    return text;
  }
  // A sub-range of `Length` bytes, taken off this reader.
  Reader Take(uint32_t Length, const char* What) {
    // This reader moves past the whole range at once, whatever the part later consumes. A bad
    // length inside the part therefore cannot reach into the data that follows it.
    Need(Length, What);
    Reader part(p_, Length);
    Skip(Length);
    return part;
  }
  void ExpectSignature() {
    Need(sizeof(kSignature), "a signature");
    if (std::memcmp(p_, kSignature, sizeof(kSignature)) != 0)
      throw EPopupStreamError("popup item stream: not an item (wrong signature)");
    Skip(sizeof(kSignature));
  }
  void ExpectEnd(const char* What) const {
    if (left_ != 0)
      throw EPopupStreamError(std::string("popup item stream: bytes left after ") + What);
  }

 private:
  void Need(size_t N, const char* What) const {
    if (N > left_)
      throw EPopupStreamError(std::string("popup item stream: truncated, ") + What + " is missing");
  }
  void Skip(size_t N) {
    p_ += N;
    left_ -= N;
  }

  const uint8_t* p_;
  size_t left_;
};

// Names are ASCII in the stream; anything else cannot match a property.
std::string AsciiName(const std::wstring& Text) {
  std::string name;
  for (wchar_t c : Text)
    name.push_back(c > 0 && c < 0x80 ? static_cast<char>(c) : '?');
  return name;
}

std::vector<uint8_t> WriteList(const std::vector<FXPopupItemRecord>& Items);

std::vector<uint8_t> WriteItem(const FXPopupItemRecord& Item) {
  Writer body;
  body.Ascii(kItemClass);
  body.Text(Item.Name);
  WriteString(body, "Text", Item.Text);
  WriteString(body, "Hint", Item.Hint);
  WriteInteger(body, "Image.IconType", Item.IconType);
  WriteString(body, "Image.SelectSegoe", Item.IconGlyphs);
  WriteInteger(body, "Image.SelectImageIndex", Item.IconImageIndex);
  WriteString(body, "Shortcut", Item.Shortcut);
  WriteBoolean(body, "Enabled", Item.Enabled);
  WriteBoolean(body, "Checked", Item.Checked);
  WriteBoolean(body, "AutoCheck", Item.AutoCheck);
  WriteBoolean(body, "RadioItem", Item.RadioItem);
  WriteBoolean(body, "IsDefault", Item.IsDefault);
  WriteBoolean(body, "Visible", Item.Visible);
  // The children are serialized ahead of their property because their byte length is written
  // before them. A leaf still gets an "Items" property, holding just the zero count.
  const std::vector<uint8_t> children = WriteList(Item.Items);
  body.Ascii("Items");
  body.U8(kItemList);
  body.U32(static_cast<uint32_t>(children.size()));
  body.Append(children);
  // An empty name is a zero count, four zero bytes, and is the mark ReadItem stops at.
  body.Ascii("");

  Writer out;
  for (char c : kSignature)
    out.U8(static_cast<uint8_t>(c));
  out.U32(static_cast<uint32_t>(body.bytes.size()));
  out.Append(body.bytes);
  // A member of a local is not moved implicitly on return; without std::move the whole buffer
  // would be copied at every level.
  return std::move(out.bytes);
}

std::vector<uint8_t> WriteList(const std::vector<FXPopupItemRecord>& Items) {
  Writer out;
  out.U32(static_cast<uint32_t>(Items.size()));
  for (const FXPopupItemRecord& item : Items)
    out.Append(WriteItem(item));
  return std::move(out.bytes);
}

std::vector<FXPopupItemRecord> ReadList(Reader& In, int Depth);

bool ReadBoolean(Reader& In) {
  const uint8_t v = In.U8();
  if (v > 1)
    throw EPopupStreamError("popup item stream: a boolean that is neither 0 nor 1");
  return v == 1;
}

// Text and flag properties are found through tables of member pointers, so another one of those
// needs only a table row here and a write call in WriteItem. A property that occurs twice keeps
// its last value.
void ReadProperty(Reader& In, const std::string& Name, uint8_t Type, FXPopupItemRecord& Item, int Depth) {
  struct Text {
    const char* name;
    std::wstring FXPopupItemRecord::*field;
  };
  struct Flag {
    const char* name;
    bool FXPopupItemRecord::*field;
  };
  static const Text texts[] = {{"Text", &FXPopupItemRecord::Text},
                               {"Hint", &FXPopupItemRecord::Hint},
                               {"Image.SelectSegoe", &FXPopupItemRecord::IconGlyphs},
                               {"Shortcut", &FXPopupItemRecord::Shortcut}};
  static const Flag flags[] = {
      {"Enabled", &FXPopupItemRecord::Enabled},     {"Checked", &FXPopupItemRecord::Checked},
      {"AutoCheck", &FXPopupItemRecord::AutoCheck}, {"RadioItem", &FXPopupItemRecord::RadioItem},
      {"IsDefault", &FXPopupItemRecord::IsDefault}, {"Visible", &FXPopupItemRecord::Visible}};
  // Called before the value is read, so bytes of one type are never interpreted as another.
  auto expect = [&](uint8_t wanted) {
    if (Type != wanted)
      throw EPopupStreamError("popup item stream: property " + Name + " has the wrong type");
  };
  for (const Text& t : texts) {
    if (Name == t.name) {
      expect(kString);
      Item.*t.field = In.Text();
      return;
    }
  }
  for (const Flag& f : flags) {
    if (Name == f.name) {
      expect(kBoolean);
      Item.*f.field = ReadBoolean(In);
      return;
    }
  }
  if (Name == "Image.IconType" || Name == "Image.SelectImageIndex") {
    expect(kInteger);
    // The cast through int32_t restores the sign: 0xFFFFFFFF reads as -1, which is refused as an
    // icon type but accepted as an image index.
    const int value = static_cast<int32_t>(In.U32());
    if (Name == "Image.IconType") {
      if (value < 0 || value > kLastIconType)
        throw EPopupStreamError("popup item stream: an unknown icon type");
      Item.IconType = value;
    } else {
      Item.IconImageIndex = value;
    }
    return;
  }
  if (Name == "Items") {
    expect(kItemList);
    // The inner U32() runs before Take() is entered, so the range starts just after the length
    // field.
    Reader list = In.Take(In.U32(), "the nested item list");
    Item.Items = ReadList(list, Depth + 1);
    // The count inside the list and the byte length around it must agree; a surplus in the length
    // is an error.
    list.ExpectEnd("the nested item list");
    return;
  }
  throw EPopupStreamError("popup item stream: unknown property " + Name);
}

FXPopupItemRecord ReadItem(Reader& In, int Depth) {
  In.ExpectSignature();
  Reader body = In.Take(In.U32(), "the item body");
  const std::string class_name = AsciiName(body.Text());
  if (class_name != kItemClass)
    throw EPopupStreamError("popup item stream: unknown class " + class_name);
  FXPopupItemRecord item;
  item.Name = body.Text();
  // Ends only at the empty name. If that is absent, the body runs out and the next read throws, so
  // the loop cannot run on.
  for (;;) {
    const std::string name = AsciiName(body.Text());
    if (name.empty())
      break;
    ReadProperty(body, name, body.U8(), item, Depth);
  }
  body.ExpectEnd("the item's properties");
  return item;
}

// The smallest item stream: signature, length, class, name and the end mark.
constexpr size_t kSmallestItem = 4 + 4 + (4 + 2 * kItemClass.size()) + 4 + 4;

std::vector<FXPopupItemRecord> ReadList(Reader& In, int Depth) {
  const int32_t count = static_cast<int32_t>(In.U32());
  // Only a non-empty list is refused for its depth: an item at level 32 still carries an empty
  // list, read at depth 33. The limit also bounds the recursion.
  if (count > 0 && Depth > kMaxPopupNesting)
    throw EPopupStreamError("popup item stream: items nested deeper than " + std::to_string(kMaxPopupNesting));
  if (count < 0)
    throw EPopupStreamError("popup item stream: a negative item count");
  // Bounds the reserve() below by bytes really present. The smallest item takes 42 bytes, so 100
  // bytes left allow a count of 2 at most.
  if (static_cast<size_t>(count) > In.Left() / kSmallestItem)
    throw EPopupStreamError("popup item stream: more items than the stream can hold");
  std::vector<FXPopupItemRecord> items;
  items.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i)
    items.push_back(ReadItem(In, Depth));
  return items;
}

}  // namespace

std::vector<uint8_t> WritePopupItem(const FXPopupItemRecord& Item) {
  return WriteItem(Item);
}

std::vector<uint8_t> WritePopupItemList(const std::vector<FXPopupItemRecord>& Items) {
  return WriteList(Items);
}

FXPopupItemRecord ReadPopupItem(const uint8_t* Data, size_t Size) {
  Reader in(Data, Size);
  // The item itself is level 1, as in a top-level list, so its children are read at depth 2.
  FXPopupItemRecord item = ReadItem(in, 1);
  in.ExpectEnd("the item");
  return item;
}

std::vector<FXPopupItemRecord> ReadPopupItemList(const uint8_t* Data, size_t Size) {
  Reader in(Data, Size);
  std::vector<FXPopupItemRecord> items = ReadList(in, 1);
  in.ExpectEnd("the item list");
  return items;
}

}  // namespace lyra
