/*
 * Draws a list of offsets from the seed when the body is first reached, then turns each playhead
 * position into a point on the path through them. ApplyBody, JumpBody and RewindBody all end in
 * Show, which writes nothing until the start position is captured. The list is kept across cycles
 * and restarts, so every play follows the same path.
 */
#include "Engine/Tween/ShakeTween.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace Engine {
namespace {

// Offsets a long, fast shake may hold.
constexpr int kMaxOffsets = 4096;

double Unit(std::mt19937& rng) { return rng() / 4294967296.0; }

}  // namespace

ShakeTween::ShakeTween(Getter get, Setter set, const ShakeSettings& settings, std::uint32_t seed)
    : get_(std::move(get)), set_(std::move(set)), settings_(settings),
      duration_(settings.duration > 0 && settings.duration < 1e30f ? settings.duration : 0), seed_(seed) {}

void ShakeTween::CaptureStart() {
    if (get_) origin_ = get_();
    offsets_.clear();
    const double perSecond = std::max(0, settings_.vibrato);
    // Vibrato 10 over 0.5 s gives 5 offsets; a zero duration still gives 1.
    const int count = static_cast<int>(std::clamp(std::round(perSecond * duration_), 1.0, double(kMaxOffsets)));
    const double spread = std::clamp(static_cast<double>(settings_.randomness), 0.0, 180.0);
    std::mt19937 rng(seed_);
    constexpr double toRadians = std::numbers::pi / 180;
    double angle = (Unit(rng) * 2 - 1) * spread;
    for (int k = 1; k <= count; ++k) {
        // With a spread of 90, each direction lies 90 to 270 degrees on from the previous one.
        if (k > 1) angle += 180 + (Unit(rng) * 2 - 1) * spread;
        // Four offsets get 0.8, 0.6, 0.4 and 0.2; dividing by count + 1 keeps the last above zero.
        const double amplitude = settings_.fadeOut ? 1.0 - static_cast<double>(k) / (count + 1) : 1.0;
        offsets_.push_back({static_cast<float>(std::cos(angle * toRadians) * settings_.strength.x * amplitude),
                            static_cast<float>(std::sin(angle * toRadians) * settings_.strength.y * amplitude), 0});
    }
}

void ShakeTween::ApplyBody(double, double q1, bool, bool forward) {
    Show(duration_ > 0 ? q1 / duration_ : (forward ? 1.0 : 0.0));
}

void ShakeTween::JumpBody(bool) { Show(1.0); }

void ShakeTween::RewindBody(bool) { Show(0.0); }

void ShakeTween::ReleaseBody() {
    get_ = nullptr;
    set_ = nullptr;
}

void ShakeTween::Show(double t) {
    if (!HasCaptured() || !set_ || !TargetAlive()) return;
    if (t <= 0 || t >= 1 || offsets_.empty()) {
        set_(origin_);
        return;
    }
    // Segments run origin -> offset 1 -> ... -> offset n -> origin.
    const double f = t * (offsets_.size() + 1);
    // With 4 offsets, t = 0.5 gives f = 2.5: halfway from offsets_[1] to offsets_[2].
    const auto i = static_cast<std::size_t>(f);
    const float frac = static_cast<float>(f - i);
    const Vector3 from = i == 0 ? Vector3{} : offsets_[i - 1];
    const Vector3 to = i < offsets_.size() ? offsets_[i] : Vector3{};
    Vector3 p = origin_ + from + (to - from) * frac;
    if (settings_.snapping) p = {std::round(p.x), std::round(p.y), std::round(p.z)};
    set_(p);
}

}  // namespace Engine
