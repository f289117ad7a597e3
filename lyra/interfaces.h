#pragma once
// The framework interfaces through which the theme manager, containers and controls find each other.
// Objects are owned by their form or control and never freed through an interface.

#include <functional>

#include "lyra/types.h"

namespace lyra {

// Polymorphic root of everything that can own framework value objects (forms, controls, panels), so that
// an owner can be asked at run time which interfaces it supports.
class TPersistent {
 public:
  virtual ~TPersistent() = default;
};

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

// An owner that is being built (its construction has not yet ended with the loaded notification).
// Value objects skip their change notification while it answers true.
class IFXBuildState {
 public:
  virtual bool IsBeingBuilt() const = 0;

 protected:
  ~IFXBuildState() = default;
};

// (Sender, ThemeChange, DarkTheme, Accent): the theme-change event of forms.
using FXThemeChange = std::function<void(TPersistent* Sender, FXThemeType ThemeChange, bool DarkTheme, TColor Accent)>;

}  // namespace lyra
