/*
 * Builds and plays a timeline of child tweens and callbacks. The adding methods ask CanPlace
 * first, then put an item into a list sorted by start time while updating the total duration and
 * the start that Join uses. In playback ApplyBody carries the items over a step from one time to
 * another, while the other body methods jump, rewind, kill or release the children. Callbacks may
 * end or restart the sequence, so playback checks the version after each call and stops if it no
 * longer holds.
 */
#include "Engine/Tween/Sequence.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Engine/Core/Console.h"

namespace Engine {
namespace {

// Negative, infinite and NaN times count as 0.
double Position(double at) { return std::isfinite(at) && at > 0 ? at : 0; }

}  // namespace

Sequence& Sequence::Append(std::shared_ptr<Tween> tween) {
    // duration_ is the latest end of all items, not the end of the last one added: after a 2 s
    // tween and a 1 s tween inserted at 5, the next Append starts at 6.
    if (CanPlace(&tween, "Append")) Place(duration_, std::move(tween));
    return *this;
}

Sequence& Sequence::Join(std::shared_ptr<Tween> tween) {
    if (CanPlace(&tween, "Join")) Place(lastStart_, std::move(tween));
    return *this;
}

Sequence& Sequence::Insert(double at, std::shared_ptr<Tween> tween) {
    if (CanPlace(&tween, "Insert")) Place(Position(at), std::move(tween));
    return *this;
}

Sequence& Sequence::AppendInterval(double seconds) {
    if (CanPlace(nullptr, "AppendInterval")) {
        // A Join after an interval starts together with the interval, not after it.
        lastStart_ = duration_;
        duration_ += Position(seconds);
    }
    return *this;
}

Sequence& Sequence::AppendCallback(Callback fn) {
    if (CanPlace(nullptr, "AppendCallback")) PlaceCallback(duration_, std::move(fn));
    return *this;
}

Sequence& Sequence::InsertCallback(double at, Callback fn) {
    if (CanPlace(nullptr, "InsertCallback")) PlaceCallback(Position(at), std::move(fn));
    return *this;
}

// A null `tween` means there is no tween to check, as for callbacks and intervals; a pointer to an
// empty shared_ptr is refused.
bool Sequence::CanPlace(const std::shared_ptr<Tween>* tween, const char* what) const {
    auto refuse = [what](const char* why) {
        Console::Warning(std::string("Sequence.") + what + " ignored: " + why);
        return false;
    };
    if (!IsActive()) return refuse("the sequence has ended");
    if (HasStarted() || cycle_ >= 0) return refuse("the sequence has already played");
    if (!tween) return true;
    const Tween* t = tween->get();
    if (!t) return refuse("no tween");
    if (!t->IsActive()) return refuse("the tween has ended");
    if (t->IsNested()) return refuse("the tween is already in a sequence");
    if (t->cycle_ >= 0 || t->HasStarted()) return refuse("the tween has already played");
    // Walks up from this sequence to its root. The root has no parent and so passes the nesting
    // check above, yet adding it here would close a loop.
    for (const Tween* p = this; p; p = p->parent_) {
        if (p == t) return refuse("a sequence cannot hold itself");
    }
    return true;
}

void Sequence::Place(double at, std::shared_ptr<Tween> tween) {
    // A plain back pointer; ownership runs only from the item to the child.
    tween->parent_ = this;
    Item item;
    item.start = at;
    // The child's length is read once, here; ApplyBody works from the stored start and end.
    item.end = at + tween->FullDuration();
    item.tween = std::move(tween);
    duration_ = std::max(duration_, item.end);
    lastStart_ = at;
    // upper_bound places the item after those with the same start, so items starting together play
    // in the order they were added.
    auto pos = std::upper_bound(items_.begin(), items_.end(), at,
                                [](double a, const Item& it) { return a < it.start; });
    items_.insert(pos, std::move(item));
}

void Sequence::PlaceCallback(double at, Callback fn) {
    Item item;
    item.start = item.end = at;
    item.callback = std::move(fn);
    duration_ = std::max(duration_, at);
    lastStart_ = at;
    auto pos = std::upper_bound(items_.begin(), items_.end(), at,
                                [](double a, const Item& it) { return a < it.start; });
    items_.insert(pos, std::move(item));
}

// Plays the step from q0 to q1, with items in reverse order when going backwards. q0 itself counts
// only if `inclusive`, so adjoining steps do not fire a callback twice: one at 1.0 fires in 0.9 to
// 1.0 but not in 1.0 to 1.1.
void Sequence::ApplyBody(double q0, double q1, bool inclusive, bool forward) {
    const unsigned version = Version();
    const std::size_t n = items_.size();
    for (std::size_t k = 0; k < n; ++k) {
        Item& item = items_[forward ? k : n - 1 - k];
        if (!item.tween) {
            const double p = item.start;
            const bool reached = forward ? (p > q0 || (inclusive && p >= q0)) && p <= q1
                                         : (p < q0 || (inclusive && p <= q0)) && p >= q1;
            if (reached) {
                Fire(item.callback);
                // The callback may have ended the sequence and emptied items_, so `item` must not
                // be touched once this fails.
                if (!CanPlayOn(version)) return;
            }
            continue;
        }
        auto child = item.tween;  // stays alive while it plays, whatever its callbacks do
        if (!child->IsActive()) continue;
        const double length = item.end - item.start;
        double target;
        if (forward) {
            if (!(item.start <= q1 && (item.end > q0 || (inclusive && item.end >= q0)))) continue;
            // A step that passes the end still brings the child to its exact length. For a child
            // from 1 to 3, the step 2.5 to 4 seeks to 2, and the step 4 to 5 skips it.
            target = q1 >= item.end ? length : std::clamp(q1 - item.start, 0.0, length);
        } else {
            if (!(item.end >= q1 && (item.start < q0 || (inclusive && item.start <= q0)))) continue;
            target = q1 <= item.start ? 0.0 : std::clamp(q1 - item.start, 0.0, length);
        }
        child->SeekNested(target, forward);
        if (!CanPlayOn(version)) return;
    }
}

// Going to the end moves the children in start order and fires none of this sequence's own
// callbacks; going to the start is a rewind.
void Sequence::JumpBody(bool atEnd) {
    if (!atEnd) {
        RewindBody(false);
        return;
    }
    const unsigned version = Version();
    for (std::size_t k = 0; k < items_.size(); ++k) {
        auto child = items_[k].tween;
        if (!child) continue;
        child->JumpNestedToEnd();
        if (!CanPlayOn(version)) return;
    }
}

void Sequence::RewindBody(bool resetStarted) {
    // Runs backwards so that the earliest child is rewound last and has the final say over a value
    // that several children drive.
    for (std::size_t k = items_.size(); k-- > 0;) {
        if (auto child = items_[k].tween) child->RewindNested(resetStarted);
    }
}

void Sequence::KillBody() {
    for (auto& item : items_) {
        // The local copy keeps the child alive during the call.
        if (auto child = item.tween) child->KillInternal();
    }
}

void Sequence::CollectChildren(std::vector<std::shared_ptr<Tween>>& out) const {
    for (const auto& item : items_) {
        if (item.tween) out.push_back(item.tween);
    }
}

void Sequence::ReleaseBody() {
    // The list is moved out first, so items_ is already empty if a Release leads back to this
    // sequence; the children's references are dropped on return.
    auto items = std::move(items_);
    items_.clear();
    for (auto& item : items) {
        if (item.tween) item.tween->Release();
    }
}

}  // namespace Engine
