/*
 * Keeps the light and dark colours of controls and reduces them to the values of one theme. A
 * colour setter of a source set stores first and then calls NotifyChange, which has the owner
 * update its theme. Resolved sets copy their values out of a source set and keep no link to it, so
 * they must be loaded again after the source or the theme changes. Each class also lists its
 * values by name in PublishedProperties, and Assign copies between sets through those lists.
 */
#include "lyra/theme/color_sets.h"

namespace lyra {
namespace {

// Entry i names the colour at Index i, so the order must follow FXColorSets::Index. A missing name
// would still compile, as an empty view.
constexpr std::array<std::string_view, FXColorSets::kCount> kColorSetsNames = {
    "Accent", "LightBackGround", "LightForeGround", "DarkBackGround", "DarkForeGround"};

constexpr std::array<std::string_view, FXColorStateSets::kCount> kStateSetsNames = {
    "LightBackgroundNone",  "LightBackgroundHover", "LightBackgroundPress", "LightForeGroundNone",
    "LightForeGroundHover", "LightForeGroundPress", "DarkBackGroundNone",   "DarkBackGroundHover",
    "DarkBackGroundPress",  "DarkForeGroundNone",   "DarkForeGroundHover",  "DarkForeGroundPress"};

constexpr std::array<std::string_view, FXSingleColorStateSets::kCount> kSingleStateSetsNames = {
    "LightNone", "LightHover", "LightPress", "DarkNone", "DarkHover", "DarkPress"};

// Same order as kStateSetsNames. TColor keeps red in the low byte, so 10657693, which is 0xA29F9D,
// reads as #9D9FA2.
constexpr std::array<TColor, FXColorStateSets::kCount> kStateSetsDefaults = {
    9145227,  10461087, 7697781, 1776411,  1776411,  8882055,    // light: #8B8B8B #9F9F9F #757575 / #1B1B1B #878787
    10657693, 12039603, 9275783, 16777215, 16777215, 13553358};  // dark: #9D9FA2 #B3B5B7 #87898D / white #CECECE

// The two background triples of kStateSetsDefaults, light and then dark.
constexpr std::array<TColor, FXSingleColorStateSets::kCount> kSingleStateSetsDefaults = {9145227,  10461087, 7697781,
                                                                                         10657693, 12039603, 9275783};

// The index sums in the GetColor methods need None, Hover and Press to be numbered 0, 1 and 2, the
// order inside each stored triple.
int StateIndex(FXControlState State) {
  return static_cast<int>(State);
}

// Table entries of an indexed colour property of class C (Color / SetColor).
template <class C, size_t N>
void AddIndexedColors(FXPublishedProperties& List, const std::array<std::string_view, N>& Names, int First = 0) {
  for (size_t i = static_cast<size_t>(First); i < N; ++i) {
    const int index = static_cast<int>(i);
    // The lambdas capture index by value because they outlive the loop. The static_cast is
    // unchecked, so an entry may be used only on an object of class C. Writing goes through
    // SetColor and therefore notifies the owner.
    List.push_back(
        {Names[i],
         [index](const FXPersistent& o) { return static_cast<std::int64_t>(static_cast<const C&>(o).Color(index)); },
         [index](FXPersistent& o, std::int64_t v) { static_cast<C&>(o).SetColor(index, static_cast<TColor>(v)); }});
  }
}

}  // namespace

// FXPersistentColor

void FXPersistentColor::SetEnabled(bool Value) {
  // Unlike SetColor, an unchanged value ends here without a notification.
  if (Value == enabled_)
    return;
  enabled_ = Value;
  // The virtual NotifiesOwner decides: source sets override it to return true, while resolved sets
  // only store the flag.
  if (NotifiesOwner())
    NotifyChange();
}

void FXPersistentColor::Assign(const FXPersistent& Source) {
  // Another colour set is copied by property name, so the two classes may differ, for example a
  // source set and a resolved one. Other kinds of source go to the base class.
  if (dynamic_cast<const FXPersistentColor*>(&Source) != nullptr) {
    CopyPublishedProperties(Source);
    return;
  }
  FXPersistent::Assign(Source);
}

FXPublishedProperties FXPersistentColor::PublishedProperties() const {
  return {PublishedAccessor<FXPersistentColor, bool>("Enabled", &FXPersistentColor::Enabled,
                                                     &FXPersistentColor::SetEnabled)};
}

void FXPersistentColor::NotifyChange() {
  platform::Component* owner = Owner();
  auto* component = dynamic_cast<IFXComponent*>(owner);
  // A null owner makes the cast yield null, so this test also protects the IsLoading call after
  // it. While the owner is loading, the colour is stored but no update is requested.
  if (component == nullptr || owner->IsLoading())
    return;
  component->UpdateTheme(true);
}

// FXColorSets. Defaults are stored without notifying: the owner is still being constructed.

FXColorSets::FXColorSets(platform::Component* AOwner, bool FocusControl) : FXPersistentColor(AOwner) {
  // In Index order: accent, light background and foreground, dark background and foreground.
  // FocusControl changes only the backgrounds: #FBFBFB instead of #F3F3F3 in light, #2B2B2B
  // instead of #202020 in dark.
  colors_ = {kDefaultAccent, FocusControl ? 16514043u : 15987699u, 1776410u, FocusControl ? 2829099u : 2105376u,
             16777215u};
}

void FXColorSets::SetColor(int Index, TColor Value) {
  // A negative Index becomes a huge size_t, so at() throws std::out_of_range for it as for one
  // past the end. Nothing is stored or notified then.
  colors_.at(static_cast<size_t>(Index)) = Value;
  NotifyChange();
}

FXPublishedProperties FXColorSets::PublishedProperties() const {
  FXPublishedProperties list = FXPersistentColor::PublishedProperties();
  // Appended after the base list, so Enabled comes first and the colours follow in Index order.
  AddIndexedColors<FXColorSets>(list, kColorSetsNames);
  return list;
}

// FXCompleteColorSets

FXCompleteColorSets::FXCompleteColorSets(platform::Component* AOwner) : FXColorSets(AOwner, false) {}

void FXCompleteColorSets::SetLightBackGroundInterior(TColor Value) {
  // The interior colours are separate members outside the indexed array, so SetColor cannot reach
  // them and their setters notify themselves.
  light_interior_ = Value;
  NotifyChange();
}

void FXCompleteColorSets::SetDarkBackGroundInterior(TColor Value) {
  dark_interior_ = Value;
  NotifyChange();
}

FXPublishedProperties FXCompleteColorSets::PublishedProperties() const {
  FXPublishedProperties list = FXColorSets::PublishedProperties();
  // These two go through getter and setter, so a write by name notifies the owner just as a direct
  // call does.
  list.push_back(PublishedAccessor<FXCompleteColorSets, TColor>("LightBackGroundInterior",
                                                                &FXCompleteColorSets::LightBackGroundInterior,
                                                                &FXCompleteColorSets::SetLightBackGroundInterior));
  list.push_back(PublishedAccessor<FXCompleteColorSets, TColor>("DarkBackGroundInterior",
                                                                &FXCompleteColorSets::DarkBackGroundInterior,
                                                                &FXCompleteColorSets::SetDarkBackGroundInterior));
  return list;
}

// FXColorSet, FXCompleteColorSet

FXColorSet::FXColorSet(platform::Component* AOwner, const FXColorSets& Colors, bool DarkColor)
    : FXPersistentColor(AOwner) {
  LoadFrom(Colors, DarkColor);
}

// Takes a snapshot without notifying anyone. The accent is shared by both themes; only background
// and foreground depend on DarkColor.
void FXColorSet::LoadFrom(const FXColorSets& Colors, bool DarkColor) {
  Accent = Colors.Accent();
  BackGround = DarkColor ? Colors.DarkBackGround() : Colors.LightBackGround();
  ForeGround = DarkColor ? Colors.DarkForeGround() : Colors.LightForeGround();
}

FXPublishedProperties FXColorSet::PublishedProperties() const {
  // Builds a new list instead of extending the base one, so Enabled is not part of it, nor of the
  // FXCompleteColorSet list built on it.
  return {PublishedField("Accent", &FXColorSet::Accent), PublishedField("BackGround", &FXColorSet::BackGround),
          PublishedField("ForeGround", &FXColorSet::ForeGround)};
}

FXCompleteColorSet::FXCompleteColorSet(const FXCompleteColorSets& Colors, bool DarkColor) {
  LoadFrom(Colors, DarkColor);
}

void FXCompleteColorSet::LoadFrom(const FXCompleteColorSets& Colors, bool DarkColor) {
  // The qualification is needed: an unqualified call would choose this same overload and recurse
  // without end. Calling the inherited overload with a plain FXColorSets leaves BackGroundInterior
  // as it was.
  FXColorSet::LoadFrom(Colors, DarkColor);
  BackGroundInterior = DarkColor ? Colors.DarkBackGroundInterior() : Colors.LightBackGroundInterior();
}

FXPublishedProperties FXCompleteColorSet::PublishedProperties() const {
  FXPublishedProperties list = FXColorSet::PublishedProperties();
  list.push_back(PublishedField("BackGroundInterior", &FXCompleteColorSet::BackGroundInterior));
  return list;
}

// FXColorStateSets, FXColorStateSet

FXColorStateSets::FXColorStateSets() : Accent(kDefaultAccent), colors_(kStateSetsDefaults) {}

FXColorStateSets::FXColorStateSets(platform::Component* AOwner) : FXPersistentColor(AOwner) {}

void FXColorStateSets::SetColor(int Index, TColor Value) {
  colors_.at(static_cast<size_t>(Index)) = Value;
  NotifyChange();
}

// Background and foreground triples alternate within a theme and each theme takes six entries.
// Dark, foreground, Press gives 2 + 3 + 6 = 11, kDarkForeGroundPress, the last entry.
TColor FXColorStateSets::GetColor(bool DarkTheme, bool Foreground, FXControlState State) const {
  return Color(StateIndex(State) + (Foreground ? 3 : 0) + (DarkTheme ? 6 : 0));
}

FXPublishedProperties FXColorStateSets::PublishedProperties() const {
  FXPublishedProperties list = FXPersistentColor::PublishedProperties();
  // Accent is a public field outside the indexed colours, and assigning it directly does not call
  // NotifyChange.
  list.push_back(PublishedField("Accent", &FXColorStateSets::Accent));
  AddIndexedColors<FXColorStateSets>(list, kStateSetsNames);
  return list;
}

FXColorStateSet::FXColorStateSet(const FXColorStateSets& AFrom, bool DarkColor) {
  LoadFrom(AFrom, DarkColor);
}

// Resolves all six state colours at once, so later GetColor calls need neither the source set nor
// the theme.
void FXColorStateSet::LoadFrom(const FXColorStateSets& AFrom, bool DarkColor) {
  Accent = AFrom.Accent;
  BackgroundNone = AFrom.GetColor(DarkColor, false, FXControlState::None);
  BackgroundHover = AFrom.GetColor(DarkColor, false, FXControlState::Hover);
  BackgroundPress = AFrom.GetColor(DarkColor, false, FXControlState::Press);
  ForeGroundNone = AFrom.GetColor(DarkColor, true, FXControlState::None);
  ForeGroundHover = AFrom.GetColor(DarkColor, true, FXControlState::Hover);
  ForeGroundPress = AFrom.GetColor(DarkColor, true, FXControlState::Press);
}

TColor FXColorStateSet::GetColor(bool Foreground, FXControlState State) const {
  switch (State) {
    case FXControlState::Hover:
      return Foreground ? ForeGroundHover : BackgroundHover;
    case FXControlState::Press:
      return Foreground ? ForeGroundPress : BackgroundPress;
    case FXControlState::None:
      break;
  }
  // Reached for None and also for a value outside the enumeration, so the resting colour is the
  // fallback.
  return Foreground ? ForeGroundNone : BackgroundNone;
}

FXPublishedProperties FXColorStateSet::PublishedProperties() const {
  FXPublishedProperties list = FXPersistentColor::PublishedProperties();
  // The braced list needs pairs of one type, so only TColor fields can be added here; a field of
  // another type needs its own push_back.
  for (auto [name, field] :
       {std::pair{"Accent", &FXColorStateSet::Accent}, std::pair{"BackgroundNone", &FXColorStateSet::BackgroundNone},
        std::pair{"BackgroundHover", &FXColorStateSet::BackgroundHover},
        std::pair{"BackgroundPress", &FXColorStateSet::BackgroundPress},
        std::pair{"ForeGroundNone", &FXColorStateSet::ForeGroundNone},
        std::pair{"ForeGroundHover", &FXColorStateSet::ForeGroundHover},
        std::pair{"ForeGroundPress", &FXColorStateSet::ForeGroundPress}}) {
    list.push_back(PublishedField(name, field));
  }
  return list;
}

// FXSingleColorStateSets, FXSingleColorStateSet

FXSingleColorStateSets::FXSingleColorStateSets() : Accent(kDefaultAccent), colors_(kSingleStateSetsDefaults) {}

FXSingleColorStateSets::FXSingleColorStateSets(platform::Component* AOwner) : FXPersistentColor(AOwner) {}

void FXSingleColorStateSets::SetColor(int Index, TColor Value) {
  colors_.at(static_cast<size_t>(Index)) = Value;
  NotifyChange();
}

TColor FXSingleColorStateSets::GetColor(bool DarkTheme, FXControlState State) const {
  // Three entries per theme: dark Hover is 1 + 3 = 4, kDarkHover.
  return Color(StateIndex(State) + (DarkTheme ? 3 : 0));
}

void FXSingleColorStateSets::SetLightColor(TColor None, TColor Hover, TColor Press) {
  // Written straight into the array, because three SetColor calls would update the owner while
  // only some of the colours were stored.
  colors_[kLightNone] = None;
  colors_[kLightHover] = Hover;
  colors_[kLightPress] = Press;
  NotifyChange();
}

void FXSingleColorStateSets::SetDarkColor(TColor None, TColor Hover, TColor Press) {
  colors_[kDarkNone] = None;
  colors_[kDarkHover] = Hover;
  colors_[kDarkPress] = Press;
  NotifyChange();
}

FXPublishedProperties FXSingleColorStateSets::PublishedProperties() const {
  FXPublishedProperties list = FXPersistentColor::PublishedProperties();
  list.push_back(PublishedField("Accent", &FXSingleColorStateSets::Accent));
  AddIndexedColors<FXSingleColorStateSets>(list, kSingleStateSetsNames);
  return list;
}

void FXSingleColorStateSet::LoadColors(TColor ANone, TColor AHover, TColor APress) {
  None = ANone;
  Hover = AHover;
  Press = APress;
}

void FXSingleColorStateSet::LoadColors(const FXSingleColorStateSets& Colors, bool DarkTheme) {
  // Forwards to the overload with three colours, so Accent must be set separately.
  LoadColors(Colors.GetColor(DarkTheme, FXControlState::None), Colors.GetColor(DarkTheme, FXControlState::Hover),
             Colors.GetColor(DarkTheme, FXControlState::Press));
}

TColor FXSingleColorStateSet::GetColor(FXControlState AState) const {
  switch (AState) {
    case FXControlState::Hover:
      return Hover;
    case FXControlState::Press:
      return Press;
    case FXControlState::None:
      break;
  }
  return None;
}

void FXSingleColorStateSet::SetStateColor(int Index, TColor Value) {
  // Uses the same numbering as StateIndex. This is a resolved set, so the change stays in the
  // record and no owner is told.
  switch (Index) {
    case 0:
      None = Value;
      break;
    case 1:
      Hover = Value;
      break;
    case 2:
      Press = Value;
      break;
    default:
      break;
  }
}

// Copies the four colours but not Enabled or the owner.
void FXSingleColorStateSet::CopyFrom(const FXSingleColorStateSet& FromSet) {
  Accent = FromSet.Accent;
  LoadColors(FromSet.None, FromSet.Hover, FromSet.Press);
}

FXPublishedProperties FXSingleColorStateSet::PublishedProperties() const {
  FXPublishedProperties list = FXPersistentColor::PublishedProperties();
  list.push_back(PublishedField("Accent", &FXSingleColorStateSet::Accent));
  list.push_back(PublishedField("None", &FXSingleColorStateSet::None));
  list.push_back(PublishedField("Hover", &FXSingleColorStateSet::Hover));
  list.push_back(PublishedField("Press", &FXSingleColorStateSet::Press));
  return list;
}

// Kind has its own numbering, with foreground before background, so FXColorSets::Index values must
// not be passed here.
TColor ThemeColorOf(const FXColorSets& Colors, int Kind, bool DarkTheme) {
  switch (Kind) {
    case 0:
      return Colors.Accent();
    case 1:
      return DarkTheme ? Colors.DarkForeGround() : Colors.LightForeGround();
    case 2:
      return DarkTheme ? Colors.DarkBackGround() : Colors.LightBackGround();
    case 3:
      // The interior exists only in the derived class, so the dynamic type decides. A plain
      // FXColorSets gives 0, which callers cannot tell from a real black.
      if (const auto* complete = dynamic_cast<const FXCompleteColorSets*>(&Colors)) {
        return DarkTheme ? complete->DarkBackGroundInterior() : complete->LightBackGroundInterior();
      }
      return 0;
    default:
      return 0;
  }
}

}  // namespace lyra
