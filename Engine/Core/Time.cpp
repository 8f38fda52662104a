/*
 * Keeps the clock in one static state that BeginFrame advances and the getters read. BeginFrame
 * takes a step in seconds from the fixed step or the steady clock, then derives the scaled and
 * unscaled deltas and totals from it. One atomic copy of the unscaled time serves readers on other
 * threads.
 */
#include "Engine/Core/Time.h"

#include <algorithm>
#include <atomic>
#include <chrono>

#include "Engine/Core/ResetRegistry.h"

namespace Engine {
namespace {

using Clock = std::chrono::steady_clock;

struct TimeState {
    double fixedStepMs = 0;
    float timeScale = 1;
    float delta = 0;
    float unscaledDelta = 0;
    double time = 0;
    double unscaledTime = 0;
    std::int64_t frames = 0;
    bool clockStarted = false;
    Clock::time_point start;
    Clock::time_point lastFrame;
    std::atomic<double> unscaledAnyThread{0};
};

// A function-local static is built on first use, whatever order the static initialisers run in.
TimeState& S() {
    static TimeState s;
    return s;
}

const ResetEntry kReset{"Time", ResetRank::kServices + 1, &Time::Reset};

}  // namespace

float Time::DeltaTime() { return S().delta; }
float Time::UnscaledDeltaTime() { return S().unscaledDelta; }
float Time::TimeScale() { return S().timeScale; }
// With 0 as the first argument, a NaN scale also becomes 0, since the comparison fails.
void Time::SetTimeScale(float scale) { S().timeScale = std::max(0.0f, scale); }
double Time::TimeSinceStart() { return S().time; }
double Time::UnscaledTimeSinceStart() { return S().unscaledTime; }
double Time::UnscaledTimeSinceStartAnyThread() { return S().unscaledAnyThread.load(std::memory_order_relaxed); }
std::int64_t Time::FrameCount() { return S().frames; }

void Time::SetFixedStep(double milliseconds) { S().fixedStepMs = milliseconds > 0 ? milliseconds : 0; }
bool Time::IsFixedStep() { return S().fixedStepMs > 0; }
double Time::FixedStepMilliseconds() { return S().fixedStepMs; }

void Time::BeginFrame() {
    auto& s = S();
    double step;
    if (s.fixedStepMs > 0) {
        step = s.fixedStepMs / 1000.0;
        s.frames++;
        // Whole steps from zero, so long runs do not drift.
        s.unscaledTime = static_cast<double>(s.frames) * step;
    } else {
        auto now = Clock::now();
        // The first real-time frame measures from itself, so its step is 0.
        if (!s.clockStarted) {
            s.clockStarted = true;
            s.start = s.lastFrame = now;
        }
        step = std::chrono::duration<double>(now - s.lastFrame).count();
        // A 2 s stall counts as 1/3 s; the rest is dropped, because lastFrame still moves to now.
        step = std::min(step, static_cast<double>(kMaxDeltaTime));
        s.lastFrame = now;
        s.frames++;
        s.unscaledTime += step;
    }
    s.unscaledDelta = static_cast<float>(step);
    s.delta = s.unscaledDelta * s.timeScale;
    s.time += static_cast<double>(step) * s.timeScale;
    s.unscaledAnyThread.store(s.unscaledTime, std::memory_order_relaxed);
}

void Time::Reset() {
    auto& s = S();
    s.fixedStepMs = 0;
    s.timeScale = 1;
    s.delta = s.unscaledDelta = 0;
    s.time = s.unscaledTime = 0;
    s.frames = 0;
    s.clockStarted = false;
    s.unscaledAnyThread.store(0);
}

}  // namespace Engine
