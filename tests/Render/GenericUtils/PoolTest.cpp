/*
 * Checks a list-backed and a queue-backed pool through a subclass that makes numbered ints and
 * counts the hook calls, so the value that comes out tells which item was handed over. The cases
 * follow items through creating, getting and recycling, then turn to duplicates, the untyped
 * interface and four threads on one pool. Each case has a pool of its own.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "Render/GenericUtils/ListPool.h"
#include "Render/GenericUtils/QueuePool.h"
#include "tests/support/TestSupport.h"

namespace {

// Items are numbered in creation order; hooks are counted.
template <typename Base>
class CountingPool : public Base {
public:
    using Base::Create;
    int Create() override { return ++made; }
    int made = 0, created = 0, got = 0, recycled = 0;

protected:
    void OnCreate(int&) override { ++created; }
    void OnGet(int&) override { ++got; }
    void OnRecycle(int&) override { ++recycled; }
};

using IntListPool = CountingPool<Render::ListPool<int>>;
using IntQueuePool = CountingPool<Render::QueuePool<int>>;

template <typename Pool>
std::vector<int> RecycleThenGet(const std::vector<int>& items) {
    Pool pool;
    for (int i : items) pool.Recycle(i);
    std::vector<int> out;
    // Takes out as many items as went in, so no Get meets an empty pool and makes new ones.
    for (std::size_t i = 0; i < items.size(); ++i) out.push_back(pool.Get());
    return out;
}

}  // namespace

TEST(Pool, GetOnAnEmptyPoolMakesEight) {
    IntListPool list;
    EXPECT_EQ(list.Get(), 8);  // the most recent
    EXPECT_EQ(list.created, 8);
    EXPECT_EQ(list.got, 1);
    // Eight were made and one was handed out, which leaves 7.
    EXPECT_EQ(list.UsableCount(), 7);

    IntQueuePool queue;
    EXPECT_EQ(queue.Get(), 1);  // the oldest
    EXPECT_EQ(queue.UsableCount(), 7);

    // Unlike Create without arguments, this form stores what it makes: 7 + 2 = 9 usable, 8 + 2 =
    // 10 created.
    queue.Create(2);
    EXPECT_EQ(queue.UsableCount(), 9);
    EXPECT_EQ(queue.created, 10);
}

TEST(Pool, OrderOfGivingBack) {
    EXPECT_EQ(RecycleThenGet<IntListPool>({100, 200, 300}), (std::vector<int>{300, 200, 100}));
    EXPECT_EQ(RecycleThenGet<IntQueuePool>({100, 200, 300}), (std::vector<int>{100, 200, 300}));
}

TEST(Pool, SecondRecycleOfOneItemIsRefused) {
    TestSupport::ConsoleCapture capture;
    Engine::Console::SetQuiet(true);
    IntQueuePool pool;
    pool.Recycle(5);
    // The item is an int, so the second 5 equals the stored one: it is reported, not stored, and
    // OnRecycle does not run for it.
    pool.Recycle(5);
    Engine::Console::SetQuiet(false);
    EXPECT_EQ(capture.Lines(), std::vector<std::string>{"Duplicate item in pool."});
    EXPECT_EQ(pool.UsableCount(), 1);
    EXPECT_EQ(pool.recycled, 1);
}

TEST(Pool, UntypedFace) {
    IntListPool pool;
    Render::IPool<>& untyped = pool;
    EXPECT_EQ(std::any_cast<int>(untyped.CreateAny()), 1);
    EXPECT_EQ(untyped.UsableCount(), 0);  // a created item is not stored
    // A value of the wrong type is dropped without an exception and the count stays at 0.
    untyped.RecycleAny(std::string("not an int"));
    EXPECT_EQ(untyped.UsableCount(), 0);
    untyped.RecycleAny(42);
    EXPECT_EQ(untyped.UsableCount(), 1);
    EXPECT_EQ(std::any_cast<int>(untyped.GetAny()), 42);
}

TEST(Pool, ConcurrentGetAndRecycleKeepEveryItem) {
    struct Shared : Render::ListPool<std::shared_ptr<int>> {
        std::shared_ptr<int> Create() override { return std::make_shared<int>(0); }
    } pool;
    std::atomic<int> errors{0};
    // Counts any console line, such as the duplicate report. The sink refers to a local variable,
    // so it is removed before the case ends.
    int sink = Engine::Console::AddSink([&](Engine::LogLevel, std::string_view) { ++errors; });
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 500; ++i) {
                auto item = pool.Get();
                // The plain increment needs no lock as long as the pool lends an item to one
                // thread at a time.
                ++*item;
                (void)pool.UsableCount();
                pool.Recycle(item);
            }
        });
    for (auto& th : threads) th.join();
    Engine::Console::RemoveSink(sink);
    EXPECT_EQ(errors, 0);
    int total = 0;
    // Read once before the loop, because each Get lowers the count and an empty pool would make
    // new items.
    int count = pool.UsableCount();
    for (int i = 0; i < count; ++i) total += *pool.Get();
    // 4 threads times 500 increments; a lost item would make the sum smaller.
    EXPECT_EQ(total, 2000);
}
