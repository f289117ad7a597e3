/*
 * Draws one string as a label and, while automatic sizing is on, resizes the control to fit it.
 * Text, word-wrap and auto-size changes lead to UpdateAutoSize, as do the size, margin, padding
 * and font notifications. It measures on a canvas of its own, leaves the arithmetic to
 * TextBoxAutoSize and applies the result with SetBounds. Painting relies on the rectangle kept by
 * UpdateRects and the colours kept by UpdateColors. The control can be destroyed during a base
 * call or a resize, so the notification handlers check a lifetime token before touching members
 * again.
 */
#include "lyra/controls/text_box_win.h"

#include "lyra/drawing/graphics_win.h"
#include "lyra/theme/theme_manager.h"
#include "platform/measuring_canvas_win.h"

namespace lyra {

FXCustomTextBox::FXCustomTextBox(platform::Component* AOwner) : FXWindowsControl(AOwner) {
  // Both colour sets exist before any property is set, because Background() and the painting code
  // dereference them without a check.
  custom_colors_ = std::make_unique<FXColorSets>(this, false);
  draw_colors_ = std::make_unique<FXCompleteColorSet>(this);
  SetText(L"Hello World");
  SetTabStop(false);
  SetAutoFocusLine(true);
  SetHeight(30);
  SetWidth(180);
}

FXCustomTextBox::~FXCustomTextBox() = default;

// Properties.

void FXCustomTextBox::TextChanged() {
  if (auto_size_ && CanUpdate())
    UpdateAutoSize();
  // Needed even after a sizing pass: UpdateAutoSize returns without touching the control when the
  // new text happens to need the same size.
  StandardUpdateLayout();
}

void FXCustomTextBox::SetUseAccentAsForeground(bool Value) {
  if (Value == use_accent_)
    return;
  use_accent_ = Value;
  StandardUpdateDraw();
}

void FXCustomTextBox::SetLayoutVertical(types::FXLayout Value) {
  if (Value == options_.LayoutVertical)
    return;
  options_.LayoutVertical = Value;
  StandardUpdateLayout();
}

void FXCustomTextBox::SetLayoutHorizontal(types::FXLayout Value) {
  if (Value == options_.LayoutHorizontal)
    return;
  options_.LayoutHorizontal = Value;
  StandardUpdateLayout();
}

void FXCustomTextBox::SetInnerMargin(int Value) {
  if (Value == inner_margin_)
    return;
  inner_margin_ = Value;
  StandardUpdateLayout();
}

void FXCustomTextBox::SetAutoSize(bool Value) {
  if (Value == auto_size_)
    return;
  auto_size_ = Value;
  if (auto_size_ && CanUpdate()) {
    UpdateAutoSize();
  } else {
    StandardUpdateLayout();
  }
}

void FXCustomTextBox::SetWordWrap(bool Value) {
  if (Value == options_.WordWrap)
    return;
  options_.WordWrap = Value;
  if (auto_size_ && CanUpdate()) {
    UpdateAutoSize();
  } else {
    StandardUpdateLayout();
  }
}

void FXCustomTextBox::SetShowAccelChar(bool Value) {
  if (Value == options_.ShowAccelChar)
    return;
  options_.ShowAccelChar = Value;
  StandardUpdateLayout();
}

void FXCustomTextBox::SetElipsis(bool Value) {
  if (Value == options_.Elipsis)
    return;
  options_.Elipsis = Value;
  StandardUpdateLayout();
}

// Automatic size.

void FXCustomTextBox::UpdateAutoSize() {
  if (sizing_)
    return;
  platform::MeasuringCanvas measuring;
  platform::Canvas& canvas = measuring.Canvas();
  canvas.Font().Assign(TextFont());
  FXTextBoxMeasure measure;
  measure.Width = Width();
  measure.Height = Height();
  measure.Content = ContentRect();
  measure.WordWrap = options_.WordWrap;
  measure.InnerMargin = inner_margin_;
  // The parent places aligned sides again right after any resize, except while it is aligning.
  const platform::Align align = Alignment();
  // Top and Bottom fix the width, Left and Right the height, and Client both, so a Client-aligned
  // box always computes its present size and is never resized here.
  measure.AlignedWidth =
      align == platform::Align::Top || align == platform::Align::Bottom || align == platform::Align::Client;
  measure.AlignedHeight =
      align == platform::Align::Left || align == platform::Align::Right || align == platform::Align::Client;
  if (options_.WordWrap) {
    // The client rectangle is where the text is laid out; TextRect holds it from the last layout on.
    MeasureTextRect(canvas, ClientRect(), Text(), measure.Wrapped, inner_margin_, TextFlags());
  } else {
    const platform::TextSize extent = canvas.TextExtent(Text());
    measure.TextWidth = extent.cx;
    measure.TextHeight = extent.cy;
  }
  const TPoint size = TextBoxAutoSize(measure);
  // A size that already fits ends here, so repeated notifications cause no further resize.
  if (size.X == Width() && size.Y == Height())
    return;
  // Cleared however SetBounds ends, unless the control went away inside it.
  struct SizingScope {
    FXCustomTextBox& box;
    std::weak_ptr<void> token;
    ~SizingScope() {
      if (!token.expired())
        box.sizing_ = false;
    }
  } scope{*this, LifetimeToken()};
  sizing_ = true;
  SetBounds(Left(), Top(), size.X, size.Y);
}

// Measures afresh on each call, whether or not automatic sizing is on. The inner margin narrows
// the wrapped lines but is not part of the returned height.
int FXCustomTextBox::LinesHeight() {
  platform::MeasuringCanvas measuring;
  platform::Canvas& canvas = measuring.Canvas();
  canvas.Font().Assign(TextFont());
  if (!options_.WordWrap)
    return canvas.TextExtent(Text()).cy;
  TRect lines;
  MeasureTextRect(canvas, ClientRect(), Text(), lines, inner_margin_, TextFlags());
  return lines.Height();
}

// Control base.

void FXCustomTextBox::UpdateColors() {
  // The whole theme set is loaded first and the custom colours are laid over it; the other order
  // would overwrite them.
  ThemeManager().LoadColorSet(*draw_colors_);
  if (custom_colors_->Enabled()) {
    // A source set has no interior shade: that one stays the theme's.
    const FXColorSet custom(*custom_colors_, ThemeManager().DarkTheme());
    draw_colors_->Accent = custom.Accent;
    draw_colors_->BackGround = custom.BackGround;
    draw_colors_->ForeGround = custom.ForeGround;
  }
}

void FXCustomTextBox::UpdateRects() {
  text_rect_ = ClientRect();
  draw_offset_ = {0, 0};
}

void FXCustomTextBox::PaintBuffer() {
  SetColor(draw_colors_->BackGround);
  PaintBackground(false);
  platform::Canvas& canvas = Buffer();
  // The colour stored in the font is never used: the text takes the theme's.
  canvas.Font().Assign(TextFont());
  canvas.Font().SetColor(use_accent_ ? draw_colors_->Accent : draw_colors_->ForeGround);
  // With a clear brush the text does not paint over the background drawn above.
  canvas.Brush().SetStyle(platform::BrushStyle::Clear);
  DrawTextRect(canvas, text_rect_.Offset(draw_offset_.X, draw_offset_.Y), Text(), inner_margin_, TextFlags());
  FXWindowsControl::PaintBuffer();
}

void FXCustomTextBox::Sized() {
  const auto token = LifetimeToken();
  FXWindowsControl::Sized();
  // The token is tested first, since the other conditions already read the control. A control that
  // is still loading or has no parent keeps the size it was given.
  if (!token.expired() && auto_size_ && !IsReading() && Parent())
    UpdateAutoSize();
}

void FXCustomTextBox::InnerMarginsUpdated() {
  const auto token = LifetimeToken();
  FXWindowsControl::InnerMarginsUpdated();
  // Margins are part of the frame added around the text, so a change in them changes the fitting
  // size.
  if (!token.expired() && auto_size_ && !IsReading())
    UpdateAutoSize();
}

void FXCustomTextBox::PaddingUpdated() {
  const auto token = LifetimeToken();
  FXWindowsControl::PaddingUpdated();
  if (!token.expired() && auto_size_ && !IsReading())
    UpdateAutoSize();
}

void FXCustomTextBox::FontUpdate() {
  const auto token = LifetimeToken();
  if (auto_size_ && !IsReading())
    UpdateAutoSize();
  if (token.expired())
    return;
  // Runs after the sizing pass so that the text rectangle is taken from the final client area, and
  // before the redraw that uses it.
  UpdateRects();
  Redraw();
}

void FXCustomTextBox::ComponentCreated() {
  const auto token = LifetimeToken();
  // Nothing was sized while the form was being built; the size is fixed once the window exists.
  if (auto_size_ && !IsReading())
    UpdateAutoSize();
  // The base hears of the creation only after the size is settled, and not at all if the resize
  // destroyed the control.
  if (!token.expired())
    FXWindowsControl::ComponentCreated();
}

}  // namespace lyra
