#pragma once
// Continuations for the main thread. Everything posted here, and every due timer, runs in the frame's
// "due timers and posted continuations" phase, oldest first. Work posted while that phase runs waits
// for the next frame.
#include <cstdint>
#include <functional>

namespace Engine {

// Thread-safe: queue `fn` to run on the main thread.
void Post(std::function<void()> fn);

class MainQueue {
public:
    using TimerId = std::uint64_t;

    // `onDrop`, when given, runs instead of `fn` when Clear drops the work unrun (it ends what waits on it).
    static void Post(std::function<void()> fn);
    // Runs `fn` in the queue phase of a later frame (never in the frame that asks).
    static void PostNextFrame(std::function<void()> fn, std::function<void()> onDrop = {});
    // Timers on the unscaled engine clock; `fn` runs in the first queue phase at or after the due time.
    static TimerId AddTimer(double delaySeconds, std::function<void()> fn, std::function<void()> onDrop = {});
    // Timers on the scaled clock (Time::TimeSinceStart).
    static TimerId AddScaledTimer(double delaySeconds, std::function<void()> fn, std::function<void()> onDrop = {});
    static bool CancelTimer(TimerId id);

    // The queue phase: runs what is due, oldest first. Returns how many functions ran.
    static std::size_t RunDue();
    // Work waiting (posted items and timers).
    static std::size_t PendingCount();
    // Drops everything queued (tests, shutdown, reset), running the onDrop of what had one.
    static void Clear();

    // The thread that runs the frame loop; the first caller of RunDue claims it when none is set.
    static void SetMainThread();
    static bool IsMainThread();
};

}  // namespace Engine
