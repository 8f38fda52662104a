#pragma once
// A tween of one value through a getter and a setter: float, Vector2, Vector3, or any colour type
// with r, g, b, a float members. The start value is read when the tween starts playing.
#include <functional>
#include <utility>

#include "Engine/Tween/Tween.h"

namespace Engine {

template <class T>
T TweenLerp(const T& a, const T& b, float t) {
    if constexpr (requires { a.r; a.g; a.b; a.a; }) {
        T c = a;
        c.r = a.r + (b.r - a.r) * t;
        c.g = a.g + (b.g - a.g) * t;
        c.b = a.b + (b.b - a.b) * t;
        c.a = a.a + (b.a - a.a) * t;
        return c;
    } else {
        return a + (b - a) * t;
    }
}

template <class T>
class ValueTween : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    ValueTween(Getter get, Setter set, T end, float duration)
        : get_(std::move(get)), set_(std::move(set)), end_(std::move(end)),
          duration_(duration > 0 && duration < 1e30f ? duration : 0) {}

    // Adjusts the start and end values once the start is read (relative moves, the shortest turn).
    ValueTween& AdjustOnStart(std::function<void(T& start, T& end)> fn) {
        adjust_ = std::move(fn);
        return *this;
    }

    const T& StartValue() const { return start_; }
    const T& EndValue() const { return end_; }

protected:
    double BodyDuration() const override { return duration_; }

    void CaptureStart() override {
        if (get_) start_ = get_();
        if (adjust_) adjust_(start_, end_);
    }

    void ApplyBody(double, double q1, bool, bool forward) override {
        Set(duration_ > 0 ? q1 / duration_ : (forward ? 1.0 : 0.0));
    }

    void JumpBody(bool atEnd) override { Set(atEnd ? 1.0 : 0.0); }
    void RewindBody(bool) override { Set(0.0); }

    void ReleaseBody() override {
        get_ = nullptr;
        set_ = nullptr;
        adjust_ = nullptr;
    }

private:
    void Set(double t) {
        if (!HasCaptured() || !set_ || !TargetAlive()) return;
        if (t <= 0) {
            set_(start_);
        } else if (t >= 1) {
            set_(end_);
        } else {
            set_(TweenLerp(start_, end_, Easing::Evaluate(ease_, static_cast<float>(t))));
        }
    }

    Getter get_;
    Setter set_;
    std::function<void(T&, T&)> adjust_;
    T start_{};
    T end_;
    double duration_;
};

}  // namespace Engine
