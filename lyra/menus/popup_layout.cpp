/*
 * Computes the popup menu's positions, sizes and choices from plain values, with no window or
 * canvas involved. Row stacking, caption offsets and row widths build on the same constants, so
 * the painter and the hit test agree on where a row lies. No state is kept between calls; the
 * caller passes in rows, measured widths and screen points and applies the results itself.
 */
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

// An item, a separator and an item give bounds 5 to 40, none, and 41 to 76, with a height of 81.
// Bounds keeps one entry per row, skipped ones included, so its indices match Rows.
FXPopupRowsLayout LayOutPopupRows(const std::vector<FXPopupRow>& Rows, int Width) {
  FXPopupRowsLayout layout;
  layout.Bounds.resize(Rows.size());
  int y = kPopupPadding;
  for (size_t i = 0; i < Rows.size(); ++i) {
    if (!Rows[i].Visible)
      continue;
    if (Rows[i].Separator) {
      y += kPopupSeparatorHeight;
      continue;
    }
    layout.Bounds[i] = {kRowLeft, y, Width, y + kPopupRowHeight};
    y += kPopupRowHeight;
  }
  layout.Height = y + kPopupPadding;
  return layout;
}

int PopupCaptionLeft(bool AnyCheck, bool AnyIcon, bool HasImage) {
  int x = kContentLeft;
  if (AnyCheck)
    x += kColumn;
  // With a check column, just the rows that have an icon move further right: captions then start
  // at 55 or 90. Without one, a single icon moves every caption to 55, which keeps them aligned.
  if (HasImage || (AnyIcon && !AnyCheck))
    x += kColumn;
  return x;
}

int PopupRowRight(bool AnyCheck, bool AnyIcon, const FXPopupRowParts& Parts) {
  int x = PopupCaptionLeft(AnyCheck, AnyIcon, Parts.HasImage) + Parts.CaptionWidth + kGap;
  if (Parts.ShortcutWidth > 0 && !Parts.HasChildren)
    x += Parts.ShortcutWidth + kGap;
  if (Parts.HasChildren)
    x += Parts.ChevronWidth + kGap;
  return x;
}

int PopupLevelWidth(const std::vector<int>& RowRights) {
  int width = kPopupMinWidth;
  for (int right : RowRights)
    width = std::max(width, right);
  return width;
}

platform::Point PlacePopup(platform::Point Drop,
                           platform::Point Mouse,
                           int Width,
                           int Height,
                           const platform::Rect& Desktop) {
  platform::Point at = Drop;
  if (at.X < Desktop.Left)
    at.X = Desktop.Left;
  if (at.Y < Desktop.Top)
    at.Y = Desktop.Top;
  // The flip is measured from the mouse, not the drop point: with a right edge of 1920, a drop at
  // 1800, a width of 215 and the mouse at 1805, the window opens at 1590.
  if (at.X + Width > Desktop.Right)
    at.X = Mouse.X - Width;
  if (at.Y + Height > Desktop.Bottom)
    at.Y = Mouse.Y - Height;
  return at;
}

FXPopupAnimation PopupOpenAnimation(FXAnimateSelection Kind, int NormalHeight) {
  FXPopupAnimation a;
  switch (Kind) {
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
      a.Width = Kind == FXAnimateSelection::Square;
      // Delta takes what the integer division leaves, so the run ends exactly on the full height:
      // 85 gives a start of 10 and a delta of 75.
      a.Start = NormalHeight / 8;
      a.Delta = NormalHeight - a.Start;
      a.Duration = 10;
      a.Steps = 10;
      break;
  }
  return a;
}

// Grows in proportion from the 50-pixel base: at height 10 of 80 and a full width of 250 the
// result is 75, at 80 it is 250.
int PopupSquareWidth(int Value, int NormalHeight, int NormalWidth) {
  if (NormalHeight <= 0)
    return NormalWidth;
  return static_cast<int>(static_cast<double>(Value) / NormalHeight * (NormalWidth - kSquareMinWidth)) +
         kSquareMinWidth;
}

int PopupGrowingTop(int DropY, int Value) {
  return DropY - Value;
}

// Current may lie just outside the list, so -1 with Down finds the first row. Direction must not
// be 0, or the loop would stay on a skipped row.
int PopupNextHover(const std::vector<FXPopupRow>& Rows, int Current, int Direction) {
  const int count = static_cast<int>(Rows.size());
  int i = Current + Direction;
  while (i >= 0 && i < count && (Rows[static_cast<size_t>(i)].Separator || !Rows[static_cast<size_t>(i)].Visible))
    i += Direction;
  return i >= 0 && i < count ? i : Current;
}

// Right and bottom edges are exclusive, so a point on the border of two stacked rows belongs to
// the lower one.
int PopupHitItem(const FXPopupRowsLayout& Layout, const std::vector<FXPopupRow>& Rows, platform::Point Point) {
  for (size_t i = 0; i < Rows.size() && i < Layout.Bounds.size(); ++i) {
    const platform::Rect& r = Layout.Bounds[i];
    if (!Rows[i].Visible || Rows[i].Separator || !Rows[i].Enabled)
      continue;
    if (Point.X >= r.Left && Point.X < r.Right && Point.Y >= r.Top && Point.Y < r.Bottom)
      return static_cast<int>(i);
  }
  return -1;
}

// Any item that is not a radio item ends the run: for radio, radio, other, radio, index 0 yields 1
// alone.
std::vector<int> RadioGroupNeighbours(const std::vector<bool>& IsRadio, int Index) {
  std::vector<int> out;
  const int count = static_cast<int>(IsRadio.size());
  if (Index < 0 || Index >= count || !IsRadio[static_cast<size_t>(Index)])
    return out;
  for (int i = Index - 1; i >= 0 && IsRadio[static_cast<size_t>(i)]; --i)
    out.push_back(i);
  for (int i = Index + 1; i < count && IsRadio[static_cast<size_t>(i)]; ++i)
    out.push_back(i);
  return out;
}

// A click handler outranks AutoCheck, so an item with both follows CloseOnExecute.
bool PopupClickCloses(const FXPopupCloseFlags& Flags, bool HasClickHandler, bool AutoCheck) {
  if (HasClickHandler)
    return Flags.CloseOnExecute;
  if (AutoCheck)
    return Flags.CloseOnCheck;
  return Flags.CloseOnNoExecuteClick;
}

}  // namespace lyra
