#pragma once
// A timeline of tweens, waits and callback steps, played as one tween (loops, delay, callbacks).
// Steps are placed before the sequence first plays; each cycle reaches every step once, in the
// direction the cycle plays. A sequence of length 0 plays all its (finite) cycles in one update.
#include <memory>
#include <vector>

#include "Engine/Tween/Tween.h"

namespace Engine {

class Sequence : public Tween {
public:
    Sequence() = default;

    // Places a tween at the end of the timeline; the sequence plays and owns it from then on.
    Sequence& Append(std::shared_ptr<Tween> tween);
    // Places a tween at the start of the step placed last (they play together).
    Sequence& Join(std::shared_ptr<Tween> tween);
    // Places a tween at `at` seconds from the start of the timeline.
    Sequence& Insert(double at, std::shared_ptr<Tween> tween);
    // A wait at the end of the timeline.
    Sequence& AppendInterval(double seconds);
    // A callback step at the end of the timeline; Complete() does not run it.
    Sequence& AppendCallback(Callback fn);
    Sequence& InsertCallback(double at, Callback fn);

    std::size_t StepCount() const { return items_.size(); }

protected:
    double BodyDuration() const override { return duration_; }
    void ApplyBody(double q0, double q1, bool inclusive, bool forward) override;
    void JumpBody(bool atEnd) override;
    void RewindBody(bool resetStarted) override;
    void KillBody() override;
    void ReleaseBody() override;
    void CollectChildren(std::vector<std::shared_ptr<Tween>>& out) const override;

private:
    struct Item {
        double start = 0;
        double end = 0;
        std::shared_ptr<Tween> tween;  // none: a callback step at `start`
        Callback callback;
    };

    bool CanPlace(const std::shared_ptr<Tween>* tween, const char* what) const;
    void Place(double at, std::shared_ptr<Tween> tween);
    void PlaceCallback(double at, Callback fn);

    std::vector<Item> items_;  // by start, in the order placed
    double duration_ = 0;
    double lastStart_ = 0;
};

}  // namespace Engine
