/*
 * Computes tween progress from one accelerating curve per family; Family mirrors it to get the out
 * and in-out forms. Evaluate settles NaN, out-of-range times and both ends first, then picks the
 * curve. It relies on the order of the Ease enum, where Linear comes first and each family follows
 * as in, out, in-out.
 */
#include "Engine/Tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine::Easing {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kBack = 1.70158;         // about 10 % overshoot
// The in-out form halves the curve and with it the overshoot, which the larger constant partly
// makes up for.
constexpr double kBackInOut = kBack * 1.525;
constexpr double kElasticPeriod = 0.3;
constexpr double kElasticInOutPeriod = 0.45;

// Four parabolas of equal curvature that meet at 1, where the ball hits the floor. Between hits
// the value dips to 0.75, 0.9375 and 0.984375.
double OutBounce(double t) {
    constexpr double n = 7.5625, d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) { t -= 1.5 / d; return n * t * t + 0.75; }
    if (t < 2.5 / d) { t -= 2.25 / d; return n * t * t + 0.9375; }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

// Shared shape of the in/out/in-out families: `in` is the accelerating curve on 0..1.
template <class In>
double Family(int kind, double t, In in) {
    switch (kind) {
        case 0: return in(t);
        case 1: return 1 - in(1 - t);
        // Two half-size copies joined at 0.5, the second turned around. With a quadratic curve,
        // 0.25 gives 0.125 and 0.75 gives 0.875.
        default: return t < 0.5 ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
    }
}

double Pow(double t, int n) {
    double r = 1;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}

}  // namespace

float Evaluate(Ease ease, float time) {
    // std::clamp would let NaN through, so it is mapped to the start.
    double t = std::isnan(time) ? 0.0 : std::clamp(static_cast<double>(time), 0.0, 1.0);
    if (t == 0) return 0;
    if (t == 1) return 1;
    const int index = static_cast<int>(ease);
    // OutCubic is 8, and 7 % 3 is 1, an out curve. Linear gives -1, which its case does not use.
    // Inserting a single value into the enum would shift every later family.
    const int kind = (index - 1) % 3;  // 0 in, 1 out, 2 in-out
    double r;
    switch (ease) {
        case Ease::Linear: r = t; break;
        case Ease::InSine: case Ease::OutSine: case Ease::InOutSine:
            r = Family(kind, t, [](double x) { return 1 - std::cos(x * kPi / 2); });
            break;
        case Ease::InQuad: case Ease::OutQuad: case Ease::InOutQuad:
            r = Family(kind, t, [](double x) { return Pow(x, 2); });
            break;
        case Ease::InCubic: case Ease::OutCubic: case Ease::InOutCubic:
            r = Family(kind, t, [](double x) { return Pow(x, 3); });
            break;
        case Ease::InQuart: case Ease::OutQuart: case Ease::InOutQuart:
            r = Family(kind, t, [](double x) { return Pow(x, 4); });
            break;
        case Ease::InQuint: case Ease::OutQuint: case Ease::InOutQuint:
            r = Family(kind, t, [](double x) { return Pow(x, 5); });
            break;
        case Ease::InExpo: case Ease::OutExpo: case Ease::InOutExpo:
            // Just above 0 the power is about 0.001, so the curve leaves 0 with a tiny step.
            r = Family(kind, t, [](double x) { return x == 0 ? 0.0 : std::pow(2.0, 10 * (x - 1)); });
            break;
        case Ease::InCirc: case Ease::OutCirc: case Ease::InOutCirc:
            r = Family(kind, t, [](double x) { return 1 - std::sqrt(1 - x * x); });
            break;
        case Ease::InBack: case Ease::OutBack:
            // Negative until x is about 0.63: the tween first backs away from its target.
            r = Family(kind, t, [](double x) { return x * x * ((kBack + 1) * x - kBack); });
            break;
        case Ease::InOutBack:
            r = Family(kind, t, [](double x) { return x * x * ((kBackInOut + 1) * x - kBackInOut); });
            break;
        case Ease::InElastic: case Ease::OutElastic: case Ease::InOutElastic: {
            const double p = kind == 2 ? kElasticInOutPeriod : kElasticPeriod;
            r = Family(kind, t, [p](double x) {
                if (x == 0) return 0.0;
                // The p / 4 phase puts the sine at -1 when x is 1, so the curve lands on 1.
                return -std::pow(2.0, 10 * (x - 1)) * std::sin((x - 1 - p / 4) * (2 * kPi) / p);
            });
            break;
        }
        case Ease::InBounce: case Ease::OutBounce: case Ease::InOutBounce:
            // OutBounce is the natural form here, so it is mirrored into an in curve; Family
            // mirrors it back for the out case.
            r = Family(kind, t, [](double x) { return 1 - OutBounce(1 - x); });
            break;
        default: r = t; break;
    }
    return static_cast<float>(r);
}

}  // namespace Engine::Easing
