/*
 * Turns a scroll position into the rectangles of the thumb and the arrow buttons, and a mouse
 * point back into a position. ScrollbarPercentage supplies the fraction for both the thumb's
 * computed length and its place. Dragging goes the other way without clamping, so a caller that
 * needs a value in the range applies ClampScrollPosition.
 */
#include "lyra/controls/scrollbar_layout.h"

#include <cmath>
#include <limits>

namespace lyra {

namespace {

constexpr auto kInt64Min = std::numeric_limits<std::int64_t>::min();
constexpr auto kInt64Max = std::numeric_limits<std::int64_t>::max();

// The thumb and buttons are laid out along a vertical bar; a horizontal one swaps the axes in and out.
TRect Transposed(const TRect& R) {
  return {R.Top, R.Left, R.Bottom, R.Right};
}

std::int64_t SaturatingToInt64(long double Value) {
  if (std::isnan(Value))
    return 0;
  if (Value <= static_cast<long double>(kInt64Min))
    return kInt64Min;
  // Tested with >= because the 64-bit maximum may round up to 2^63 as a long double, and
  // converting that would be undefined.
  if (Value >= static_cast<long double>(kInt64Max))
    return kInt64Max;
  return static_cast<std::int64_t>(Value);
}

}  // namespace

double ScrollbarPercentage(std::int64_t Value, std::int64_t Min, std::int64_t Max) {
  // Long double keeps the differences of far-apart 64-bit values from overflowing.
  long double v = static_cast<long double>(Value) - static_cast<long double>(Min);
  long double range = static_cast<long double>(Max) - static_cast<long double>(Min);
  if (v < 0) {
    range += -v;
    v = 0;
  }
  if (range == 0)
    return 0;
  return static_cast<double>(v / range);
}

FXScrollbarGeometry ComputeScrollbarGeometry(const FXScrollbarGeometryInput& In) {
  const bool horizontal = In.Orientation == FXOrientation::Horizontal;
  const TRect draw = horizontal ? Transposed(In.Client) : In.Client;

  FXScrollbarGeometry g;
  const int w = draw.Width();
  TRect button1{draw.Left, draw.Top, draw.Left + w, draw.Top + w};
  TRect button2 = button1.Offset(0, draw.Height() - w);
  const int b = In.EnableButtons ? button1.Height() + button2.Height() : 0;

  constexpr int s = kScrollbarSliderSpacing;
  TRect slider{draw.Left + s, draw.Top + s, draw.Right - s, draw.Bottom - s};
  // With a client 12 wide and 225 high and both buttons, the slider is 219 high, so the track is
  // 219 - 6 - 24 = 189.
  const int track = slider.Height() - 2 * s - b;

  int t;
  if (In.CustomScrollbarSize > 0) {
    t = In.CustomScrollbarSize;
  } else if (In.PageSize < 2) {
    t = 40;
  } else {
    t = static_cast<int>(std::trunc(ScrollbarPercentage(In.PageSize, In.Min, In.Max) * track));
    if (t < 21)
      t = 20;
  }
  slider.Bottom = slider.Top + t;
  // Only track - t pixels are left to travel: with a track of 189, t = 40 and position 50 of 0 to
  // 100, 74.5 is cut to 74. Adding b / 2, one button's length, puts the thumb past the first
  // arrow.
  const double moved = std::trunc(ScrollbarPercentage(In.Position, In.Min, In.Max) * (track - t));
  slider = slider.Offset(0, static_cast<int>(moved) + b / 2);

  g.ThumbLength = t;
  g.Roundness = draw.Width() / 2;
  g.ThumbHalfThickness = slider.Width() / 2;
  g.DrawRect = In.Client;
  g.SliderRect = horizontal ? Transposed(slider) : slider;
  g.Button1 = horizontal ? Transposed(button1) : button1;
  g.Button2 = horizontal ? Transposed(button2) : button2;
  return g;
}

std::int64_t ScrollbarDragPosition(int Point,
                                   int TrackStart,
                                   int TrackLength,
                                   int ThumbLength,
                                   std::int64_t Min,
                                   std::int64_t Max) {
  if (Min == Max || TrackLength <= ThumbLength)
    return Min;
  // The pointer stands for the thumb's middle. With a track of 225 from 0, a thumb of 40 and a
  // range of 0 to 100, point 20 gives 0 and point 0 gives -10.8, rounded to -11.
  const long double fraction =
      (static_cast<long double>(Point) - TrackStart - ThumbLength / 2.0L) / (TrackLength - ThumbLength);
  const long double range = static_cast<long double>(Max) - static_cast<long double>(Min);
  // nearbyint rounds half to even in the default rounding mode.
  return SaturatingToInt64(static_cast<long double>(Min) + std::nearbyint(fraction * range));
}

std::int64_t ClampScrollPosition(std::int64_t Value, std::int64_t Min, std::int64_t Max) {
  if (Value < Min)
    Value = Min;
  if (Value > Max)
    Value = Max;
  return Value;
}

std::int64_t AddScrollStep(std::int64_t Value, std::int64_t Delta) {
  std::int64_t sum;
  // The builtin reports an overflow; a sum can only leave the range in the direction of Delta, so
  // its sign picks the bound.
  if (__builtin_add_overflow(Value, Delta, &sum))
    return Delta > 0 ? kInt64Max : kInt64Min;
  return sum;
}

}  // namespace lyra
