#pragma once
// A named set of timelines; its duration is the latest key time of any of them.
#include <memory>
#include <string>
#include <vector>

#include "Engine/Skeletal/Timeline.h"

namespace Engine::Skeletal {

class Skeleton;

class Animation {
public:
    Animation(std::string name, std::vector<std::unique_ptr<Timeline>> timelines);

    const std::string& Name() const { return name_; }
    float Duration() const { return duration_; }
    const std::vector<std::unique_ptr<Timeline>>& Timelines() const { return timelines_; }

    // The time within the animation for `time` seconds of play: wrapped when looping, else held at the end.
    float LocalTime(float time, bool loop) const;
    // Applies every timeline at LocalTime(time, loop) over the skeleton's current pose.
    void Apply(Skeleton& skeleton, float time, bool loop) const;

private:
    std::string name_;
    std::vector<std::unique_ptr<Timeline>> timelines_;
    float duration_ = 0;
};

}  // namespace Engine::Skeletal
