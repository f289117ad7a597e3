#pragma once
// The icon of buttons, icon views, check boxes and menu items: none, a picture, a bitmap, an image-list
// index or glyphs of the icon font, and how it is drawn into a rectangle.

#include <functional>
#include <memory>
#include <string>

#include "lyra/core/persistent.h"
#include "lyra/core/types.h"
#include "platform/geometry.h"
#include "platform/graphic.h"

namespace platform {
class Canvas;
}

namespace lyra {

class FXIconSelect : public FXPersistent {
 public:
  // Pictures and bitmaps are shared read-only: the selector never changes them, so a copy is a reference.
  using GraphicRef = std::shared_ptr<const platform::Graphic>;

  explicit FXIconSelect(platform::Component* AOwner = nullptr) : FXPersistent(AOwner) {}

  bool Enabled() const { return kind_ != FXIconType::None; }
  // True restores the kind that was selected before disabling; False remembers it and selects None.
  void SetEnabled(bool Value);
  FXIconType IconType() const { return kind_; }
  void SetIconType(FXIconType Value);
  void SetTo(FXIconType AType, bool AEnabled);

  const GraphicRef& SelectPicture() const { return picture_; }
  void SetSelectPicture(GraphicRef Value);
  const GraphicRef& SelectBitmap() const { return bitmap_; }
  void SetSelectBitmap(GraphicRef Value);
  const std::wstring& SelectSegoe() const { return glyphs_; }
  void SetSelectSegoe(const std::wstring& Value);
  int SelectImageIndex() const { return image_index_; }
  void SetSelectImageIndex(int Value);

  // Drops the picture unless the kind is Image and the bitmap unless it is BitMap.
  void FreeUnusedAssets();

  // Windows only: draws the selected icon into ARectangle; glyphs in the canvas font's colour.
  void DrawIcon(platform::Canvas& Canvas, const platform::Rect& ARectangle) const;

  std::string ClassName() const override { return "FXIconSelect"; }

  // Fired after any visible change.
  std::function<void()> OnChange;

 protected:
  void AssignTo(FXPersistent& Destination) const override;

 private:
  void Changed() const {
    if (OnChange)
      OnChange();
  }

  FXIconType kind_ = FXIconType::None;
  GraphicRef picture_;
  GraphicRef bitmap_;
  std::wstring glyphs_ = std::wstring(1, static_cast<wchar_t>(0xE734));
  int image_index_ = 0;
  FXIconType remembered_kind_ = FXIconType::SegoeIcon;
};

// True when the graphic is there and holds pixels.
inline bool HoldsGraphic(const FXIconSelect::GraphicRef& Graphic) {
  return Graphic && !Graphic->Empty();
}

}  // namespace lyra
