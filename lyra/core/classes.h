#pragma once
// Value classes every control publishes: the copy-by-property base, the abstract point behind a control's
// size and position, and the side values (inner margins, margins, padding). Platform-independent.

#include <functional>
#include <string>

#include "lyra/core/persistent.h"
#include "platform/geometry.h"

namespace lyra {

class FXAssignPersistent : public FXPersistent {
 public:
  using FXPersistent::FXPersistent;
  // From another FXAssignPersistent: its published properties by name; otherwise the platform's rule.
  void Assign(const FXPersistent& Source) override;
};

// A point read and written through virtual accessors; derived classes bind X and Y to something else.
class FXPointGeneric : public FXAssignPersistent {
 public:
  using FXAssignPersistent::FXAssignPersistent;

  virtual platform::Point GetPoint() const { return {GetX(), GetY()}; }
  virtual void SetPoint(const platform::Point& Value) {
    SetX(Value.X);
    SetY(Value.Y);
  }
  virtual int GetX() const = 0;
  virtual int GetY() const = 0;
  virtual void SetX(int Value) = 0;
  virtual void SetY(int Value) = 0;

  FXPublishedProperties PublishedProperties() const override;
};

class FXSideValues : public FXPersistent {
 public:
  using FXPersistent::FXPersistent;

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Right() const { return right_; }
  int Bottom() const { return bottom_; }
  int Around() const { return around_; }
  int Horizontal() const { return horizontal_; }
  int Vertical() const { return vertical_; }
  // Each fires OnChange when the value changes, nothing otherwise.
  void SetLeft(int Value) { Store(left_, Value); }
  void SetTop(int Value) { Store(top_, Value); }
  void SetRight(int Value) { Store(right_, Value); }
  void SetBottom(int Value) { Store(bottom_, Value); }
  void SetAround(int Value) { Store(around_, Value); }
  void SetHorizontal(int Value) { Store(horizontal_, Value); }
  void SetVertical(int Value) { Store(vertical_, Value); }

  int AbsoluteLeft() const { return left_ + horizontal_ + around_; }
  int AbsoluteTop() const { return top_ + vertical_ + around_; }
  int AbsoluteRight() const { return right_ + horizontal_ + around_; }
  int AbsoluteBottom() const { return bottom_ + vertical_ + around_; }
  // Horizontal and Around counted once, while each side counts them for itself.
  int AbsoluteHorizontal() const { return left_ + right_ + horizontal_ + around_; }
  int AbsoluteVertical() const { return top_ + bottom_ + vertical_ + around_; }

  // Each side moved inwards by its absolute value.
  platform::Rect RectangleInflate(const platform::Rect& ARect) const;
  // Each side moved outwards by its absolute value.
  platform::Rect RectangleExpand(const platform::Rect& ARect) const;

  // Every value truncated after scaling (saturating at the integer range), then OnChange once.
  void ScaleChanged(double Scaling);

  FXPublishedProperties PublishedProperties() const override;
  std::string ClassName() const override { return "FXSideValues"; }

  std::function<void()> OnChange;

 protected:
  // To another FXSideValues: the seven values, then the destination's OnChange; otherwise the platform's rule.
  void AssignTo(FXPersistent& Dest) const override;

 private:
  void Store(int& Field, int Value);
  void Changed() const {
    if (OnChange)
      OnChange();
  }

  int left_ = 0;
  int top_ = 0;
  int right_ = 0;
  int bottom_ = 0;
  int around_ = 0;
  int horizontal_ = 0;
  int vertical_ = 0;
};

}  // namespace lyra
