#include "lyra/menus/popup_layout.h"

#include <algorithm>

namespace lyra {

namespace {
constexpr int kRowLeft = 10;
constexpr int kContentLeft = 20;
constexpr int kColumn = 35;  // the check column and the icon column
constexpr int kGap = 20;
constexpr int kSquareMinWidth = 50;
}  // namespace

FXPopupRowsLayout LayOutPopupRows(const std::vector<FXPopupRow>& rows, int width) {
  FXPopupRowsLayout layout;
  layout.Bounds.resize(rows.size());
  int y = kPopupPadding;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (!rows[i].Visible)
      continue;
    if (rows[i].Separator) {
      y += kPopupSeparatorHeight;
      continue;
    }
    layout.Bounds[i] = {kRowLeft, y, width, y + kPopupRowHeight};
    y += kPopupRowHeight;
  }
  layout.Height = y + kPopupPadding;
  return layout;
}

int PopupCaptionLeft(bool any_check, bool any_icon, bool has_image) {
  int x = kContentLeft;
  if (any_check)
    x += kColumn;
  if (has_image || (any_icon && !any_check))
    x += kColumn;
  return x;
}

int PopupRowRight(bool any_check, bool any_icon, const FXPopupRowParts& parts) {
  int x = PopupCaptionLeft(any_check, any_icon, parts.HasImage) + parts.CaptionWidth + kGap;
  if (parts.ShortcutWidth > 0 && !parts.HasChildren)
    x += parts.ShortcutWidth + kGap;
  if (parts.HasChildren)
    x += parts.ChevronWidth + kGap;
  return x;
}

int PopupLevelWidth(const std::vector<int>& row_rights) {
  int width = kPopupMinWidth;
  for (int right : row_rights)
    width = std::max(width, right);
  return width;
}

platform::Point PlacePopup(platform::Point drop,
                           platform::Point mouse,
                           int width,
                           int height,
                           const platform::Rect& desktop) {
  platform::Point at = drop;
  if (at.X < desktop.Left)
    at.X = desktop.Left;
  if (at.Y < desktop.Top)
    at.Y = desktop.Top;
  if (at.X + width > desktop.Right)
    at.X = mouse.X - width;
  if (at.Y + height > desktop.Bottom)
    at.Y = mouse.Y - height;
  return at;
}

FXPopupAnimation PopupOpenAnimation(FXAnimateSelection kind, int normal_height) {
  FXPopupAnimation a;
  switch (kind) {
    case FXAnimateSelection::Instant:
      break;
    case FXAnimateSelection::Opacity:
      a.Runs = a.Alpha = true;
      a.Start = 0;
      a.Delta = 255;
      break;
    case FXAnimateSelection::Linear:
    case FXAnimateSelection::Square:
      a.Runs = a.Height = true;
      a.Width = kind == FXAnimateSelection::Square;
      a.Start = normal_height / 8;
      a.Delta = normal_height - a.Start;
      a.Duration = 10;
      a.Steps = 10;
      break;
  }
  return a;
}

int PopupSquareWidth(int value, int normal_height, int normal_width) {
  if (normal_height <= 0)
    return normal_width;
  return static_cast<int>(static_cast<double>(value) / normal_height * (normal_width - kSquareMinWidth)) +
         kSquareMinWidth;
}

int PopupGrowingTop(int drop_y, int value) {
  return drop_y - value;
}

int PopupNextHover(const std::vector<FXPopupRow>& rows, int current, int direction) {
  const int count = static_cast<int>(rows.size());
  int i = current + direction;
  while (i >= 0 && i < count && (rows[static_cast<size_t>(i)].Separator || !rows[static_cast<size_t>(i)].Visible))
    i += direction;
  return i >= 0 && i < count ? i : current;
}

int PopupHitItem(const FXPopupRowsLayout& layout, const std::vector<FXPopupRow>& rows, platform::Point point) {
  for (size_t i = 0; i < rows.size() && i < layout.Bounds.size(); ++i) {
    const platform::Rect& r = layout.Bounds[i];
    if (!rows[i].Visible || rows[i].Separator || !rows[i].Enabled)
      continue;
    if (point.X >= r.Left && point.X < r.Right && point.Y >= r.Top && point.Y < r.Bottom)
      return static_cast<int>(i);
  }
  return -1;
}

std::vector<int> RadioGroupNeighbours(const std::vector<bool>& is_radio, int index) {
  std::vector<int> out;
  const int count = static_cast<int>(is_radio.size());
  if (index < 0 || index >= count || !is_radio[static_cast<size_t>(index)])
    return out;
  for (int i = index - 1; i >= 0 && is_radio[static_cast<size_t>(i)]; --i)
    out.push_back(i);
  for (int i = index + 1; i < count && is_radio[static_cast<size_t>(i)]; ++i)
    out.push_back(i);
  return out;
}

bool PopupClickCloses(const FXPopupCloseFlags& flags, bool has_click_handler, bool auto_check) {
  if (has_click_handler)
    return flags.CloseOnExecute;
  if (auto_check)
    return flags.CloseOnCheck;
  return flags.CloseOnNoExecuteClick;
}

}  // namespace lyra
