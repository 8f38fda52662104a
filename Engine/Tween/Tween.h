#pragma once
// Base of value tweens and sequences: timing, loops, callbacks and the play state.
//
// Timeline: a tween plays `loops` cycles. Every cycle starts with the delay, then plays the body
// (a value tween's duration, a sequence's timeline); a yoyo tween plays its odd cycles (the 2nd, 4th,
// ...) backwards, with the same easing curve mirrored. A tween does nothing when it is created: it is
// played by the first TweenManager::Update after it, and every callback runs inside an update or
// inside a call the owner makes (Complete, Kill). Start values are read when the body is first reached.
//
// Callbacks may kill, complete or restart any tween, including the one running them.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Engine/Tween/Ease.h"

namespace Engine {

class Sequence;
class TweenManager;

enum class LoopType {
    Restart,  // every cycle plays from the start values
    Yoyo,     // every second cycle plays backwards
};

class Tween : public std::enable_shared_from_this<Tween> {
public:
    using Callback = std::function<void()>;

    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Settings. Negative or non-finite delays count as 0; loops of 0 count as 1, and any negative
    // number of loops plays endlessly (inside a sequence, endless loops count as one).
    Tween& SetDelay(float seconds);
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Sequences play their timeline linearly; the ease applies to value tweens.
    Tween& SetEase(Ease ease);
    // Key for TweenManager::KillAll (the object the tween changes).
    Tween& SetTarget(const void* target);
    // Checked before every change of the target: once it returns false the tween is killed without
    // completing (its target is gone).
    Tween& SetAliveCheck(std::function<bool()> alive);

    // Once, when the body is first reached (after the first delay); the start values are read
    // right after it, so it may set them.
    Tween& OnStart(Callback fn);
    // When the last cycle ends, or by Complete.
    Tween& OnComplete(Callback fn);
    // Once, when the tween ends for good: killed, or completed at the top level.
    Tween& OnKill(Callback fn);
    // After every change the tween makes.
    Tween& OnUpdate(Callback fn);

    // Control of a tween at the top level; a tween inside a sequence is played by its sequence, so
    // only Kill acts on it.
    void Play();
    void Pause();
    // Ends the tween. With `complete`, it first jumps to its end as Complete does.
    void Kill(bool complete = false);
    // Jumps to the end of the last cycle (an endless tween: of a forward cycle, or of a backward one
    // for yoyo, so it is back at its start), raises OnComplete and ends. Callback steps of a sequence
    // are not run on the way; its tweens jump to their ends and raise their own callbacks.
    void Complete();
    // Back to the start values, to play again from the first cycle (with or without its delay);
    // OnStart is raised again when the body is reached.
    void Restart(bool includeDelay = true);

    bool IsActive() const { return active_; }
    bool IsPlaying() const { return active_ && playing_; }
    bool IsComplete() const { return completed_; }
    bool IsNested() const { return parent_ != nullptr; }
    bool HasStarted() const { return started_; }

    float Delay() const { return static_cast<float>(delay_); }
    int Loops() const { return loops_; }
    LoopType GetLoopType() const { return loopType_; }
    Ease GetEase() const { return ease_; }
    const void* Target() const { return target_; }
    // One cycle's body, without the delay.
    double Duration() const { return BodyDuration(); }
    // Every cycle with its delay; infinity when endless.
    double FullDuration() const;
    // Cycles played to their end.
    std::int64_t CompletedLoops() const;

protected:
    Tween() = default;

    virtual double BodyDuration() const = 0;
    // Reads the start values (once, when the body is first reached, after OnStart).
    virtual void CaptureStart() {}
    // Moves the body from q0 to q1 (body positions, 0..Duration()). `forward` is the direction of
    // the move; `inclusive` means a step exactly at q0 is reached too (the body was just entered).
    virtual void ApplyBody(double q0, double q1, bool inclusive, bool forward) = 0;
    // Puts the body at its end, or at its start, without running callback steps.
    virtual void JumpBody(bool atEnd) = 0;
    // Puts the body back at its start values for a new play (a sequence's children forget that
    // they started when `resetStarted`).
    virtual void RewindBody(bool resetStarted) = 0;
    virtual void KillBody() {}
    virtual void ReleaseBody() {}
    // The tweens a sequence holds.
    virtual void CollectChildren(std::vector<std::shared_ptr<Tween>>& out) const { (void)out; }

    bool HasCaptured() const { return captured_; }

    // False once the alive check reports the target gone; the tween is then killed.
    bool TargetAlive();
    // Runs a callback; it may replace itself or end any tween. A thrown exception is logged.
    void Fire(Callback& fn);
    // A change was made: raise OnUpdate.
    void Changed() { Fire(onUpdate_); }
    // Bumped by every jump, kill and restart: a loop that ran a callback goes on only while the
    // version it started with holds.
    unsigned Version() const { return version_; }
    bool CanPlayOn(unsigned version) const { return active_ && version == version_; }

    Ease ease_ = Easing::kDefault;

private:
    friend class Sequence;
    friend class TweenManager;

    double CycleLength() const;
    int EffectiveLoops() const;  // endless counts as one inside a sequence
    bool IsLastCycle() const;
    bool BodyForward(std::int64_t cycle) const;

    // The top-level clock: plays forward by `dt` seconds.
    void Advance(double dt);
    // Moves the playhead to `target` (0..FullDuration()), forwards or backwards.
    void MoveForwardTo(double target, bool topLevel);
    void MoveBackwardTo(double target);
    void Segment(double u0, double u1, bool entering, bool forwardTime);
    void FinishForward(bool topLevel);

    // Sequence control of a child.
    void SeekNested(double target, bool forward);
    void JumpNestedToEnd();
    void RewindNested(bool resetStarted);

    // OnStart and the start values, the first time the body is reached; false when that ended it.
    bool Begin(unsigned version);
    bool JumpToEnd();
    void KillInternal();
    // Ends without any callback (the manager goes away).
    void Detach();
    void Release();

    double delay_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    const void* target_ = nullptr;
    std::function<bool()> aliveCheck_;
    Callback onStart_, onComplete_, onKill_, onUpdate_;

    Sequence* parent_ = nullptr;
    bool active_ = true;
    bool playing_ = true;
    bool started_ = false;    // OnStart raised in this play
    bool captured_ = false;   // start values read
    bool completed_ = false;
    bool skipDelay_ = false;  // Restart(false): the next first cycle starts after its delay
    std::int64_t cycle_ = -1;  // cycle the playhead is in; -1 before the first
    bool cycleDone_ = false;  // the playhead is at the end of cycle_
    double time_ = 0;         // playhead, seconds from the start of the first cycle
    unsigned version_ = 0;
};

}  // namespace Engine
