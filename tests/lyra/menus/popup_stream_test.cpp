/*
 * Sends trees of popup items through the binary writer and reader in memory, then feeds the reader
 * damaged bytes. Item and SampleTree build the input, while ValueOf finds a field in a finished
 * stream and PutU32 overwrites it. Each damage case starts from a valid stream and changes one
 * place, so the expected error text tells which check of the reader fired. The nesting test runs
 * one chain at the limit and one just past it.
 */
#include "lyra/menus/popup_stream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using lyra::FXPopupItemRecord;

// Children come by value and are moved into the record, so callers can nest brace lists in one
// expression.
FXPopupItemRecord Item(const std::wstring& text, std::vector<FXPopupItemRecord> children = {}) {
  FXPopupItemRecord r;
  r.Name = L"item_" + text;
  r.Text = text;
  r.Items = std::move(children);
  return r;
}

// Four levels deep: View holds Sort, Sort holds By date, and By date holds Hidden. The records mix
// flags, a shortcut, a glyph, a hint and a negative image index, so losing one of them breaks the
// comparison.
std::vector<FXPopupItemRecord> SampleTree() {
  FXPopupItemRecord open = Item(L"Open");
  open.Shortcut = L"Ctrl+O";
  open.IsDefault = true;
  open.IconType = 4;
  open.IconGlyphs = L"\xE8E5";
  FXPopupItemRecord radio = Item(L"Small");
  radio.RadioItem = radio.AutoCheck = radio.Checked = true;
  FXPopupItemRecord hidden = Item(L"Hidden");
  hidden.Visible = false;
  hidden.Enabled = false;
  hidden.Hint = L"not now";
  hidden.IconImageIndex = -3;
  return {open, Item(L"-"),
          Item(L"View", {radio, Item(L"Large"), Item(L"Sort", {Item(L"By name"), Item(L"By date", {hidden})})})};
}

TEST(PopupStreamTest, ListWrittenAndReadBackIsTheSameTreeWithNestedLevels) {
  const auto tree = SampleTree();
  const auto bytes = lyra::WritePopupItemList(tree);
  const auto back = lyra::ReadPopupItemList(bytes.data(), bytes.size());
  EXPECT_EQ(back, tree);
  // ASSERT leaves the test on a wrong size, because the indexing below would otherwise run past
  // the vectors.
  ASSERT_EQ(back.size(), 3u);
  ASSERT_EQ(back[2].Items.size(), 3u);
  ASSERT_EQ(back[2].Items[2].Items[1].Items.size(), 1u);
  EXPECT_EQ(back[2].Items[2].Items[1].Items[0].Hint, L"not now");
  // An empty list is just its four-byte count. The temporary vector lives until the full
  // expression ends, so data() stays valid during the read.
  EXPECT_EQ(lyra::ReadPopupItemList(lyra::WritePopupItemList({}).data(), 4), std::vector<FXPopupItemRecord>{});
}

TEST(PopupStreamTest, ListStartsWithItsCountAndEachItemStandsAlone) {
  const auto tree = SampleTree();
  const auto bytes = lyra::WritePopupItemList(tree);
  ASSERT_GE(bytes.size(), 8u);
  // The count is stored low byte first: three items give 03 00 00 00.
  EXPECT_EQ(bytes[0] | bytes[1] << 8 | bytes[2] << 16 | bytes[3] << 24, 3);
  EXPECT_EQ(std::memcmp(bytes.data() + 4, "FXPI", 4), 0);
  const auto single = lyra::WritePopupItem(tree[0]);
  EXPECT_TRUE(std::equal(single.begin(), single.end(), bytes.begin() + 4)) << "the first item's own stream";
  EXPECT_EQ(lyra::ReadPopupItem(single.data(), single.size()), tree[0]);
}

// Every proper prefix of a stream is a truncated stream.
TEST(PopupStreamTest, EveryTruncationIsAClearError) {
  const auto bytes = lyra::WritePopupItemList(SampleTree());
  for (size_t n = 0; n < bytes.size(); ++n) {
    EXPECT_THROW(lyra::ReadPopupItemList(bytes.data(), n), lyra::EPopupStreamError) << n << " bytes";
  }
  EXPECT_THROW(lyra::ReadPopupItemList(nullptr, 100), lyra::EPopupStreamError);
}

// Overwrites four existing bytes, low byte first, without growing the vector: 0x10000 becomes 00
// 00 01 00.
void PutU32(std::vector<uint8_t>& bytes, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i)
    bytes[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// Where a property's value starts: after its name (count + UTF-16) and its type byte.
size_t ValueOf(const std::vector<uint8_t>& bytes, const std::string& name) {
  std::vector<uint8_t> pattern(4);
  PutU32(pattern, 0, static_cast<uint32_t>(name.size()));
  for (char c : name) {
    pattern.push_back(static_cast<uint8_t>(c));
    pattern.push_back(0);
  }
  // The leading count keeps a short name from matching the tail of a longer one, and the first
  // match wins. "Text" is searched as 04 00 00 00 54 00 65 00 78 00 74 00, so its value starts 13
  // bytes after the match begins.
  auto it = std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end());
  EXPECT_NE(it, bytes.end()) << name;
  return static_cast<size_t>(it - bytes.begin()) + pattern.size() + 1;
}

struct DamageCase {
  const char* what;
  std::function<void(std::vector<uint8_t>&)> damage;
  const char* message;  // part of the error text
};

// GoogleTest finds this through argument-dependent lookup and prints the text instead of the raw
// bytes of the struct.
void PrintTo(const DamageCase& c, std::ostream* os) {
  *os << c.what;
}

class PopupStreamDamageTest : public testing::TestWithParam<DamageCase> {};

TEST_P(PopupStreamDamageTest, RaisesAClearError) {
  std::vector<uint8_t> bytes = lyra::WritePopupItemList({Item(L"One"), Item(L"Two", {Item(L"Three")})});
  GetParam().damage(bytes);
  try {
    lyra::ReadPopupItemList(bytes.data(), bytes.size());
    FAIL() << "read a damaged stream";
  } catch (const lyra::EPopupStreamError& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
  }
}

// Fixed offsets follow the layout: count at 0, signature at 4, item length at 8, first letter of
// the class name at 16. Counted back from a value, -1 is the type byte and -3 the low byte of the
// name's last letter, so Hint turns into HinX. 0xFFFFFFFF reads as -1 and is refused as negative,
// while 0x7FFFFFFF stays positive and fails against the stream size.
INSTANTIATE_TEST_SUITE_P(
    Damages,
    PopupStreamDamageTest,
    testing::Values(
        DamageCase{"count beyond the stream", [](auto& b) { PutU32(b, 0, 0x7FFFFFFF); }, "more items than"},
        DamageCase{"negative count", [](auto& b) { PutU32(b, 0, 0xFFFFFFFF); }, "negative"},
        DamageCase{"item length beyond the stream", [](auto& b) { PutU32(b, 8, 0xFFFFFFF0); }, "truncated"},
        DamageCase{"text length beyond the stream", [](auto& b) { PutU32(b, ValueOf(b, "Text"), 0x40000000); },
                   "longer than the stream"},
        DamageCase{"nested list length beyond its item", [](auto& b) { PutU32(b, ValueOf(b, "Items"), 0x10000); },
                   "truncated"},
        DamageCase{"wrong signature", [](auto& b) { b[4] = 'X'; }, "signature"},
        DamageCase{"unknown class", [](auto& b) { b[16] = 'Q'; }, "unknown class"},
        DamageCase{"unknown property", [](auto& b) { b[ValueOf(b, "Hint") - 3] = 'X'; }, "unknown property"},
        DamageCase{"wrong type", [](auto& b) { b[ValueOf(b, "Checked") - 1] = 2; }, "wrong type"},
        DamageCase{"unknown type", [](auto& b) { b[ValueOf(b, "Visible") - 1] = 9; }, "wrong type"},
        DamageCase{"boolean neither 0 nor 1", [](auto& b) { b[ValueOf(b, "Enabled")] = 7; }, "boolean"},
        DamageCase{"icon type out of range", [](auto& b) { PutU32(b, ValueOf(b, "Image.IconType"), 5); }, "icon type"},
        DamageCase{"bytes after the list", [](auto& b) { b.push_back(0); }, "bytes left"}));

// A chain of single children `levels` deep.
std::vector<FXPopupItemRecord> Chain(int levels) {
  // The leaf is level one, so the loop wraps it levels - 1 times: Chain(3) is level, level, leaf.
  FXPopupItemRecord leaf = Item(L"leaf");
  for (int i = 1; i < levels; ++i)
    leaf = Item(L"level", {leaf});
  return {leaf};
}

TEST(PopupStreamTest, NestingIsLimitedToThirtyTwoLevels) {
  const auto deepest = lyra::WritePopupItemList(Chain(lyra::kMaxPopupNesting));
  EXPECT_EQ(lyra::ReadPopupItemList(deepest.data(), deepest.size()), Chain(lyra::kMaxPopupNesting));
  // Writing stays outside EXPECT_THROW because the reader enforces the limit; the writer has to
  // accept the extra level.
  const auto deeper = lyra::WritePopupItemList(Chain(lyra::kMaxPopupNesting + 1));
  EXPECT_THROW(lyra::ReadPopupItemList(deeper.data(), deeper.size()), lyra::EPopupStreamError);
}

}  // namespace
