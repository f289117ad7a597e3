#pragma once
// The framework's context menu. FXPopupMenu holds a tree of FXPopupItems; each open level is a borderless,
// always-on-top window of its own whose client area is a blur material with the items painted over it.
// Levels open to the right of their parent item, animate in, follow the mouse and the keys, and close
// together when the focus leaves them.

#include <functional>
#include <memory>

#include "lyra/controls/blur_material_win.h"
#include "lyra/core/interfaces.h"
#include "lyra/forms/controls_win.h"
#include "lyra/menus/popup_container.h"
#include "lyra/menus/popup_layout.h"
#include "lyra/theme/color_sets.h"
#include "platform/form_win.h"

namespace lyra {

class FXPopupComponent;
class FXPopupMenu;
class FXPopupLevelWindow;
class TIntAni;

inline constexpr TColor kPopupKeyColor = 16711811;  // #8300FF: the corners' pixels become transparent

// The backdrop of a level, which hands its mouse to the level while the level lives.
class FXPopupLevelMaterial : public FXBlurMaterial {
 public:
  FXPopupLevelMaterial(platform::Component* AOwner, FXPopupComponent& Level);

 protected:
  void MouseMove(platform::ShiftState Shift, int X, int Y) override;
  void MouseDown(platform::MouseButton Button, platform::ShiftState Shift, int X, int Y) override;
  void MouseUp(platform::MouseButton Button, platform::ShiftState Shift, int X, int Y) override;
  void MouseEnter() override;

 private:
  platform::WeakRef<FXPopupComponent> level_;
};

class FXPopupComponent : public FXPopupContainer, public IFXComponent {
 public:
  explicit FXPopupComponent(platform::Component* AOwner);
  ~FXPopupComponent() override;

  FXAnimateSelection AnimationType() const { return animation_type_; }
  void SetAnimationType(FXAnimateSelection Value) { animation_type_ = Value; }
  FXPopupComponent* ParentPopup() const { return parent_popup_.Get(); }
  FXPopupMenu* ParentMenu() const { return parent_menu_.Get(); }
  int NormalHeight() const { return normal_height_; }
  int NormalWidth() const { return normal_width_; }
  int HoverOver() const { return hover_over_; }
  bool ItemPressed() const { return item_pressed_; }
  bool FlatMenu() const { return flat_menu_; }
  void SetFlatMenu(bool Value) { flat_menu_ = Value; }
  bool EnableRadius() const { return enable_radius_; }
  void SetEnableRadius(bool Value) { enable_radius_ = Value; }
  bool EnableBorder() const { return enable_border_; }
  void SetEnableBorder(bool Value) { enable_border_ = Value; }
  FXColorSets& CustomColors() { return *custom_colors_; }
  const FXColorSet& DrawColors() const;
  TColor Background() { return DrawColors().BackGround; }

  // With FreeMem the level's window is freed; a shown window is hidden.
  void CloseMenu(bool FreeMem);
  // This level and every level above it, up to the root.
  void CloseWindowsBackwards();
  // Every level below this one, and this one too with CloseSelf.
  void CloseWindowsForward(bool CloseSelf);
  bool IsContainer() override { return true; }
  void UpdateTheme(bool UpdateChildren) override;

  // The level's window and backdrop (nullptr before the first opening), and whether the level shows.
  platform::Form* LevelWindow() const;
  FXBlurMaterial* LevelMaterial() const { return material_; }
  bool LevelOpen() const;
  bool Animating() const;
  // The item whose level is open below this one, if any.
  FXPopupComponent* OpenChildLevel() const;

 protected:
  FXPopupContainer* NewItem() override;
  void Changed() override;
  void ShowLevel(platform::Point Point);

 private:
  friend class FXPopupLevelMaterial;
  friend class FXPopupLevelWindow;
  friend class FXPopupMenu;

  void HideLevel(bool FocusParent);
  void CreateLevelWindow();
  void PlaceAndAnimate();
  void PaintItems(platform::Canvas& Canvas);
  void ApplyAnimationStep(const FXPopupAnimation& Animation, int Value);
  std::vector<FXPopupRow> Rows() const;
  void HoverAt(int X, int Y);
  void Pressed(bool Value);
  void Released();
  void KeyPressed(WORD& Key);
  void LevelActivated();
  void LevelDeactivated(HWND NewActive);
  void ItemClick(int Index);
  void OpenChild(int Index);
  FXPopupComponent* ChildAt(int Index) const;
  void FocusLevel();

  FXAnimateSelection animation_type_ = FXAnimateSelection::Linear;
  platform::WeakRef<FXPopupComponent> parent_popup_;
  platform::WeakRef<FXPopupMenu> parent_menu_;
  int normal_height_ = 0;
  int normal_width_ = 0;
  platform::Point drop_point_;
  int hover_over_ = 0;
  bool showing_ = false;
  bool opening_ = false;
  bool item_pressed_ = false;
  bool flat_menu_ = false;
  bool enable_radius_ = true;
  bool enable_border_ = true;
  std::unique_ptr<FXColorSets> custom_colors_;
  std::unique_ptr<FXColorSet> draw_colors_;
  // The check glyph's fitted font height, for the glyph and font it was found with.
  struct GlyphFit {
    std::wstring Glyph;
    std::wstring FontName;
    int FontHeight = 0;
    int Fitted = 0;
    bool operator==(const GlyphFit& O) const {
      return Glyph == O.Glyph && FontName == O.FontName && FontHeight == O.FontHeight;
    }
  };
  GlyphFit glyph_fit_;
  platform::Bitmap hover_layer_;
  uint32_t hover_argb_ = 0;
  FXBlurMaterial* material_ = nullptr;  // owned by the window
  std::unique_ptr<FXPopupLevelWindow> window_;
  std::unique_ptr<TIntAni> animation_;  // last: ended before the window goes
};

class FXPopupItem : public FXPopupComponent {
 public:
  using FXPopupComponent::FXPopupComponent;
};

using FXOnBeforePopup = std::function<void(FXPopupMenu& Sender, bool& CanPopup, platform::Point Point)>;
using FXOnItemClick = std::function<void(FXPopupMenu& Sender, FXPopupComponent& Item, int Index)>;

class FXPopupMenu : public FXPopupComponent, public IFXPopupMenu {
 public:
  explicit FXPopupMenu(platform::Component* AOwner);

  void PopupAtPoint(platform::Point Point);
  void PopupAtPoint(int X, int Y) override { PopupAtPoint(platform::Point{X, Y}); }
  void Popup(int X, int Y) { PopupAtPoint(platform::Point{X, Y}); }
  void PopupAtCursor();

  FXPopupCloseFlags CloseFlags;
  std::function<void(FXPopupMenu& Sender)> OnPopup;
  FXOnBeforePopup OnBeforePopup;
  FXOnItemClick OnItemClick;
};

}  // namespace lyra
