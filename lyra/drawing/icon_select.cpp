/*
 * Holds one selected icon kind beside the content for each kind, and None doubles as the disabled
 * state. Content setters store their value at once but report a change only when their kind is the
 * selected one, so the others can be prepared silently.
 */
#include "lyra/drawing/icon_select.h"

namespace lyra {

void FXIconSelect::SetEnabled(bool Value) {
  if (Value == Enabled())
    return;
  if (Value) {
    kind_ = remembered_kind_;
  } else {
    remembered_kind_ = kind_;
    kind_ = FXIconType::None;
  }
  Changed();
}

void FXIconSelect::SetIconType(FXIconType Value) {
  if (Value == kind_)
    return;
  kind_ = Value;
  Changed();
}

// The kind is set first so that disabling can remember it: SetTo(Image, false) ends at None with
// Image remembered, and a later SetEnabled(true) brings Image back. Listeners may be called twice
// on the way.
void FXIconSelect::SetTo(FXIconType AType, bool AEnabled) {
  SetIconType(AType);
  SetEnabled(AEnabled);
}

void FXIconSelect::SetSelectPicture(GraphicRef Value) {
  picture_ = std::move(Value);
  if (kind_ == FXIconType::Image)
    Changed();
}

void FXIconSelect::SetSelectBitmap(GraphicRef Value) {
  bitmap_ = std::move(Value);
  if (kind_ == FXIconType::BitMap)
    Changed();
}

void FXIconSelect::SetSelectSegoe(const std::wstring& Value) {
  glyphs_ = Value;
  if (kind_ == FXIconType::SegoeIcon)
    Changed();
}

void FXIconSelect::SetSelectImageIndex(int Value) {
  image_index_ = Value;
  if (kind_ == FXIconType::ImageList)
    Changed();
}

void FXIconSelect::FreeUnusedAssets() {
  if (kind_ != FXIconType::Image && HoldsGraphic(picture_))
    picture_.reset();
  if (kind_ != FXIconType::BitMap && HoldsGraphic(bitmap_))
    bitmap_.reset();
}

void FXIconSelect::AssignTo(FXPersistent& Destination) const {
  auto* dest = dynamic_cast<FXIconSelect*>(&Destination);
  if (dest == nullptr) {
    FXPersistent::AssignTo(Destination);
    return;
  }
  dest->kind_ = kind_;
  dest->picture_ = picture_;
  dest->bitmap_ = bitmap_;
  dest->glyphs_ = glyphs_;
  dest->image_index_ = image_index_;
  dest->Changed();
}

}  // namespace lyra
