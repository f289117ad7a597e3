/*
 * Moves values between property objects and applies side values to rectangles. Assignment between
 * two FXAssignPersistent objects runs over the accessor tables from PublishedProperties, so values
 * arrive through the destination's setters, while side values copy their fields directly in
 * AssignTo. Single setters go through Store, which notifies on a real change; scaling and
 * assignment write all seven fields first and notify once.
 */
#include "lyra/core/classes.h"

#include <cmath>
#include <limits>

namespace lyra {

void FXAssignPersistent::Assign(const FXPersistent& Source) {
  if (dynamic_cast<const FXAssignPersistent*>(&Source) != nullptr) {
    CopyPublishedProperties(Source);
    return;
  }
  FXPersistent::Assign(Source);
}

FXPublishedProperties FXPointGeneric::PublishedProperties() const {
  return {PublishedAccessor<FXPointGeneric, int>("X", &FXPointGeneric::GetX, &FXPointGeneric::SetX),
          PublishedAccessor<FXPointGeneric, int>("Y", &FXPointGeneric::GetY, &FXPointGeneric::SetY)};
}

platform::Rect FXSideValues::RectangleInflate(const platform::Rect& ARect) const {
  return {ARect.Left + AbsoluteLeft(), ARect.Top + AbsoluteTop(), ARect.Right - AbsoluteRight(),
          ARect.Bottom - AbsoluteBottom()};
}

platform::Rect FXSideValues::RectangleExpand(const platform::Rect& ARect) const {
  return {ARect.Left - AbsoluteLeft(), ARect.Top - AbsoluteTop(), ARect.Right + AbsoluteRight(),
          ARect.Bottom + AbsoluteBottom()};
}

void FXSideValues::ScaleChanged(double Scaling) {
  const auto scale = [Scaling](int value) {
    // Truncation is towards zero and per field: at 1.5, Left 3 and Around 3 become 4 each, so
    // AbsoluteLeft goes from 6 to 8, not 9.
    const double scaled = std::trunc(static_cast<double>(value) * Scaling);
    // Zero times an infinite scale gives NaN, which has no defined conversion to int.
    if (std::isnan(scaled))
      return 0;
    // The range is checked while the value is still a double, because casting an out-of-range
    // double to int is undefined.
    if (scaled >= static_cast<double>(std::numeric_limits<int>::max()))
      return std::numeric_limits<int>::max();
    if (scaled <= static_cast<double>(std::numeric_limits<int>::min()))
      return std::numeric_limits<int>::min();
    return static_cast<int>(scaled);
  };
  // Writing the fields directly, not through the setters, keeps OnChange handlers from seeing a
  // half-scaled set.
  for (int* field : {&left_, &top_, &right_, &bottom_, &around_, &horizontal_, &vertical_})
    *field = scale(*field);
  Changed();
}

FXPublishedProperties FXSideValues::PublishedProperties() const {
  using S = FXSideValues;
  return {PublishedAccessor<S, int>("Left", &S::Left, &S::SetLeft),
          PublishedAccessor<S, int>("Top", &S::Top, &S::SetTop),
          PublishedAccessor<S, int>("Right", &S::Right, &S::SetRight),
          PublishedAccessor<S, int>("Bottom", &S::Bottom, &S::SetBottom),
          PublishedAccessor<S, int>("Around", &S::Around, &S::SetAround),
          PublishedAccessor<S, int>("Horizontal", &S::Horizontal, &S::SetHorizontal),
          PublishedAccessor<S, int>("Vertical", &S::Vertical, &S::SetVertical)};
}

void FXSideValues::AssignTo(FXPersistent& Dest) const {
  auto* dest = dynamic_cast<FXSideValues*>(&Dest);
  if (dest == nullptr) {
    FXPersistent::AssignTo(Dest);
    return;
  }
  dest->left_ = left_;
  dest->top_ = top_;
  dest->right_ = right_;
  dest->bottom_ = bottom_;
  dest->around_ = around_;
  dest->horizontal_ = horizontal_;
  dest->vertical_ = vertical_;
  // Fires even when all values were already equal, unlike the setters.
  dest->Changed();
}

void FXSideValues::Store(int& Field, int Value) {
  if (Field == Value)
    return;
  Field = Value;
  Changed();
}

}  // namespace lyra
