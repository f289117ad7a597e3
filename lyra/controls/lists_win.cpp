/*
 * Paints a scrolling list of items and turns mouse, wheel and key input into hover, selection and
 * scroll changes. Item rectangles are kept in content coordinates; scroll ranges are derived from
 * them, and painting shifts them by the bar positions and records those in view, which the next
 * mouse move is tested against. A derived list therefore has to place its items before the base
 * UpdateRects runs. The strings list ties the item count to its lines and offers a cut line as the
 * hint. Handlers may destroy the list, hence the lifetime tokens checked after calling them.
 */
#include "lyra/controls/lists_win.h"

#include <algorithm>
#include <limits>

#include "lyra/animation/animation_timing.h"
#include "lyra/animation/system_animation_host_win.h"
#include "lyra/drawing/text_layout.h"
#include "lyra/theme/colors.h"
#include "lyra/theme/theme_manager.h"
#include "lyra/theme/user_settings.h"
#include "platform/application_win.h"

namespace lyra {

namespace {

constexpr TColor kDisabledForeground = 8421504;  // #808080

// Scroll positions have 64 bits, rectangles and animations int. A position of 3000000000 becomes
// 2147483647 here, where a plain cast would typically wrap to -1294967296 and scroll the wrong
// way.
int SaturatingToInt(std::int64_t Value) {
  return static_cast<int>(
      std::clamp<std::int64_t>(Value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

// FXDrawList: construction.

FXDrawList::FXDrawList(platform::Component* AOwner) : FXWindowsControl(AOwner) {
  // The list takes the focus (its arrows move the current item), so it shows the keyboard's focus ring.
  SetAutoFocusLine(true);
  draw_colors_ = std::make_unique<FXCompleteColorSet>(this);
  custom_colors_ = std::make_unique<FXColorSets>(this);
  // The step closure reads its own animation through a raw pointer, which is valid because the
  // animation owns the closure. The bar is looked up only when a step runs, so the animations can
  // be built before the bars exist.
  const auto make_animation = [this](bool horizontal) {
    auto animation = std::make_unique<FXIntAnim>(SystemAnimationHost());
    animation->Kind = FXAnimationKind::ReverseExpo;
    animation->SetDuration(1.0f);
    animation->LatencyAdjustments = true;
    animation->LatencyCanSkipSteps = true;
    FXIntAnim* raw = animation.get();
    // Every step runs on the main thread; the worker never sees the list.
    animation->OnStep = [this, raw, horizontal](FXAnimationController&, int, int) {
      if (Destroyed())
        return;
      (horizontal ? horizontal_bar_ : vertical_bar_)->SetPosition(raw->CurrentValue());
    };
    return animation;
  };
  horizontal_animation_ = make_animation(true);
  vertical_animation_ = make_animation(false);
  vertical_bar_ = MakeScrollbar(FXOrientation::Vertical, 0);
  horizontal_bar_ = MakeScrollbar(FXOrientation::Horizontal, 1);
  PositionScrollbars();
}

FXDrawList::~FXDrawList() {
  // The steps reach for the list and its bars, so both animations are stopped and released before
  // the rest of the list is torn down.
  StopScrollAnimations();
  horizontal_animation_.reset();
  vertical_animation_.reset();
}

// The list is the bar's owner and parent; the returned pointer is kept for access only. A Max of 0
// marks a bar with nothing to scroll, which PositionScrollbars hides. OnChange ends a running
// wheel movement, so that it does not pull the bar away from its new position.
FXDrawListScrollBar* FXDrawList::MakeScrollbar(FXOrientation Orientation, int Tag) {
  auto* bar = new FXDrawListScrollBar(this);
  bar->SetTag(Tag);
  bar->SetOrientation(Orientation);
  bar->SetMax(0);
  bar->SetParent(this);
  bar->OnChange = [this](FXScrollbar&) { StopScrollAnimations(); };
  bar->OnChangeValue = [this](FXScrollbar&) { StandardUpdateDraw(); };
  return bar;
}

// Geometry.

TRect FXDrawList::ClientRect() const {
  TRect r = FXWindowsControl::ClientRect();
  // Space for both bars is taken off whenever scrollbars are enabled, even while a bar is hidden
  // for lack of content. The layout width thus stays the same when a bar appears: a width of 300
  // with a bar of 12 leaves 288 either way. The null checks cover calls made during construction,
  // before both bars exist.
  if (show_scrollbars_ && vertical_bar_ && horizontal_bar_) {
    r.Bottom -= horizontal_bar_->Height();
    r.Right -= vertical_bar_->Width();
  }
  return r;
}

// Accepts any index, including the -1 of no item, and answers an empty rectangle for those outside
// the list.
TRect FXDrawList::GetItemRect(int Index) const {
  if (Index < 0 || Index >= static_cast<int>(item_rects_.size()))
    return {};
  return item_rects_[static_cast<size_t>(Index)];
}

// Converts content coordinates to what is on screen: an item with its top at 500 appears at 20
// when the vertical position is 480.
TRect FXDrawList::GetItemDisplayRect(int Index) const {
  return GetItemRect(Index).Offset(-SaturatingToInt(HorizontalPosition()), -SaturatingToInt(VerticalPosition()));
}

bool FXDrawList::GetInBounds(int Index) const {
  return RectsIntersect(GetItemDisplayRect(Index), ClientRect());
}

bool FXDrawList::Scrolling() const {
  return horizontal_animation_->Running() || vertical_animation_->Running();
}

// Items and selection.

void FXDrawList::SetItemCount(int Value) {
  // A negative count is treated as an empty list.
  Value = std::max(Value, 0);
  if (Value == GetItemCount())
    return;
  const auto token = LifetimeToken();
  const bool dropped = selection_.SetItemCount(Value);
  // Flags and rectangles get the same length before OnItemSelect runs, so a handler sees a
  // consistent count. Added items have empty rectangles until the layout below places them.
  item_rects_.resize(static_cast<size_t>(Value));
  if (dropped && OnItemSelect) {
    OnItemSelect(*this);
    if (token.expired())
      return;
  }
  StandardUpdateLayout();
}

// Setting the index from code scrolls and redraws but raises no OnItemSelect; MouseDown does that
// for presses.
void FXDrawList::SetItemIndex(int Value) {
  if (!selection_.SetItemIndex(Value))
    return;
  ScrollItemIntoView();
  StandardUpdateDraw();
}

void FXDrawList::SetItemIndexHover(int Value) {
  if (selection_.SetItemIndexHover(Value))
    StandardUpdateDraw();
}

void FXDrawList::SetItemSelected(int Index, bool Value) {
  selection_.SetItemSelected(Index, Value);
  StandardUpdateDraw();
}

void FXDrawList::ClearSelection() {
  selection_.ClearSelection();
  StandardUpdateDraw();
}

void FXDrawList::ScrollItemIntoView() {
  if (ItemIndex() == -1)
    return;
  // A wheel animation still running would overwrite the positions set below with its next step.
  StopScrollAnimations();
  const FXScrollIntoView v = ComputeScrollIntoView(GetItemDisplayRect(ItemIndex()), ClientRect());
  // Each change goes straight to the bar, which clamps it; no animation.
  if (v.Top != 0)
    vertical_bar_->SetPosition(AddScrollStep(VerticalPosition(), v.Top));
  if (v.Left != 0)
    horizontal_bar_->SetPosition(AddScrollStep(HorizontalPosition(), v.Left));
  if (v.Bottom != 0)
    vertical_bar_->SetPosition(AddScrollStep(VerticalPosition(), v.Bottom));
  if (v.Right != 0)
    horizontal_bar_->SetPosition(AddScrollStep(HorizontalPosition(), v.Right));
}

TColor FXDrawList::GetItemBackgroundColor(int Index) {
  const TColor base = background_color_items_ == FXBackgroundColor::Background ? draw_colors_->BackGround
                                                                               : draw_colors_->BackGroundInterior;
  // Selection is tested before hover, so a selected item keeps its colour while the pointer is
  // over it.
  if (ItemSelected(Index))
    return BlendColors(base, draw_colors_->Accent, opacity_selected_);
  if (Index == ItemIndexHover())
    return BlendColors(base, draw_colors_->Accent, opacity_hover_);
  return base;
}

// Handlers and fill are layered: OnBeforeDrawItem lies beneath the default background, OnDrawItem
// on top of it. With default drawing off, no background is filled and what the first handler drew
// stays visible.
void FXDrawList::DrawItem(int Index, const TRect& ARect, platform::Canvas& Canvas) {
  const auto token = LifetimeToken();
  if (OnBeforeDrawItem) {
    OnBeforeDrawItem(*this, Index, ARect, Canvas);
    if (token.expired())
      return;
  }
  if (default_draw_) {
    Canvas.Brush().SetStyle(platform::BrushStyle::Solid);
    Canvas.Brush().SetColor(GetItemBackgroundColor(Index));
    Canvas.FillRect(ARect);
  }
  if (OnDrawItem)
    OnDrawItem(*this, Index, ARect, Canvas);
}

// Properties.

TColor FXDrawList::Background() {
  return background_color_ == FXBackgroundColor::Background ? draw_colors_->BackGround
                                                            : draw_colors_->BackGroundInterior;
}

void FXDrawList::SetBackgroundColor(FXBackgroundColor Value) {
  if (Value == background_color_)
    return;
  background_color_ = Value;
  Redraw();
}

void FXDrawList::SetBackgroundColorItems(FXBackgroundColor Value) {
  if (Value == background_color_items_)
    return;
  background_color_items_ = Value;
  Redraw();
}

void FXDrawList::SetDefaultDraw(bool Value) {
  default_draw_ = Value;
  StandardUpdateDraw();
}

void FXDrawList::SetOpacityHover(std::uint8_t Value) {
  opacity_hover_ = Value;
  StandardUpdateDraw();
}

void FXDrawList::SetOpacitySelected(std::uint8_t Value) {
  opacity_selected_ = Value;
  StandardUpdateDraw();
}

void FXDrawList::SetScrollExtendX(int Value) {
  // UpdateRects is virtual, so in a linear list this also arranges the cells again before the
  // scroll range is computed.
  scroll_extend_x_ = Value;
  UpdateRects();
}

void FXDrawList::SetScrollExtendY(int Value) {
  scroll_extend_y_ = Value;
  UpdateRects();
}

void FXDrawList::SetShowScrollbars(bool Value) {
  show_scrollbars_ = Value;
  UpdateRects();
  StandardUpdateLayout();
}

// Layout and colours.

void FXDrawList::UpdateRects() {
  draw_rect_ = ClientRect();
  // The ranges come first because PositionScrollbars derives each bar's visibility from its Max.
  UpdateScrollRanges();
  if (!IsReading())
    PositionScrollbars();
}

void FXDrawList::UpdateScrollRanges() {
  const TRect view = FXWindowsControl::ClientRect();
  const FXScrollRanges ranges = ComputeScrollRanges(item_rects_, view.Width(), view.Height(), HorizontalPosition(),
                                                    VerticalPosition(), scroll_extend_x_, scroll_extend_y_);
  if (ranges.Horizontal)
    horizontal_bar_->SetMax(*ranges.Horizontal);
  if (ranges.Vertical)
    vertical_bar_->SetMax(*ranges.Vertical);
}

void FXDrawList::PositionScrollbars() {
  const int bar_width = vertical_bar_->Width();
  const int bar_height = horizontal_bar_->Height();
  const bool vertical_visible = show_scrollbars_ && vertical_bar_->Max() > 0;
  const bool horizontal_visible = show_scrollbars_ && horizontal_bar_->Max() > 0;
  vertical_bar_->SetBounds(Width() - bar_width, 0, bar_width, Height());
  vertical_bar_->SetVisible(vertical_visible);
  // The horizontal bar ends where a visible vertical one begins, so they do not overlap in the
  // corner: at width 300 and a bar width of 12 it is 288 long.
  horizontal_bar_->SetBounds(0, Height() - bar_height, Width() - (vertical_visible ? bar_width : 0), bar_height);
  horizontal_bar_->SetVisible(horizontal_visible);
  // At design time a hidden bar is also moved out of the client area. One of 12 by 300 goes to
  // -12, -300, so its right and bottom edges lie at 0.
  if (IsDesigning()) {
    for (FXDrawListScrollBar* bar : {vertical_bar_, horizontal_bar_}) {
      if (!bar->Visible())
        bar->SetBounds(-bar->Width(), -bar->Height(), bar->Width(), bar->Height());
    }
  }
}

void FXDrawList::Resized() {
  const auto token = LifetimeToken();
  FXWindowsControl::Resized();
  // The bars are placed by hand from Width and Height, so each size change has to move them.
  if (!token.expired())
    PositionScrollbars();
}

void FXDrawList::UpdateColors() {
  ThemeManager().LoadColorSet(*draw_colors_);
  // A disabled list skips the custom colours and keeps the theme's, apart from the gray
  // foreground.
  if (!Enabled()) {
    draw_colors_->ForeGround = kDisabledForeground;
  } else if (custom_colors_->Enabled()) {
    draw_colors_->LoadFrom(*custom_colors_, ThemeManager().DarkTheme());
  }
}

// Painting.

void FXDrawList::PaintBuffer() {
  const auto token = LifetimeToken();
  SetColor(Background());
  PaintBackground(false);
  platform::Canvas& canvas = Buffer();
  // Rebuilt by every paint; MouseMove hit-tests against this record, so the hovered item is the
  // one the user actually sees.
  visible_.clear();
  const int count = GetItemCount();
  for (int i = 0; i < count; ++i) {
    const bool in = GetInBounds(i);
    const TRect r = GetItemDisplayRect(i);
    if (in)
      visible_.push_back({i, r});
    // With no_out_of_bounds_draw_ off, items outside the view are drawn as well, though they are
    // not recorded as visible.
    if (in || !no_out_of_bounds_draw_)
      DrawItem(i, r, canvas);
    if (token.expired())
      return;
    // Raised for every item of the loop, including those out of view that were not drawn.
    if (OnAfterDrawItem) {
      OnAfterDrawItem(*this, i, r, canvas);
      if (token.expired())
        return;
    }
  }
  FXWindowsControl::PaintBuffer();
}

// Interaction.

void FXDrawList::InteractionStateChanged(FXControlState AState) {
  // The base redraws; the hovered item goes without a redraw of its own.
  if (AState == FXControlState::None)
    selection_.SetItemIndexHover(-1);
  FXWindowsControl::InteractionStateChanged(AState);
}

void FXDrawList::MouseMove(platform::ShiftState Shift, int X, int Y) {
  const auto token = LifetimeToken();
  if (const FXVisibleItem* hit = HitTestItems(visible_, {X, Y})) {
    // Index and local position are taken from the hit before the redraw, because a repaint
    // rebuilds visible_ and would leave the pointer dangling. With the pointer at 130, 75 over an
    // item at 100, 50 the local position is 30, 25. It follows each move over an item, whereas
    // OnItemHover is raised only when the hovered item changes.
    const int index = hit->Index;
    hover_local_position_ = {X - hit->Rectangle.Left, Y - hit->Rectangle.Top};
    if (selection_.SetItemIndexHover(index)) {
      StandardUpdateDraw();
      if (!token.expired() && OnItemHover)
        OnItemHover(*this);
    }
  } else {
    // Leaving the items clears the hover and redraws, but raises no OnItemHover.
    SetItemIndexHover(-1);
  }
  if (!token.expired())
    FXWindowsControl::MouseMove(Shift, X, Y);
}

void FXDrawList::MouseDown(platform::MouseButton Button, platform::ShiftState Shift, int X, int Y) {
  const auto token = LifetimeToken();
  FXWindowsControl::MouseDown(Button, Shift, X, Y);
  if (token.expired())
    return;
  // Press may change flags without moving the current item, as a Ctrl press can; the old index is
  // kept so that the list scrolls only when the item really changed. The pressed item is the
  // hovered one from the last mouse move, not one looked up from X and Y.
  const int before = ItemIndex();
  if (!selection_.Press(ItemIndexHover(), (Shift & platform::ShiftCtrl) != 0, multi_select_, can_deselect_))
    return;
  if (ItemIndex() != before)
    ScrollItemIntoView();
  StandardUpdateDraw();
  if (!token.expired() && OnItemSelect)
    OnItemSelect(*this);
}

void FXDrawList::Click() {
  const auto token = LifetimeToken();
  // The current item decides, not the one under the pointer. OnItemClick precedes the base click,
  // while DblClick calls the base first and the item event last.
  if (ItemIndex() != -1 && OnItemClick) {
    OnItemClick(*this);
    if (token.expired())
      return;
  }
  FXWindowsControl::Click();
}

void FXDrawList::DblClick() {
  const auto token = LifetimeToken();
  FXWindowsControl::DblClick();
  if (!token.expired() && ItemIndex() != -1 && OnItemDoubleClick)
    OnItemDoubleClick(*this);
}

void FXDrawList::HandleKeyDown(bool& CanHandle, WORD Key, platform::ShiftState Shift) {
  FXWindowsControl::HandleKeyDown(CanHandle, Key, Shift);
  if (!keyboard_navigation_)
    return;
  // Left unset here because the default branch returns, so every path that reaches its use has
  // assigned it. Left and Up mean the previous item and Right and Down the next, whatever the
  // orientation.
  FXListStep step;
  switch (Key) {
    case VK_LEFT:
    case VK_UP:
      step = FXListStep::Previous;
      break;
    case VK_RIGHT:
    case VK_DOWN:
      step = FXListStep::Next;
      break;
    default:
      return;
  }
  // Set before the move is tried, so an arrow key at either end of the list gives the same answer
  // as one that moves.
  CanHandle = false;
  if (selection_.Key(step, (Shift & platform::ShiftShift) != 0) == FXListSelection::KeyResult::None)
    return;
  const auto token = LifetimeToken();
  ScrollItemIntoView();
  // A grown or shrunk selection shows even when nothing scrolled.
  if (!token.expired())
    StandardUpdateDraw();
}

bool FXDrawList::MouseWheel(platform::ShiftState Shift, int Delta, platform::Point Screen) {
  if (IsDesigning() || !handle_scrolling_ || (Shift & platform::ShiftCtrl))
    return FXWindowsControl::MouseWheel(Shift, Delta, Screen);
  const int step = WheelScrollAmount(Delta, ClientRect().Height());
  // Shift asks for sideways scrolling; a list with no vertical range scrolls sideways without it.
  const bool horizontal = (Shift & platform::ShiftShift) || vertical_bar_->Max() == 0;
  FXIntAnim& animation = horizontal ? *horizontal_animation_ : *vertical_animation_;
  FXScrollbar& bar = horizontal ? static_cast<FXScrollbar&>(*horizontal_bar_) : *vertical_bar_;
  // A notch during a running movement extends its end instead of starting another.
  const std::int64_t from = animation.Running() ? animation.EndValue : bar.Position();
  // With the bar at 100, a movement running towards 220 and a step of 120, the end becomes 340, or
  // 300 if that is the bar's Max.
  const std::int64_t end = ClampScrollPosition(AddScrollStep(from, step), bar.Min(), bar.Max());
  // The movement restarts from where the bar is now, which avoids a jump. Stop comes only after
  // the running state and the old end have been read above.
  animation.StartValue = SaturatingToInt(bar.Position());
  animation.EndValue = SaturatingToInt(end);
  animation.Stop();
  // At the end of the range both values are equal and nothing starts, yet the notch still counts
  // as handled.
  if (animation.StartValue != animation.EndValue)
    animation.Start();
  return true;
}

void FXDrawList::StopScrollAnimations() {
  if (horizontal_animation_)
    horizontal_animation_->Stop();
  if (vertical_animation_)
    vertical_animation_->Stop();
}

// FXCustomLinearDrawList.

FXCustomLinearDrawList::FXCustomLinearDrawList(platform::Component* AOwner) : FXDrawList(AOwner) {
  // Until the first arrangement the actual cell size is the nominal one.
  actual_size_ = {arrangement_.ItemWidth, arrangement_.ItemHeight};
}

// Field refers to a member of this list, which lets setters of different types share the rule that
// an equal value costs no layout.
template <class T>
void FXCustomLinearDrawList::SetLayoutValue(T& Field, T Value) {
  if (Field == Value)
    return;
  Field = Value;
  StandardUpdateLayout();
}

void FXCustomLinearDrawList::SetOrientation(FXOrientation Value) {
  SetLayoutValue(arrangement_.Orientation, Value);
}

void FXCustomLinearDrawList::SetItemWidth(int Value) {
  // Together with the lower limit in ScaleChanged this keeps cell sides at 1 or more;
  // ArrangeLinearItems does nothing for smaller ones.
  if (Value <= 0)
    return;
  arrangement_.ItemWidth = Value;
  StandardUpdateLayout();
}

void FXCustomLinearDrawList::SetItemHeight(int Value) {
  if (Value <= 0)
    return;
  arrangement_.ItemHeight = Value;
  VerticalScrollbar().SetSmallChange(Value);
  StandardUpdateLayout();
}

void FXCustomLinearDrawList::SetWrap(bool Value) {
  SetLayoutValue(wrap_, Value);
}

void FXCustomLinearDrawList::SetSpacingRow(int Value) {
  SetLayoutValue(arrangement_.SpacingRow, Value);
}

void FXCustomLinearDrawList::SetSpacingColumn(int Value) {
  SetLayoutValue(arrangement_.SpacingColumn, Value);
}

void FXCustomLinearDrawList::SetJustifyContent(FXContentJustify Value) {
  SetLayoutValue(arrangement_.JustifyContent, Value);
}

void FXCustomLinearDrawList::SetFullLine(bool Value) {
  SetLayoutValue(arrangement_.FullLine, Value);
}

void FXCustomLinearDrawList::UpdateRects() {
  // The cells are arranged before the base call, which computes the scroll ranges from these
  // rectangles.
  arrangement_.Client = ClientRect();
  ArrangeLinearItems(arrangement_, ItemRects(), actual_size_);
  HorizontalScrollbar().SetSmallChange(arrangement_.ItemWidth + arrangement_.SpacingRow);
  // One small step moves by a whole cell and its gap, so a height of 40 with a spacing of 8
  // scrolls by 48.
  VerticalScrollbar().SetSmallChange(arrangement_.ItemHeight + arrangement_.SpacingColumn);
  FXDrawList::UpdateRects();
}

void FXCustomLinearDrawList::ScaleChanged(float Scaling) {
  const auto scaled = [Scaling](int v) { return RoundHalfEven(v * static_cast<double>(Scaling)); };
  // Rounding could bring a tiny cell to 0, as with 1 at a factor of 0.25, so sides are held at 1.
  // Spacings have no such limit, since 0 is a usable gap. A width of 150 at 1.25 gives 187.5 and
  // rounds to 188.
  arrangement_.ItemWidth = std::max(1, scaled(arrangement_.ItemWidth));
  arrangement_.ItemHeight = std::max(1, scaled(arrangement_.ItemHeight));
  arrangement_.SpacingRow = scaled(arrangement_.SpacingRow);
  arrangement_.SpacingColumn = scaled(arrangement_.SpacingColumn);
  FXDrawList::ScaleChanged(Scaling);
}

// FXLinearStringsList.

FXLinearStringsList::FXLinearStringsList(platform::Component* AOwner) : FXCustomLinearDrawList(AOwner) {
  items_ = std::make_unique<FXListItems>();
  item_margins_ = std::make_unique<FXSideValues>(this);
  items_->OnChange = [this] {
    // A changed line with the same count has no new item count to redraw it.
    if (items_->Count() == ItemCount())
      StandardUpdateDraw();
    else
      SetItemCount(items_->Count());
  };
  item_margins_->OnChange = [this] { StandardUpdateDraw(); };
  SetItemHeight(40);
  SetFullLine(true);
  // A line cut to its item shows the whole of it as the hint while the pointer rests on it.
  SetShowHint(true);
}

FXLinearStringsList::~FXLinearStringsList() = default;

void FXLinearStringsList::ScaleChanged(float Scaling) {
  item_margins_->ScaleChanged(Scaling);
  FXCustomLinearDrawList::ScaleChanged(Scaling);
}

void FXLinearStringsList::DrawItem(int Index, const TRect& ARect, platform::Canvas& Canvas) {
  const auto token = LifetimeToken();
  FXCustomLinearDrawList::DrawItem(Index, ARect, Canvas);
  // The item count can differ from the number of lines, for instance after a handler changed one
  // of them, so the index is checked against the lines themselves.
  if (token.expired() || Index < 0 || Index >= items_->Count())
    return;
  // The font has to be set before the line is fitted, because the measuring function below uses
  // whatever font the canvas holds.
  Canvas.Font().Assign(TextFont());
  Canvas.Font().SetColor(DrawColors().ForeGround);
  Canvas.Brush().SetStyle(platform::BrushStyle::Clear);
  TRect r = item_margins_->RectangleInflate(ARect);
  // A file name has no accelerator; a line too long for its item ends with an ellipsis, never in a glyph.
  constexpr UINT kLineFormat = DT_SINGLELINE | DT_LEFT | DT_NOPREFIX;
  const FXFittedLine line = FitLineWithEllipsis((*items_)[Index], r.Width(), [&Canvas](std::wstring_view text) {
    platform::Rect measured{0, 0, 0, 0};
    Canvas.TextRect(measured, std::wstring(text), kLineFormat | DT_CALCRECT);
    return measured.Width();
  });
  // A changed line count discards the old flags, which belonged to other lines; they fill again as
  // items are drawn, and an item not yet drawn counts as uncut.
  if (item_cut_.size() != static_cast<size_t>(items_->Count()))
    item_cut_.assign(static_cast<size_t>(items_->Count()), false);
  item_cut_[static_cast<size_t>(Index)] = line.Cut;
  Canvas.TextRect(r, line.Text, kLineFormat | DT_VCENTER);
}

bool FXLinearStringsList::ItemCut(int Index) const {
  // Both lengths are checked because the flags lag behind the lines until the next paint. With 10
  // flags left and 8 lines remaining, index 8 is refused; so is -1 when nothing is hovered.
  return Index >= 0 && static_cast<size_t>(Index) < item_cut_.size() && Index < items_->Count() &&
         item_cut_[static_cast<size_t>(Index)];
}

void FXLinearStringsList::InteractionStateChanged(FXControlState AState) {
  const auto token = LifetimeToken();
  FXCustomLinearDrawList::InteractionStateChanged(AState);
  // The base clears the hovered item when the interaction ends, without a mouse move, so the hint
  // has to be brought up to date here too.
  if (!token.expired())
    UpdateItemHint();
}

void FXLinearStringsList::MouseMove(platform::ShiftState Shift, int X, int Y) {
  const auto token = LifetimeToken();
  FXCustomLinearDrawList::MouseMove(Shift, X, Y);
  if (!token.expired())
    UpdateItemHint();
}

void FXLinearStringsList::UpdateItemHint() {
  const int index = ItemIndexHover();
  std::wstring hint = ItemCut(index) ? (*items_)[index] : std::wstring();
  // Mouse moves within one item end here, so the application is told only of real changes.
  if (hint == item_hint_)
    return;
  // The list's own hint is kept while a cut line's text stands in for it.
  if (item_hint_.empty())
    own_hint_ = Hint();
  // Going from one cut line to another leaves own_hint_ alone, as item_hint_ is not empty then;
  // otherwise the first line's text would be saved as the list's own hint. Once no cut line is
  // hovered, the saved hint returns.
  item_hint_ = std::move(hint);
  SetHint(item_hint_.empty() ? own_hint_ : item_hint_);
  if (platform::Application* app = platform::Application::Current())
    app->HintChanged(this);
}

}  // namespace lyra
