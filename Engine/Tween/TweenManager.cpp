/*
 * Plays a flat list of shared tweens, one Update per frame, and sweeps ended or nested ones out
 * before and after each pass. Loops that may run tween code work on a copy or a moved-out list,
 * because that code can add or kill tweens in the same manager.
 */
#include "Engine/Tween/TweenManager.h"

#include <algorithm>
#include <exception>

#include "Engine/Core/Console.h"

namespace Engine {

TweenManager::~TweenManager() { Clear(); }

void TweenManager::Clear() {
    // The list is moved out first, so whatever runs during Detach or Release finds an empty
    // manager. Every tween is detached before the first is released.
    auto tweens = std::move(tweens_);
    tweens_.clear();
    for (auto& tween : tweens) tween->Detach();
    for (auto& tween : tweens) tween->Release();
}

void TweenManager::Update(float deltaTime) {
    if (updating_) {
        Console::Warning("TweenManager.Update ignored: already updating");
        return;
    }
    updating_ = true;
    Sweep();
    const auto playing = tweens_;
    for (const auto& tween : playing) {
        // Checked again here because a tween played earlier in this pass may have ended this one
        // or put it in a sequence.
        if (!tween->IsPlaying() || tween->IsNested()) continue;
        try {
            tween->Advance(deltaTime);
        } catch (const std::exception& e) {
            Console::Error(std::string("Tween failed: ") + e.what());
            tween->KillInternal();
        }
    }
    updating_ = false;
    Sweep();
}

void TweenManager::Sweep() {
    std::vector<std::shared_ptr<Tween>> ended;
    auto keep = std::stable_partition(tweens_.begin(), tweens_.end(), [](const std::shared_ptr<Tween>& t) {
        return t->IsActive() && !t->IsNested();
    });
    for (auto it = keep; it != tweens_.end(); ++it) {
        // The tail also holds nested tweens that are still active; those just leave the list,
        // without Release.
        if (!(*it)->IsActive()) ended.push_back(std::move(*it));
    }
    tweens_.erase(keep, tweens_.end());
    // Released last: dropping callbacks may drop the last handle of other tweens.
    for (auto& tween : ended) tween->Release();
}

int TweenManager::KillAll(const void* target, bool complete) {
    if (!target) return 0;
    int killed = 0;
    const auto all = tweens_;
    for (const auto& tween : all) killed += KillIn(tween, target, complete);
    return killed;
}

int TweenManager::KillIn(const std::shared_ptr<Tween>& tween, const void* target, bool complete) {
    if (!tween->IsActive()) return 0;
    // A match ends the descent, so a sequence on the target counts as 1 however many children it
    // has.
    if (tween->Target() == target) {
        tween->Kill(complete);
        return 1;
    }
    std::vector<std::shared_ptr<Tween>> children;
    tween->CollectChildren(children);
    int killed = 0;
    for (const auto& child : children) killed += KillIn(child, target, complete);
    return killed;
}

std::size_t TweenManager::Count() const {
    return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) {
        return t->IsActive() && !t->IsNested();
    }));
}

std::uint32_t TweenManager::NextSeed() {
    // xorshift32: a fixed, portable sequence for a given seed.
    std::uint32_t x = seed_ ? seed_ : 0x9E3779B9u;
    // Nonzero input never yields zero here, whereas zero would repeat forever. Seed 1 becomes
    // 8193, stays so after the right shift, and ends as 270369.
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    seed_ = x;
    return x;
}

}  // namespace Engine
