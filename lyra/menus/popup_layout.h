#pragma once
// The arithmetic of the popup menu: where a level opens inside the virtual desktop, how its rows stack and
// how wide it grows, how the open animation runs, where the arrow keys go, which radio items a check
// clears, and whether a click closes the chain. Platform-independent.

#include <vector>

#include "platform/geometry.h"

namespace lyra {

enum class FXAnimateSelection { Instant, Opacity, Linear, Square };

inline constexpr int kPopupPadding = 5;     // above the first row and below the last
inline constexpr int kPopupRowHeight = 35;  // an item
inline constexpr int kPopupSeparatorHeight = 1;
inline constexpr int kPopupMinWidth = 215;
inline constexpr int kPopupSubmenuOverlap = 10;  // a child level covers this much of its parent
inline constexpr int kPopupCornerSteps = 29;     // outlines of the key colour that cut the corners

// What the layout needs to know of one item.
struct FXPopupRow {
  bool Visible = true;
  bool Separator = false;
  bool Enabled = true;
};

struct FXPopupRowsLayout {
  std::vector<platform::Rect> Bounds;  // per item in the level's window; empty for invisible items
  int Height = 0;                      // the content height: padding, rows, padding
};

// Rows from the top padding down; separators take one pixel, items a row, invisible items nothing. An item's
// bounds run from x 10 to `Width`.
FXPopupRowsLayout LayOutPopupRows(const std::vector<FXPopupRow>& Rows, int Width);

// The measured widths of one item's parts.
struct FXPopupRowParts {
  bool HasImage = false;
  bool HasChildren = false;
  int CaptionWidth = 0;
  int ShortcutWidth = 0;  // 0 without a shortcut
  int ChevronWidth = 0;
};

// Where the item's caption starts: after the check column (when any item of the level can be checked) and
// the icon column (when it has an icon, or when icons are shown and no check column is).
int PopupCaptionLeft(bool AnyCheck, bool AnyIcon, bool HasImage);
// The right end of an item's content: caption, shortcut (items without children) and chevron, each with a
// 20-pixel gap after it.
int PopupRowRight(bool AnyCheck, bool AnyIcon, const FXPopupRowParts& Parts);
// The level's width: its widest row, at least kPopupMinWidth.
int PopupLevelWidth(const std::vector<int>& RowRights);

// The window's top-left: the drop point, moved right/down onto the desktop's left and top edges; when it
// passes the right edge it opens left of the mouse, when it passes the bottom above the mouse.
platform::Point PlacePopup(platform::Point Drop,
                           platform::Point Mouse,
                           int Width,
                           int Height,
                           const platform::Rect& Desktop);

// The open animation of a level: a run of `Steps` values from Start to Start + Delta over `Duration` ms.
struct FXPopupAnimation {
  bool Runs = false;    // Instant shows the final size at once
  bool Alpha = false;   // the values are the window's alpha
  bool Height = false;  // the values are the window's height
  bool Width = false;   // the width follows the height (Square)
  int Start = 0;
  int Delta = 0;
  unsigned Duration = 400;
  int Steps = 25;
};
FXPopupAnimation PopupOpenAnimation(FXAnimateSelection Kind, int NormalHeight);
// The width of a Square animation at height `Value`.
int PopupSquareWidth(int Value, int NormalHeight, int NormalWidth);
// A level placed above the drop point grows upwards: its bottom stays on the drop point.
int PopupGrowingTop(int DropY, int Value);

// Up (-1) or Down (+1) from `Current`, over separators and invisible items; `Current` when no item is
// there to move to.
int PopupNextHover(const std::vector<FXPopupRow>& Rows, int Current, int Direction);
// The first enabled, visible item whose bounds contain `Point`, else -1.
int PopupHitItem(const FXPopupRowsLayout& Layout, const std::vector<FXPopupRow>& Rows, platform::Point Point);

// The radio items whose check a check of item `Index` clears: its run of consecutive radio items.
std::vector<int> RadioGroupNeighbours(const std::vector<bool>& IsRadio, int Index);

struct FXPopupCloseFlags {
  bool CloseOnCheck = false;
  bool CloseOnExecute = true;
  bool CloseOnNoExecuteClick = true;
};
// Whether a click on an item without children closes the whole chain.
bool PopupClickCloses(const FXPopupCloseFlags& Flags, bool HasClickHandler, bool AutoCheck);

}  // namespace lyra
