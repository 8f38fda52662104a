/*
 * Samples a set of timelines onto a skeleton at one shared time, wrapped or clamped to the longest
 * timeline.
 */
#include "Engine/Skeletal/Animation.h"

#include <algorithm>
#include <cmath>

namespace Engine::Skeletal {

Animation::Animation(std::string name, std::vector<std::unique_ptr<Timeline>> timelines)
    : name_(std::move(name)), timelines_(std::move(timelines)) {
    for (const auto& t : timelines_) duration_ = std::max(duration_, t->Duration());
}

// With a duration of 2, time 5 gives 1 when looping and 2 otherwise; NaN and negative times give
// 0.
float Animation::LocalTime(float time, bool loop) const {
    if (!(time > 0)) return 0;
    if (loop) return duration_ > 0 ? std::fmod(time, duration_) : 0;
    return std::min(time, duration_);
}

void Animation::Apply(Skeleton& skeleton, float time, bool loop) const {
    const float t = LocalTime(time, loop);
    for (const auto& timeline : timelines_) timeline->Apply(skeleton, t);
}

}  // namespace Engine::Skeletal
