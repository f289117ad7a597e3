#pragma once
// The framework interfaces through which the theme manager, containers and controls find each other.
// Objects are owned by their form or control (platform::Component) and never freed through an interface;
// a component takes part by deriving from the interface, and callers find it with dynamic_cast.

#include <functional>

#include "lyra/core/types.h"
#include "platform/component.h"

namespace lyra {

// A participant of theme changes: forms, the title bar panel, panels and every framework control.
class IFXComponent {
 public:
  virtual void UpdateTheme(bool UpdateChildren) = 0;

 protected:
  ~IFXComponent() = default;
};

// What a control asks of its parent.
class IFXControl {
 public:
  virtual bool IsContainer() = 0;
  virtual TColor Background() = 0;
  virtual void Redraw() = 0;

 protected:
  ~IFXControl() = default;
};

// (Sender, ThemeChange, DarkTheme, Accent): the theme-change event of forms.
using FXThemeChange =
    std::function<void(platform::Component* Sender, FXThemeType ThemeChange, bool DarkTheme, TColor Accent)>;

}  // namespace lyra
