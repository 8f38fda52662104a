/*
 * Interpolates between two keys. Linear uses the time fraction directly; the Bezier kinds first
 * search for the curve parameter at the wanted time, then evaluate the value at that parameter.
 */
#include "Engine/Skeletal/Curve.h"

#include <algorithm>

namespace Engine::Skeletal {

namespace {

float Cubic(float p0, float p1, float p2, float p3, float s) {
    const float r = 1 - s;
    return r * r * r * p0 + 3 * r * r * s * p1 + 3 * r * s * s * p2 + s * s * s * p3;
}

// The curve parameter at which x(s) reaches x; x(s) rises monotonically once the handles lie
// between the end points.
float SolveForX(float x0, float x1, float x2, float x3, float x) {
    float lo = 0, hi = 1;
    // Each pass halves the interval, so thirty bring it down to float precision without needing a
    // slope.
    for (int i = 0; i < 30; ++i) {
        const float mid = (lo + hi) / 2;
        if (Cubic(x0, x1, x2, x3, mid) < x) lo = mid;
        else hi = mid;
    }
    return (lo + hi) / 2;
}

}  // namespace

float Curve::Evaluate(float t0, float v0, float t1, float v1, float t) const {
    // Tested before the span, so two keys at one time give v0 when stepped and v1 otherwise.
    if (kind == Kind::Stepped) return v0;
    const float span = t1 - t0;
    if (span <= 0) return v1;
    const float p = std::clamp((t - t0) / span, 0.0f, 1.0f);
    switch (kind) {
        case Kind::Linear: return v0 + p * (v1 - v0);
        case Kind::NormalizedBezier: {
            // Only the handles' x is clamped; cy1 and cy2 may lie outside 0..1, letting the value
            // overshoot.
            const float s = SolveForX(0, std::clamp(cx1, 0.0f, 1.0f), std::clamp(cx2, 0.0f, 1.0f), 1, p);
            return v0 + Cubic(0, cy1, cy2, 1, s) * (v1 - v0);
        }
        case Kind::Bezier: {
            const float s = SolveForX(t0, std::clamp(cx1, t0, t1), std::clamp(cx2, t0, t1), t1, t0 + p * span);
            return Cubic(v0, cy1, cy2, v1, s);
        }
        case Kind::Stepped: break;
    }
    return v0;
}

}  // namespace Engine::Skeletal
