#include "Engine/Core/Result.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Engine::Fail;
using Engine::Result;

Result<std::unique_ptr<int>> Open(bool ok) {
    if (!ok) return Fail("no data");
    return std::make_unique<int>(7);
}

// A null pointer can't pass for a success: a loader has to say why it has nothing.
static_assert(!std::is_constructible_v<Result<std::shared_ptr<int>>, std::nullptr_t>);
static_assert(std::is_constructible_v<Result<std::shared_ptr<const int>>, std::shared_ptr<int>>);

TEST(ResultTest, HoldsAValueOrTheReason) {
    auto opened = Open(true);
    ASSERT_TRUE(opened);
    EXPECT_TRUE(opened.Error().empty());
    EXPECT_EQ(**opened, 7);
    std::unique_ptr<int> taken = std::move(opened).Value();  // move-only values move out
    EXPECT_EQ(*taken, 7);

    auto refused = Open(false);
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.Error(), "no data");
    EXPECT_EQ(std::move(refused).ValueOr(nullptr), nullptr);

    Result<void> done;
    Result<void> failed = Fail("busy");
    EXPECT_TRUE(done);
    EXPECT_FALSE(failed);
    EXPECT_EQ(failed.Error(), "busy");
}

}  // namespace
