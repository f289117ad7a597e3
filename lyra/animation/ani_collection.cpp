/*
 * Maps a progress value P to an eased fraction, one small stateless function per curve, and hands
 * out pointers to these functions. Out curves mirror their In curve through the point (0.5, 0.5),
 * and InOut curves join a half-size In to a half-size Out at P = 0.5. ChooseAniFunction turns a
 * family and a kind into one of the pointers through a constant table. P is not clamped here, so
 * keeping it within 0..1 is up to the caller.
 */
#include "lyra/animation/ani_collection.h"

#include <cmath>
#include <iterator>
#include <numbers>

namespace lyra {
namespace {

// Intermediate results keep double precision; each curve rounds to single once, at its end.
constexpr double kBack = 1.70158f;
constexpr double kBackPlusOne = 2.70158f;
// The product is formed in double, rounded to single and widened again, so the constant holds the
// single-precision value, about 2.5949.
constexpr double kBackInOut = static_cast<float>(static_cast<double>(1.70158f) * 1.525f);
constexpr double kPi = std::numbers::pi;

float F(double Value) {
  return static_cast<float>(Value);
}

double BounceOut(double P) {
  constexpr double k = 7.5625;
  if (P < 1 / 2.75)
    return k * P * P;
  if (P < 2 / 2.75) {
    const double q = P - 1.5 / 2.75;
    return k * q * q + 0.75;
  }
  if (P < 2.5 / 2.75) {
    const double q = P - 2.25 / 2.75;
    return k * q * q + 0.9375;
  }
  const double q = P - 2.625 / 2.75;
  return k * q * q + 0.984375;
}

}  // namespace

float TIntAniCollection::Linear(float P) {
  return P;
}

float TIntAniCollection::Quadratic_In(float P) {
  // Widening one operand is enough to make the whole product double.
  return F(double(P) * P);
}
float TIntAniCollection::Quadratic_Out(float P) {
  return F(1 - (1 - double(P)) * (1 - double(P)));
}
float TIntAniCollection::Quadratic_InOut(float P) {
  const double q = P;
  // Both halves give 0.5 at the middle; P = 0.25 yields 0.125 and P = 0.75 yields 0.875.
  return P < 0.5f ? F(2 * q * q) : F(1 - 2 * (q - 1) * (q - 1));
}

float TIntAniCollection::Cubic_In(float P) {
  return F(std::pow(double(P), 3));
}
float TIntAniCollection::Cubic_Out(float P) {
  return F(1 - std::pow(1 - double(P), 3));
}
float TIntAniCollection::Cubic_InOut(float P) {
  // The odd power of P - 1 is negative, so the second half adds it to 1: P = 0.75 gives 4 *
  // -0.015625 + 1 = 0.9375. Even powers, as in the quartic curve, have to be subtracted instead.
  return P < 0.5f ? F(4 * std::pow(double(P), 3)) : F(4 * std::pow(double(P) - 1, 3) + 1);
}

float TIntAniCollection::Quartic_In(float P) {
  return F(std::pow(double(P), 4));
}
float TIntAniCollection::Quartic_Out(float P) {
  return F(1 - std::pow(1 - double(P), 4));
}
float TIntAniCollection::Quartic_InOut(float P) {
  return P < 0.5f ? F(8 * std::pow(double(P), 4)) : F(1 - 8 * std::pow(double(P) - 1, 4));
}

float TIntAniCollection::Quintic_In(float P) {
  return F(std::pow(double(P), 5));
}
float TIntAniCollection::Quintic_Out(float P) {
  return F(1 - std::pow(1 - double(P), 5));
}
float TIntAniCollection::Quintic_InOut(float P) {
  return P < 0.5f ? F(16 * std::pow(double(P), 5)) : F(16 * std::pow(double(P) - 1, 5) + 1);
}

float TIntAniCollection::Back_In(float P) {
  const double q = P;
  // Negative until q reaches kBack / kBackPlusOne, about 0.63, with a low near -0.1, so results of
  // the Back curves can leave 0..1.
  return F(q * q * (kBackPlusOne * q - kBack));
}
float TIntAniCollection::Back_Out(float P) {
  const double q = double(P) - 1;
  return F(q * q * (kBackPlusOne * q + kBack) + 1);
}
float TIntAniCollection::Back_InOut(float P) {
  const double a = 2 * double(P);
  if (P < 0.5f)
    return F(0.5 * a * a * ((kBackInOut + 1) * a - kBackInOut));
  // b runs from -1 to 0 over the second half; at -1 the product is -0.5, which meets the first
  // half at 0.5.
  const double b = a - 2;
  return F(0.5 * b * b * ((kBackInOut + 1) * b + kBackInOut) + 1);
}

float TIntAniCollection::Bounce_Out(float P) {
  return F(BounceOut(P));
}
float TIntAniCollection::Bounce_In(float P) {
  return F(1 - BounceOut(1 - double(P)));
}
float TIntAniCollection::Bounce_InOut(float P) {
  if (P < 0.5f)
    return F((1 - BounceOut(1 - 2 * double(P))) * 0.5);
  return F((BounceOut(2 * double(P) - 1) + 1) * 0.5);
}

float TIntAniCollection::Expo_In(float P) {
  return F(std::pow(2.0, 10 * (double(P) - 1)));
}
float TIntAniCollection::Expo_Out(float P) {
  return F(1 - std::pow(2.0, -10 * double(P)));
}
float TIntAniCollection::Expo_InOut(float P) {
  // e runs from -10 to 10 and is 0 at the middle, where both branches give 0.5.
  const double e = 10 * (2 * double(P) - 1);
  return P < 0.5f ? F(0.5 * std::pow(2.0, e)) : F(0.5 * (2 - std::pow(2.0, -e)));
}

float TIntAniCollection::Sine_In(float P) {
  return F(1 - std::cos(double(P) * kPi / 2));
}
float TIntAniCollection::Sine_Out(float P) {
  return F(std::sin(double(P) * kPi / 2));
}
float TIntAniCollection::Sine_InOut(float P) {
  return F((1 - std::cos(double(P) * kPi)) * 0.5);
}

float TIntAniCollection::Circle_In(float P) {
  // A P beyond 1 makes the root's argument negative and the result NaN.
  return F(1 - std::sqrt(1 - double(P) * P));
}
float TIntAniCollection::Circle_Out(float P) {
  const double q = double(P) - 1;
  return F(std::sqrt(1 - q * q));
}
float TIntAniCollection::Circle_InOut(float P) {
  const double a = 2 * double(P);
  if (P < 0.5f)
    return F((1 - std::sqrt(1 - a * a)) * 0.5);
  const double b = a - 2;
  return F((std::sqrt(1 - b * b) + 1) * 0.5);
}

TAniFunction ChooseAniFunction(TAniKind Kind, TAniFunctionKind FunctionKind) {
  using C = TIntAniCollection;
  struct Family {
    TAniFunction in, out, inOut;
  };
  // The row is picked by the numeric value of FunctionKind, so the rows must stay in the order of
  // that enum.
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
  // As unsigned, a negative value becomes a huge one, so a single comparison rejects both ends.
  const auto family = static_cast<unsigned>(FunctionKind);
  if (family >= std::size(kFamilies))
    return nullptr;
  switch (Kind) {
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
