/*
 * Keeps one entry per track, advances the play times and poses a skeleton from them. Setting an
 * animation only stores a new entry at time 0. Update moves the times and calls listeners, while
 * Apply reads them and changes no entry, so a pose shows a new time only when Apply runs after
 * Update. Entries and listeners sit behind shared pointers, so a callback may drop either while
 * Update still walks its copies.
 */
#include "Engine/Skeletal/AnimationState.h"

#include <cmath>

#include "Engine/Core/Console.h"
#include "Engine/Skeletal/Skeleton.h"

namespace Engine::Skeletal {

namespace {
constexpr int kMaxTracks = 64;
}

TrackEntry* AnimationState::SetAnimation(int track, const std::string& name, bool loop) {
    if (name.empty()) {
        ClearTrack(track);
        return nullptr;
    }
    auto animation = data_ ? data_->FindAnimation(name) : nullptr;
    if (!animation) {
        Console::Error("Skeleton \"" + (data_ ? data_->name : std::string()) + "\" has no animation \"" + name + "\"");
        ClearTrack(track);
        return nullptr;
    }
    return SetAnimation(track, std::move(animation), loop);
}

TrackEntry* AnimationState::SetAnimation(int track, std::shared_ptr<const Animation> animation, bool loop) {
    if (track < 0 || track >= kMaxTracks || !animation) return nullptr;
    // Lower tracks that were never set stay null: setting track 3 first makes four slots with 0 to
    // 2 empty, so readers test each slot.
    if (tracks_.size() <= static_cast<std::size_t>(track)) tracks_.resize(static_cast<std::size_t>(track) + 1);
    tracks_[static_cast<std::size_t>(track)] = std::make_shared<TrackEntry>(track, std::move(animation), loop);
    // Borrowed pointer: the track owns the entry and lets go of it when it is set again or
    // cleared.
    return tracks_[static_cast<std::size_t>(track)].get();
}

TrackEntry* AnimationState::GetCurrent(int track) const {
    if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return nullptr;
    return tracks_[static_cast<std::size_t>(track)].get();
}

void AnimationState::ClearTrack(int track) {
    if (track >= 0 && static_cast<std::size_t>(track) < tracks_.size()) tracks_[static_cast<std::size_t>(track)].reset();
}

void AnimationState::ClearTracks() { tracks_.clear(); }

void AnimationState::Update(float delta) {
    // Listeners may replace entries: work on the entries as they stand now.
    const auto entries = tracks_;
    for (const auto& entry : entries) {
        if (!entry) continue;
        const float step = delta * timeScale * entry->timeScale;
        // The negated test also skips a NaN step, which "step <= 0" would let through.
        if (!(step > 0)) continue;
        const float before = entry->trackTime_;
        entry->trackTime_ = before + step;
        const float duration = entry->animation_->Duration();
        bool completed;
        // A zero-length animation completes once, on the first step away from time 0, even when
        // looping. Taking this case first also keeps zero out of the divisions below. Loops
        // compare whole rounds: with duration 2, a step from 1.5 to 4.5 goes from round 0 to 2 and
        // raises one completion.
        if (duration <= 0) completed = before == 0;
        else if (entry->loop) completed = std::floor(entry->trackTime_ / duration) > std::floor(before / duration);
        else completed = before < duration && entry->trackTime_ >= duration;
        if (!completed) continue;
        const auto listeners = listeners_;
        for (const auto& [id, listener] : listeners) {
            // The copy may still hold a listener that an earlier callback removed, so its id is
            // looked up in the live list before the call.
            bool stillListening = false;
            for (const auto& l : listeners_) stillListening = stillListening || l.first == id;
            if (stillListening) (*listener)(*entry);
        }
    }
}

void AnimationState::Apply(Skeleton& skeleton) const {
    skeleton.SetToSetupPose();
    for (const auto& entry : tracks_)
        if (entry) entry->animation_->Apply(skeleton, entry->trackTime_, entry->loop);
}

std::uint64_t AnimationState::AddCompleteListener(Listener listener) {
    const std::uint64_t id = nextListener_++;
    listeners_.emplace_back(id, std::make_shared<Listener>(std::move(listener)));
    return id;
}

void AnimationState::RemoveCompleteListener(std::uint64_t id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

}  // namespace Engine::Skeletal
