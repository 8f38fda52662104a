// One clean slate for the player: the engine's resets and the player's statics, in rank order,
// and the engine scope the program runner uses leaving the player's statics alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Engine/Core/ResetRegistry.h"
#include "Engine/Core/Time.h"
#include "Host/RenderScene.h"
#include "Render/App/App.h"
#include "Render/Database/LocalDb.h"
#include "Render/Models/Game.h"

namespace {

using Engine::ResetScope;

// A missing name gives -1, below any real index, so the result is signed and one comparison can
// cover both cases.
std::ptrdiff_t Position(const std::vector<std::string>& names, const std::string& name) {
    auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : it - names.begin();
}

TEST(ResetAll, PlayerStaticsComeAfterTheScenesAndServicesTheyUsed) {
    // Every one of these lives in a static library; each registered from the file that defines it.
    const std::vector<std::string> order = {"HttpClient", "SceneManager", "MainQueue", "FrameHooks", "UISystem",
                                            "EventSystem", "TweenManager", "Time", "RenderScene", "App",
                                            "LocalDb"};
    const auto names = Engine::ResetRegistry::Global().Names();
    // Starting at -1 lets the first name sit at index 0. Positions 0, 3, 5 pass; with 0, 5, 3 the
    // third fails because 3 is not above 5. Other names may stand in between.
    std::ptrdiff_t last = -1;
    for (const auto& name : order) {
        const auto at = Position(names, name);
        // The fatal form ends the test here, so a -1 never becomes the position the next name is
        // compared with.
        ASSERT_NE(at, -1) << name << " is not registered";
        EXPECT_GT(at, last) << name << " runs out of order";
        last = at;
    }
    const auto engine = Engine::ResetRegistry::Global().Names(ResetScope::Engine);
    for (const char* name : {"RenderScene", "App", "LocalDb", "Game", "ViewObjectManager", "LoadingCycle"}) {
        // Without this check a misspelt name would pass the next one, since it is absent from the
        // engine list as well.
        EXPECT_NE(Position(names, name), -1) << name;
        EXPECT_EQ(Position(engine, name), -1) << name << " is in the engine scope";
    }
}

TEST(ResetAll, TheEngineScopeKeepsThePlayersStaticsAndTheFullOneClearsThem) {
    Render::App::platform = "android";
    Render::App::env = "dev";
    Render::RenderScene::gameData = Engine::Json{{"app", "story"}};
    Render::Game::staticData.app.name = "Story";
    // The fixed step is the engine's own state: seeing it cleared below proves that the engine
    // scope did run, and did not just leave everything alone.
    Engine::Time::SetFixedStep(33);

    Engine::ResetAll(ResetScope::Engine);
    EXPECT_FALSE(Engine::Time::IsFixedStep());
    EXPECT_EQ(Render::App::platform, "android");
    EXPECT_EQ(Render::App::env, "dev");
    EXPECT_TRUE(Render::RenderScene::gameData);
    EXPECT_EQ(Render::Game::staticData.app.name, "Story");

    // Called without a scope, the reset covers the player's statics too.
    Engine::ResetAll();
    EXPECT_EQ(Render::App::platform, "");
    EXPECT_FALSE(Render::App::env);
    EXPECT_FALSE(Render::RenderScene::gameData);
    EXPECT_FALSE(Render::Game::staticData.app.name);
    EXPECT_FALSE(Render::Database::LocalDb::Singleton().IsBound());
}

}  // namespace
