/*
 * Holds work for the main thread in two stores: posted items, which any thread may add under a
 * mutex, and timers, which belong to the main thread. RunDue moves whatever is ready from both
 * into one batch, sorts it by the moment it became due and runs it with no lock held. Clear
 * empties both stores instead, calling onDrop in place of the function. One sequence counter
 * shared by both stores settles equal times.
 */
#include "Engine/Core/MainQueue.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "Engine/Core/Console.h"
#include "Engine/Core/ResetRegistry.h"
#include "Engine/Core/Time.h"

namespace Engine {
namespace {

struct Item {
    double ready = 0;  // unscaled engine time it became due
    std::uint64_t seq = 0;
    std::int64_t minFrame = 0;
    std::function<void()> fn;
    std::function<void()> onDrop;
};

struct Timer {
    double due = 0;
    bool scaled = false;
    std::uint64_t seq = 0;
    std::function<void()> fn;
    std::function<void()> onDrop;
};

struct QueueState {
    std::mutex mutex;  // guards `posted` (any thread may post)
    std::vector<Item> posted;
    std::atomic<std::uint64_t> seq{0};
    std::map<MainQueue::TimerId, Timer> timers;  // main thread only
    MainQueue::TimerId nextTimer = 1;
    std::thread::id mainThread;
    bool mainThreadSet = false;
};

QueueState& Q() {
    static QueueState* q = new QueueState();  // lives to the very end of the process
    return *q;
}

void PostItem(std::function<void()> fn, std::int64_t minFrame, std::function<void()> onDrop = {}) {
    auto& q = Q();
    Item item;
    // Time and sequence number are taken before the lock, so two threads may append in the other
    // order; the sort in RunDue restores it.
    item.ready = Time::UnscaledTimeSinceStartAnyThread();
    item.seq = q.seq++;
    item.minFrame = minFrame;
    item.fn = std::move(fn);
    item.onDrop = std::move(onDrop);
    std::lock_guard lock(q.mutex);
    q.posted.push_back(std::move(item));
}

MainQueue::TimerId Add(double delaySeconds, bool scaled, std::function<void()> fn, std::function<void()> onDrop) {
    auto& q = Q();
    if (!(delaySeconds > 0)) delaySeconds = 0;  // negative and NaN delays count as 0
    Timer t;
    t.scaled = scaled;
    // The due time stays on the timer's own clock, and RunDue must compare it with that same
    // clock. A 0.5 second delay added at 10.0 is due at 10.5.
    t.due = (scaled ? Time::TimeSinceStart() : Time::UnscaledTimeSinceStart()) + delaySeconds;
    t.seq = q.seq++;
    t.fn = std::move(fn);
    t.onDrop = std::move(onDrop);
    auto id = q.nextTimer++;
    q.timers.emplace(id, std::move(t));
    return id;
}

const ResetEntry kReset{"MainQueue", ResetRank::kQueue, &MainQueue::Clear};

}  // namespace

void Post(std::function<void()> fn) { MainQueue::Post(std::move(fn)); }

void MainQueue::Post(std::function<void()> fn) { PostItem(std::move(fn), 0); }

void MainQueue::PostNextFrame(std::function<void()> fn, std::function<void()> onDrop) {
    // Asked in frame 7, the item gets minFrame 8, and a RunDue still in frame 7 leaves it queued.
    PostItem(std::move(fn), Time::FrameCount() + 1, std::move(onDrop));
}

MainQueue::TimerId MainQueue::AddTimer(double delaySeconds, std::function<void()> fn, std::function<void()> onDrop) {
    return Add(delaySeconds, false, std::move(fn), std::move(onDrop));
}

MainQueue::TimerId MainQueue::AddScaledTimer(double delaySeconds, std::function<void()> fn,
                                             std::function<void()> onDrop) {
    return Add(delaySeconds, true, std::move(fn), std::move(onDrop));
}

// False when the id is unknown, already cancelled or already taken by RunDue. Cancelling doesn't
// call onDrop.
bool MainQueue::CancelTimer(TimerId id) { return Q().timers.erase(id) > 0; }

std::size_t MainQueue::RunDue() {
    auto& q = Q();
    if (!q.mainThreadSet) SetMainThread();
    const double now = Time::UnscaledTimeSinceStart();
    const double scaledNow = Time::TimeSinceStart();
    const std::int64_t frame = Time::FrameCount();

    // Filled under the lock but run after its release, because the functions may post and the
    // mutex isn't recursive. What they post lands in q.posted, not in this batch.
    std::vector<Item> batch;
    {
        std::lock_guard lock(q.mutex);
        std::vector<Item> later;
        for (auto& item : q.posted) {
            if (item.minFrame <= frame) batch.push_back(std::move(item));
            else later.push_back(std::move(item));
        }
        q.posted = std::move(later);
    }
    for (auto it = q.timers.begin(); it != q.timers.end();) {
        const Timer& t = it->second;
        bool due = t.scaled ? t.due <= scaledNow : t.due <= now;
        if (due) {
            Item item;
            // A scaled due time can't be compared with unscaled ones, so a scaled timer counts as
            // due right now and sorts behind work that was ready earlier. An unscaled timer due at
            // 1.5 runs before an item posted at 2.0.
            item.ready = t.scaled ? now : t.due;
            item.seq = t.seq;
            item.fn = std::move(it->second.fn);
            batch.push_back(std::move(item));
            it = q.timers.erase(it);
        } else {
            ++it;
        }
    }
    std::stable_sort(batch.begin(), batch.end(), [](const Item& a, const Item& b) {
        return a.ready != b.ready ? a.ready < b.ready : a.seq < b.seq;
    });
    for (auto& item : batch) {
        try {
            // A function that throws is logged and doesn't keep the rest from running; it still
            // counts in the returned total.
            item.fn();
        } catch (const std::exception& e) {
            Console::Error(std::string("Exception in a main-thread continuation: ") + e.what());
        } catch (...) {
            Console::Error("Exception in a main-thread continuation");
        }
    }
    return batch.size();
}

std::size_t MainQueue::PendingCount() {
    auto& q = Q();
    std::lock_guard lock(q.mutex);
    return q.posted.size() + q.timers.size();
}

void MainQueue::Clear() {
    auto& q = Q();
    // What onDrop ends may queue again while it goes (destructors that post): cleared in the next round,
    // and after a few rounds dropped without onDrop.
    constexpr int kRounds = 4;
    // Rounds 0 to 2 call onDrop; round 3 only destroys what it took. A round that finds nothing
    // ends the loop early.
    for (int round = 0; round < kRounds; ++round) {
        std::vector<Item> posted;
        std::map<TimerId, Timer> timers;
        {
            std::lock_guard lock(q.mutex);
            posted.swap(q.posted);
        }
        timers.swap(q.timers);
        if (posted.empty() && timers.empty()) return;
        if (round + 1 == kRounds) continue;
        // Outside the lock: onDrop and the dropped functions' destructors may post.
        for (auto& item : posted)
            if (item.onDrop) item.onDrop();
        for (auto& [id, t] : timers)
            if (t.onDrop) t.onDrop();
    }
}

void MainQueue::SetMainThread() {
    auto& q = Q();
    q.mainThread = std::this_thread::get_id();
    q.mainThreadSet = true;
}

bool MainQueue::IsMainThread() {
    auto& q = Q();
    // Until SetMainThread has run, every thread gets true.
    return !q.mainThreadSet || q.mainThread == std::this_thread::get_id();
}

}  // namespace Engine
