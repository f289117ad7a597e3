/*
 * Names for the easing curves and their direction, the step curves that AnimationValue switches
 * on, and the status an FXAsyncAnim run moves through.
 */
#pragma once
// Enumerations of the animation engine.

namespace lyra {

enum class TAniKind { akIn, akOut, akInOut };

enum class TAniFunctionKind {
  afkLinear,
  afkQuadratic,
  afkCubic,
  afkQuartic,
  afkQuintic,
  afkBack,
  afkBounce,
  afkExpo,
  afkSine,
  afkCircle
};

enum class FXAnimationKind { Linear, Exponential, ReverseExpo, Random, Spring, Sinus, SinusArc, Wobbly, Pulse };

enum class FXTaskStatus { Stopped, Running, Paused };

}  // namespace lyra
