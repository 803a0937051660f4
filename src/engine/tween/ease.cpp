/*
 * Turns the share of time that has passed into the share of the change to show. Only the slow
 * starts are written out as curves, and the other two forms are derived from them by turning a
 * curve round or joining its halves.
 */
#include "engine/tween/ease.h"

#include <cmath>
#include <numbers>

#include "engine/core/describe.h"

namespace Engine {
namespace {

using Curve = double (*)(double);

double Sine(double time) { return 1 - std::cos(time * std::numbers::pi / 2); }
double Quad(double time) { return time * time; }
// At 0 this gives 2 to the power of -10 and not 0, so the exact start depends on the check in
// Eased.
double Expo(double time) { return std::exp2(10 * (time - 1)); }

double Out(Curve in, double time) { return 1 - in(1 - time); }
// With Quad, 0.25 gives 0.125 and 0.75 gives 0.875, so the halves mirror each other and meet at
// 0.5.
double InOut(Curve in, double time) { return time < 0.5 ? in(2 * time) / 2 : 1 - in(2 - 2 * time) / 2; }

}  // namespace

double Eased(Ease ease, double time) {
  if (time <= 0) return 0;
  if (time >= 1) return 1;
  switch (ease) {
    case Ease::Linear: break;
    case Ease::InSine: return Sine(time);
    case Ease::OutSine: return Out(Sine, time);
    case Ease::InOutSine: return InOut(Sine, time);
    case Ease::InQuad: return Quad(time);
    case Ease::OutQuad: return Out(Quad, time);
    case Ease::InOutQuad: return InOut(Quad, time);
    case Ease::InExpo: return Expo(time);
    case Ease::OutExpo: return Out(Expo, time);
    case Ease::InOutExpo: return InOut(Expo, time);
  }
  return time;
}

DESCRIBE(Ease) {
  using enum Ease;
  type.Enumerator("Linear", Linear);
  type.Enumerator("InSine", InSine).Enumerator("OutSine", OutSine).Enumerator("InOutSine", InOutSine);
  type.Enumerator("InQuad", InQuad).Enumerator("OutQuad", OutQuad).Enumerator("InOutQuad", InOutQuad);
  type.Enumerator("InExpo", InExpo).Enumerator("OutExpo", OutExpo).Enumerator("InOutExpo", InOutExpo);
}

}  // namespace Engine
