#pragma once
// Plays animations on numbered tracks. Each update advances the tracks by a time delta (scaled by
// the state's and the entry's time scale) and raises the completion event whenever an entry's play
// reaches the animation's end: once for an entry that does not loop, once per loop otherwise. Apply
// poses a skeleton from its setup pose with every track in order.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Skeletal/Animation.h"
#include "Engine/Skeletal/SkeletonData.h"

namespace Engine::Skeletal {

class Skeleton;

class TrackEntry {
public:
    TrackEntry(int track, std::shared_ptr<const Animation> animation, bool loop)
        : loop(loop), track_(track), animation_(std::move(animation)) {}

    int TrackIndex() const { return track_; }
    const Animation& GetAnimation() const { return *animation_; }

    bool loop;
    float timeScale = 1;

    // Seconds played since the entry was set (not wrapped).
    float TrackTime() const { return trackTime_; }
    void SetTrackTime(float seconds) { trackTime_ = seconds > 0 ? seconds : 0; }
    // The time within the animation that is shown.
    float AnimationTime() const { return animation_->LocalTime(trackTime_, loop); }

private:
    friend class AnimationState;
    int track_;
    std::shared_ptr<const Animation> animation_;
    float trackTime_ = 0;
};

class AnimationState {
public:
    using Listener = std::function<void(TrackEntry&)>;

    explicit AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

    float timeScale = 1;

    // Starts the animation from its beginning on the track, replacing what played there. An empty
    // name clears the track; an unknown one clears it too, with an error line. Null then.
    TrackEntry* SetAnimation(int track, const std::string& name, bool loop);
    TrackEntry* SetAnimation(int track, std::shared_ptr<const Animation> animation, bool loop);
    // Null when nothing plays on the track.
    TrackEntry* GetCurrent(int track) const;
    void ClearTrack(int track);
    void ClearTracks();

    void Update(float delta);
    void Apply(Skeleton& skeleton) const;

    // Completion listeners run in the order added; one may set or clear tracks, or remove listeners.
    std::uint64_t AddCompleteListener(Listener listener);
    void RemoveCompleteListener(std::uint64_t id);

private:
    std::shared_ptr<const SkeletonData> data_;
    std::vector<std::shared_ptr<TrackEntry>> tracks_;
    std::vector<std::pair<std::uint64_t, std::shared_ptr<Listener>>> listeners_;
    std::uint64_t nextListener_ = 1;
};

}  // namespace Engine::Skeletal
