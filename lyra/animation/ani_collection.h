#pragma once
// The easing curves of TIntAni: each maps a percent (0..1) to a fraction of the distance, in single precision.

#include "lyra/animation/animation_types.h"

namespace lyra {

using TAniFunction = float (*)(float Percent);

class TIntAniCollection {
 public:
  TIntAniCollection() = delete;

  static float Linear(float P);
  static float Quadratic_In(float P);
  static float Quadratic_Out(float P);
  static float Quadratic_InOut(float P);
  static float Cubic_In(float P);
  static float Cubic_Out(float P);
  static float Cubic_InOut(float P);
  static float Quartic_In(float P);
  static float Quartic_Out(float P);
  static float Quartic_InOut(float P);
  static float Quintic_In(float P);
  static float Quintic_Out(float P);
  static float Quintic_InOut(float P);
  static float Back_In(float P);
  static float Back_Out(float P);
  static float Back_InOut(float P);
  static float Bounce_In(float P);
  static float Bounce_Out(float P);
  static float Bounce_InOut(float P);
  static float Expo_In(float P);
  static float Expo_Out(float P);
  static float Expo_InOut(float P);
  static float Sine_In(float P);
  static float Sine_Out(float P);
  static float Sine_InOut(float P);
  static float Circle_In(float P);
  static float Circle_Out(float P);
  static float Circle_InOut(float P);
};

// The curve for a kind and a family (linear for every kind of afkLinear); null for values outside the enums.
TAniFunction ChooseAniFunction(TAniKind Kind, TAniFunctionKind FunctionKind);

}  // namespace lyra
