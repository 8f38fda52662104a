#pragma once
// The engine clock. Every part of the engine reads time from here: it runs on real time or, with a
// fixed step, on a virtual clock that advances exactly one step per frame.
#include <cstdint>

namespace Engine {

class Time {
public:
    // This frame's delta in seconds, scaled by TimeScale().
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float TimeScale();
    static void SetTimeScale(float scale);  // negative values count as 0

    // Scaled seconds accumulated since the clock started.
    static double TimeSinceStart();
    // Unscaled seconds since the clock started (timers and real-time waits run on this).
    static double UnscaledTimeSinceStart();
    // Safe to read from any thread.
    static double UnscaledTimeSinceStartAnyThread();
    // Frames begun so far; the first frame is 1.
    static std::int64_t FrameCount();

    // Clock control (the main loop and tests).
    // A step of 0 or less means real time.
    static void SetFixedStep(double milliseconds);
    static bool IsFixedStep();
    static double FixedStepMilliseconds();
    // Real-time deltas are capped at this many seconds (a stalled frame does not jump the story).
    static constexpr float kMaxDeltaTime = 1.0f / 3.0f;
    // Starts a new frame: advances the clock by one step (or by the real time elapsed).
    static void BeginFrame();
    // Back to zero: no frames, scale 1, real time.
    static void Reset();
};

}  // namespace Engine
