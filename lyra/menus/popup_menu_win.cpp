/*
 * Runs the popup menu as a chain of top-level windows, one per open level, each painting its own
 * rows and linked to the level that opened it. ShowLevel creates the window on first use, lets a
 * paint pass in PaintItems find the natural size, then shows, places and animates it. Mouse and
 * key input reaches the level through its window and material, and activation changes decide which
 * levels close. User handlers and window messages can free a level in the middle of a method, so
 * lifetime tokens are taken before such calls and tested before members are used again.
 */
#include "lyra/menus/popup_menu_win.h"

#include <windows.h>

#include <algorithm>
#include <cmath>

#include "lyra/animation/int_ani.h"
#include "lyra/animation/system_animation_host_win.h"
#include "lyra/drawing/gdi_win.h"
#include "lyra/drawing/graphics_win.h"
#include "lyra/theme/colors.h"
#include "lyra/theme/theme_manager.h"
#include "lyra/theme/theme_walk.h"
#include "platform/application_win.h"

namespace lyra {

namespace {

constexpr TColor kDisabledGrey = 8421504;  // #808080
constexpr wchar_t kRadioGlyph = 0xE915;
constexpr wchar_t kCheckGlyph = 0xE73E;
constexpr wchar_t kChevronGlyph = 0xE76C;
const FXTextFlags kCentred{FXTextFlag::Center, FXTextFlag::VerticalCenter};

// The origin can be negative, for instance with a monitor to the left of the primary one, so it is
// queried and not taken as 0,0.
platform::Rect VirtualDesktop() {
  return platform::Rect::FromSize(GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                                  GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN));
}

platform::Point CursorPoint() {
  POINT p{};
  GetCursorPos(&p);
  return {p.x, p.y};
}

// The window and PaintItems both take their font from here, so text is measured and drawn in the
// theme's form font. Clearing the style keeps bold for default items.
void SetWindowFont(platform::Font& Font) {
  Font.SetName(ThemeManager().FormFont());
  Font.SetHeight(ThemeManager().FormFontHeight());
  Font.SetStyle(0);
}

// In the default rounding mode a half goes to the even neighbour: 7.5 becomes 8, but 2.5 becomes
// 2.
int RoundHalfEven(double V) {
  return static_cast<int>(std::nearbyint(V));
}

}  // namespace

// The window of one level: no border, always on top, the corners cut out with the key colour.
class FXPopupLevelWindow : public platform::Form {
 public:
  // The form has no owner; the level holds it in window_ and frees it in CloseMenu. Alpha blending
  // is on from the start, so the opacity animation just changes the value, and pixels in the key
  // colour become transparent, which is how PaintItems rounds the corners.
  explicit FXPopupLevelWindow(FXPopupComponent& Level) : platform::Form(nullptr), level_(Level.MakeWeak(&Level)) {
    SetPosition(platform::FormPosition::Designed);
    SetBorderStyle(platform::BorderStyle::None);
    SetFormStyle(platform::FormStyle::StayOnTop);
    SetAlphaBlend(true);
    SetCaption(L"Popup Menu");
    SetTransparentColorValue(kPopupKeyColor);
    SetTransparentColor(true);
    platform::Font font = Font();
    SetWindowFont(font);
    SetFont(font);
    SetBounds(Left(), Top(), kPopupMinWidth, 0);
    material = new FXPopupLevelMaterial(this, Level);
    material->SetParent(this);
    material->SetAlign(platform::Align::Client);
  }

  FXBlurMaterial* material = nullptr;

 protected:
  // The arrows and Tab belong to the menu, not to focus navigation.
  bool DialogKey(WORD, platform::ShiftState) override { return false; }
  // The base class runs first and may clear Key or close the menu, so the level is looked up
  // afterwards.
  void KeyDown(WORD& Key, platform::ShiftState Shift) override {
    platform::Form::KeyDown(Key, Shift);
    if (FXPopupComponent* level = level_.Get())
      level->KeyPressed(Key);
  }
  LRESULT WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) override {
    if (Msg != WM_ACTIVATE)
      return platform::Form::WndProc(Msg, WParam, LParam);
    const auto token = LifetimeToken();
    const LRESULT result = platform::Form::WndProc(Msg, WParam, LParam);
    FXPopupComponent* level = level_.Get();
    if (token.expired() || !level)
      return result;
    // On deactivation LParam holds the window that is becoming active, possibly null.
    // LevelDeactivated uses it to tell a move within the chain from a move out of it.
    if (LOWORD(WParam) != WA_INACTIVE)
      level->LevelActivated();
    else
      level->LevelDeactivated(reinterpret_cast<HWND>(LParam));
    return result;
  }

 private:
  // Weak, because CloseMenu can leave the window waiting for its release after the level itself is
  // gone.
  platform::WeakRef<FXPopupComponent> level_;
};

FXPopupLevelMaterial::FXPopupLevelMaterial(platform::Component* AOwner, FXPopupComponent& Level)
    : FXBlurMaterial(AOwner), level_(Level.MakeWeak(&Level)) {}

void FXPopupLevelMaterial::MouseMove(platform::ShiftState Shift, int X, int Y) {
  const auto token = LifetimeToken();
  FXBlurMaterial::MouseMove(Shift, X, Y);
  if (FXPopupComponent* level = level_.Get(); level && !token.expired())
    level->HoverAt(X, Y);
}

// The position is not passed on: the press applies to the row that the last HoverAt or arrow key
// highlighted.
void FXPopupLevelMaterial::MouseDown(platform::MouseButton Button, platform::ShiftState Shift, int X, int Y) {
  const auto token = LifetimeToken();
  FXBlurMaterial::MouseDown(Button, Shift, X, Y);
  if (FXPopupComponent* level = level_.Get(); level && !token.expired())
    level->Pressed(true);
}

void FXPopupLevelMaterial::MouseUp(platform::MouseButton Button, platform::ShiftState Shift, int X, int Y) {
  const auto token = LifetimeToken();
  FXBlurMaterial::MouseUp(Button, Shift, X, Y);
  if (FXPopupComponent* level = level_.Get(); level && !token.expired())
    level->Released();
}

// A button let go outside the level sends no release here, so entering again clears the pressed
// shade.
void FXPopupLevelMaterial::MouseEnter() {
  const auto token = LifetimeToken();
  FXBlurMaterial::MouseEnter();
  if (FXPopupComponent* level = level_.Get(); level && !token.expired())
    level->Pressed(false);
}

// Items owned directly by a menu copy its animation type and custom colours here. Deeper items do
// not match the cast and get their animation type from their owner in UpdateTheme.
FXPopupComponent::FXPopupComponent(platform::Component* AOwner) : FXPopupContainer(AOwner) {
  custom_colors_ = std::make_unique<FXColorSets>(this, false);
  draw_colors_ = std::make_unique<FXColorSet>(this);
  if (auto* menu = dynamic_cast<FXPopupMenu*>(AOwner)) {
    animation_type_ = menu->AnimationType();
    custom_colors_->Assign(menu->CustomColors());
  }
}

FXPopupComponent::~FXPopupComponent() {
  Destroying();  // a step of the open animation that is still on its way finds the level gone
  animation_.reset();
  CloseMenu(true);
}

// Climbs the owners to the outermost popup component, so the whole tree paints with one colour set
// and the draw_colors_ of nested items is not used for painting.
const FXColorSet& FXPopupComponent::DrawColors() const {
  if (auto* owner = dynamic_cast<const FXPopupComponent*>(Owner()))
    return owner->DrawColors();
  return *draw_colors_;
}

platform::Form* FXPopupComponent::LevelWindow() const {
  return window_.get();
}

bool FXPopupComponent::LevelOpen() const {
  return window_ && (window_->Visible() || showing_);
}

// The animation object stays after its run has ended, so opening_ tells whether it is still
// changing the window.
bool FXPopupComponent::Animating() const {
  return animation_ && opening_;
}

// An open item counts as a child level when it was opened from this level; the parent test keeps
// the chain walks on the links that OpenChild set.
FXPopupComponent* FXPopupComponent::OpenChildLevel() const {
  for (int i = 0; i < Items().Count(); ++i) {
    auto* child = dynamic_cast<FXPopupComponent*>(Items().Item(i));
    if (child && child->LevelOpen() && child->ParentPopup() == this)
      return child;
  }
  return nullptr;
}

// An index outside the list, such as the -1 of no highlight, gives nullptr, so callers can pass
// hover_over_ unchecked.
FXPopupComponent* FXPopupComponent::ChildAt(int Index) const {
  return dynamic_cast<FXPopupComponent*>(Items().Item(Index));
}

FXPopupContainer* FXPopupComponent::NewItem() {
  return new FXPopupItem(this);
}

// An item is drawn in its owner's window, so it is the owner's material that must repaint, and
// just while that level is open.
void FXPopupComponent::Changed() {
  auto* owner = dynamic_cast<FXPopupComponent*>(Owner());
  if (owner && owner->LevelOpen() && owner->material_)
    owner->material_->Redraw();
}

// Without FreeMem the window is kept hidden for the next ShowLevel. With it, the paint handler is
// cut off before the window is given up, because that handler captures this level.
void FXPopupComponent::CloseMenu(bool FreeMem) {
  HideLevel(true);
  if (!FreeMem || !window_)
    return;
  animation_.reset();
  if (material_)
    material_->OnPaintBuffer = nullptr;  // the window may outlive this level until its release
  material_ = nullptr;
  // Freed once the messages already queued for it are handled: this may run inside one of them.
  FXPopupLevelWindow* window = window_.release();
  if (platform::Application::Current())
    window->Release();
  else
    delete window;
}

void FXPopupComponent::HideLevel(bool FocusParent) {
  if (!window_ || !window_->Visible())
    return;
  animation_.reset();
  opening_ = false;
  // The focus goes back to the level that opened this one, not to whichever window comes next.
  FXPopupComponent* parent = ParentPopup();
  if (FocusParent && GetActiveWindow() == window_->WindowHandle() && parent && parent != this && parent->LevelOpen())
    parent->FocusLevel();
  // Tested again because focusing the parent activates it, and its LevelActivated may already have
  // hidden this window.
  if (window_ && window_->Visible())
    window_->Hide();
}

// The link to the parent is copied before hiding, since the messages that hiding causes may free
// this level. The test against this level stops a self-link from recursing without end.
void FXPopupComponent::CloseWindowsBackwards() {
  const auto parent = parent_popup_;
  HideLevel(false);
  if (FXPopupComponent* p = parent.Get(); p && p != this)
    p->CloseWindowsBackwards();
}

// With CloseSelf false the levels below close and this one stays. The child is looked up before
// hiding, which can shift the activation and so change which levels are open.
void FXPopupComponent::CloseWindowsForward(bool CloseSelf) {
  FXPopupComponent* child = OpenChildLevel();
  if (CloseSelf)
    HideLevel(false);
  if (child)
    child->CloseWindowsForward(true);
}

// An owned level takes just the animation type, as its colours come from the root through
// DrawColors. The root loads either its custom colours or the system's colours and accent.
void FXPopupComponent::UpdateTheme(bool UpdateChildren) {
  if (auto* owner = dynamic_cast<FXPopupComponent*>(Owner())) {
    animation_type_ = owner->AnimationType();
  } else if (custom_colors_->Enabled()) {
    draw_colors_->LoadFrom(*custom_colors_, ThemeManager().DarkTheme());
    if (material_)
      material_->SetCustomColors(*custom_colors_);
  } else {
    draw_colors_->BackGround = ThemeManager().SystemColor().BackGroundInterior;
    draw_colors_->ForeGround = ThemeManager().SystemColor().ForeGround;
    draw_colors_->Accent = ThemeManager().AccentColor();
  }
  const auto token = LifetimeToken();
  if (material_ && !IsLoading())
    material_->UpdateTheme(false);
  // The token goes along so that the walk over the children can notice when this level is freed on
  // the way.
  if (LevelOpen() && UpdateChildren)
    HandThemeChange(Items().List(), token, UpdateChildren);
}

void FXPopupComponent::CreateLevelWindow() {
  window_.reset(platform::BuildForm<FXPopupLevelWindow>(*this));
  material_ = window_->material;
  FXPopupMenu* root = ParentMenu();
  if (root)
    material_->SetCustomColors(root->CustomColors());
  material_->UpdateTheme(false);
  // With manual refresh the backdrop is brought up to date by the SyncroniseImage call in
  // ShowLevel.
  material_->SetRefreshMode(FXGlassRefreshMode::Manual);
  material_->OnPaintBuffer = [this](platform::Component&) { PaintItems(material_->Buffer()); };
  normal_height_ = normal_width_ = 0;
  window_->SetBounds(drop_point_.X, drop_point_.Y, kPopupMinWidth, 1);  // a buffer to measure the text in
  window_->HandleNeeded();
}

// The steps depend on their order: the paint pass must set normal_width_ and normal_height_ before
// the window is sized, and the window must be visible before it can take the focus.
void FXPopupComponent::ShowLevel(platform::Point Point) {
  drop_point_ = Point;
  // A run left over from an earlier opening would go on resizing the window while it is being
  // placed anew.
  animation_.reset();
  opening_ = false;
  if (!window_)
    CreateLevelWindow();
  const auto token = LifetimeToken();
  item_pressed_ = false;
  FXPopupMenu* root = ParentMenu();
  const FXBlurVersion version = root && root->FlatMenu() ? FXBlurVersion::None : FXBlurVersion::Screenshot;
  if (material_->Version() != version)
    material_->SetVersion(version);
  // Measures the content and takes a fresh backdrop (rebuilt at most once a second) before the window shows.
  material_->SyncroniseImage();
  if (token.expired() || !window_)
    return;
  // The height is at least 1, so an unmeasured level still gets a window with some area.
  window_->SetBounds(Point.X, Point.Y, normal_width_, std::max(normal_height_, 1));
  showing_ = true;  // the level counts as open while the activation that showing brings is handled
  window_->Show();
  if (token.expired() || !window_)
    return;
  showing_ = false;
  FocusLevel();
  PlaceAndAnimate();
}

// Uses the natural size from the last paint. When the window had to move above the drop point, a
// height animation keeps its bottom edge there and lets the top climb.
void FXPopupComponent::PlaceAndAnimate() {
  const platform::Point at = PlacePopup(drop_point_, CursorPoint(), normal_width_, normal_height_, VirtualDesktop());
  const bool above = at.Y < drop_point_.Y;
  const FXPopupAnimation a = PopupOpenAnimation(animation_type_, normal_height_);
  if (!a.Runs) {
    window_->SetAlphaBlendValue(255);
    window_->SetBounds(at.X, at.Y, normal_width_, normal_height_);
    return;
  }
  // A step receives either an alpha or a height. For Linear and a natural height of 80 the values
  // run from 10 to 80 at full width; Square derives the width from each height as well.
  auto step = [this, a, at, above](int value) {
    if (!window_)
      return;
    if (a.Alpha) {
      window_->SetAlphaBlendValue(static_cast<uint8_t>(std::clamp(value, 0, 255)));
      return;
    }
    const int width = a.Width ? PopupSquareWidth(value, normal_height_, normal_width_) : normal_width_;
    window_->SetBounds(at.X, above ? PopupGrowingTop(drop_point_.Y, value) : at.Y, width, value);
  };
  opening_ = true;  // paints meanwhile leave the size to the animation
  animation_ = std::make_unique<TIntAni>(SystemAnimationHost(), false, TAniKind::akIn, TAniFunctionKind::afkQuadratic,
                                         a.Start, a.Delta, step, [this] { opening_ = false; });
  // Opacity steps do not touch the bounds, so the final place and size must be set here.
  window_->SetBounds(at.X, at.Y, normal_width_, normal_height_);
  window_->SetAlphaBlendValue(a.Alpha ? 0 : 255);
  // Applies the first value at once, so the window does not stand at full height until the
  // animation's first step.
  step(a.Start);
  animation_->Duration = a.Duration;
  animation_->Step = static_cast<uint8_t>(a.Steps);
  // The step and end callbacks hold a plain pointer to this level, so the animation is tied to the
  // level's lifetime.
  animation_->Guard = platform::LifetimeWatch(LifetimeToken());
  animation_->Start();
}

// Hidden items and separators keep their entry, so a row index is also an index into Items.
std::vector<FXPopupRow> FXPopupComponent::Rows() const {
  std::vector<FXPopupRow> rows;
  for (int i = 0; i < Items().Count(); ++i) {
    const FXPopupContainer* item = Items().Item(i);
    rows.push_back({item->Visible(), item->IsSeparator(), item->Enabled()});
  }
  return rows;
}

// Measures and draws in one pass. It leaves the natural size for ShowLevel and PlaceAndAnimate and
// each item's bounds for HoverAt, so both need a paint to have happened first.
void FXPopupComponent::PaintItems(platform::Canvas& Canvas) {
  const FXColorSet& colors = DrawColors();
  const bool dark = ThemeManager().DarkTheme();
  // The current width, which may still be growing, places the right-aligned parts, so shortcuts
  // and chevrons follow the window's edge during a Square animation.
  const int w = window_ ? window_->Width() : kPopupMinWidth;
  const TColor fore = colors.ForeGround;
  platform::Font window_font;
  SetWindowFont(window_font);
  Canvas.Font().Assign(window_font);
  Canvas.Font().SetColor(fore);
  Canvas.Pen().SetColor(fore);
  Canvas.Brush().SetColor(fore);
  // In a light theme a press raises the highlight from 20 to 40; in a dark theme it drops from 40
  // to 20.
  const uint8_t hover_alpha = item_pressed_ != dark ? 40 : 20;

  const std::vector<FXPopupRow> rows = Rows();
  bool any_icon = false;
  bool any_check = false;
  for (int i = 0; i < Items().Count(); ++i) {
    const FXPopupContainer* item = Items().Item(i);
    // Hidden items count here too, so hiding the one item with an icon does not shift the other
    // captions.
    any_icon = any_icon || item->Image().Enabled();
    any_check = any_check || (!item->HasChildren() && (item->AutoCheck() || item->RadioItem() || item->Checked()));
  }

  // Measure every row first: the level is as wide as its widest row.
  auto font_for = [&](const FXPopupContainer& item, platform::Font& font) {
    font.Assign(window_font);
    font.SetColor(item.Enabled() ? fore : kDisabledGrey);
  };
  platform::Font shortcut_font;
  shortcut_font.Assign(window_font);
  // A window font of size 9 gives 7.5 and so 8 for shortcuts; the chevron's 8.4 also becomes 8.
  shortcut_font.SetSize(RoundHalfEven(window_font.Size() * 2.5 / 3));
  platform::Font chevron_font;
  chevron_font.Assign(window_font);
  chevron_font.SetName(ThemeManager().IconFont());
  chevron_font.SetSize(RoundHalfEven(window_font.Size() * 2.8 / 3));
  const std::wstring chevron(1, kChevronGlyph);
  std::vector<int> rights;
  // One entry per item, with zero widths for the rows that are skipped, so the drawing loop can
  // use the same index.
  std::vector<FXPopupRowParts> parts(static_cast<size_t>(Items().Count()));
  for (int i = 0; i < Items().Count(); ++i) {
    const FXPopupContainer* item = Items().Item(i);
    if (!item->Visible() || item->IsSeparator())
      continue;
    FXPopupRowParts& p = parts[static_cast<size_t>(i)];
    p.HasImage = item->Image().Enabled();
    p.HasChildren = item->HasChildren();
    // Set afresh for each row, because the previous row may have left the shortcut or chevron font
    // on the canvas. Bold comes before measuring, as it can widen the caption.
    font_for(*item, Canvas.Font());
    if (item->IsDefault())
      Canvas.Font().SetStyle(platform::FontBold);
    p.CaptionWidth = Canvas.TextWidth(item->Text());
    if (!item->Shortcut().empty()) {
      Canvas.Font().Assign(shortcut_font);
      p.ShortcutWidth = Canvas.TextWidth(item->Shortcut());
    }
    if (p.HasChildren) {
      Canvas.Font().Assign(chevron_font);
      p.ChevronWidth = Canvas.TextWidth(chevron);
    }
    rights.push_back(PopupRowRight(any_check, any_icon, p));
  }
  normal_width_ = PopupLevelWidth(rights);
  const FXPopupRowsLayout layout = LayOutPopupRows(rows, normal_width_);

  Canvas.Brush().SetStyle(platform::BrushStyle::Clear);
  // This y repeats the stacking of LayOutPopupRows. A change to row or separator heights must
  // reach both, or clicks would land beside the painted rows.
  int y = kPopupPadding;
  for (int i = 0; i < Items().Count(); ++i) {
    FXPopupContainer* item = Items().Item(i);
    // Stored before the visibility test, so an item that has just been hidden loses its old
    // bounds.
    item->SetBounds(layout.Bounds[static_cast<size_t>(i)]);
    if (!item->Visible())
      continue;
    if (item->IsSeparator()) {
      FillRectangleAlpha(Canvas, {10, y, w - 10, y + kPopupSeparatorHeight}, fore, 100);
      y += kPopupSeparatorHeight;
      continue;
    }
    const FXPopupRowParts& p = parts[static_cast<size_t>(i)];
    if (i == hover_over_) {
      // Rasterised once per size and colour: the mouse repaints the level often.
      const uint32_t argb = ToArgb(fore, hover_alpha);
      if (hover_layer_.Width() != w - 20 || hover_argb_ != argb) {
        RoundRectLayer(hover_layer_, w - 20, 31, 15, argb);
        hover_argb_ = argb;
      }
      // The 31-pixel highlight starts 2 pixels down, which leaves 2 free above and below it in a
      // 35-pixel row.
      Canvas.Draw(10, y + 2, hover_layer_);
      Canvas.Changed();
    }
    int x = 20;
    if (!item->HasChildren() && item->Checked() && (item->AutoCheck() || item->RadioItem() || item->Checked())) {
      const std::wstring glyph(1, item->RadioItem() ? kRadioGlyph : kCheckGlyph);
      Canvas.Font().Assign(window_font);
      Canvas.Font().SetName(ThemeManager().IconFont());
      Canvas.Font().SetColor(item->Enabled() ? fore : kDisabledGrey);
      // The search creates a font per step: its answer is kept for the glyph and the font it started from.
      const GlyphFit key{glyph, Canvas.Font().Name(), Canvas.Font().Height()};
      if (!(glyph_fit_ == key)) {
        glyph_fit_ = key;
        glyph_fit_.Fitted = FitFontHeight(Canvas, glyph, 20, kPopupRowHeight);
      }
      Canvas.Font().SetHeight(glyph_fit_.Fitted);
      DrawTextRect(Canvas, {x, y, x + 20, y + kPopupRowHeight}, glyph, 0, kCentred);
    }
    x = PopupCaptionLeft(any_check, any_icon, p.HasImage);
    if (p.HasImage) {
      font_for(*item, Canvas.Font());
      // The icon takes the 20 pixels that begin one column before the caption: a caption at 55
      // puts it from 20 to 40, one at 90 from 55 to 75, clear of the check glyph.
      item->Image().DrawIcon(Canvas, {x - 35, y, x - 15, y + kPopupRowHeight});
    }
    font_for(*item, Canvas.Font());
    if (item->IsDefault())
      Canvas.Font().SetStyle(platform::FontBold);
    DrawTextRect(Canvas, {x, y, x + p.CaptionWidth, y + kPopupRowHeight}, item->Text(), 0, kCentred);
    if (p.ShortcutWidth > 0 && !p.HasChildren) {
      Canvas.Font().Assign(shortcut_font);
      Canvas.Font().SetColor(item->Enabled() ? fore : kDisabledGrey);
      // Ends 20 pixels before the right edge, the same gap that PopupRowRight reserved after the
      // shortcut.
      DrawTextRect(Canvas, {w - p.ShortcutWidth - 20, y, w - 20, y + kPopupRowHeight}, item->Shortcut(), 0, kCentred);
    }
    if (p.HasChildren) {
      Canvas.Font().Assign(chevron_font);
      Canvas.Font().SetColor(item->Enabled() ? fore : kDisabledGrey);
      DrawTextRect(Canvas, {w - p.ChevronWidth - 20, y, w - 20, y + kPopupRowHeight}, chevron, 0, kCentred);
    }
    y += kPopupRowHeight;
  }
  normal_height_ = layout.Height;
  // Follows items that appear or vanish while the level is open. During the opening run the height
  // belongs to the animation, so it is left alone.
  if (window_ && !Animating() && window_->Height() != normal_height_)
    window_->SetBounds(window_->Left(), window_->Top(), window_->Width(), normal_height_);

  if (!enable_radius_)
    return;
  const TRect clip = material_ ? material_->AbsoluteRect() : TRect{0, 0, w, normal_height_};
  Canvas.Brush().SetStyle(platform::BrushStyle::Clear);
  Canvas.Pen().SetWidth(1);
  Canvas.Pen().SetStyle(platform::PenStyle::Solid);
  Canvas.Pen().SetColor(kPopupKeyColor);
  // Outlines with corner sizes 0 to 28 cover the area outside the final curve with the key colour.
  // They come after the rows so that nothing paints over the cut corners, and the clear brush
  // keeps them from filling the content.
  for (int c = 0; c < kPopupCornerSteps; ++c)
    Canvas.RoundRect(clip, c, c);
  if (enable_border_) {
    Canvas.Pen().SetColor(colors.Accent);
    Canvas.RoundRect(clip, kPopupCornerSteps, kPopupCornerSteps);
  }
}

void FXPopupComponent::FocusLevel() {
  if (window_ && window_->Visible())
    window_->SetFocus();
}

// Tests against the bounds of the last paint, so the hit matches what is on screen. Disabled
// items, separators and empty space give -1, which removes the highlight.
void FXPopupComponent::HoverAt(int X, int Y) {
  if (!material_)
    return;
  const auto token = LifetimeToken();
  FXPopupRowsLayout painted{{}, normal_height_};
  for (int i = 0; i < Items().Count(); ++i)
    painted.Bounds.push_back(Items().Item(i)->Bounds());
  const int index = PopupHitItem(painted, Rows(), {X, Y});
  const bool changed = index != hover_over_;
  hover_over_ = index;
  if (index != -1 && changed) {
    FocusLevel();
    // The submenu of the row left behind closes before OnHover runs and before the new row's
    // submenu opens, so one branch is open at a time.
    if (FXPopupComponent* open = OpenChildLevel())
      open->CloseWindowsForward(true);
    if (token.expired())
      return;
    FXPopupContainer* item = Items().Item(index);
    const auto item_token = item->LifetimeToken();
    // The handler is copied before the call, so it may replace OnHover or free the item while it
    // runs. The two tokens then tell whether the level and the item still exist.
    if (const FXPopupNotify hover = item->OnHover)
      hover(*item);
    if (token.expired() || item_token.expired())
      return;
  }
  // Also without a change: the first item is highlighted before the mouse comes, and a closed submenu
  // opens again when the mouse moves on its item.
  FXPopupComponent* child = ChildAt(index);
  if (child && child->HasChildren() && !child->LevelOpen()) {
    OpenChild(index);
    if (token.expired())
      return;
  }
  if (material_)
    material_->Redraw();
}

void FXPopupComponent::Pressed(bool Value) {
  item_pressed_ = Value;
  if (material_)
    material_->Redraw();
}

// ItemClick ignores items with children, so for those the release opens the submenu if it is not
// open yet.
void FXPopupComponent::Released() {
  const auto token = LifetimeToken();
  Pressed(false);
  const int index = hover_over_;
  FXPopupComponent* child = ChildAt(index);
  if (!child)
    return;
  const auto child_token = child->LifetimeToken();
  ItemClick(index);
  if (token.expired() || child_token.expired())
    return;
  if (child->HasChildren() && !child->LevelOpen())
    OpenChild(index);
}

// Handled keys are set to 0 for the caller; others are left as they came. Left closes a submenu
// but not the root, while Escape closes whichever level has the focus.
void FXPopupComponent::KeyPressed(WORD& Key) {
  switch (Key) {
    case VK_RETURN:
    case VK_SPACE:
      if (Items().Item(hover_over_))
        ItemClick(hover_over_);
      break;
    case VK_ESCAPE:
      CloseMenu(false);
      break;
    case VK_LEFT:
      if (ParentPopup())
        CloseMenu(false);
      break;
    case VK_UP:
    case VK_DOWN: {
      // Without a highlight the search starts just outside the list: in a menu of four, Down
      // starts at -1 and Up at 4, which reach the first and last rows.
      const int start = Items().Item(hover_over_) ? hover_over_ : (Key == VK_DOWN ? -1 : Items().Count());
      const int next = PopupNextHover(Rows(), start, Key == VK_DOWN ? 1 : -1);
      // When no row can be reached from outside the list, next is still outside it and the
      // highlight stays unset.
      if (Items().Item(next))
        hover_over_ = next;
      if (material_)
        material_->Redraw();
      break;
    }
    case VK_RIGHT: {
      FXPopupComponent* child = ChildAt(hover_over_);
      if (child && child->HasChildren())
        OpenChild(hover_over_);
      break;
    }
    default:
      return;
  }
  Key = 0;
}

// Going back to an outer level closes the levels below it and keeps this one open.
void FXPopupComponent::LevelActivated() {
  if (OpenChildLevel())
    CloseWindowsForward(false);
}

void FXPopupComponent::LevelDeactivated(HWND NewActive) {
  // A level whose submenu is just opening loses the activation to it. The submenu already counts
  // as open through showing_, so the parent stays.
  if (!LevelOpen() || OpenChildLevel())
    return;
  FXPopupComponent* level = ParentMenu();
  if (!level)
    level = this;
  FXPopupComponent* deepest = level;
  // Walks the chain from the root: if the newly active window is one of its levels nothing closes,
  // otherwise the walk ends at the deepest level and all close from there back.
  for (FXPopupComponent* l = level; l; l = l->OpenChildLevel()) {
    if (l->window_ && l->window_->WindowHandle() == NewActive)
      return;
    deepest = l;
  }
  deepest->CloseWindowsBackwards();
}

// The order is fixed: check state and OnCheck, closing the chain, the menu's OnItemClick, then the
// item's OnClick. The click handlers thus run after the menu is hidden, if the flags ask for
// closing.
void FXPopupComponent::ItemClick(int Index) {
  FXPopupComponent* item = ChildAt(Index);
  if (!item || item->HasChildren())
    return;
  const auto token = LifetimeToken();
  const auto item_token = item->LifetimeToken();
  if (item->AutoCheck()) {
    // A checked radio item stays checked when clicked again, though OnCheck still runs; other
    // items toggle.
    if (!(item->RadioItem() && item->Checked()))
      item->SetChecked(!item->Checked());
    if (const FXPopupNotify check = item->OnCheck)
      check(*item);
    if (token.expired() || item_token.expired())
      return;
  }
  FXPopupMenu* root = ParentMenu();
  const FXPopupCloseFlags flags = root ? root->CloseFlags : FXPopupCloseFlags{};
  if (PopupClickCloses(flags, static_cast<bool>(item->OnClick), item->AutoCheck()))
    CloseWindowsBackwards();
  if (token.expired() || item_token.expired())
    return;
  if (root) {
    const auto root_token = root->LifetimeToken();
    // Index counts within this level, not within the whole menu, so the item is passed along with
    // it.
    if (const FXOnItemClick on_item = root->OnItemClick)
      on_item(*root, *item, Index);
    if (root_token.expired() || item_token.expired())
      return;
  }
  if (const FXPopupNotify click = item->OnClick)
    click(*item);
}

void FXPopupComponent::OpenChild(int Index) {
  FXPopupComponent* child = ChildAt(Index);
  if (!child || !window_)
    return;
  child->enable_radius_ = enable_radius_;
  child->enable_border_ = enable_border_;
  if (child->HasChildren())
    child->UpdateTheme(false);
  // Both links must be set before ShowLevel: the child takes its colours and backdrop kind from
  // the root menu, and this level recognises its open child by parent_popup_.
  child->parent_popup_ = MakeWeak(this);
  child->parent_menu_ = parent_menu_;
  // For a window at left 100 and 215 wide the child opens at x 305, over the parent's last 10
  // pixels. Its top lines up with the row's top edge.
  child->ShowLevel({window_->Left() + window_->Width() - kPopupSubmenuOverlap, window_->Top() + child->Bounds().Top});
}

// The menu is its own root, and OpenChild hands this link down to each level it opens. UpdateTheme
// fills the colours before the first paint.
FXPopupMenu::FXPopupMenu(platform::Component* AOwner) : FXPopupComponent(AOwner) {
  SetAnimationType(FXAnimateSelection::Linear);
  parent_menu_ = MakeWeak(this);
  UpdateTheme(false);
}

// OnBeforePopup can refuse the opening through can_popup. OnPopup follows once the window is
// shown, possibly while its animation still runs, and is skipped if the menu was freed meanwhile.
void FXPopupMenu::PopupAtPoint(platform::Point Point) {
  const auto token = LifetimeToken();
  bool can_popup = true;
  if (const FXOnBeforePopup before = OnBeforePopup)
    before(*this, can_popup, Point);
  if (!can_popup || token.expired())
    return;
  ShowLevel(Point);
  if (token.expired())
    return;
  if (const auto popped = OnPopup)
    popped(*this);
}

void FXPopupMenu::PopupAtCursor() {
  PopupAtPoint(CursorPoint());
}

}  // namespace lyra
