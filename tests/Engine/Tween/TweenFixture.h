#pragma once
// A manager on a test clock, driven through tables of (time, expected value) rows, with one
// float to tween and a log of callbacks.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "Engine/Tween/TweenManager.h"

struct TimeValue {
    double time;
    float expected;
};

class TweenClock {
public:
    explicit TweenClock(Engine::TweenManager& manager) : manager_(manager) {}

    // Moves the clock to `time` in one update (times exact in binary keep the sums exact).
    void To(double time) {
        manager_.Update(static_cast<float>(time - now_));
        now_ = time;
    }

    void Expect(std::initializer_list<TimeValue> rows, const std::function<float()>& read, float tolerance = 1e-4f) {
        for (const auto& row : rows) {
            To(row.time);
            EXPECT_NEAR(read(), row.expected, tolerance) << "at " << row.time << " s";
        }
    }

    double Now() const { return now_; }

private:
    Engine::TweenManager& manager_;
    double now_ = 0;
};

struct TweenFixture : ::testing::Test {
    Engine::TweenManager manager;
    TweenClock clock{manager};
    float value = 0;
    std::vector<std::string> events;

    // A tween of `value`.
    std::shared_ptr<Engine::ValueTween<float>> Move(float end, float duration, Engine::Ease ease = Engine::Ease::Linear) {
        auto t = manager.To<float>([this] { return value; }, [this](const float& v) { value = v; }, end, duration);
        t->SetEase(ease);
        return t;
    }
    Engine::Tween::Callback Log(const std::string& name) {
        return [this, name] { events.push_back(name); };
    }
    void Record(Engine::Tween& t, const std::string& name) {
        t.OnStart(Log(name + ".start")).OnComplete(Log(name + ".complete")).OnKill(Log(name + ".kill"));
    }
    std::function<float()> Value() {
        return [this] { return value; };
    }
};
