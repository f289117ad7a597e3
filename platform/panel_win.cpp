/*
 * Paints a bordered container and keeps its look in step with its settings. A setter that changes
 * nothing returns early; the others store the value and invalidate, and the bevel setters also
 * realign the children. Painting works from the outside in: the fill, the outer bevel, the inner
 * one, then the caption in what is left.
 */
#include "platform/panel_win.h"

namespace platform {

Panel::Panel(Component* owner) : CustomControl(owner) {
  SetControlStyle(ControlStyle() | StyleAcceptsControls | StyleOpaque);
  bounds_ = Rect::FromSize(0, 0, 185, 41);
}

void Panel::CreateParams(platform::CreateParams& params) {
  CustomControl::CreateParams(params);
  // Without full repaint only the uncovered parts are painted on a resize.
  if (full_repaint_)
    params.ClassStyle |= CS_HREDRAW | CS_VREDRAW;
}

void Panel::SetShowCaption(bool on) {
  if (on == show_caption_)
    return;
  show_caption_ = on;
  Invalidate();
}

void Panel::SetBevelOuter(Bevel bevel) {
  if (bevel == bevel_outer_)
    return;
  bevel_outer_ = bevel;
  Realign();
  Invalidate();
}

void Panel::SetBevelInner(Bevel bevel) {
  if (bevel == bevel_inner_)
    return;
  bevel_inner_ = bevel;
  Realign();
  Invalidate();
}

void Panel::SetBevelWidth(int width) {
  // A width below 1 is ignored and the old one stays; Bevel::None is the way to have no bevel.
  if (width == bevel_width_ || width < 1)
    return;
  bevel_width_ = width;
  Realign();
  Invalidate();
}

void Panel::SetAlignment(TextAlignment alignment) {
  if (alignment == alignment_)
    return;
  alignment_ = alignment;
  Invalidate();
}

void Panel::Resized() {
  if (full_repaint_)
    Invalidate();
  CustomControl::Resized();
}

namespace {

// Draws `width` nested one-pixel rings. BF_ADJUST shrinks `r` by each ring, so the caller gets
// back the area inside: 185 by 41 with width 2 leaves 2, 2, 183, 39.
void DrawBevel(HDC dc, RECT& r, Bevel bevel, int width) {
  if (bevel == Bevel::None)
    return;
  for (int i = 0; i < width; ++i) {
    DrawEdge(dc, &r, bevel == Bevel::Raised ? BDR_RAISEDINNER : BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
  }
}

}  // namespace

void Panel::Paint() {
  platform::Canvas& canvas = Canvas();
  canvas.Brush().SetColor(ColorToRgb(Color()));
  canvas.FillRect(Rect::FromSize(0, 0, Width(), Height()));
  RECT r{0, 0, Width(), Height()};
  DrawBevel(canvas.Handle(), r, bevel_outer_, bevel_width_);
  DrawBevel(canvas.Handle(), r, bevel_inner_, bevel_width_);
  if (!show_caption_ || Text().empty())
    return;
  UINT flags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
  flags |= alignment_ == TextAlignment::Left ? DT_LEFT : alignment_ == TextAlignment::Right ? DT_RIGHT : DT_CENTER;
  // A clear brush keeps the text from painting a background of its own over the fill.
  canvas.Brush().SetStyle(BrushStyle::Clear);
  Rect text = FromRECT(r);
  canvas.TextRect(text, Text(), flags);
}

}  // namespace platform
