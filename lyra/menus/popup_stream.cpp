#include "lyra/menus/popup_stream.h"

#include <cstring>
#include <string_view>

namespace lyra {

namespace {

constexpr char kSignature[4] = {'F', 'X', 'P', 'I'};
constexpr std::string_view kItemClass = "FXPopupItem";
constexpr int kLastIconType = 4;  // FXIconType::SegoeIcon

enum PropertyType : uint8_t { kBoolean = 1, kString = 2, kInteger = 3, kItemList = 4 };

class Writer {
 public:
  void U8(uint8_t v) { bytes.push_back(v); }
  void U32(uint32_t v) {
    for (int i = 0; i < 4; ++i)
      U8(static_cast<uint8_t>(v >> (8 * i)));
  }
  void Ascii(std::string_view text) {
    U32(static_cast<uint32_t>(text.size()));
    for (char c : text) {
      U8(static_cast<uint8_t>(c));
      U8(0);
    }
  }
  // UTF-16 units; a character beyond the first plane (only where wchar_t is wider) becomes a surrogate pair.
  void Text(const std::wstring& text) {
    std::vector<uint16_t> units;
    for (wchar_t c : text) {
      const uint32_t v = static_cast<uint32_t>(c);
      if (v > 0xFFFF && v <= 0x10FFFF) {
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
  void Append(const std::vector<uint8_t>& more) { bytes.insert(bytes.end(), more.begin(), more.end()); }

  std::vector<uint8_t> bytes;
};

void WriteBoolean(Writer& w, std::string_view name, bool value) {
  w.Ascii(name);
  w.U8(kBoolean);
  w.U8(value ? 1 : 0);
}

void WriteString(Writer& w, std::string_view name, const std::wstring& value) {
  w.Ascii(name);
  w.U8(kString);
  w.Text(value);
}

void WriteInteger(Writer& w, std::string_view name, int value) {
  w.Ascii(name);
  w.U8(kInteger);
  w.U32(static_cast<uint32_t>(value));
}

// Reads within [data, data + size): every read checks what is left first.
class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : p_(data), left_(data ? size : 0) {}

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
    if (units > left_ / 2)
      throw EPopupStreamError("popup item stream: a text longer than the stream");
    std::wstring text;
    text.reserve(units);
    for (uint32_t i = 0; i < units; ++i)
      text.push_back(static_cast<wchar_t>(p_[2 * i] | p_[2 * i + 1] << 8));
    Skip(size_t{units} * 2);
    return text;
  }
  // A sub-range of `length` bytes, taken off this reader.
  Reader Take(uint32_t length, const char* what) {
    Need(length, what);
    Reader part(p_, length);
    Skip(length);
    return part;
  }
  void ExpectSignature() {
    Need(sizeof(kSignature), "a signature");
    if (std::memcmp(p_, kSignature, sizeof(kSignature)) != 0)
      throw EPopupStreamError("popup item stream: not an item (wrong signature)");
    Skip(sizeof(kSignature));
  }
  void ExpectEnd(const char* what) const {
    if (left_ != 0)
      throw EPopupStreamError(std::string("popup item stream: bytes left after ") + what);
  }

 private:
  void Need(size_t n, const char* what) const {
    if (n > left_)
      throw EPopupStreamError(std::string("popup item stream: truncated, ") + what + " is missing");
  }
  void Skip(size_t n) {
    p_ += n;
    left_ -= n;
  }

  const uint8_t* p_;
  size_t left_;
};

// Names are ASCII in the stream; anything else cannot match a property.
std::string AsciiName(const std::wstring& text) {
  std::string name;
  for (wchar_t c : text)
    name.push_back(c > 0 && c < 0x80 ? static_cast<char>(c) : '?');
  return name;
}

std::vector<uint8_t> WriteList(const std::vector<FXPopupItemRecord>& items);

std::vector<uint8_t> WriteItem(const FXPopupItemRecord& item) {
  Writer body;
  body.Ascii(kItemClass);
  body.Text(item.Name);
  WriteString(body, "Text", item.Text);
  WriteString(body, "Hint", item.Hint);
  WriteInteger(body, "Image.IconType", item.IconType);
  WriteString(body, "Image.SelectSegoe", item.IconGlyphs);
  WriteInteger(body, "Image.SelectImageIndex", item.IconImageIndex);
  WriteString(body, "Shortcut", item.Shortcut);
  WriteBoolean(body, "Enabled", item.Enabled);
  WriteBoolean(body, "Checked", item.Checked);
  WriteBoolean(body, "AutoCheck", item.AutoCheck);
  WriteBoolean(body, "RadioItem", item.RadioItem);
  WriteBoolean(body, "IsDefault", item.IsDefault);
  WriteBoolean(body, "Visible", item.Visible);
  const std::vector<uint8_t> children = WriteList(item.Items);
  body.Ascii("Items");
  body.U8(kItemList);
  body.U32(static_cast<uint32_t>(children.size()));
  body.Append(children);
  body.Ascii("");

  Writer out;
  for (char c : kSignature)
    out.U8(static_cast<uint8_t>(c));
  out.U32(static_cast<uint32_t>(body.bytes.size()));
  out.Append(body.bytes);
  return std::move(out.bytes);
}

std::vector<uint8_t> WriteList(const std::vector<FXPopupItemRecord>& items) {
  Writer out;
  out.U32(static_cast<uint32_t>(items.size()));
  for (const FXPopupItemRecord& item : items)
    out.Append(WriteItem(item));
  return std::move(out.bytes);
}

std::vector<FXPopupItemRecord> ReadList(Reader& in, int depth);

bool ReadBoolean(Reader& in) {
  const uint8_t v = in.U8();
  if (v > 1)
    throw EPopupStreamError("popup item stream: a boolean that is neither 0 nor 1");
  return v == 1;
}

void ReadProperty(Reader& in, const std::string& name, uint8_t type, FXPopupItemRecord& item, int depth) {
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
  auto expect = [&](uint8_t wanted) {
    if (type != wanted)
      throw EPopupStreamError("popup item stream: property " + name + " has the wrong type");
  };
  for (const Text& t : texts) {
    if (name == t.name) {
      expect(kString);
      item.*t.field = in.Text();
      return;
    }
  }
  for (const Flag& f : flags) {
    if (name == f.name) {
      expect(kBoolean);
      item.*f.field = ReadBoolean(in);
      return;
    }
  }
  if (name == "Image.IconType" || name == "Image.SelectImageIndex") {
    expect(kInteger);
    const int value = static_cast<int32_t>(in.U32());
    if (name == "Image.IconType") {
      if (value < 0 || value > kLastIconType)
        throw EPopupStreamError("popup item stream: an unknown icon type");
      item.IconType = value;
    } else {
      item.IconImageIndex = value;
    }
    return;
  }
  if (name == "Items") {
    expect(kItemList);
    Reader list = in.Take(in.U32(), "the nested item list");
    item.Items = ReadList(list, depth + 1);
    list.ExpectEnd("the nested item list");
    return;
  }
  throw EPopupStreamError("popup item stream: unknown property " + name);
}

FXPopupItemRecord ReadItem(Reader& in, int depth) {
  in.ExpectSignature();
  Reader body = in.Take(in.U32(), "the item body");
  const std::string class_name = AsciiName(body.Text());
  if (class_name != kItemClass)
    throw EPopupStreamError("popup item stream: unknown class " + class_name);
  FXPopupItemRecord item;
  item.Name = body.Text();
  for (;;) {
    const std::string name = AsciiName(body.Text());
    if (name.empty())
      break;
    ReadProperty(body, name, body.U8(), item, depth);
  }
  body.ExpectEnd("the item's properties");
  return item;
}

// The smallest item stream: signature, length, class, name and the end mark.
constexpr size_t kSmallestItem = 4 + 4 + (4 + 2 * kItemClass.size()) + 4 + 4;

std::vector<FXPopupItemRecord> ReadList(Reader& in, int depth) {
  const int32_t count = static_cast<int32_t>(in.U32());
  if (count > 0 && depth > kMaxPopupNesting)
    throw EPopupStreamError("popup item stream: items nested deeper than " + std::to_string(kMaxPopupNesting));
  if (count < 0)
    throw EPopupStreamError("popup item stream: a negative item count");
  if (static_cast<size_t>(count) > in.Left() / kSmallestItem)
    throw EPopupStreamError("popup item stream: more items than the stream can hold");
  std::vector<FXPopupItemRecord> items;
  items.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i)
    items.push_back(ReadItem(in, depth));
  return items;
}

}  // namespace

std::vector<uint8_t> WritePopupItem(const FXPopupItemRecord& item) {
  return WriteItem(item);
}

std::vector<uint8_t> WritePopupItemList(const std::vector<FXPopupItemRecord>& items) {
  return WriteList(items);
}

FXPopupItemRecord ReadPopupItem(const uint8_t* data, size_t size) {
  Reader in(data, size);
  FXPopupItemRecord item = ReadItem(in, 1);
  in.ExpectEnd("the item");
  return item;
}

std::vector<FXPopupItemRecord> ReadPopupItemList(const uint8_t* data, size_t size) {
  Reader in(data, size);
  std::vector<FXPopupItemRecord> items = ReadList(in, 1);
  in.ExpectEnd("the item list");
  return items;
}

}  // namespace lyra
