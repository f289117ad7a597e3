#include "lyra/controls/icon_view_layout.h"

#include <algorithm>

#include "lyra/animation/animation_timing.h"

namespace lyra {

namespace {

int Shift(int Available, int Side, types::FXLayout Layout) {
  switch (Layout) {
    case types::FXLayout::Beginning:
      return 0;
    case types::FXLayout::Center:
      return (Available - Side) / 2;
    case types::FXLayout::Ending:
      return Available - Side;
  }
  return 0;
}

}  // namespace

TRect IconViewIconRect(const TRect& DrawRect, double Scale, types::FXLayout Horizontal, types::FXLayout Vertical) {
  const int width = RoundHalfEven(DrawRect.Width() * Scale);
  const int height = RoundHalfEven(DrawRect.Height() * Scale);
  // A scale of zero or below leaves no icon rather than a rectangle turned inside out.
  const int side = std::max(std::min(width, height), 0);
  const int left = DrawRect.Left + Shift(DrawRect.Width(), side, Horizontal);
  const int top = DrawRect.Top + Shift(DrawRect.Height(), side, Vertical);
  return TRect::FromSize(left, top, side, side);
}

}  // namespace lyra
