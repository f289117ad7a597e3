/*
 * Draws a progress bar as a window control and joins its properties to the animator, the geometry
 * functions and the theme. UpdateRects hands the track length to the animator, reads the shown
 * value and the segment back, and keeps the rectangles that PaintBuffer fills. Animation frames
 * take the same path through OnFrame. The target value lives in the animator alone, so SetValue
 * compares and stores it there.
 */
#include "lyra/controls/progress_win.h"

#include <windows.h>

#include "lyra/animation/system_animation_host_win.h"
#include "lyra/drawing/gdi_win.h"
#include "lyra/forms/accessible_win.h"
#include "lyra/theme/colors.h"
#include "lyra/theme/theme_manager.h"

namespace lyra {
namespace {

constexpr TColor kDarkTrack = 16514043;  // #FBFBFB: the track contrasts with the background
constexpr TColor kLightTrack = 2829099;  // #2B2B2B
constexpr TColor kDarkError = 10787327;  // #FF98A4
// The number holds blue, green and red from the high byte down: 57852 is 0x00E1FC, so red is FC,
// green E1 and blue 00.
constexpr TColor kDarkPaused = 57852;    // #FCE100
constexpr TColor kLightError = 1846212;  // #C42B1C
constexpr TColor kLightPaused = 23965;   // #9D5D00

class LowestPriorityHost final : public AnimationHost {
 public:
  std::unique_ptr<AnimationWorker> CreateWorker(Body ABody) override {
    return SystemAnimationHost().CreateWorker([body = std::move(ABody)](platform::ThreadContext& context) {
      // Set inside the body because GetCurrentThread stands for the calling thread: here that is
      // the worker, while in CreateWorker it would be the thread asking for one.
      SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_LOWEST);
      body(context);
    });
  }
  std::uint64_t NowMs() override { return SystemAnimationHost().NowMs(); }
  void Sleep(unsigned Ms) override { SystemAnimationHost().Sleep(Ms); }
};

}  // namespace

AnimationHost& ProgressAnimationHost() {
  static LowestPriorityHost host;
  return host;
}

FXProgress::FXProgress(platform::Component* AOwner) : FXWindowsControl(AOwner) {
  custom_colors_ = std::make_unique<FXCompleteColorSets>(this);
  custom_other_colors_ = std::make_unique<FXColorSets>(this, false);
  draw_colors_ = std::make_unique<FXCompleteColorSet>();
  other_colors_ = std::make_unique<FXColorSet>();
  // UpdateRects uses the animator unchecked, so it is created before SetBounds can lead to a
  // layout.
  animator_ = std::make_unique<FXProgressAnimator>(ProgressAnimationHost());
  animator_->OnFrame = [this] {
    UpdateRects();
    Redraw();
  };
  SetTabStop(false);
  SetAutoFocusLine(true);
  SetBounds(Left(), Top(), 200, 20);
  UpdateColors();
}

FXProgress::~FXProgress() {
  // The workers end before anything of the bar goes; a frame on its way is dropped.
  animator_.reset();
}

void FXProgress::SetValue(FXPercent Value) {
  if (!ProgressValueAccepted(animator_->Value, Value))
    return;
  const FXPercent previous = animator_->Value;
  // The target is stored before the glide starts, since AnimateValue takes the offset as the old
  // value minus the new. With no glide running, 20 to 70 gives -50, so the layout below still
  // shows 20.
  animator_->Value = Value;
  if (animations_ && !IsReading())
    animator_->AnimateValue(previous);
  StandardUpdateLayout();
  NotifyAccessibleValueChange(*this);
}

void FXProgress::SetOrientation(FXOrientation Value) {
  if (Value == orientation_)
    return;
  orientation_ = Value;
  if (!CanUpdate())
    return;
  SetBounds(Left(), Top(), Height(), Width());
  // A square bar is not resized, yet its lines turn.
  StandardUpdateLayout();
}

void FXProgress::SetProgressKind(FXProgressKind Value) {
  if (Value == kind_)
    return;
  // Stored first, so the segment's first frame already draws in the new kind.
  kind_ = Value;
  // Does nothing when the segment's state already matches, as from Paused to Error; leaving
  // Intermediate waits for the worker to end.
  animator_->SetAnimationThread(Value == FXProgressKind::Intermediate, ThemeManager().Designing());
  StandardUpdateLayout();
}

void FXProgress::SetProgressActiveLineSize(int Value) {
  if (Value == active_line_size_)
    return;
  active_line_size_ = Value;
  StandardUpdateLayout();
}

void FXProgress::SetProgressLineSize(int Value) {
  if (Value == line_size_)
    return;
  line_size_ = Value;
  StandardUpdateLayout();
}

void FXProgress::Reset() {
  // This also clears the segment's length, so if the kind is still Intermediate there is no bar to
  // draw until a segment runs again.
  animator_->Reset();
  UpdateRects();
  Redraw();
}

TColor FXProgress::BarColor() const {
  switch (kind_) {
    case FXProgressKind::Paused:
      // The set serves as a pair here: ForeGround holds the paused colour and BackGround the error
      // colour, the same places UpdateColors fills.
      return other_colors_->ForeGround;
    case FXProgressKind::Error:
      return other_colors_->BackGround;
    default:
      return draw_colors_->Accent;
  }
}

void FXProgress::UpdateColors() {
  FXThemeManager& theme = ThemeManager();
  const bool dark = theme.DarkTheme();
  theme.LoadColorSet(*draw_colors_);
  if (!Enabled()) {
    draw_colors_->Accent = GrayscaleColor(draw_colors_->Accent);
    return;
  }
  if (custom_colors_->Enabled()) {
    draw_colors_->LoadFrom(*custom_colors_, dark);
  } else {
    draw_colors_->LoadFrom(theme.SystemColorSet(), dark);
    draw_colors_->BackGroundInterior = dark ? kDarkTrack : kLightTrack;
  }
  if (custom_other_colors_->Enabled()) {
    other_colors_->LoadFrom(*custom_other_colors_, dark);
  } else {
    other_colors_->BackGround = dark ? kDarkError : kLightError;
    other_colors_->ForeGround = dark ? kDarkPaused : kLightPaused;
  }
}

void FXProgress::UpdateRects() {
  draw_rect_ = ClientRect();
  animator_->TrackLength = ProgressTrackLength(draw_rect_, orientation_);
  FXProgressGeometry geometry;
  geometry.DrawRect = draw_rect_;
  geometry.Orientation = orientation_;
  geometry.ActiveLineSize = active_line_size_;
  geometry.LineSize = line_size_;
  geometry.ShownValue = animator_->ShownValue();
  geometry.Intermediate = kind_ == FXProgressKind::Intermediate;
  geometry.Offset = animator_->Segment.Offset;
  geometry.InterSize = animator_->Segment.InterSize;
  const FXProgressRects rects = ProgressRects(geometry);
  filled_rect_ = rects.FilledRect;
  line_rect_ = rects.LineRect;
}

void FXProgress::PaintBuffer() {
  SetColor(draw_colors_->BackGround);
  PaintBackground(false);
  platform::Canvas& canvas = Buffer();
  if (kind_ != FXProgressKind::Intermediate && !line_rect_.IsEmpty())
    GDIRoundRect(canvas, MakeRoundRect(line_rect_, ProgressRoundness(line_rect_)),
                 GDIBrush{ToArgb(draw_colors_->BackGroundInterior)}, std::nullopt);
  // Painted after the track so that it covers the line beneath; at value 0 the rectangle has no
  // length and nothing is drawn.
  if (!filled_rect_.IsEmpty())
    GDIRoundRect(canvas, MakeRoundRect(filled_rect_, ProgressRoundness(filled_rect_)), GDIBrush{ToArgb(BarColor())},
                 std::nullopt);
  FXWindowsControl::PaintBuffer();
}

}  // namespace lyra
