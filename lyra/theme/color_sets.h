#pragma once
// Colour sets: how controls store their colours. A "source" set (name ending in s) holds a light and a
// dark value per role and tells its owner when a colour changes; a resolved set holds the values of one
// theme and is a plain record.

#include <array>
#include <string>

#include "lyra/core/persistent.h"
#include "lyra/core/types.h"

namespace lyra {

inline constexpr TColor kDefaultAccent = 13924352;  // #0078D4

class FXPersistentColor : public FXPersistent {
 public:
  explicit FXPersistentColor(platform::Component* AOwner = nullptr) : FXPersistent(AOwner) {}

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool Value);

  // Between framework colour sets: every published property both classes have, by name.
  void Assign(const FXPersistent& Source) override;
  FXPublishedProperties PublishedProperties() const override;

 protected:
  // The owner's UpdateTheme(true), when it is a framework component and is not being built.
  void NotifyChange();
  // Source sets notify; resolved sets are plain records.
  virtual bool NotifiesOwner() const { return false; }

 private:
  bool enabled_ = false;
};

class FXColorSets : public FXPersistentColor {
 public:
  enum Index { kAccent, kLightBackGround, kLightForeGround, kDarkBackGround, kDarkForeGround, kCount };

  explicit FXColorSets(bool FocusControl = false) : FXColorSets(nullptr, FocusControl) {}
  FXColorSets(platform::Component* AOwner, bool FocusControl);

  TColor Color(int Index) const { return colors_.at(static_cast<size_t>(Index)); }
  // Stores and notifies, also when the value is unchanged.
  void SetColor(int Index, TColor Value);

  TColor Accent() const { return Color(kAccent); }
  TColor LightBackGround() const { return Color(kLightBackGround); }
  TColor LightForeGround() const { return Color(kLightForeGround); }
  TColor DarkBackGround() const { return Color(kDarkBackGround); }
  TColor DarkForeGround() const { return Color(kDarkForeGround); }
  void SetAccent(TColor Value) { SetColor(kAccent, Value); }
  void SetLightBackGround(TColor Value) { SetColor(kLightBackGround, Value); }
  void SetLightForeGround(TColor Value) { SetColor(kLightForeGround, Value); }
  void SetDarkBackGround(TColor Value) { SetColor(kDarkBackGround, Value); }
  void SetDarkForeGround(TColor Value) { SetColor(kDarkForeGround, Value); }

  FXPublishedProperties PublishedProperties() const override;
  std::string ClassName() const override { return "FXColorSets"; }

 protected:
  bool NotifiesOwner() const override { return true; }

 private:
  std::array<TColor, kCount> colors_{};
};

class FXCompleteColorSets : public FXColorSets {
 public:
  explicit FXCompleteColorSets(platform::Component* AOwner = nullptr);

  TColor LightBackGroundInterior() const { return light_interior_; }
  TColor DarkBackGroundInterior() const { return dark_interior_; }
  void SetLightBackGroundInterior(TColor Value);
  void SetDarkBackGroundInterior(TColor Value);

  FXPublishedProperties PublishedProperties() const override;
  std::string ClassName() const override { return "FXCompleteColorSets"; }

 private:
  TColor light_interior_ = 16514043;  // #FBFBFB
  TColor dark_interior_ = 2829099;    // #2B2B2B
};

class FXColorSet : public FXPersistentColor {
 public:
  explicit FXColorSet(platform::Component* AOwner = nullptr) : FXPersistentColor(AOwner) {}
  FXColorSet(const FXColorSets& Colors, bool DarkColor) : FXColorSet(nullptr, Colors, DarkColor) {}
  FXColorSet(platform::Component* AOwner, const FXColorSets& Colors, bool DarkColor);

  void LoadFrom(const FXColorSets& Colors, bool DarkColor);
  void UpdateSource() {}

  FXPublishedProperties PublishedProperties() const override;
  std::string ClassName() const override { return "FXColorSet"; }

  TColor Accent = kDefaultAccent;
  TColor BackGround = 0;
  TColor ForeGround = 0;
};

class FXCompleteColorSet : public FXColorSet {
 public:
  explicit FXCompleteColorSet(platform::Component* AOwner = nullptr) : FXColorSet(AOwner) {}
  FXCompleteColorSet(const FXCompleteColorSets& Colors, bool DarkColor);

  using FXColorSet::LoadFrom;
  void LoadFrom(const FXCompleteColorSets& Colors, bool DarkColor);

  FXPublishedProperties PublishedProperties() const override;
  std::string ClassName() const override { return "FXCompleteColorSet"; }

  TColor BackGroundInterior = 0;
};

class FXColorStateSets : public FXPersistentColor {
 public:
  // Light background, light foreground, dark background, dark foreground; none, hover, press in each.
  enum Index {
    kLightBackgroundNone,
    kLightBackgroundHover,
    kLightBackgroundPress,
    kLightForeGroundNone,
    kLightForeGroundHover,
    kLightForeGroundPress,
    kDarkBackGroundNone,
    kDarkBackGroundHover,
    kDarkBackGroundPress,
    kDarkForeGroundNone,
    kDarkForeGroundHover,
    kDarkForeGroundPress,
    kCount
  };

  // The framework's grey defaults.
  FXColorStateSets();
  // Only the owner: every colour starts black and the owner loads its own.
  explicit FXColorStateSets(platform::Component* AOwner);

  TColor Color(int Index) const { return colors_.at(static_cast<size_t>(Index)); }
  void SetColor(int Index, TColor Value);
  TColor GetColor(bool DarkTheme, bool Foreground, FXControlState State) const;

  FXPublishedProperties PublishedProperties() const override;
  std::string ClassName() const override { return "FXColorStateSets"; }

  TColor Accent = 0;

 protected:
  bool NotifiesOwner() const override { return true; }

 private:
  std::array<TColor, kCount> colors_{};
};

class FXColorStateSet : public FXPersistentColor {
 public:
  explicit FXColorStateSet(platform::Component* AOwner = nullptr) : FXPersistentColor(AOwner) {}
  FXColorStateSet(const FXColorStateSets& AFrom, bool DarkColor);

  void LoadFrom(const FXColorStateSets& AFrom, bool DarkColor);
  TColor GetColor(bool Foreground, FXControlState State) const;

  FXPublishedProperties PublishedProperties() const override;
  std::string ClassName() const override { return "FXColorStateSet"; }

  TColor Accent = 0;
  TColor BackgroundNone = 0;
  TColor BackgroundHover = 0;
  TColor BackgroundPress = 0;
  TColor ForeGroundNone = 0;
  TColor ForeGroundHover = 0;
  TColor ForeGroundPress = 0;
};

class FXSingleColorStateSets : public FXPersistentColor {
 public:
  enum Index { kLightNone, kLightHover, kLightPress, kDarkNone, kDarkHover, kDarkPress, kCount };

  FXSingleColorStateSets();
  explicit FXSingleColorStateSets(platform::Component* AOwner);

  TColor Color(int Index) const { return colors_.at(static_cast<size_t>(Index)); }
  void SetColor(int Index, TColor Value);
  TColor GetColor(bool DarkTheme, FXControlState State) const;

  // Store the three colours of one theme, then notify once.
  void SetLightColor(TColor None, TColor Hover, TColor Press);
  void SetDarkColor(TColor None, TColor Hover, TColor Press);

  FXPublishedProperties PublishedProperties() const override;
  std::string ClassName() const override { return "FXSingleColorStateSets"; }

  TColor Accent = 0;

 protected:
  bool NotifiesOwner() const override { return true; }

 private:
  std::array<TColor, kCount> colors_{};
};

class FXSingleColorStateSet : public FXPersistentColor {
 public:
  FXSingleColorStateSet() = default;
  FXSingleColorStateSet(TColor ANone, TColor AHover, TColor APress) { LoadColors(ANone, AHover, APress); }
  FXSingleColorStateSet(const FXSingleColorStateSets& Colors, bool DarkTheme) { LoadColors(Colors, DarkTheme); }

  void LoadColors(TColor ANone, TColor AHover, TColor APress);
  // The three colours of one theme; Accent is left as it is.
  void LoadColors(const FXSingleColorStateSets& Colors, bool DarkTheme);
  TColor GetColor(FXControlState AState) const;
  // Index 0 None, 1 Hover, 2 Press; others are ignored.
  void SetStateColor(int Index, TColor Value);
  void CopyFrom(const FXSingleColorStateSet& FromSet);

  FXPublishedProperties PublishedProperties() const override;
  std::string ClassName() const override { return "FXSingleColorStateSet"; }

  TColor Accent = 0;
  TColor None = 0;
  TColor Hover = 0;
  TColor Press = 0;
};

// A role of a source set for a theme: 0 Accent, 1 foreground, 2 background, 3 background interior (only
// from an FXCompleteColorSets); anything else 0.
TColor ThemeColorOf(const FXColorSets& Colors, int Kind, bool DarkTheme);

}  // namespace lyra
