// The reset registry: rank order, unique names, the engine scope, and the process's own entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Core/MainQueue.h"
#include "Engine/Core/ResetRegistry.h"
#include "Engine/Core/Time.h"

namespace {

using Engine::ResetRegistry;
using Engine::ResetScope;
namespace Rank = Engine::ResetRank;

TEST(ResetRegistry, RunsByRankThenNameWhateverTheRegistrationOrder) {
    ResetRegistry registry;
    std::vector<std::string> ran;
    auto note = [&](const char* name) { return [&ran, name] { ran.push_back(name); }; };
    // Registered out of order on purpose: static initialisers of different files run in any order.
    ASSERT_TRUE(registry.Add("player", Rank::kProgram, note("player")));
    ASSERT_TRUE(registry.Add("clock", Rank::kServices, note("clock")));
    ASSERT_TRUE(registry.Add("store", Rank::kProgramData, note("store")));
    ASSERT_TRUE(registry.Add("scenes", Rank::kScenes, note("scenes")));
    ASSERT_TRUE(registry.Add("b-input", Rank::kServices, note("b-input")));
    ASSERT_TRUE(registry.Add("a-app", Rank::kServices, note("a-app")));

    const std::vector<std::string> all = {"scenes", "a-app", "b-input", "clock", "player", "store"};
    registry.Run();
    EXPECT_EQ(ran, all);
    EXPECT_EQ(registry.Names(), all);

    // The engine scope stops below the programs' ranks.
    ran.clear();
    registry.Run(ResetScope::Engine);
    EXPECT_EQ(ran, (std::vector<std::string>{"scenes", "a-app", "b-input", "clock"}));
    EXPECT_EQ(registry.Names(ResetScope::Engine), ran);
}

TEST(ResetRegistry, ASecondEntryUnderATakenNameIsRefused) {
    ResetRegistry registry;
    int first = 0, second = 0;
    EXPECT_TRUE(registry.Add("Time", Rank::kServices, [&] { ++first; }));
    EXPECT_FALSE(registry.Add("Time", Rank::kScenes, [&] { ++second; }));
    registry.Run();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(registry.Names(), std::vector<std::string>{"Time"});
}

TEST(ResetRegistry, AResetThatThrowsStopsNoOtherAndIsReported) {
    ResetRegistry registry;
    std::vector<std::string> ran;
    registry.Add("a", 1, [&] { ran.push_back("a"); });
    registry.Add("b", 2, [] { throw std::runtime_error("b broke"); });
    registry.Add("c", 3, [&] { ran.push_back("c"); });
    EXPECT_THROW(
        {
            try {
                registry.Run();
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "b broke");
                throw;
            }
        },
        std::runtime_error);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "c"}));
}

TEST(ResetRegistry, TheProcessRegistryHoldsTheLinkedServicesAndResetsThem) {
    // The services this program uses registered themselves from the static library before main;
    // one whose object file the program doesn't link has no state here, and no entry.
    const auto names = ResetRegistry::Global().Names();
    for (const char* name : {"Input", "MainQueue", "Screen", "Time"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    EXPECT_FALSE(Engine::ResetEntry("Time", Rank::kServices, [] {}).added);

    Engine::Time::SetFixedStep(33);
    Engine::Time::BeginFrame();
    bool ran = false;
    Engine::MainQueue::Post([&] { ran = true; });
    Engine::ResetAll();
    EXPECT_FALSE(Engine::Time::IsFixedStep());
    EXPECT_EQ(Engine::Time::FrameCount(), 0);
    Engine::MainQueue::RunDue();
    EXPECT_FALSE(ran);
}

}  // namespace
