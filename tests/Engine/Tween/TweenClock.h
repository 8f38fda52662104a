#pragma once
// Drives a manager through a table of (time, expected value) rows.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

#include "Engine/Tween/TweenManager.h"

struct TimeValue {
    double time;
    float expected;
};

class TweenClock {
public:
    explicit TweenClock(Engine::TweenManager& manager) : manager_(manager) {}

    // Moves the clock to `time` in one update.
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
