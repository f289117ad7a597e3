#include "lyra/animation/ani_collection.h"

#include <cmath>
#include <iterator>
#include <numbers>

namespace lyra {
namespace {

// Intermediate results keep double precision; each curve rounds to single once, at its end.
constexpr double kBack = 1.70158f;
constexpr double kBackPlusOne = 2.70158f;
constexpr double kBackInOut = static_cast<float>(static_cast<double>(1.70158f) * 1.525f);
constexpr double kPi = std::numbers::pi;

float F(double value) {
  return static_cast<float>(value);
}

double BounceOut(double p) {
  constexpr double k = 7.5625;
  if (p < 1 / 2.75)
    return k * p * p;
  if (p < 2 / 2.75) {
    const double q = p - 1.5 / 2.75;
    return k * q * q + 0.75;
  }
  if (p < 2.5 / 2.75) {
    const double q = p - 2.25 / 2.75;
    return k * q * q + 0.9375;
  }
  const double q = p - 2.625 / 2.75;
  return k * q * q + 0.984375;
}

}  // namespace

float TIntAniCollection::Linear(float p) {
  return p;
}

float TIntAniCollection::Quadratic_In(float p) {
  return F(double(p) * p);
}
float TIntAniCollection::Quadratic_Out(float p) {
  return F(1 - (1 - double(p)) * (1 - double(p)));
}
float TIntAniCollection::Quadratic_InOut(float p) {
  const double q = p;
  return p < 0.5f ? F(2 * q * q) : F(1 - 2 * (q - 1) * (q - 1));
}

float TIntAniCollection::Cubic_In(float p) {
  return F(std::pow(double(p), 3));
}
float TIntAniCollection::Cubic_Out(float p) {
  return F(1 - std::pow(1 - double(p), 3));
}
float TIntAniCollection::Cubic_InOut(float p) {
  return p < 0.5f ? F(4 * std::pow(double(p), 3)) : F(4 * std::pow(double(p) - 1, 3) + 1);
}

float TIntAniCollection::Quartic_In(float p) {
  return F(std::pow(double(p), 4));
}
float TIntAniCollection::Quartic_Out(float p) {
  return F(1 - std::pow(1 - double(p), 4));
}
float TIntAniCollection::Quartic_InOut(float p) {
  return p < 0.5f ? F(8 * std::pow(double(p), 4)) : F(1 - 8 * std::pow(double(p) - 1, 4));
}

float TIntAniCollection::Quintic_In(float p) {
  return F(std::pow(double(p), 5));
}
float TIntAniCollection::Quintic_Out(float p) {
  return F(1 - std::pow(1 - double(p), 5));
}
float TIntAniCollection::Quintic_InOut(float p) {
  return p < 0.5f ? F(16 * std::pow(double(p), 5)) : F(16 * std::pow(double(p) - 1, 5) + 1);
}

float TIntAniCollection::Back_In(float p) {
  const double q = p;
  return F(q * q * (kBackPlusOne * q - kBack));
}
float TIntAniCollection::Back_Out(float p) {
  const double q = double(p) - 1;
  return F(q * q * (kBackPlusOne * q + kBack) + 1);
}
float TIntAniCollection::Back_InOut(float p) {
  const double a = 2 * double(p);
  if (p < 0.5f)
    return F(0.5 * a * a * ((kBackInOut + 1) * a - kBackInOut));
  const double b = a - 2;
  return F(0.5 * b * b * ((kBackInOut + 1) * b + kBackInOut) + 1);
}

float TIntAniCollection::Bounce_Out(float p) {
  return F(BounceOut(p));
}
float TIntAniCollection::Bounce_In(float p) {
  return F(1 - BounceOut(1 - double(p)));
}
float TIntAniCollection::Bounce_InOut(float p) {
  if (p < 0.5f)
    return F((1 - BounceOut(1 - 2 * double(p))) * 0.5);
  return F((BounceOut(2 * double(p) - 1) + 1) * 0.5);
}

float TIntAniCollection::Expo_In(float p) {
  return F(std::pow(2.0, 10 * (double(p) - 1)));
}
float TIntAniCollection::Expo_Out(float p) {
  return F(1 - std::pow(2.0, -10 * double(p)));
}
float TIntAniCollection::Expo_InOut(float p) {
  const double e = 10 * (2 * double(p) - 1);
  return p < 0.5f ? F(0.5 * std::pow(2.0, e)) : F(0.5 * (2 - std::pow(2.0, -e)));
}

float TIntAniCollection::Sine_In(float p) {
  return F(1 - std::cos(double(p) * kPi / 2));
}
float TIntAniCollection::Sine_Out(float p) {
  return F(std::sin(double(p) * kPi / 2));
}
float TIntAniCollection::Sine_InOut(float p) {
  return F((1 - std::cos(double(p) * kPi)) * 0.5);
}

float TIntAniCollection::Circle_In(float p) {
  return F(1 - std::sqrt(1 - double(p) * p));
}
float TIntAniCollection::Circle_Out(float p) {
  const double q = double(p) - 1;
  return F(std::sqrt(1 - q * q));
}
float TIntAniCollection::Circle_InOut(float p) {
  const double a = 2 * double(p);
  if (p < 0.5f)
    return F((1 - std::sqrt(1 - a * a)) * 0.5);
  const double b = a - 2;
  return F((std::sqrt(1 - b * b) + 1) * 0.5);
}

TAniFunction ChooseAniFunction(TAniKind kind, TAniFunctionKind functionKind) {
  using C = TIntAniCollection;
  struct Family {
    TAniFunction in, out, inOut;
  };
  static constexpr Family kFamilies[] = {
      {C::Linear, C::Linear, C::Linear},
      {C::Quadratic_In, C::Quadratic_Out, C::Quadratic_InOut},
      {C::Cubic_In, C::Cubic_Out, C::Cubic_InOut},
      {C::Quartic_In, C::Quartic_Out, C::Quartic_InOut},
      {C::Quintic_In, C::Quintic_Out, C::Quintic_InOut},
      {C::Back_In, C::Back_Out, C::Back_InOut},
      {C::Bounce_In, C::Bounce_Out, C::Bounce_InOut},
      {C::Expo_In, C::Expo_Out, C::Expo_InOut},
      {C::Sine_In, C::Sine_Out, C::Sine_InOut},
      {C::Circle_In, C::Circle_Out, C::Circle_InOut},
  };
  const auto family = static_cast<unsigned>(functionKind);
  if (family >= std::size(kFamilies))
    return nullptr;
  switch (kind) {
    case TAniKind::akIn:
      return kFamilies[family].in;
    case TAniKind::akOut:
      return kFamilies[family].out;
    case TAniKind::akInOut:
      return kFamilies[family].inOut;
  }
  return nullptr;
}

}  // namespace lyra
