/*
 * Plays animations built from JSON effect records on live elements and checks two results: what
 * the engine object shows (position, rotation, scale, alpha, label text) and what is written back
 * into the element's record. A test makes an element, passes it with its effects to Animate, which
 * also prepares them, calls PlayAnim and then moves time on with Play. No real time passes: tweens
 * advance only in the 10 ms frames that Play runs, so checks near an end leave a few frames of
 * margin. CompleteAnim jumps to the end instead, and its flag decides whether the finished tweens
 * stay listed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Label.h"
#include "Render/Components/GameObjects/ZoSprite.h"
#include "Render/Components/GameObjects/ZoText.h"
#include "tests/Render/Components/Effects/EffectFixture.h"

namespace EffectTests {
namespace {

class AnimationTest : public EffectTest {
protected:
    // The extra text is pasted inside the style object right after the height, so it has to begin
    // with a comma and hold further style fields.
    std::shared_ptr<ZoSprite> Image(const std::string& extra = "") {
        return std::make_shared<ZoSprite>(scene.get(), Record(R"({"_cid": "pic", "x": "100", "y": "50", "texture": ")" +
                                                               Picture(4, 4) +
                                                               R"(", "style": {"width": "200", "height": "100")" +
                                                               extra + "}}"));
    }
    // The text goes into the JSON unescaped; a quote or a backslash in it would break the parse.
    std::shared_ptr<ZoText> Text(const std::string& text) {
        return std::make_shared<ZoText>(scene.get(), Record(R"({"_cid": "line", "text": ")" + text +
                                                              R"(", "style": {"width": "900", "fontSize": "30"}})"));
    }
    static Engine::UI::CanvasGroup* Group(const std::shared_ptr<ZoGameObject>& el) { return el->GetCanvasGroup(); }
};

TEST_F(AnimationTest, MoveTweensTheAnchoredPositionAndWritesTheSameOffsetBack) {
    auto img = Image();
    // A parent whose pivot is not centred must not make the element jump.
    Parent(img, 800, 600, {0, 1});
    // Read after the move into the 800 x 600 box, so the offsets below are measured in the parent
    // the tween works with.
    const Engine::Vector2 start = Rect(img).anchoredPosition;
    // Both moves act on the same position. One after the other they would need 1.5 s, so being
    // complete after 1.1 s shows that they run side by side and that their offsets add up instead
    // of overwriting each other.
    auto a = Animate(img, R"([{"type": "animate", "for": "move",
                               "tweenConfig": {"duration": "1000", "props": {"x": "50%", "y": "100"}}},
                              {"type": "animate", "for": "move",
                               "tweenConfig": {"duration": "500", "props": {"x": "266.64"}}}])");
    // Counts the end of the whole animation: two effects finish, but the callback may run only
    // once, and not while the longer one is still playing.
    int completions = 0;
    a->OnAnimationComplete.push_back([&](Animation&) { ++completions; });
    a->PlayAnim();
    EXPECT_FALSE(a->IsCompleted());
    Play(0.5);
    EXPECT_GT(Rect(img).anchoredPosition.x, start.x);
    EXPECT_EQ(completions, 0);
    Play(0.6);

    EXPECT_TRUE(a->IsCompleted());
    EXPECT_EQ(completions, 1);
    // 50 % of the 800 px parent to the right, 100 px down, then 266.64 more to the right.
    EXPECT_NEAR(Rect(img).anchoredPosition.x, start.x + 400 + 266.64f, 1e-3);
    EXPECT_NEAR(Rect(img).anchoredPosition.y, start.y - 100, 1e-3);
    const Element record = img->GetConfig();
    // The record counts y downwards while the anchored position counts it upwards: 100 + 400 +
    // 266.64 gives 766.64, and 50 + 100 gives 150 although the screen offset is -100.
    EXPECT_EQ(record.x, "766.64");
    EXPECT_EQ(record.y, "150");
    // The re-render from the record keeps the element where the tween left it.
    img->Render(nullptr, false, false);
    EXPECT_NEAR(Rect(img).anchoredPosition.x, start.x + 666.64f, 1e-3);
    EXPECT_NEAR(Rect(img).anchoredPosition.y, start.y - 100, 1e-3);
}

TEST_F(AnimationTest, RepeatsLoopsAndYoyo) {
    struct Case {
        const char* tween;
        double doneAt;  // seconds; 0: never on its own
        float endX;     // offset from the start
        const char* recordX;
    };
    for (const Case& c : {
             // Three plays of 0.1 s, each followed by the 0.05 s pause.
             Case{R"({"duration": "100", "repeatDelay": "50", "repeat": "2", "props": {"x": "10"}})", 0.45, 10, "110"},
             // Six half-rounds back and forth end at the start; nothing is written.
             Case{R"({"duration": "100", "repeat": "2", "yoyo": "true", "props": {"x": "10"}})", 0.6, 0, "100"},
             // Endless: only completing it ends it, at the end of a forward play.
             Case{R"({"duration": "100", "repeat": "-1", "props": {"x": "10"}})", 0, 10, "110"},
         }) {
        auto img = Image();
        const float x0 = Rect(img).anchoredPosition.x;
        auto a = Animate(img, std::string(R"([{"type": "animate", "for": "move", "tweenConfig": )") + c.tween + "}]");
        a->PlayAnim();
        if (c.doneAt > 0) {
            // Checks three frames before the nominal end and three after it, since progress comes
            // in 10 ms steps. For 0.45 s that means still running at 0.42 s and complete at 0.48
            // s.
            Play(c.doneAt - 0.03);
            EXPECT_FALSE(a->IsCompleted()) << c.tween;
            Play(0.06);
            EXPECT_TRUE(a->IsCompleted()) << c.tween;
            EXPECT_NEAR(Rect(img).anchoredPosition.x, x0 + c.endX, 1e-3) << c.tween;
        } else {
            // Long enough for fifty plays of 0.1 s, so an endless repeat that was taken for a
            // finite count would have ended.
            Play(5);
            EXPECT_FALSE(a->IsCompleted()) << c.tween;
            a->CompleteAnim(true);
            EXPECT_NEAR(Rect(img).anchoredPosition.x, x0 + c.endX, 1e-3) << c.tween;
        }
        EXPECT_EQ(img->GetConfig().x, c.recordX) << c.tween;
        // The cases share the fixture's scene, so each picture is removed before the next one with
        // the same id is made.
        img->Destroy();
    }
}

TEST_F(AnimationTest, StartDelayAndCompletingBeforeItEnds) {
    auto img = Image();
    const float x0 = Rect(img).anchoredPosition.x;
    auto a = Animate(img, R"([{"type": "animate", "for": "move",
                               "tweenConfig": {"delay": "500", "duration": "1000", "props": {"x": "40"}}}])");
    a->PlayAnim();
    Play(0.45);
    EXPECT_FLOAT_EQ(Rect(img).anchoredPosition.x, x0);
    EXPECT_EQ(a->_tweens.size(), 0u);  // still waiting

    // Completing now still plays the move to its end, at once.
    a->CompleteAnim(false);
    EXPECT_TRUE(a->IsCompleted());
    EXPECT_NEAR(Rect(img).anchoredPosition.x, x0 + 40, 1e-3);
    EXPECT_EQ(img->GetConfig().x, "140");
    // Without the kill flag the finished sequence and its tween stay listed. The effects are gone
    // from the animation, which is why the second PlayAnim has nothing to run and leaves it
    // complete.
    EXPECT_EQ(a->_sequences.size(), 1u);
    EXPECT_EQ(a->_tweens.size(), 1u);
    EXPECT_TRUE(a->_effects.empty());
    a->PlayAnim();  // nothing left to start
    EXPECT_TRUE(a->IsCompleted());
}

TEST_F(AnimationTest, RotateFadeAndScaleWriteTheirEndStates) {
    auto img = Image();
    // Three effects on different properties run together. The scale targets use both notations:
    // 400 is a pixel width, which over the 200 px layout width gives the factor 2, while 50% is
    // the factor 0.5 directly.
    auto a = Animate(img, R"([{"type": "animate", "for": "rotate", "tweenConfig": {"duration": "200", "props": {"angle": "90"}}},
                              {"type": "animate", "for": "fadeOut", "fromAlpha": "1", "toAlpha": "0.25",
                               "tweenConfig": {"duration": "200"}},
                              {"type": "animate", "for": "scale", "tweenConfig": {"duration": "200", "props": {"scaleX": "400", "scaleY": "50%"}}}])");
    a->PlayAnim();
    Play(0.1);
    EXPECT_GT(Group(img)->alpha, 0.25f);
    EXPECT_LT(Group(img)->alpha, 1.0f);
    Play(0.15);
    // Fatal, because the end states below mean nothing while a tween is still running.
    ASSERT_TRUE(a->IsCompleted());

    const Element record = img->GetConfig();
    // 90 degrees clockwise on screen.
    EXPECT_EQ(record.style.angle, "90");
    // The engine turns counter-clockwise for positive angles, so 90 in the record is -90 here.
    // Adding 360 before the modulo makes -90 and 270 compare equal.
    EXPECT_NEAR(std::fmod(Rect(img).localRotation + 360, 360.0f), 270, 1e-3);
    // The end alpha is written to both style fields, so a reader of either one sees the same
    // value.
    EXPECT_EQ(record.style.alpha, "0.25");
    EXPECT_EQ(record.style.opacity, "0.25");
    EXPECT_FLOAT_EQ(Group(img)->alpha, 0.25f);
    // An image keeps its layout size; the scale shows the change.
    EXPECT_EQ(record.style.width, "200");
    EXPECT_EQ(record.style.height, "100");
    EXPECT_NEAR(Rect(img).localScale.x, 2, 1e-4);
    EXPECT_NEAR(Rect(img).localScale.y, 0.5f, 1e-4);
}

TEST_F(AnimationTest, TypewriterRevealsTextOverTimeAndClicksFinishIt) {
    const std::string text = "Twenty characters!!!";
    auto line = Text(text);
    Engine::UI::Label* label = line->GetText();
    auto a = Animate(line, R"([{"type": "animate", "for": "TypeWriter", "tweenConfig": {"delay": "50"}}])");
    EXPECT_TRUE(a->HasTypewriter());
    EXPECT_EQ(label->text, "");  // prepared: nothing shows before it plays
    // An animation that is prepared but not yet played counts as completed; it reports otherwise
    // only while something is running.
    EXPECT_TRUE(a->IsCompleted());

    a->PlayAnim();
    // For a typewriter the delay is the time per character, not a wait before the start. This runs
    // 51 frames, 0.51 s, which at 50 ms each reveals ten characters and stays clear of the exact
    // boundary.
    Play(0.505);
    EXPECT_EQ(label->text, text.substr(0, 10));
    EXPECT_FALSE(a->IsCompleted());
    a->CompleteAnim(false);
    EXPECT_EQ(label->text, text);
    EXPECT_TRUE(a->IsCompleted());
    EXPECT_EQ(a->_tweens.size(), 1u);  // kept without kill
    // Completing again with the kill flag works on an already finished animation and empties the
    // list.
    a->CompleteAnim(true);
    EXPECT_TRUE(a->_tweens.empty());

    // Runs out at 20 x 50 ms; the second kind takes its whole duration.
    for (const char* effects : {R"([{"type": "animate", "for": "typewriter1", "tweenConfig": {"delay": "50"}}])",
                                R"([{"type": "animate", "for": "typewriter2", "tweenConfig": {"duration": "1000", "delay": "900"}}])"}) {
        auto again = Text(text);
        auto b = Animate(again, effects);
        b->PlayAnim();
        // Both kinds should end at 1 s, so they are checked at 0.98 s and 1.02 s. The 900 ms delay
        // of the second kind must not lengthen its run.
        Play(0.98);
        EXPECT_FALSE(b->IsCompleted()) << effects;
        Play(0.04);
        EXPECT_TRUE(b->IsCompleted()) << effects;
        EXPECT_EQ(again->GetText()->text, text) << effects;
        again->Destroy();
    }
}

TEST_F(AnimationTest, ShakeEndsWhereItStarted) {
    auto img = Image();
    const Engine::Vector2 origin = Rect(img).anchoredPosition;
    auto a = Animate(img, R"([{"type": "animate", "for": "shake", "intensity": "0.005", "tweenConfig": {"duration": "300"}}])");
    a->PlayAnim();
    float furthest = 0;
    for (int i = 0; i < 20; ++i) {
        Play(0.01);
        // Sampled after each frame, because the element swings back and a single look could catch
        // it close to the origin.
        furthest = std::max(furthest, std::fabs(Rect(img).anchoredPosition.x - origin.x));
        EXPECT_FLOAT_EQ(Rect(img).anchoredPosition.y, origin.y);  // sideways only
    }
    EXPECT_GT(furthest, 1);
    EXPECT_LE(furthest, 10 + 1e-3);  // strength 0.005 x 2000
    // Passes the 300 ms end; the position must then equal the origin exactly, with no rest of the
    // swing left.
    Play(0.2);
    EXPECT_TRUE(a->IsCompleted());
    EXPECT_EQ(Rect(img).anchoredPosition, origin);
}

TEST_F(AnimationTest, EffectsWithoutTargetCompleteAtOnce) {
    // An element that has no engine object yet: every kind completes at once, without a tween.
    auto bare = std::make_shared<ZoGameObject>();
    auto all = Animate(bare, R"([{"type": "animate", "for": "fadeIn"}, {"type": "animate", "for": "move"},
                                 {"type": "animate", "for": "rotate"}, {"type": "animate", "for": "scale"},
                                 {"type": "animate", "for": "shake"}, {"type": "animate", "for": "typewriter2"}])");
    EXPECT_EQ(all->_effects.size(), 6u);
    all->PlayAnim();
    EXPECT_TRUE(all->IsCompleted());
    EXPECT_TRUE(all->_tweens.empty());
    EXPECT_TRUE(all->_sequences.empty());

    // A typewriter on an image, and records that name no effect.
    auto img = Image();
    auto a = Animate(img, R"([{"type": "animate", "for": "typewriter"}, {"type": "animate", "for": "sparkle"}])");
    // The typewriter is kept although a picture has no text to reveal; only the unknown name is
    // dropped while the effects are built.
    EXPECT_EQ(a->_effects.size(), 1u);
    int completions = 0;
    a->OnAnimationComplete.push_back([&](Animation&) { ++completions; });
    a->PlayAnim();
    EXPECT_TRUE(a->IsCompleted());
    // The completion callback still runs once when no effect had anything to do, so code waiting
    // for it is not left hanging.
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(a->_tweens.empty());

    auto none = Animate(img, R"([{"type": "animate", "for": "sparkle"}])");
    EXPECT_TRUE(none->IsCompleted());
    EXPECT_FALSE(none->HasTypewriter());
    none->PlayAnim();
    EXPECT_TRUE(none->IsCompleted());
}

TEST_F(AnimationTest, DestroyedElementIsLeftAlone) {
    auto img = Image();
    auto a = Animate(img, R"([{"type": "animate", "for": "move", "tweenConfig": {"duration": "300", "props": {"x": "40"}}},
                              {"type": "animate", "for": "fadeIn", "toAlpha": "1", "tweenConfig": {"duration": "300"}}])");
    a->PlayAnim();
    Play(0.1);
    // Destroyed a third of the way through both tweens. The shared pointer keeps the record
    // readable, and neither the remaining frames nor the forced completion may write the move into
    // it, so x stays 100 instead of 140.
    img->Destroy();
    Play(0.5);
    a->CompleteAnim(true);
    EXPECT_EQ(img->GetConfig().x, "100");
    EXPECT_TRUE(a->IsCompleted());
    // The effects went back to their pools and serve the next element.
    auto other = Image();
    auto b = Animate(other, R"([{"type": "animate", "for": "move", "tweenConfig": {"duration": "100", "props": {"x": "5"}}}])");
    b->PlayAnim();
    Play(0.15);
    EXPECT_EQ(other->GetConfig().x, "105");
}

}  // namespace
}  // namespace EffectTests
