#include "lyra/forms/controls_win.h"

#include <algorithm>

#include "lyra/drawing/gdi_win.h"
#include "lyra/forms/accessible_description.h"
#include "lyra/forms/accessible_win.h"
#include "lyra/theme/colors.h"
#include "lyra/theme/theme_manager.h"
#include "lyra/theme/theme_walk.h"
#include "platform/form_win.h"

namespace lyra {

namespace {

void FillWhole(platform::Bitmap& Bitmap, TColor Color) {
  platform::Canvas& canvas = Bitmap.GetCanvas();
  canvas.Brush().SetStyle(platform::BrushStyle::Solid);
  canvas.Brush().SetColor(platform::ColorToRgb(Color));
  canvas.FillRect(TRect::FromSize(0, 0, Bitmap.Width(), Bitmap.Height()));
}

// Each copy that DrawTo makes: the control's own, then its visible framework children's, each with its source
// in the copied control's pixels and its destination.
template <class Visit>
void ForEachDrawToCopy(FXWindowsControl& Control, const TRect& Client, const TRect& Destination, Visit& AVisit) {
  // The control is visited before its children, so their copies land on top of it. The child's
  // step becomes Client and Destination one level down, which adds the offsets up: a child at
  // 10,10,30,30 in a parent drawn from 0,0,100,100 to 5,5,105,105 is read at 0,0,20,20 and lands
  // at 15,15,35,35. BackgroundSources and DrawTo share this walk, so the key lists the same copies
  // that are drawn.
  AVisit(Control, Client, Destination);
  const TRect client_rect = Control.ClientRect();
  for (platform::Control* c : Control.ControlList()) {
    auto* child = dynamic_cast<FXWindowsControl*>(c);
    if (!child || !child->Visible())
      continue;
    if (const auto step = ChildDrawToCopy(child->BoundsRect(), client_rect, Client, Destination))
      ForEachDrawToCopy(*child, step->Source, step->Dest, AVisit);
  }
}

// What the background composition reads: a plain copy of the parent's front buffer, or a sibling's copy of
// itself blended in.
enum BackgroundSourceKind : std::int64_t { kParentCopy = 1, kDrawToCopy = 2 };

// Restores the paint context slot whatever PresentBuffer does.
class PaintContextScope {
 public:
  // A filled slot sends PresentBuffer to this device context. The destructor sets null, not an
  // earlier value, so scopes on one slot must not nest.
  PaintContextScope(HDC& Slot, HDC DC) : slot_(Slot) { slot_ = DC; }
  ~PaintContextScope() { slot_ = nullptr; }

 private:
  HDC& slot_;
};

}  // namespace

// Size and position.

FXControlSize::FXControlSize(FXWindowsControl& Control) : FXPointGeneric(&Control), control_(Control) {}
// X stands for the width and Y for the height. Both are read from and written to the control
// itself, so a write goes through its normal resizing.
int FXControlSize::GetX() const {
  return control_.Width();
}
int FXControlSize::GetY() const {
  return control_.Height();
}
void FXControlSize::SetX(int Value) {
  control_.SetWidth(Value);
}
void FXControlSize::SetY(int Value) {
  control_.SetHeight(Value);
}

FXControlPosition::FXControlPosition(FXWindowsControl& Control) : FXPointGeneric(&Control), control_(Control) {}
// X is the left edge and Y the top edge, again read from and written to the control.
int FXControlPosition::GetX() const {
  return control_.Left();
}
int FXControlPosition::GetY() const {
  return control_.Top();
}
void FXControlPosition::SetX(int Value) {
  control_.SetLeft(Value);
}
void FXControlPosition::SetY(int Value) {
  control_.SetTop(Value);
}

// Construction and destruction.

FXWindowsControl::FXWindowsControl(platform::Component* AOwner) : FXCustomControl(AOwner) {
  SetAlignWithMargins(true);
  SetMargins({});
  inner_margins_ = std::make_unique<FXSideValues>(this);
  margins_ = std::make_unique<FXSideValues>(this);
  padding_ = std::make_unique<FXSideValues>(this);
  // Inner margins and padding change the room for children, so both realign before they update;
  // the outer margins are only handed on to the platform.
  inner_margins_->OnChange = [this] {
    Realign();
    InnerMarginsUpdated();
  };
  padding_->OnChange = [this] {
    Realign();
    PaddingUpdated();
  };
  margins_->OnChange = [this] { MarginsChanged(); };
  text_font_.SetName(kFormFont);
  text_font_.SetHeight(ThemeManager().FormFontHeight());
  SetTabStop(true);
  SetParentColor(false);
  SetControlStyle(ControlStyle() | platform::StyleCaptureMouse | platform::StyleOpaque);
  size_ = std::make_unique<FXControlSize>(*this);
  position_ = std::make_unique<FXControlPosition>(*this);
  SwapBuffers();
  ResizeBuffer();
  SwapBuffers();
  ResizeBuffer();
}

FXWindowsControl::~FXWindowsControl() {
  // The base would do this after the buffers and side values are gone; children and messages may still
  // reach into them until then.
  Destroying();
  DestroyComponents();
  // The loop ends because a deleted child leaves the list; taking the last one keeps the index
  // valid whatever the count.
  while (ControlCount() > 0)
    delete Controls(ControlCount() - 1);
  DestroyHandle();
}

FXContainerWindowsControl::FXContainerWindowsControl(platform::Component* AOwner) : FXWindowsControl(AOwner) {
  // DescribeAccessible reads this style too and reports such a control as a pane.
  SetControlStyle(ControlStyle() | platform::StyleAcceptsControls);
  SetTransparent(false);
}

// Properties.

void FXWindowsControl::SetTransparent(bool Value) {
  if (Value == transparent_)
    return;
  transparent_ = Value;
  StandardUpdateDraw();
}

void FXWindowsControl::SetInvisible(bool Value) {
  // Turning invisibility off sets full opacity, not the value in force before it was turned on.
  opacity_ = Value ? 0 : 100;
  StandardUpdateDraw();
}

void FXWindowsControl::SetOpacity(FXPercent Value) {
  // A refused value is dropped without notice and the old opacity stays.
  if (!ValidOpacity(Value) || Value == opacity_)
    return;
  opacity_ = Value;
  StandardUpdateDraw();
}

TRect FXWindowsControl::ClientRect() const {
  // The side values exist from the end of construction on; the platform may ask earlier.
  return inner_margins_ ? inner_margins_->RectangleInflate(AbsoluteRect()) : AbsoluteRect();
}

TRect FXWindowsControl::ContentRect() const {
  // Padding applies to the client rectangle, so the inner margins have been taken into account
  // first.
  return padding_ ? padding_->RectangleInflate(ClientRect()) : ClientRect();
}

void FXWindowsControl::SetPopupMenu(IFXPopupMenu* Menu, std::weak_ptr<void> MenuLifetime) {
  // The lifetime travels with the pointer, so OpenPopupMenu can find out that the menu is gone. A
  // null Menu clears the reference.
  popup_menu_ =
      Menu ? platform::WeakRef<IFXPopupMenu>(Menu, std::move(MenuLifetime)) : platform::WeakRef<IFXPopupMenu>();
}

void FXWindowsControl::SetHasEnteredTab(bool Value) {
  if (!HandleAllocated()) {
    has_entered_tab_ = Value;
    return;
  }
  const auto token = LifetimeToken();
  RequestUiState({Value ? platform::UiStateAction::Clear : platform::UiStateAction::Set, platform::kUiHideFocus});
  if (!token.expired())
    UiStateChanged();
}

void FXWindowsControl::UiStateChanged() {
  const bool shown = platform::FocusCueShown(UiState());
  if (shown == has_entered_tab_)
    return;
  has_entered_tab_ = shown;
  if (auto_focus_line_ && Focused())
    Invalidate();
}

bool FXWindowsControl::PressDefaultButton() {
  platform::WinControl* form = ParentForm();
  FXWindowsControl* button = form ? FindDefaultButton(*form) : nullptr;
  if (!button)
    return false;
  button->Click();
  return true;
}

FXWindowsControl* FXWindowsControl::FindDefaultButton(platform::WinControl& Container) {
  // Depth first, in control order; a hidden or disabled container hides or disables what it holds.
  for (platform::Control* c : Container.ControlList()) {
    auto* w = dynamic_cast<platform::WinControl*>(c);
    if (!w || !w->Visible() || !w->Enabled())
      continue;
    if (auto* fx = dynamic_cast<FXWindowsControl*>(w); fx && fx->IsDefaultButton())
      return fx;
    if (FXWindowsControl* inner = FindDefaultButton(*w))
      return inner;
  }
  return nullptr;
}

void FXWindowsControl::SetTextFont(const platform::Font& Value) {
  text_font_.Assign(Value);
  FontUpdate();
}

FXPercent FXWindowsControl::EffectiveOpacity() const {
  // Parents are collected nearest first, as EffectiveOpacityOf expects. The walk ends at the first
  // parent that is not a framework control, and anything above that one has no influence.
  std::vector<FXOpacityLink> parents;
  for (auto* p = dynamic_cast<const FXWindowsControl*>(Parent()); p;
       p = dynamic_cast<const FXWindowsControl*>(p->Parent())) {
    parents.push_back({p->opacity_, p->transparent_});
  }
  return EffectiveOpacityOf(opacity_, parents);
}

TColor FXWindowsControl::GetParentBackgroundColor(TColor Default) const {
  // The interface is asked for, not the class, so any parent that implements it can answer;
  // without a parent the cast gives null and Default is returned.
  if (auto* parent = dynamic_cast<IFXControl*>(Parent()))
    return parent->Background();
  return Default;
}

const platform::PropertyRegistry& FXWindowsControl::Properties() const {
  using C = FXWindowsControl;
  // Built on the first call and shared by all controls after that; the accessors get the control
  // as an argument and capture nothing.
  static const platform::PropertyRegistry registry = [] {
    platform::PropertyRegistry r;
    r.Integer<C>(
        L"Left", [](const C& c) { return c.Left(); }, [](C& c, int v) { c.SetLeft(v); });
    r.Integer<C>(
        L"Top", [](const C& c) { return c.Top(); }, [](C& c, int v) { c.SetTop(v); });
    r.Integer<C>(
        L"Width", [](const C& c) { return c.Width(); }, [](C& c, int v) { c.SetWidth(v); });
    r.Integer<C>(
        L"Height", [](const C& c) { return c.Height(); }, [](C& c, int v) { c.SetHeight(v); });
    // The registry carries whole numbers: an opacity of 62.5 reads as 62, and writing that back
    // loses the half.
    r.Integer<C>(
        L"Opacity", [](const C& c) { return static_cast<int>(c.Opacity()); },
        [](C& c, int v) { c.SetOpacity(static_cast<FXPercent>(v)); });
    r.Int64<C>(
        L"Tag", [](const C& c) { return static_cast<std::int64_t>(c.Tag()); },
        [](C& c, std::int64_t v) { c.SetTag(static_cast<intptr_t>(v)); });
    return r;
  }();
  return registry;
}

// Bounds.

void FXWindowsControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  const bool resized = AWidth != Width() || AHeight != Height();
  const bool changed = resized || ALeft != Left() || ATop != Top();
  // A control that only moves and keeps its frame there shows the same pixels, and so do its children (their
  // backgrounds come from it). Only what lies above the new place composes anew. A page sliding in thus
  // costs a window move and copies of the frames per step, not a redraw of everything on it.
  const bool keeps_frame = changed && !resized && MoveKeepsFrame();
  const auto token = LifetimeToken();
  {
    PresentingMove presenting(*this, keeps_frame && !IsReading());
    if (changed && !IsReading()) {
      const std::vector<FXWindowsControl*> above = GetControlsAbove();
      FXCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
      if (token.expired())
        return;
      RedrawControls(std::vector<platform::Control*>(above.begin(), above.end()));
    } else {
      FXCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    }
  }
  if (!changed || token.expired())
    return;
  if (keeps_frame) {
    if (IsReading())
      return;
    PresentMoved();
    if (!token.expired())
      RedrawControlsAbove();
    return;
  }
  BoundsUpdated();
}

FXWindowsControl::PresentingMove::PresentingMove(FXWindowsControl& Control, bool Presenting)
    : control_(Control), alive_(Control.LifetimeToken()) {
  control_.presenting_move_ = Presenting;
}

FXWindowsControl::PresentingMove::~PresentingMove() {
  if (!alive_.expired())
    control_.presenting_move_ = false;
}

void FXWindowsControl::PresentMoved() {
  // The system copies what a window showed to its new place, but under Wine the parts that lay outside the
  // visible area before (where a sliding page's children enter from the right edge) come out black, or as
  // what was there before, and the window shows them so before any paint can cover them. So the move keeps
  // no pixels, and the window and its children present their frames at once: copies of their visible parts,
  // no frame drawn again.
  if (HandleAllocated())
    RedrawWindow(WindowHandle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void FXWindowsControl::Inflate(int ALeft, int ATop, int AWidth, int AHeight) {
  // The edges move by the first two values but the size grows only by the last two. To gain 2 on
  // every side pass 2, 2, 4, 4: left 10 and width 20 become 8 and 24, so the right edge goes from
  // 30 to 32.
  SetBounds(Left() - ALeft, Top() - ATop, Width() + AWidth, Height() + AHeight);
}

std::vector<FXWindowsControl*> FXWindowsControl::GetControlsAbove() const {
  std::vector<FXWindowsControl*> result;
  if (!Parent())
    return result;
  const auto& controls = Parent()->ControlList();
  std::vector<FXSibling> siblings;
  siblings.reserve(controls.size());
  for (platform::Control* c : controls) {
    // Every child gets an entry, framework or not, so positions in siblings and in controls stay
    // the same. SiblingsAbove returns only framework entries, which is what makes the static_cast
    // below correct.
    siblings.push_back({c->ComponentIndex(), dynamic_cast<FXWindowsControl*>(c) != nullptr, c->BoundsRect()});
  }
  for (std::size_t i : SiblingsAbove(ComponentIndex(), BoundsRect(), siblings)) {
    result.push_back(static_cast<FXWindowsControl*>(controls[i]));
  }
  return result;
}

std::vector<platform::Control*> FXWindowsControl::GetChildControls() const {
  return ControlList();
}

void FXWindowsControl::AllocateHandles() {
  // The control's own window comes before those of its children. The loop walks a copy, so a
  // change to the list while windows are made does not upset the iteration.
  HandleNeeded();
  for (platform::Control* c : std::vector<platform::Control*>(ControlList())) {
    if (auto* child = dynamic_cast<FXWindowsControl*>(c))
      child->AllocateHandles();
  }
}

void FXWindowsControl::ChangeScale(int M, int D, bool IsDpiChange) {
  // The factor is M / D, for example 144 / 96 = 1.5. A zero divisor or a factor of 1 ends here,
  // before even the base is told.
  if (D == 0 || M == D)
    return;
  const auto token = LifetimeToken();
  FXCustomControl::ChangeScale(M, D, IsDpiChange);
  if (token.expired())
    return;
  ScaleChanged(static_cast<float>(M) / static_cast<float>(D));
  if (IsDpiChange && !token.expired()) {
    UpdateRects();
    Redraw();
  }
}

// Drawing.

void FXWindowsControl::ResizeBuffer() {
  // A negative size counts as zero, so the bitmaps are never asked for less than nothing.
  const int w = std::max(Width(), 0);
  const int h = std::max(Height(), 0);
  // The back buffer takes memory when something draws there: a frame of one colour needs none.
  back_width_ = w;
  back_height_ = h;
  // Only a transparent control composes what lies behind it into a bitmap of its own; behind an opaque
  // one lies its colour.
  const int background_width = transparent_ ? w : 0;
  const int background_height = transparent_ ? h : 0;
  if (background_.Width() != background_width || background_.Height() != background_height) {
    background_.SetSize(background_width, background_height);
    // The key describes a composition of the old size; without it the next PaintBackground has to
    // compose again.
    background_sources_.Clear();
  }
}

void FXWindowsControl::Redraw(bool RedrawAbove) {
  Redraw(RedrawFlagsFor(RedrawAbove));
}

void FXWindowsControl::Redraw(FXRedrawFlags Flags) {
  // Destruction stops even a forced redraw. Force skips only the second test, which otherwise
  // demands a buffered, fully read control with a parent and a window.
  if (IsDestroying())
    return;
  if (!Flags.Has(FXRedrawFlag::Force) && (!buffered_component_ || !Parent() || IsReading() || !HandleAllocated()))
    return;
  const auto token = LifetimeToken();
  if (Flags.Has(FXRedrawFlag::RedrawBuffer)) {
    ResizeBuffer();
    // A frame starts as nothing but a colour. If PaintBuffer never asks for the canvas, the fill
    // is still pending in FinishFrame and the frame takes no pixels.
    pending_fill_ = Color();
    PaintBuffer();
    if (token.expired())
      return;
    // This has to come before the children and the siblings above redraw, because they read the
    // front buffer and its serial.
    FinishFrame();
  }
  if (Flags.Has(FXRedrawFlag::Paint)) {
    PresentBuffer();
    if (token.expired())
      return;
  }
  if (Flags.Has(FXRedrawFlag::Invalidate)) {
    Invalidate();
    if (token.expired())
      return;
  }
  if (Flags.Has(FXRedrawFlag::UpdateChildren)) {
    RedrawChildren();
    if (token.expired())
      return;
  }
  if (Flags.Has(FXRedrawFlag::UpdateAbove)) {
    RedrawControlsAbove();
    if (token.expired())
      return;
  }
  // Reached only when no step above freed the control.
  last_draw_ = std::chrono::steady_clock::now();
}

platform::Canvas& FXWindowsControl::Buffer() {
  // Whoever asks for the canvas gets it with the fill already painted. That ends the one-colour
  // state, and FinishFrame then compares pixels.
  FillPending();
  return BackBuffer().GetCanvas();
}

platform::Bitmap& FXWindowsControl::DrawnBack() {
  platform::Bitmap& back = BackBuffer();
  // Gives memory of the size ResizeBuffer noted but paints nothing, so the caller must cover the
  // whole surface.
  back.Allocate(back_width_, back_height_);
  return back;
}

void FXWindowsControl::FillPending() {
  if (!pending_fill_)
    return;
  FillWhole(DrawnBack(), *pending_fill_);
  // Cleared so that a second call to Buffer in the same frame does not wipe what was drawn after
  // the first.
  pending_fill_.reset();
}

void FXWindowsControl::FinishFrame() {
  platform::Bitmap& back = BackBuffer();
  const int width = back_width_;
  const int height = back_height_;
  // A fill still pending at this point means that nothing was drawn, so the whole frame is this
  // colour.
  const std::optional<TColor> solid = pending_fill_;
  pending_fill_.reset();
  // A front frame without pixels has its size only in the unpainted fields, not in the bitmap.
  const bool same_size = front_unpainted_ ? width == unpainted_width_ && height == unpainted_height_
                                          : width == Front().Width() && height == Front().Height();
  // An equal frame keeps the front buffer and its serial, so what was composed from it stays valid.
  const bool replaces =
      solid ? !same_size || frame_.SolidColor() != solid : front_unpainted_ || !back.SamePixels(Front());
  // Blue over blue at the same size replaces nothing, even if FrontBuffer has painted the old
  // frame meanwhile, since frame_ still knows its colour. Another colour, another size, or drawn
  // pixels after an unpainted frame do replace it.
  if (replaces) {
    // After the swap Front() is the new frame, so the fields and the release below concern that
    // one and not the frame it replaces.
    SwapBuffers();
    frame_.NewFrame(solid);
    front_unpainted_ = solid.has_value();
    unpainted_width_ = width;
    unpainted_height_ = height;
    if (front_unpainted_)
      Front().ReleasePixels();
  }
  // The back buffer is needed again only for the next frame; until then its memory serves others.
  BackBuffer().ReleasePixels();
}

platform::Bitmap& FXWindowsControl::FrontBuffer() {
  platform::Bitmap& front = Front();
  if (front_unpainted_) {
    // Paints the one-colour frame the first time its pixels are needed. The picture stays the
    // same, so the serial does too, and backgrounds composed from it remain valid.
    front_unpainted_ = false;
    front.SetSize(unpainted_width_, unpainted_height_);
    FillWhole(front, *frame_.SolidColor());
  }
  return front;
}

bool FXWindowsControl::FillAsFrame(platform::Canvas& Target, const TRect& Source, const TRect& Destination) const {
  // A stretched copy is left to the copy itself.
  if (!front_unpainted_ || Source.Width() != Destination.Width() || Source.Height() != Destination.Height())
    return false;
  // As a copy, reads nothing outside the frame.
  if (const auto inside = IntersectBounds(Source, TRect::FromSize(0, 0, unpainted_width_, unpainted_height_))) {
    Target.FillSolid(inside->Offset(Destination.Left - Source.Left, Destination.Top - Source.Top),
                     platform::ColorToRgb(*frame_.SolidColor()));
  }
  return true;
}

void FXWindowsControl::RedrawChildren() {
  RedrawControls(GetChildControls());
}

void FXWindowsControl::RedrawControlsAbove() {
  const std::vector<FXWindowsControl*> above = GetControlsAbove();
  RedrawControls(std::vector<platform::Control*>(above.begin(), above.end()));
}

void FXWindowsControl::RedrawControls(const std::vector<platform::Control*>& Controls) {
  std::vector<FXRedrawCandidate> candidates;
  candidates.reserve(Controls.size());
  for (platform::Control* c : Controls) {
    auto* fx = dynamic_cast<FXWindowsControl*>(c);
    candidates.push_back({c->ComponentIndex(), fx != nullptr, fx && fx->Transparent(), c->Visible(), c->IsDesigning(),
                          c->Width(), c->Height()});
  }
  // A redraw may free a neighbour (through its events); each is checked before its turn.
  std::vector<platform::WeakRef<FXWindowsControl>> plan;
  // One candidate was added per control, so the plan's positions fit Controls too, and only
  // framework controls get into the plan.
  for (std::size_t i : PlanNeighbourRedraws(candidates)) {
    auto* fx = static_cast<FXWindowsControl*>(Controls[i]);
    plan.push_back(fx->MakeWeak(fx));
  }
  const auto token = LifetimeToken();
  for (const auto& weak : plan) {
    if (token.expired())
      return;
    if (FXWindowsControl* fx = weak.Get())
      fx->Redraw(false);
  }
}

void FXWindowsControl::PaintBuffer() {
  // The base draws nothing itself, so without a handler or an override the frame stays a plain
  // fill.
  if (OnPaintBuffer)
    OnPaintBuffer(*this);
}

void FXWindowsControl::PaintBackground(bool OnlyFill) {
  // The background of an opaque control is its colour alone. Setting the fill anew makes the next
  // Buffer() call paint over everything, so the background has to come before other drawing.
  if (!transparent_) {
    if (!IsReading())
      pending_fill_ = Color();
    return;
  }
  if (IsReading()) {
    DrawBackground(background_, OnlyFill);
    background_sources_.Clear();
  } else if (FXBackgroundKey sources = BackgroundSources(OnlyFill); sources != background_sources_) {
    // Composing is the costly part, so it runs only when the key differs from that of the last
    // composition.
    DrawBackground(background_, OnlyFill);
    background_sources_ = std::move(sources);
  }
  // The background covers the whole back buffer: the fill under it would not be seen.
  if (background_.Width() == back_width_ && background_.Height() == back_height_) {
    pending_fill_.reset();
    DrawnBack().GetCanvas().Draw(0, 0, background_);
  } else {
    // The bitmap does not match the back buffer here, so Buffer() first puts the colour under it.
    Buffer().Draw(0, 0, background_);
  }
}

FXBackgroundKey FXWindowsControl::BackgroundSources(bool OnlyFill) {
  // The key must hold everything that DrawBackground reads. A new influence added there but not
  // here would leave an outdated background in use.
  FXBackgroundKey key;
  key.Add(Color());
  key.Add(OnlyFill);
  key.Add(TRect::FromSize(0, 0, background_.Width(), background_.Height()));
  platform::WinControl* parent = Parent();
  if (OnlyFill || !parent)
    return key;
  const TRect bounds = BoundsRect();
  if (auto* fx_parent = dynamic_cast<FXWindowsControl*>(parent)) {
    if (const auto step = ParentBackgroundCopy(fx_parent->ClientRect(), bounds)) {
      key.Add(kParentCopy);
      // FinishFrame starts a new frame only when the picture changed, so the serial stands for the
      // parent's pixels without comparing them.
      key.Add(static_cast<std::int64_t>(fx_parent->frame_.Serial()));
      key.Add(step->Source);
      key.Add(step->Dest);
    }
  }
  auto add_copy = [&key](FXWindowsControl& control, const TRect& client, const TRect& destination) {
    key.Add(kDrawToCopy);
    key.Add(static_cast<std::int64_t>(control.frame_.Serial()));
    // Alpha is what the blend uses, so an opacity change too small to alter it leaves the
    // background valid.
    key.Add(OpacityToAlpha(control.EffectiveOpacity()));
    key.Add(client);
    key.Add(destination);
  };
  auto add_sibling = [&add_copy](FXWindowsControl& sibling, const FXCopyStep& step) {
    ForEachDrawToCopy(sibling, step.Source, step.Dest, add_copy);
  };
  ForEachLowerSibling(*parent, add_sibling);
  return key;
}

void FXWindowsControl::DrawBackground(platform::Bitmap& Background, bool OnlyFill) {
  if (IsReading())
    return;
  platform::WinControl* parent = Parent();
  auto* fx_parent = dynamic_cast<FXWindowsControl*>(parent);
  const TRect bounds = BoundsRect();
  // Children are placed in the parent's own pixels, so its front buffer is read there too.
  const auto parent_step =
      !OnlyFill && transparent_ && fx_parent ? ParentBackgroundCopy(fx_parent->ClientRect(), bounds) : std::nullopt;
  // The fill shows only where the parent's copy does not cover it.
  platform::Canvas& canvas = Background.GetCanvas();
  canvas.Brush().SetStyle(platform::BrushStyle::Solid);
  canvas.Brush().SetColor(platform::ColorToRgb(Color()));
  const TRect whole = TRect::FromSize(0, 0, Background.Width(), Background.Height());
  for (const TRect& band : parent_step ? AreaOutside(whole, parent_step->Dest) : std::vector<TRect>{whole})
    canvas.FillRect(band);
  if (OnlyFill || !transparent_ || !parent)
    return;
  // The fill is tried first because FrontBuffer would give a one-colour parent real pixels.
  if (parent_step && !fx_parent->FillAsFrame(canvas, parent_step->Source, parent_step->Dest))
    canvas.CopyRect(parent_step->Dest, fx_parent->FrontBuffer().GetCanvas(), parent_step->Source);
  auto draw_sibling = [&Background](FXWindowsControl& sibling, const FXCopyStep& step) {
    sibling.DrawTo(step.Source, Background.GetCanvas(), step.Dest);
  };
  // The siblings are blended over the parent's copy, so they must come after it.
  ForEachLowerSibling(*parent, draw_sibling);
}

template <class Visit>
void FXWindowsControl::ForEachLowerSibling(platform::WinControl& Parent, Visit& AVisit) {
  // Component creation order is the stacking order: the siblings made before this one lie below it.
  const int index = ComponentIndex();
  const TRect bounds = BoundsRect();
  for (platform::Control* c : std::vector<platform::Control*>(Parent.ControlList())) {
    auto* sibling = dynamic_cast<FXWindowsControl*>(c);
    // Only visible framework controls with a strictly smaller index count; those above would
    // otherwise show through from behind.
    if (!sibling || sibling == this || !sibling->Visible() || sibling->ComponentIndex() >= index)
      continue;
    if (const auto step = SiblingBackgroundCopy(sibling->BoundsRect(), bounds))
      AVisit(*sibling, *step);
  }
}

void FXWindowsControl::DrawTo(platform::Canvas& ACanvas, const TRect& Destination) {
  // The short form copies the client rectangle, so the area outside the inner margins is left out.
  DrawTo(ClientRect(), ACanvas, Destination);
}

void FXWindowsControl::DrawTo(const TRect& Client, platform::Canvas& ACanvas, const TRect& Destination) {
  auto copy = [&ACanvas](FXWindowsControl& control, const TRect& client, const TRect& destination) {
    // A child's effective opacity already includes its parents', so nothing is multiplied here.
    // Only full alpha can use the direct fill; a blend needs the pixels.
    const uint8_t alpha = OpacityToAlpha(control.EffectiveOpacity());
    if (alpha != 255 || !control.FillAsFrame(ACanvas, client, destination))
      CopyRectAlpha(ACanvas, destination, control.FrontBuffer().GetCanvas(), alpha, client);
  };
  ForEachDrawToCopy(*this, Client, Destination, copy);
}

bool FXWindowsControl::FocusLineVisible() const {
  // Focus alone is not enough: has_entered_tab_ is set when the keyboard is used and cleared by a
  // click or a focus change.
  return auto_focus_line_ && Focused() && has_entered_tab_ && !IsDesigning();
}

bool FXWindowsControl::PresentTo(platform::Canvas& Target) {
  // The result says whether the target now shows exactly the frame's own pixels. PresentBuffer
  // records it so that a later present of the same frame can be skipped; a blend or a focus line
  // rules that out.
  bool plain = false;
  if (buffered_component_) {
    const uint8_t alpha = OpacityToAlpha(EffectiveOpacity());
    if (alpha == 255) {
      // The unpainted size matters only for a one-colour frame; FillAsFrame turns a drawn one down
      // before it looks at the rectangle.
      const TRect whole = TRect::FromSize(0, 0, unpainted_width_, unpainted_height_);
      if (!FillAsFrame(Target, whole, whole))
        Target.Draw(0, 0, FrontBuffer());
      plain = true;
    } else {
      // The blend is put together off screen and reaches the target in one draw, so the bare
      // background does not show in between.
      platform::Bitmap composed(std::max(Width(), 0), std::max(Height(), 0));
      if (transparent_) {
        composed.GetCanvas().Draw(0, 0, background_);
      } else {
        FillWhole(composed, Color());
      }
      composed.GetCanvas().Draw(0, 0, FrontBuffer(), alpha);
      Target.Draw(0, 0, composed);
    }
  }
  if (FocusLineVisible()) {
    // Computed at the moment of drawing, so the line follows the current client rectangle. For a
    // client of 0,0,100,30 the stored rectangle ends at 98,28 and the one drawn at 99,29.
    UpdateFocusRect();
    const TRect r{focus_rect_.Left, focus_rect_.Top, focus_rect_.Right + 1, focus_rect_.Bottom + 1};
    GDIRoundRect(Target, MakeRoundRect(r, 8, 8), std::nullopt,
                 GDIPen{ToArgb(ThemeManager().SystemColor().ForeGround, 255), 2});
    plain = false;
  }
  return plain;
}

bool FXWindowsControl::WindowShowsFrame() {
  // The record of the last present is not enough: a focus line or a lower opacity since then would
  // make the same frame look different.
  if (!frame_.PresentedPlain() || !buffered_component_ || FocusLineVisible() ||
      OpacityToAlpha(EffectiveOpacity()) != 255)
    return false;
  // What the system takes from a shown window (covered, resized, shown again) it asks back with a repaint,
  // which presents in any case; asking for pending repaints here costs more than the copy.
  return IsWindowVisible(WindowHandle());
}

void FXWindowsControl::PresentBuffer() {
  if (paint_dc_) {
    // A repaint may cover only part of the window; what the record says of the rest stays true.
    platform::Canvas canvas(paint_dc_);
    PresentTo(canvas);
  } else if (HandleAllocated() && !WindowShowsFrame()) {
    platform::WindowCanvas canvas(*this);
    // Without a device context nothing was drawn, so the record stays as it was. A hidden window
    // does not keep what is drawn to it, so that never counts as shown.
    if (canvas.Canvas().Handle())
      frame_.Presented(PresentTo(canvas.Canvas()) && IsWindowVisible(WindowHandle()));
  }
  // The event comes even when the copy was skipped.
  if (OnPaint)
    OnPaint(*this);
}

void FXWindowsControl::Invalidate() {
  if (IsReading() || !Visible())
    return;
  const auto token = LifetimeToken();
  // The picture is brought up at once and the queued repaint follows. Presenting runs OnPaint,
  // which may free the control, hence the check before the base call.
  PresentBuffer();
  if (!token.expired())
    FXCustomControl::Invalidate();
}

void FXWindowsControl::UpdateFocusRect() {
  focus_rect_ = FocusRectOf(ClientRect());
}

// Updates.

bool FXWindowsControl::CanUpdate() const {
  return !IsReading() && Parent() != nullptr && HandleAllocated();
}

void FXWindowsControl::StandardUpdateDraw() {
  // While the control is being read or has no window yet, a setter changes only its field;
  // ComponentCreated draws the first frame later.
  if (CanUpdate())
    Redraw();
}

void FXWindowsControl::StandardUpdateLayout() {
  if (!CanUpdate())
    return;
  UpdateRects();
  Redraw();
}

void FXWindowsControl::StandardUpdateComplete() {
  if (!CanUpdate())
    return;
  // Colours and rectangles are refreshed before Redraw, so that PaintBuffer draws with the new
  // ones.
  UpdateColors();
  UpdateRects();
  Redraw();
}

void FXWindowsControl::UpdateTheme(bool UpdateChildren) {
  const auto token = LifetimeToken();
  // These run without the CanUpdate test, so a control without a window takes on the theme too;
  // Redraw has its own guard. The control draws before its children because they compose over its
  // frame.
  UpdateColors();
  UpdateRects();
  Redraw(false);
  if (UpdateChildren)
    HandThemeChange(ControlList(), token, UpdateChildren);
}

void FXWindowsControl::Sized() {
  if (!IsReading())
    UpdateRects();
}

void FXWindowsControl::InnerMarginsUpdated() {
  const auto token = LifetimeToken();
  // This is the base's version, which bypasses Sized, so UpdateRects has to be called here.
  FXCustomControl::Resized();
  if (token.expired())
    return;
  UpdateRects();
  StandardUpdateDraw();
}

void FXWindowsControl::PaddingUpdated() {
  InnerMarginsUpdated();
}

void FXWindowsControl::BoundsUpdated() {
  Redraw();
}

void FXWindowsControl::ComponentCreated() {
  // Colours and rectangles are set for a hidden control as well, so they are ready when
  // VisibleChanged draws it.
  UpdateColors();
  UpdateRects();
  // A hidden control draws its first frame when it is shown.
  if (Visible() && !FirstFrameFromParent())
    Redraw();
}

bool FXWindowsControl::FirstFrameFromParent() const {
  // Windows are made children first: a parent whose window is still being made draws its first frame once
  // it exists, and redraws its transparent children over it. Their own frame before that would be drawn
  // over a background that is not there yet, once for every level above them.
  auto* parent = dynamic_cast<const FXWindowsControl*>(Parent());
  // In these cases no coming parent frame can be counted on, so the control draws its own.
  if (!parent || parent->created_ || !parent->buffered_component_ || parent->IsReading())
    return false;
  const FXRedrawCandidate self{ComponentIndex(), true, transparent_, Visible(), IsDesigning(), Width(), Height()};
  // This is the same test that the parent's RedrawChildren applies. An opaque or zero-sized
  // control is not in that plan and gets false here, so it does not wait in vain.
  return !PlanNeighbourRedraws({self}).empty();
}

void FXWindowsControl::FontUpdate() {
  Redraw();
}

void FXWindowsControl::OpenPopupMenu(int X, int Y) {
  IFXPopupMenu* menu = popup_menu_.Get();
  if (!menu)
    return;
  // X and Y come in the control's own pixels, while the menu is placed on the screen.
  const platform::Point at = ClientToScreen({X, Y});
  menu->PopupAtPoint(at.X, at.Y);
}

void FXWindowsControl::ScaleChanged(float Scaling) {
  // The height is rounded at every step, so scaling there and back can drift: 11 at 0.5 is 5.5 and
  // becomes 6, and at 2 that gives 12.
  text_font_.SetHeight(ScaleFontHeight(text_font_.Height(), Scaling));
  inner_margins_->ScaleChanged(Scaling);
  margins_->ScaleChanged(Scaling);
  padding_->ScaleChanged(Scaling);
  UpdateRects();
}

void FXWindowsControl::HandleKeyDown(bool& CanHandle, WORD Key, platform::ShiftState) {
  if (focus_flags_.Empty())
    return;
  // CanHandle is only cleared, never set, so an override that already refused the key keeps its
  // answer. With CatchTab set, key 9 goes to the control and does not move the focus.
  if (const auto flag = FocusFlagForKey(Key); flag && focus_flags_.Has(*flag))
    CanHandle = false;
}

void FXWindowsControl::FocusChanged(bool) {
  // The focus line comes with the focus when the window shows its keyboard cues.
  has_entered_tab_ = HandleAllocated() ? platform::FocusCueShown(UiState()) : false;
  if (auto_focus_line_)
    Invalidate();
}

void FXWindowsControl::SetNewInteractionState(FXControlState AState, bool Force, bool UpdatePrevious) {
  // Force lets the same state through again, which repeats the notification; with UpdatePrevious
  // the previous state then equals the current one.
  if (!Force && AState == interaction_)
    return;
  if (UpdatePrevious)
    previous_interaction_ = interaction_;
  // Stored before the notification so that the redraw sees the new state. That redraw can free the
  // control, so callers check their token after this.
  interaction_ = AState;
  InteractionStateChanged(AState);
}

void FXWindowsControl::InteractionStateChanged(FXControlState) {
  Redraw();
}

void FXWindowsControl::MarginsChanged() {
  SetMargins(
      {margins_->AbsoluteLeft(), margins_->AbsoluteTop(), margins_->AbsoluteRight(), margins_->AbsoluteBottom()});
}

// Accessibility.

void FXWindowsControl::DescribeAccessible(FXAccessibleDescription& Description) {
  Description.Role =
      (ControlStyle() & platform::StyleAcceptsControls) ? FXAccessibleRole::Pane : FXAccessibleRole::Client;
  Description.Name = Text();
  FXAccessibleStates& states = Description.States;
  states.Focusable = TabStop();
  states.Focused = Focused();
  DescribeWindowStates(*this, states);
  states.Hot = interaction_ == FXControlState::Hover;
  states.Pressed = interaction_ == FXControlState::Press;
}

void FXWindowsControl::ReadAccessible(FXAccessibleDescription& Description) {
  DescribeAccessible(Description);
  if (!Description.Name.empty() || !RoleTakesNameFromLabel(Description.Role))
    return;
  if (platform::WinControl* label = accessible_label_.Get())
    Description.Name = AccessibleLabelName(*label);
  else if (platform::WinControl* before = PrecedingAccessibleLabel(*this))
    Description.Name = AccessibleLabelName(*before);
}

void FXWindowsControl::DoAccessibleDefaultAction() {
  // The request waited in the message queue, so whether the control is enabled is tested when the
  // action runs.
  if (Enabled())
    Click();
}

// Platform hooks.

void FXWindowsControl::HandleCreated() {
  FXCustomControl::HandleCreated();
  // A new window shows nothing. If the old record stayed, WindowShowsFrame could skip the first
  // copy.
  frame_.WindowLost();
  PlaceInStackingOrder();
  // Set only after the base call, because children ask for it in FirstFrameFromParent to learn
  // whether this control's first frame is still to come.
  created_ = true;
  ComponentCreated();
}

void FXWindowsControl::Loaded() {
  const auto token = LifetimeToken();
  FXCustomControl::Loaded();
  // A window made while the form was being built drew nothing; its first frame comes now. Owned
  // components are told first, so a parent's frame follows its children's and redraws them on top.
  if (!token.expired() && created_)
    ComponentCreated();
}

void FXWindowsControl::PlaceInStackingOrder() {
  // The system puts a new child window below its siblings; the framework stacks by component index, so the
  // window goes just below the nearest sibling of a greater index, or on top.
  if (!Parent() || !WindowHandle())
    return;
  const int index = ComponentIndex();
  platform::WinControl* next_above = nullptr;
  for (platform::Control* c : Parent()->ControlList()) {
    auto* sibling = dynamic_cast<platform::WinControl*>(c);
    // Siblings without a window are skipped; they find their own place when theirs is created.
    if (!sibling || sibling == this || !sibling->HandleAllocated() || sibling->ComponentIndex() <= index)
      continue;
    // Keeps the smallest index above this one. With windows at 3, 5 and 8 and this control at 4,
    // the choice is 5.
    if (!next_above || sibling->ComponentIndex() < next_above->ComponentIndex())
      next_above = sibling;
  }
  // The system puts the window directly below the one named here; the flags leave position, size
  // and activation alone.
  SetWindowPos(WindowHandle(), next_above ? next_above->WindowHandle() : HWND_TOP, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

void FXWindowsControl::PaintWindow(HDC DC, const platform::Rect&) {
  // From here to the end of the method PresentBuffer draws into the system's paint context and
  // does not open one of its own.
  PaintContextScope scope(paint_dc_, DC);
  PresentBuffer();
}

bool FXWindowsControl::EraseBackground(HDC) {
  // Reports the erase as done: the frame is painted over the window anyway, and erasing first
  // would flicker.
  return true;
}

void FXWindowsControl::Resized() {
  const auto token = LifetimeToken();
  FXCustomControl::Resized();
  if (!token.expired())
    Sized();
}

LRESULT FXWindowsControl::NcHitTest(int ScreenX, int ScreenY) {
  if (hit_test_ || IsDesigning())
    return FXCustomControl::NcHitTest(ScreenX, ScreenY);
  // The system then offers the mouse to the window below in the same thread. In the designer the
  // control can still be hit.
  return HTTRANSPARENT;
}

void FXWindowsControl::MouseEnter() {
  const auto token = LifetimeToken();
  // The state changes before the base runs its mouse handling, so that already sees Hover.
  SetInteractionState(FXControlState::Hover);
  if (!token.expired())
    FXCustomControl::MouseEnter();
}

void FXWindowsControl::MouseLeave() {
  const auto token = LifetimeToken();
  SetInteractionState(FXControlState::None);
  if (!token.expired())
    FXCustomControl::MouseLeave();
}

void FXWindowsControl::MouseDown(platform::MouseButton Button, platform::ShiftState Shift, int X, int Y) {
  const auto token = LifetimeToken();
  FXCustomControl::MouseDown(Button, Shift, X, Y);
  if (token.expired())
    return;
  if (interaction_ == FXControlState::Hover && Button == platform::MouseButton::Left) {
    SetInteractionState(FXControlState::Press);
    if (token.expired())
      return;
  }
  if (interaction_ == FXControlState::Press && CanFocus() && !Focused()) {
    SetFocus();
    if (token.expired())
      return;
  }
  // The mouse hides the window's keyboard cues until the next key.
  if (has_entered_tab_)
    SetHasEnteredTab(false);
}

void FXWindowsControl::MouseUp(platform::MouseButton Button, platform::ShiftState Shift, int X, int Y) {
  const auto token = LifetimeToken();
  FXCustomControl::MouseUp(Button, Shift, X, Y);
  if (token.expired())
    return;
  // If the mouse left in the meantime the state is already None and must not go back to Hover.
  if (interaction_ == FXControlState::Press) {
    SetInteractionState(FXControlState::Hover);
    if (token.expired())
      return;
  }
  if (Button == platform::MouseButton::Right)
    OpenPopupMenu(X, Y);
}

void FXWindowsControl::DoEnter() {
  const auto token = LifetimeToken();
  FXCustomControl::DoEnter();
  if (!token.expired())
    FocusChanged(true);
}

void FXWindowsControl::DoExit() {
  const auto token = LifetimeToken();
  FXCustomControl::DoExit();
  if (!token.expired())
    FocusChanged(false);
}

bool FXWindowsControl::DialogKey(WORD Key, platform::ShiftState Shift) {
  // Enter belongs to the form's default button, unless the focused control presses on it itself; taken
  // here, the key's character does not reach the focused control.
  if (Key == VK_RETURN && !(Shift & (platform::ShiftCtrl | platform::ShiftAlt)) &&
      DialogKeyCommand(VK_RETURN, KeyRole()) == FXKeyCommand::PressDefault && PressDefaultButton())
    return true;
  bool can_handle = true;
  HandleKeyDown(can_handle, Key, Shift);
  // A claimed key skips focus navigation and reaches the control's own key handling.
  if (!can_handle)
    return false;
  return FXCustomControl::DialogKey(Key, Shift);
}

void FXWindowsControl::FocusedFromKeyboard() {
  SetHasEnteredTab(true);
}

void FXWindowsControl::EnabledChanged() {
  const auto token = LifetimeToken();
  // Hover or Press from before the change no longer holds, so the state is reset before the
  // colours are worked out again.
  SetInteractionState(FXControlState::None);
  if (token.expired())
    return;
  UpdateTheme(false);
  if (!token.expired())
    Redraw();
}

void FXWindowsControl::VisibleChanged() {
  const auto token = LifetimeToken();
  FXCustomControl::VisibleChanged();
  // Makes up for the frame that ComponentCreated leaves out for a hidden control.
  if (!token.expired() && Visible() && !IsDesigning())
    Redraw();
}

void FXWindowsControl::AdjustClientRect(platform::Rect& Rect) {
  FXCustomControl::AdjustClientRect(Rect);
  // Children are aligned within the padding. As in ClientRect, the side values may not exist yet
  // when the platform asks.
  if (padding_)
    Rect = padding_->RectangleInflate(Rect);
}

platform::Rect FXWindowsControl::ControlExtents() const {
  const platform::Rect extents = FXCustomControl::ControlExtents();
  // Without any extents there is nothing to surround, so padding alone does not give the control a
  // size.
  if (extents.IsEmpty() || !padding_)
    return extents;
  return padding_->RectangleExpand(extents);
}

LRESULT FXWindowsControl::WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
  if (Msg == WM_GETOBJECT) {
    if (LRESULT answer = 0; AnswerGetObject(*this, *this, WParam, LParam, answer))
      return answer;
  } else if (Msg == kAccessibleDefaultActionMessage) {
    DoAccessibleDefaultAction();
    return 0;
  }
  const auto token = LifetimeToken();
  const LRESULT result = FXCustomControl::WndProc(Msg, WParam, LParam);
  if (!token.expired() && IsFrameworkMessage(Msg))
    Broadcast(Msg, WParam, LParam);
  return result;
}

}  // namespace lyra
