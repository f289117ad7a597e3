#pragma once
// Owner-drawn item lists. FXDrawList is a scrollable surface of items with a rectangle and a selected flag
// each: it paints the visible ones, tracks the one under the mouse, keeps a current item and an optional
// multi-selection, moves with the arrow keys and scrolls with two embedded bars and an eased mouse wheel.
// FXCustomLinearDrawList arranges the items in wrapped lines; FXLinearStringsList draws a line of text each.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lyra/animation/animation_controller.h"
#include "lyra/controls/list_items.h"
#include "lyra/controls/list_layout.h"
#include "lyra/controls/list_selection.h"
#include "lyra/controls/scrollbar_win.h"
#include "lyra/core/classes.h"
#include "lyra/forms/controls_win.h"
#include "lyra/theme/color_sets.h"

namespace lyra {

// The bars of a list, a class of their own.
class FXDrawListScrollBar : public FXScrollbar {
 public:
  using FXScrollbar::FXScrollbar;
};

class FXDrawList : public FXWindowsControl {
 public:
  using TRectSet = FXVisibleItem;
  using FXDrawListOnDraw =
      std::function<void(FXDrawList& Sender, int AIndex, const TRect& ARect, platform::Canvas& Canvas)>;
  using TNotifyEvent = std::function<void(FXDrawList& Sender)>;

  explicit FXDrawList(platform::Component* AOwner);
  ~FXDrawList() override;

  // The base client rectangle less the bars' strips while ShowScrollbars is on, shown or not.
  TRect ClientRect() const override;
  const TRect& DrawRect() const { return draw_rect_; }

  int ItemCount() const { return GetItemCount(); }
  void SetItemCount(int Value);
  int ItemIndex() const { return selection_.ItemIndex(); }
  void SetItemIndex(int Value);
  int ItemIndexHover() const { return selection_.ItemIndexHover(); }
  void SetItemIndexHover(int Value);
  bool ItemSelected(int Index) const { return selection_.ItemSelected(Index); }
  void SetItemSelected(int Index, bool Value);
  void ClearSelection();
  TRect ItemRect(int Index) const { return GetItemRect(Index); }
  TRect ItemDisplayRect(int Index) const { return GetItemDisplayRect(Index); }
  bool ItemInBounds(int Index) const { return GetInBounds(Index); }
  TPoint ItemHoverLocalPosition() const { return hover_local_position_; }
  // The items drawn in bounds at the last paint, in index order.
  const std::vector<TRectSet>& VisibleItems() const { return visible_; }
  void ScrollItemIntoView();

  FXColorSets& CustomColors() { return *custom_colors_; }
  const FXCompleteColorSet& DrawColors() const { return *draw_colors_; }
  bool NoOutOfBoundsDraw() const { return no_out_of_bounds_draw_; }
  void SetNoOutOfBoundsDraw(bool Value) { no_out_of_bounds_draw_ = Value; }
  FXBackgroundColor BackgroundColor() const { return background_color_; }
  void SetBackgroundColor(FXBackgroundColor Value);
  FXBackgroundColor BackgroundColorItems() const { return background_color_items_; }
  void SetBackgroundColorItems(FXBackgroundColor Value);
  bool MultiSelect() const { return multi_select_; }
  void SetMultiSelect(bool Value) { multi_select_ = Value; }
  bool CanDeselect() const { return can_deselect_; }
  void SetCanDeselect(bool Value) { can_deselect_ = Value; }
  bool DefaultDraw() const { return default_draw_; }
  void SetDefaultDraw(bool Value);
  bool ShowScrollbars() const { return show_scrollbars_; }
  void SetShowScrollbars(bool Value);
  bool HandleScrolling() const { return handle_scrolling_; }
  void SetHandleScrolling(bool Value) { handle_scrolling_ = Value; }
  int ScrollExtendX() const { return scroll_extend_x_; }
  void SetScrollExtendX(int Value);
  int ScrollExtendY() const { return scroll_extend_y_; }
  void SetScrollExtendY(int Value);
  std::uint8_t OpacityHover() const { return opacity_hover_; }
  void SetOpacityHover(std::uint8_t Value);
  std::uint8_t OpacitySelected() const { return opacity_selected_; }
  void SetOpacitySelected(std::uint8_t Value);
  FXDrawListScrollBar& VerticalScrollbar() { return *vertical_bar_; }
  FXDrawListScrollBar& HorizontalScrollbar() { return *horizontal_bar_; }
  // The wheel's eased movement is under way.
  bool Scrolling() const;

  TNotifyEvent OnItemClick;
  TNotifyEvent OnItemDoubleClick;
  TNotifyEvent OnItemHover;
  TNotifyEvent OnItemSelect;
  FXDrawListOnDraw OnDrawItem;
  FXDrawListOnDraw OnBeforeDrawItem;

  TColor Background() override;
  void DescribeAccessible(FXAccessibleDescription& Description) override;

  virtual TColor GetItemBackgroundColor(int Index);
  virtual void DrawItem(int Index, const TRect& ARect, platform::Canvas& Canvas);
  virtual bool GetInBounds(int Index) const;
  virtual int GetItemCount() const { return static_cast<int>(item_rects_.size()); }
  virtual TRect GetItemDisplayRect(int Index) const;
  virtual TRect GetItemRect(int Index) const;

 protected:
  // For descendants: after each item is drawn, with the list's buffer.
  FXDrawListOnDraw OnAfterDrawItem;
  // The items' rectangles in content coordinates, which descendants arrange.
  std::vector<TRect>& ItemRects() { return item_rects_; }
  bool KeyboardNavigation() const { return keyboard_navigation_; }
  void SetKeyboardNavigation(bool Value) { keyboard_navigation_ = Value; }

  void UpdateRects() override;
  void UpdateColors() override;
  void PaintBuffer() override;
  void InteractionStateChanged(FXControlState AState) override;
  void HandleKeyDown(bool& CanHandle, WORD Key, platform::ShiftState Shift) override;
  void Click() override;
  void DblClick() override;
  void MouseDown(platform::MouseButton Button, platform::ShiftState Shift, int X, int Y) override;
  void MouseMove(platform::ShiftState Shift, int X, int Y) override;
  bool MouseWheel(platform::ShiftState Shift, int Delta, platform::Point Screen) override;
  void Resized() override;

 private:
  void UpdateScrollRanges();
  void PositionScrollbars();
  void StopScrollAnimations();
  FXDrawListScrollBar* MakeScrollbar(FXOrientation Orientation, int Tag);
  std::int64_t HorizontalPosition() const { return horizontal_bar_->Position(); }
  std::int64_t VerticalPosition() const { return vertical_bar_->Position(); }

  TRect draw_rect_;
  std::unique_ptr<FXCompleteColorSet> draw_colors_;
  std::unique_ptr<FXColorSets> custom_colors_;
  bool no_out_of_bounds_draw_ = true;
  std::vector<TRectSet> visible_;
  FXBackgroundColor background_color_ = FXBackgroundColor::Background;
  FXBackgroundColor background_color_items_ = FXBackgroundColor::Content;
  bool multi_select_ = false;
  bool can_deselect_ = false;
  bool default_draw_ = true;
  bool show_scrollbars_ = true;
  bool handle_scrolling_ = true;
  int scroll_extend_x_ = 100;
  int scroll_extend_y_ = 100;
  std::vector<TRect> item_rects_;
  FXListSelection selection_;
  TPoint hover_local_position_;
  std::uint8_t opacity_hover_ = 35;
  std::uint8_t opacity_selected_ = 75;
  bool keyboard_navigation_ = true;
  // Components of the list, which frees them.
  FXDrawListScrollBar* vertical_bar_ = nullptr;
  FXDrawListScrollBar* horizontal_bar_ = nullptr;
  std::unique_ptr<FXIntAnim> horizontal_animation_;
  std::unique_ptr<FXIntAnim> vertical_animation_;
};

class FXCustomLinearDrawList : public FXDrawList {
 public:
  explicit FXCustomLinearDrawList(platform::Component* AOwner);

  FXOrientation Orientation() const { return arrangement_.Orientation; }
  void SetOrientation(FXOrientation Value);
  int ItemWidth() const { return arrangement_.ItemWidth; }
  void SetItemWidth(int Value);
  int ItemHeight() const { return arrangement_.ItemHeight; }
  void SetItemHeight(int Value);
  // Stored only: the lines always wrap.
  bool Wrap() const { return wrap_; }
  void SetWrap(bool Value);
  int SpacingRow() const { return arrangement_.SpacingRow; }
  void SetSpacingRow(int Value);
  int SpacingColumn() const { return arrangement_.SpacingColumn; }
  void SetSpacingColumn(int Value);
  FXContentJustify JustifyContent() const { return arrangement_.JustifyContent; }
  void SetJustifyContent(FXContentJustify Value);
  bool FullLine() const { return arrangement_.FullLine; }
  void SetFullLine(bool Value);
  TPoint ActualSize() const { return actual_size_; }

 protected:
  void UpdateRects() override;
  // Item sizes and spacings follow the scale, as the font does, so that the items keep their texts.
  void ScaleChanged(float Scaling) override;

 private:
  template <class T>
  void SetLayoutValue(T& Field, T Value);

  FXLinearArrangement arrangement_;
  bool wrap_ = true;
  TPoint actual_size_;
};

class FXLinearStringsList : public FXCustomLinearDrawList {
 public:
  explicit FXLinearStringsList(platform::Component* AOwner);
  ~FXLinearStringsList() override;

  FXListItems& Items() { return *items_; }
  void SetItems(const FXListItems& Value) { items_->Assign(Value.Lines()); }
  FXSideValues& ItemMargins() { return *item_margins_; }
  // The text's font is the control's TextFont.

  void DrawItem(int Index, const TRect& ARect, platform::Canvas& Canvas) override;
  void DescribeAccessible(FXAccessibleDescription& Description) override;
  // The line was cut to its item, with an ellipsis, at the last paint.
  bool ItemCut(int Index) const;

 protected:
  void ScaleChanged(float Scaling) override;
  void InteractionStateChanged(FXControlState AState) override;
  void MouseMove(platform::ShiftState Shift, int X, int Y) override;

 private:
  // The item count follows the lines.
  using FXDrawList::SetItemCount;
  // The hint is the hovered line's whole text when that line is cut, else the list's own.
  void UpdateItemHint();

  std::unique_ptr<FXListItems> items_;
  std::unique_ptr<FXSideValues> item_margins_;
  std::vector<bool> item_cut_;
  std::wstring item_hint_;
  std::wstring own_hint_;
};

}  // namespace lyra
