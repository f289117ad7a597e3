/*
 * Turns a step number into an offset by scaling it to t and switching on the curve. Curves built
 * on a power work on the size of the distance and put its sign back, so falling runs mirror rising
 * ones.
 */
#include "lyra/animation/animation_value.h"

#include <cmath>
#include <numbers>
#include <random>

namespace lyra {
namespace {

constexpr double kPi = std::numbers::pi;

// Bound must be at least 1. Each thread has its own engine, so concurrent draws share no state.
int RandomBelow(int Bound) {
  thread_local std::mt19937 engine{std::random_device{}()};
  return std::uniform_int_distribution<int>(0, Bound - 1)(engine);
}

// The first fifth pulls back before the curve heads for the target: with D = 100 and 26 steps r is
// 5, step 0 gives 20 - 20 = 0 and step 5 gives 0 - 20 = -20.
double Spring(int Step, int TotalSteps, double D, double S) {
  const double r = (TotalSteps - 1) / 5.0;
  const double size = std::abs(D);
  if (Step < r)
    return S * std::pow(size / 5, 1 - Step / r) - D / 5;
  return S * (1.2 * size - std::pow(1.2 * size, 1 - (Step - r) / (TotalSteps - r))) - D / 5;
}

}  // namespace

double AnimationValue(FXAnimationKind Kind, int Step, int TotalSteps, double Delta) {
  // A run has at least two steps; a single step stands at the end of the curve rather than dividing by zero.
  const double t = TotalSteps > 1 ? static_cast<double>(Step) / (TotalSteps - 1) : 1.0;
  const double d = Delta;
  const double s = d > 0 ? 1.0 : (d < 0 ? -1.0 : 0.0);
  switch (Kind) {
    case FXAnimationKind::Linear:
      return d * t;
    case FXAnimationKind::Exponential:
      // Adding 1 makes the curve start at exactly 0: for d = 99 and t = 0.5 it gives 10 - 1 = 9,
      // while ReverseExpo gives 99 - 9 = 90.
      return s * (std::pow(std::abs(d) + 1, t) - 1);
    case FXAnimationKind::ReverseExpo:
      return d - s * (std::pow(std::abs(d) + 1, 1 - t) - 1);
    case FXAnimationKind::Random:
      return TotalSteps > 0 ? d * RandomBelow(TotalSteps) / TotalSteps : 0.0;
    case FXAnimationKind::Spring:
      return TotalSteps > 1 ? Spring(Step, TotalSteps, d, s) : d;
    case FXAnimationKind::Sinus:
      return d * std::sin(t * kPi / 2);
    case FXAnimationKind::SinusArc:
      // Both halves meet at d / 2 when t is 0.5.
      return t <= 0.5 ? d * std::sin(t * kPi) / 2 : d * (std::sin((1 + t) * kPi) / 2 + 1);
    case FXAnimationKind::Wobbly:
      return d * std::sin(2 * kPi * t);
    case FXAnimationKind::Pulse:
      return d * std::sin(kPi * t);
  }
  return 0.0;
}

}  // namespace lyra
