/*
 * Turns one playhead time into cycles, and moves inside a cycle into body moves that subclasses
 * carry out. Advance drives a top-level tween and SeekNested a child of a sequence; MoveForwardTo
 * and MoveBackwardTo cut the move at cycle borders and hand the pieces to Segment. Callbacks may
 * kill, restart or jump the tween midway, so the loops compare the version they began with before
 * they go on. A top-level tween is killed when it completes, while a nested one stays active so
 * its sequence can play it again.
 */
#include "Engine/Tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "Engine/Core/Console.h"

namespace Engine {
namespace {

// An endless tween with tiny cycles plays at most this many in one update.
constexpr int kMaxCyclesPerUpdate = 10000;

double NonNegative(double v) { return std::isfinite(v) && v > 0 ? v : 0; }

}  // namespace

Tween& Tween::SetDelay(float seconds) {
    delay_ = NonNegative(seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    loops_ = loops < 0 ? -1 : std::max(loops, 1);
    loopType_ = type;
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    ease_ = ease;
    return *this;
}

Tween& Tween::SetTarget(const void* target) {
    target_ = target;
    return *this;
}

Tween& Tween::SetAliveCheck(std::function<bool()> alive) {
    aliveCheck_ = std::move(alive);
    return *this;
}

Tween& Tween::OnStart(Callback fn) {
    onStart_ = std::move(fn);
    return *this;
}

Tween& Tween::OnComplete(Callback fn) {
    onComplete_ = std::move(fn);
    return *this;
}

Tween& Tween::OnKill(Callback fn) {
    onKill_ = std::move(fn);
    return *this;
}

Tween& Tween::OnUpdate(Callback fn) {
    onUpdate_ = std::move(fn);
    return *this;
}

double Tween::CycleLength() const { return delay_ + BodyDuration(); }

int Tween::EffectiveLoops() const { return loops_ < 0 && parent_ ? 1 : loops_; }

double Tween::FullDuration() const {
    const int loops = EffectiveLoops();
    return loops < 0 ? std::numeric_limits<double>::infinity() : loops * CycleLength();
}

// cycle_ counts from 0, so it equals the cycles before the current one: in cycle 2 this gives 2,
// and 3 once that cycle is done.
std::int64_t Tween::CompletedLoops() const {
    if (cycle_ < 0) return 0;
    return cycle_ + (cycleDone_ ? 1 : 0);
}

bool Tween::IsLastCycle() const {
    const int loops = EffectiveLoops();
    return loops > 0 && cycle_ >= loops - 1;
}

bool Tween::BodyForward(std::int64_t cycle) const { return !(loopType_ == LoopType::Yoyo && cycle % 2 == 1); }

void Tween::Play() {
    if (active_ && !parent_) playing_ = true;
}

void Tween::Pause() {
    if (active_ && !parent_) playing_ = false;
}

void Tween::Kill(bool complete) {
    if (!active_) return;
    // Keeps the tween alive while callbacks run, as one may drop the last other reference. The
    // tween must be owned by a shared_ptr.
    auto self = shared_from_this();
    if (complete) {
        if (parent_) {
            JumpNestedToEnd();
        } else if (JumpToEnd()) {
            FinishForward(true);
        }
    }
    // Does nothing if FinishForward has already killed the tween. It still ends a nested tween,
    // and one that a callback restarted during the completion.
    KillInternal();
}

void Tween::Complete() {
    if (!active_ || parent_) return;
    auto self = shared_from_this();
    if (JumpToEnd()) FinishForward(true);
}

void Tween::Restart(bool includeDelay) {
    if (!active_ || parent_) return;
    auto self = shared_from_this();
    ++version_;
    RewindBody(true);
    cycle_ = -1;
    cycleDone_ = false;
    // Advance adds dt to time_, so a play without the delay must count from delay_; skipDelay_
    // makes the first cycle enter at that same point.
    time_ = includeDelay ? 0 : delay_;
    started_ = false;
    completed_ = false;
    skipDelay_ = !includeDelay;
    playing_ = true;
}

bool Tween::TargetAlive() {
    if (!aliveCheck_ || aliveCheck_()) return true;
    KillInternal();
    return false;
}

void Tween::Fire(Callback& fn) {
    if (!fn) return;
    // Moved out first, so a callback that replaces itself does not destroy the function being run.
    // Meanwhile the slot is empty, and firing it again from inside does nothing. It is put back
    // only if no new callback was set.
    Callback running = std::move(fn);
    fn = nullptr;
    try {
        running();
    } catch (const std::exception& e) {
        Console::Error(std::string("Tween callback failed: ") + e.what());
    } catch (...) {
        Console::Error("Tween callback failed");
    }
    if (!fn) fn = std::move(running);
}

bool Tween::Begin(unsigned version) {
    if (started_) return true;
    started_ = true;
    Fire(onStart_);
    if (!CanPlayOn(version)) return false;
    // Restart clears started_ but not captured_: OnStart is raised again, while the start values
    // of the first play are kept.
    if (!captured_ && TargetAlive()) {
        captured_ = true;
        CaptureStart();
    }
    return CanPlayOn(version);
}

void Tween::Advance(double dt) {
    if (!active_ || !playing_ || parent_) return;
    auto self = shared_from_this();
    MoveForwardTo(time_ + NonNegative(dt), true);
}

// With a length of 1, time_ 0.5 and target 2.25, this ends cycle 0, plays cycle 1 whole and stops
// 0.25 into cycle 2. If the cycle cap stops a move, time_ stays at the border and the rest of the
// step is dropped.
void Tween::MoveForwardTo(double target, bool topLevel) {
    const unsigned version = version_;
    const double length = CycleLength();
    int cycles = 0;
    while (true) {
        if (cycle_ < 0 || cycleDone_) {
            if (cycle_ >= 0 && IsLastCycle()) return;
            ++cycle_;
            cycleDone_ = false;
            double u = 0;
            if (skipDelay_) {
                skipDelay_ = false;
                u = delay_;
            }
            time_ = cycle_ * length + u;
            if (cycle_ > 0 && loopType_ == LoopType::Restart) {
                RewindBody(false);
                if (!CanPlayOn(version)) return;
            }
            // A move of no length, so that whatever lies exactly at the body's start is reached.
            // Inside a delay Segment returns at once.
            Segment(u, u, true, true);
            if (!CanPlayOn(version)) return;
        }
        const double start = cycle_ * length;
        const double end = (cycle_ + 1) * length;
        const double u0 = time_ - start;
        if (target < end) {
            if (target > time_) {
                time_ = target;
                Segment(u0, target - start, false, true);
            }
            return;
        }
        // Set before Segment, because a callback in there may restart or jump the tween, and a
        // later write would undo that.
        time_ = end;
        cycleDone_ = true;
        Segment(u0, length, false, true);
        if (!CanPlayOn(version)) return;
        if (IsLastCycle()) {
            FinishForward(topLevel);
            return;
        }
        // A zero-length endless tween plays one cycle per update.
        if (topLevel && (length <= 0 ? loops_ < 0 : ++cycles >= kMaxCyclesPerUpdate)) return;
    }
}

void Tween::MoveBackwardTo(double target) {
    if (cycle_ < 0) return;
    const unsigned version = version_;
    const double length = CycleLength();
    if (length <= 0) {
        // Without length there is no time to compare with the target, so every cycle back to the
        // first is entered.
        for (std::int64_t k = cycle_; k >= 0; --k) {
            cycle_ = k;
            cycleDone_ = false;
            Segment(0, 0, true, false);
            if (!CanPlayOn(version)) return;
        }
        cycle_ = -1;
        return;
    }
    while (true) {
        const double start = cycle_ * length;
        const double u0 = time_ - start;
        if (target > start) {
            if (target < time_) {
                time_ = target;
                cycleDone_ = false;
                Segment(u0, target - start, false, false);
            }
            return;
        }
        time_ = start;
        cycleDone_ = false;
        Segment(u0, 0, false, false);
        if (!CanPlayOn(version)) return;
        if (cycle_ == 0) {
            cycle_ = -1;
            return;
        }
        // A target on a border rests in the earlier cycle: going back from 1.5 to 1 with a length
        // of 1 ends in cycle 0, marked done. Going forward to 1 ends at the start of cycle 1.
        --cycle_;
        cycleDone_ = true;
        time_ = (cycle_ + 1) * length;
        if (loopType_ == LoopType::Restart) {
            // A Restart cycle begins at the start values but the one before it finished at the end
            // values, so the body has to jump. Yoyo cycles meet at the same value.
            JumpBody(BodyForward(cycle_));
            if (!CanPlayOn(version)) return;
        }
        Segment(length, length, true, false);
        if (!CanPlayOn(version)) return;
    }
}

// One move of the playhead inside the current cycle, u0 -> u1 in seconds from the cycle's start
// (the delay comes first, then the body).
void Tween::Segment(double u0, double u1, bool entering, bool forwardTime) {
    // With a delay of 0.5 and a body of 2, a forward move from 0.25 to 1 gives b0 = 0 and b1 =
    // 0.5, inclusive because it leaves the delay. In a backward yoyo cycle this becomes q0 = 2 and
    // q1 = 1.5.
    const double length = CycleLength();
    const double d = BodyDuration();
    double b0, b1;
    bool inclusive;
    if (forwardTime) {
        if (u1 < delay_) return;
        inclusive = u0 < delay_ || (entering && u0 <= delay_);
        b0 = inclusive ? 0 : u0 - delay_;
        // Taking d itself at the cycle's end keeps rounding from leaving the body just short of
        // it.
        b1 = u1 >= length ? d : u1 - delay_;
    } else {
        if (u0 < delay_ || (u0 <= delay_ && !entering)) return;
        inclusive = entering;
        b0 = u0 >= length ? d : u0 - delay_;
        b1 = u1 - delay_;
    }
    b0 = std::clamp(b0, 0.0, d);
    b1 = std::clamp(b1, 0.0, d);
    const unsigned version = version_;
    if (!Begin(version)) return;
    const bool bodyForward = BodyForward(cycle_);
    const double q0 = bodyForward ? b0 : d - b0;
    const double q1 = bodyForward ? b1 : d - b1;
    ApplyBody(q0, q1, inclusive, forwardTime == bodyForward);
    if (CanPlayOn(version)) Changed();
}

void Tween::FinishForward(bool topLevel) {
    if (!topLevel) {
        Fire(onComplete_);
        return;
    }
    const unsigned version = version_;
    completed_ = true;
    Fire(onComplete_);
    // A Restart inside OnComplete changes the version, and the tween then lives on.
    if (CanPlayOn(version)) KillInternal();
}

void Tween::SeekNested(double target, bool forward) {
    if (!active_) return;
    if (forward) {
        MoveForwardTo(target, false);
    } else {
        MoveBackwardTo(target);
    }
}

bool Tween::JumpToEnd() {
    // The new version stops any move still running further up the stack. False means a callback
    // ended or restarted the tween, so OnComplete must not follow.
    const unsigned version = ++version_;
    if (!Begin(version)) return false;
    // An endless tween ends as after one forward cycle, or (yoyo) after a forward and a backward one.
    const std::int64_t last = loops_ < 0 ? (loopType_ == LoopType::Yoyo ? 1 : 0) : loops_ - 1;
    cycle_ = last;
    cycleDone_ = true;
    time_ = (last + 1) * CycleLength();
    if (TargetAlive()) JumpBody(BodyForward(last));
    if (!CanPlayOn(version)) return false;
    Changed();
    return CanPlayOn(version);
}

void Tween::JumpNestedToEnd() {
    if (!active_) return;
    // A child that has already finished does not raise OnComplete a second time.
    if (cycle_ >= 0 && cycleDone_ && IsLastCycle()) return;
    const unsigned version = ++version_;
    if (!Begin(version)) return;
    const std::int64_t last = EffectiveLoops() - 1;
    cycle_ = last;
    cycleDone_ = true;
    time_ = FullDuration();
    if (TargetAlive()) JumpBody(BodyForward(last));
    if (!CanPlayOn(version)) return;
    Changed();
    if (CanPlayOn(version)) Fire(onComplete_);
}

void Tween::RewindNested(bool resetStarted) {
    if (!active_) return;
    ++version_;
    if (captured_ || started_) RewindBody(resetStarted);
    cycle_ = -1;
    cycleDone_ = false;
    time_ = 0;
    skipDelay_ = false;
    if (resetStarted) started_ = false;
}

void Tween::KillInternal() {
    if (!active_) return;
    // Cleared before the hooks run, so a Kill made from inside them returns at once and OnKill is
    // raised once.
    active_ = false;
    playing_ = false;
    ++version_;
    KillBody();
    Fire(onKill_);
}

void Tween::Detach() {
    if (!active_) return;
    active_ = false;
    playing_ = false;
    ++version_;
    std::vector<std::shared_ptr<Tween>> children;
    CollectChildren(children);
    for (auto& child : children) child->Detach();
}

// Drops the callbacks and accessors with all they capture, which breaks reference cycles such as a
// callback holding its own tween.
void Tween::Release() {
    aliveCheck_ = nullptr;
    onStart_ = onComplete_ = onKill_ = onUpdate_ = nullptr;
    ReleaseBody();
}

}  // namespace Engine
