#pragma once
// How a value moves from one key to the next.
#include <cstdint>

namespace Engine::Skeletal {

struct Curve {
    enum class Kind : std::uint8_t {
        Linear,
        Stepped,           // holds the first key's value
        Bezier,            // control points in the keys' own units: x in seconds, y in value units
        NormalizedBezier,  // control points as fractions of the time and of the value change
    };
    Kind kind = Kind::Linear;
    float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;

    static Curve Stepped() { return {Kind::Stepped}; }
    static Curve Bezier(float cx1, float cy1, float cx2, float cy2) { return {Kind::Bezier, cx1, cy1, cx2, cy2}; }
    static Curve Normalized(float cx1, float cy1, float cx2, float cy2) {
        return {Kind::NormalizedBezier, cx1, cy1, cx2, cy2};
    }

    // The value at time t between the keys (t0, v0) and (t1, v1), t0 <= t <= t1.
    float Evaluate(float t0, float v0, float t1, float v1, float t) const;
};

}  // namespace Engine::Skeletal
