// A scene's element animations: which effects an element gets, which animations hold mounting and
// clicks, and how they are completed.
#include <string>
#include <vector>

#include "Engine/UI/Label.h"
#include "Render/Components/GameObjects/ZoText.h"
#include "Render/Models/Game.h"
#include "tests/Render/Components/Effects/EffectFixture.h"

namespace EffectTests {
namespace {

class ElementAnimations : public EffectTest {
protected:
    // The jobs pack comes after both effects packs, so a lookup by key alone would end on it and
    // find no effects. "empty" has an empty effects list and "bare" has none at all; both must be
    // handled like an unknown key.
    void SetUp() override {
        EffectTest::SetUp();
        // Two effects packs share the key "glow" (the last counts), a jobs pack shares it too.
        Game::staticData = Root::Parse(R"({"app": {"uuid": "story", "packs": [
            {"_cid": "glow", "type": "effects", "effects": [{"type": "animate", "for": "rotate"}]},
            {"_cid": "glow", "type": "effects", "effects": [{"type": "animate", "for": "fadeIn"},
                                                           {"type": "animate", "for": "scale"}]},
            {"_cid": "glow", "type": "jobs", "jobs": [{"type": "db"}]},
            {"_cid": "empty", "type": "effects", "effects": []},
            {"_cid": "bare", "type": "effects"}]}})");
    }
    // staticData outlives the test, so the packs are cleared to keep them from reaching other
    // tests.
    void TearDown() override {
        Game::staticData = Root();
        EffectTest::TearDown();
    }
    // Builds a text element on the scene without filing it there, so the test keeps it and
    // destroys it itself. The id is pasted into the JSON unescaped and must not contain quotes or
    // backslashes.
    std::shared_ptr<ZoText> Line(const std::string& id = "line") {
        return std::make_shared<ZoText>(scene.get(), Record(R"({"_cid": ")" + id +
                                                            R"(", "text": "Some words", "style": {"width": "900"}})"));
    }
    // Lists the effects in the order they were stored, which lets a row check the place where a
    // pack was expanded as well as its content. An effect without "for" shows up as an empty
    // string instead of vanishing.
    static std::vector<std::string> Kinds(const Animation& a) {
        std::vector<std::string> out;
        for (const Effect& e : a._effectConfigList) out.push_back(e.forString.value_or(""));
        return out;
    }
};

// A pack is replaced in place by its effects: "glow" followed by a move gives fadeIn, scale, move.
// The type is compared with case, so "Animate" is dropped, whereas the dryrun value is compared
// without it.
TEST_F(ElementAnimations, PrepareTakesAnimateEffectsAndPacksAndLeavesTheRestOut) {
    struct Case {
        const char* why;
        const char* effects;
        std::vector<std::string> kinds;  // empty: no animation
    };
    const Case cases[] = {
        {"animate effects in order", R"([{"type": "animate", "for": "move"}, {"type": "animate", "for": "shake"}])",
         {"move", "shake"}},
        {"a pack is the last effects pack with its key", R"([{"type": "pack", "key": "glow"}, {"type": "animate", "for": "move"}])",
         {"fadeIn", "scale", "move"}},
        {"an empty pack, one without effects and an unknown key give nothing",
         R"([{"type": "pack", "key": "empty"}, {"type": "pack", "key": "bare"}, {"type": "pack", "key": "nope"},
             {"type": "pack"}])",
         {}},
        {"dryrun true is left out, in any case; false is kept",
         R"([{"type": "animate", "for": "move", "dryrun": "true"}, {"type": "pack", "key": "glow", "dryrun": "True"},
             {"type": "animate", "for": "shake", "dryrun": "false"}])",
         {"shake"}},
        {"filter, mask and other types are left out",
         R"([{"type": "filter", "for": "blur"}, {"type": "mask", "for": "circle"}, {"type": "Animate", "for": "move"},
             {"type": "sparkle", "for": "move"}])",
         {}},
    };
    for (const auto& c : cases) {
        // Emptied for each row, so that a size of 1 below means this very call added the
        // animation.
        scene->animations.clear();
        auto line = Line();
        auto a = scene->PrepareElementEffects(line, Fxs(c.effects));
        if (c.kinds.empty()) {
            // When no effect is left, the scene must not be given an empty animation either.
            EXPECT_EQ(a, nullptr) << c.why;
            EXPECT_TRUE(scene->animations.empty()) << c.why;
        } else {
            ASSERT_NE(a, nullptr) << c.why;
            EXPECT_EQ(Kinds(*a), c.kinds) << c.why;
            ASSERT_EQ(scene->animations.size(), 1u) << c.why;
            EXPECT_EQ(scene->animations[0], a) << c.why;
        }
        line->Destroy();
    }
    // A missing element, an empty list and a null list all end in null without throwing.
    EXPECT_EQ(scene->PrepareElementEffects(nullptr, Fxs(R"([{"type": "animate", "for": "move"}])")), nullptr);
    EXPECT_EQ(scene->PrepareElementEffects(Line(), Fxs("[]")), nullptr);
    EXPECT_EQ(scene->PrepareElementEffects(Line(), nullptr), nullptr);

    // Prepared at once: a typewriter's text is empty until it plays.
    auto typed = Line("typed");
    ASSERT_NE(scene->PrepareElementEffects(typed, Fxs(R"([{"type": "animate", "for": "typewriter"}])")), nullptr);
    // Nothing has been played here, so the text was emptied by PrepareElementEffects itself.
    // Otherwise the full text could show before the typing starts.
    EXPECT_EQ(typed->GetText()->text, "");
}

// Moves and fades may go on while the scene proceeds; only a typewriter makes
// IsAllAnimationCompleted false.
TEST_F(ElementAnimations, OnlyRunningTypewritersHoldTheSceneAndCompletingEndsThem) {
    // The durations are long enough for the effects to be still running after the short Play
    // below. A move that had already ended would not show that running moves are ignored.
    const char* kSlowMove = R"([{"type": "animate", "for": "move", "tweenConfig": {"duration": "5000", "props": {"x": "400"}}}])";
    const char* kSlowTypewriter = R"([{"type": "animate", "for": "typewriter", "tweenConfig": {"delay": "200"}}])";
    struct Case {
        const char* why;
        std::vector<const char*> effects;  // one animation each, all played
        bool completed;                   // IsAllAnimationCompleted right after they start
    };
    const Case cases[] = {
        {"no animation", {}, true},
        {"only moves and fades running", {kSlowMove, R"([{"type": "animate", "for": "fadeIn", "tweenConfig": {"duration": "5000"}}])"}, true},
        {"a typewriter running", {kSlowMove, kSlowTypewriter}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        scene->animations.clear();
        std::vector<std::shared_ptr<ZoText>> lines;
        for (const char* effects : c.effects) {
            // The ids l0, l1 and so on come from the number of lines made so far, so each
            // animation has its own element and effects do not mix on one text.
            lines.push_back(Line("l" + std::to_string(lines.size())));
            ASSERT_NE(scene->PrepareElementEffects(lines.back(), Fxs(effects)), nullptr);
        }
        // Preparing only files the animations in the scene; this call starts them all.
        scene->RunElementEffects();
        Play(0.1);
        EXPECT_EQ(scene->IsAllAnimationCompleted(), c.completed);
        for (const auto& a : scene->animations) {
            if (!a->HasTypewriter()) {
                EXPECT_FALSE(a->IsCompleted()) << "a move still runs, yet does not count";
            }
        }

        // Completing without kill: every animation at its end, the list kept.
        scene->StopAllAnimations(false);
        EXPECT_TRUE(scene->IsAllAnimationCompleted());
        // The animations stay in the list although they are finished, so the loop below can still
        // ask each one for its state.
        EXPECT_EQ(scene->animations.size(), c.effects.size());
        for (const auto& a : scene->animations) EXPECT_TRUE(a->IsCompleted());
        // Completing a typewriter must leave the whole text visible, not the part typed so far.
        // The lines that only move must read the same.
        for (const auto& line : lines) EXPECT_EQ(line->GetText()->text, "Some words");
        // With kill the list is emptied.
        scene->StopAllAnimations(true);
        EXPECT_TRUE(scene->animations.empty());
        // With an empty list there is nothing to wait for, the same answer as in the "no
        // animation" row.
        EXPECT_TRUE(scene->IsAllAnimationCompleted());
        for (const auto& line : lines) line->Destroy();
    }
}

}  // namespace
}  // namespace EffectTests
