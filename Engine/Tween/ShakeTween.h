#pragma once
// A position shake: the value jumps between random offsets around the position read at the start
// and ends back on it. `vibrato` is the number of offsets per second of shaking; `randomness`
// (0..180 degrees) turns each offset's direction away from the exact opposite of the previous one;
// the offsets use the strength's x and y; with `fadeOut` they shrink to nothing by the end; with
// `snapping` the position is rounded to whole units. The ease does not apply.
#include <cstdint>
#include <functional>
#include <vector>

#include "Engine/Core/Vector.h"
#include "Engine/Tween/Tween.h"

namespace Engine {

struct ShakeSettings {
    float duration = 1;
    Vector3 strength{1, 1, 0};
    int vibrato = 10;
    float randomness = 90;
    bool snapping = false;
    bool fadeOut = true;
};

class ShakeTween : public Tween {
public:
    using Getter = std::function<Vector3()>;
    using Setter = std::function<void(const Vector3&)>;

    // `seed` makes the offsets reproducible.
    ShakeTween(Getter get, Setter set, const ShakeSettings& settings, std::uint32_t seed);

    const Vector3& Origin() const { return origin_; }

protected:
    double BodyDuration() const override { return duration_; }
    void CaptureStart() override;
    void ApplyBody(double q0, double q1, bool inclusive, bool forward) override;
    void JumpBody(bool atEnd) override;
    void RewindBody(bool resetStarted) override;
    void ReleaseBody() override;

private:
    void Show(double t);

    Getter get_;
    Setter set_;
    ShakeSettings settings_;
    double duration_;
    std::uint32_t seed_;
    Vector3 origin_;
    std::vector<Vector3> offsets_;  // between a leading and a trailing zero offset
};

}  // namespace Engine
