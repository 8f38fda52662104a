/*
 * Shows a growing prefix of the end text, cut only at byte offsets worked out once in the
 * constructor. CaptureStart finds how many code points are already there, and Show maps the eased
 * playhead to a count from that number to the total. Normal play writes only when the count
 * changes; jumps and rewinds force the write.
 */
#include "Engine/Tween/TextTween.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// Byte offsets just after each code point; a stray continuation byte counts as a code point of its own.
std::vector<std::size_t> CodePointEnds(const std::string& s) {
    std::vector<std::size_t> ends;
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        // Stops early at a byte that is no continuation, so a cut-off sequence does not swallow
        // the next character.
        std::size_t j = i + 1;
        while (j < s.size() && j < i + len && (static_cast<unsigned char>(s[j]) & 0xC0) == 0x80) ++j;
        i = j;
        ends.push_back(i);
    }
    return ends;
}

}  // namespace

TextTween::TextTween(Getter get, Setter set, std::string end, float duration)
    : get_(std::move(get)), set_(std::move(set)), end_(std::move(end)),
      duration_(duration > 0 && duration < 1e30f ? duration : 0), offsets_(CodePointEnds(end_)) {}

void TextTween::CaptureStart() {
    from_ = 0;
    if (!get_) return;
    const std::string start = get_();
    if (start.empty() || end_.compare(0, start.size(), start) != 0) return;
    // A start text that ends inside a code point matches no offset and leaves from_ at 0.
    for (std::size_t k = 0; k < offsets_.size() && offsets_[k] <= start.size(); ++k) {
        if (offsets_[k] == start.size()) from_ = k + 1;
    }
}

void TextTween::ApplyBody(double, double q1, bool, bool forward) {
    Show(duration_ > 0 ? q1 / duration_ : (forward ? 1.0 : 0.0), false);
}

void TextTween::JumpBody(bool atEnd) { Show(atEnd ? 1.0 : 0.0, true); }

void TextTween::RewindBody(bool) { Show(0.0, true); }

void TextTween::ReleaseBody() {
    get_ = nullptr;
    set_ = nullptr;
}

void TextTween::Show(double t, bool force) {
    if (!HasCaptured() || !set_ || !TargetAlive()) return;
    const std::size_t total = offsets_.size();
    std::size_t count;
    if (t <= 0) {
        count = from_;
    } else if (t >= 1) {
        count = total;
    } else {
        const double eased = Easing::Evaluate(ease_, static_cast<float>(t));
        const double exact = from_ + (static_cast<double>(total) - from_) * eased;
        // With from_ 2, total 10 and eased 0.5 this shows 6. The small addition absorbs rounding
        // just below a whole number; the clamp covers eases that overshoot.
        count = static_cast<std::size_t>(std::clamp(std::floor(exact + 1e-6), 0.0, static_cast<double>(total)));
    }
    if (count == shown_ && !force) return;
    shown_ = count;
    set_(count == 0 ? std::string() : end_.substr(0, offsets_[count - 1]));
}

}  // namespace Engine
