// Two ways in: the bytes as a stored item list (a damaged list must fail cleanly, and one that reads must
// write back to the same bytes' meaning), and the bytes as a recipe for an item tree that is written, read
// back and compared.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "lyra/menus/popup_stream.h"

namespace {

class Recipe {
 public:
  Recipe(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  uint8_t Next() { return pos_ < size_ ? data_[pos_++] : 0; }
  bool Done() const { return pos_ >= size_; }
  std::wstring Text() {
    std::wstring text(Next() % 6, L'a');
    for (auto& c : text)
      c = static_cast<wchar_t>(Next() | Next() << 8);  // any UTF-16 unit
    return text;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

lyra::FXPopupItemRecord MakeItem(Recipe& r, int depth) {
  lyra::FXPopupItemRecord item;
  const uint8_t flags = r.Next();
  item.Enabled = flags & 1;
  item.Checked = flags & 2;
  item.AutoCheck = flags & 4;
  item.RadioItem = flags & 8;
  item.IsDefault = flags & 16;
  item.Visible = flags & 32;
  item.Name = r.Text();
  item.Text = r.Text();
  item.Hint = r.Text();
  item.Shortcut = r.Text();
  item.IconGlyphs = r.Text();
  item.IconType = r.Next() % 5;
  item.IconImageIndex = static_cast<int8_t>(r.Next());
  const int children = depth < lyra::kMaxPopupNesting ? r.Next() % 4 : 0;
  for (int i = 0; i < children && !r.Done(); ++i)
    item.Items.push_back(MakeItem(r, depth + 1));
  return item;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    const auto items = lyra::ReadPopupItemList(data, size);
    const auto again = lyra::WritePopupItemList(items);
    if (lyra::ReadPopupItemList(again.data(), again.size()) != items)
      std::abort();
  } catch (const lyra::EPopupStreamError&) {
  }

  Recipe recipe(data, size);
  std::vector<lyra::FXPopupItemRecord> tree;
  while (!recipe.Done() && tree.size() < 8)
    tree.push_back(MakeItem(recipe, 1));
  const auto bytes = lyra::WritePopupItemList(tree);
  if (lyra::ReadPopupItemList(bytes.data(), bytes.size()) != tree)
    std::abort();
  return 0;
}
