#include "lyra/animation/animation_value.h"

#include <cmath>
#include <numbers>
#include <random>

namespace lyra {
namespace {

constexpr double kPi = std::numbers::pi;

int RandomBelow(int bound) {
  thread_local std::mt19937 engine{std::random_device{}()};
  return std::uniform_int_distribution<int>(0, bound - 1)(engine);
}

double Spring(int step, int totalSteps, double d, double s) {
  const double r = (totalSteps - 1) / 5.0;
  const double size = std::abs(d);
  if (step < r)
    return s * std::pow(size / 5, 1 - step / r) - d / 5;
  return s * (1.2 * size - std::pow(1.2 * size, 1 - (step - r) / (totalSteps - r))) - d / 5;
}

}  // namespace

double AnimationValue(FXAnimationKind kind, int step, int totalSteps, double delta) {
  // A run has at least two steps; a single step stands at the end of the curve rather than dividing by zero.
  const double t = totalSteps > 1 ? static_cast<double>(step) / (totalSteps - 1) : 1.0;
  const double d = delta;
  const double s = d > 0 ? 1.0 : (d < 0 ? -1.0 : 0.0);
  switch (kind) {
    case FXAnimationKind::Linear:
      return d * t;
    case FXAnimationKind::Exponential:
      return s * (std::pow(std::abs(d) + 1, t) - 1);
    case FXAnimationKind::ReverseExpo:
      return d - s * (std::pow(std::abs(d) + 1, 1 - t) - 1);
    case FXAnimationKind::Random:
      return totalSteps > 0 ? d * RandomBelow(totalSteps) / totalSteps : 0.0;
    case FXAnimationKind::Spring:
      return totalSteps > 1 ? Spring(step, totalSteps, d, s) : d;
    case FXAnimationKind::Sinus:
      return d * std::sin(t * kPi / 2);
    case FXAnimationKind::SinusArc:
      return t <= 0.5 ? d * std::sin(t * kPi) / 2 : d * (std::sin((1 + t) * kPi) / 2 + 1);
    case FXAnimationKind::Wobbly:
      return d * std::sin(2 * kPi * t);
    case FXAnimationKind::Pulse:
      return d * std::sin(kPi * t);
  }
  return 0.0;
}

}  // namespace lyra
