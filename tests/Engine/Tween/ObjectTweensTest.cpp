/*
 * Checks the tween helpers for transforms and widgets against a private manager. A test starts
 * tweens on that manager, moves the clock to chosen times and compares the fields the tweens
 * wrote. It also covers how tweens end: by finishing, by being killed through their target, or
 * because the target no longer exists.
 */
#include <gtest/gtest.h>

#include <string>

#include "Engine/Scene/Component.h"
#include "Engine/Scene/Object.h"
#include "Engine/Tween/TransformTweens.h"
#include "Engine/Tween/UiTweens.h"
#include "tests/Engine/Tween/TweenFixture.h"

using namespace Engine;

namespace {

// Member order matters: the clock is built on the manager, and rt refers into the object, so both
// must come after what they use. Once a test resets the object, rt must not be touched.
struct ObjectTweens : ::testing::Test {
    TweenManager manager;
    TweenClock clock{manager};
    std::shared_ptr<Object> object = Object::CreateDetached("o");
    RectTransform& rt = object->Transform();
};

TEST_F(ObjectTweens, MoveAndScaleTheTransformFields) {
    rt.anchoredPosition = {10, 20};
    rt.localPosition = {1, 2, 3};
    rt.localScale = {1, 1, 1};
    Tweens::AnchoredMove(*object, {30, 0}, 1, manager)->SetEase(Ease::Linear);
    Tweens::LocalMove(*object, {5, 6, 7}, 2, manager)->SetEase(Ease::Linear);
    Tweens::Scale(*object, {2, 3, 1}, 1, manager)->SetEase(Ease::Linear);
    // Runs the first update before the flag is cleared, so that hasChanged can only be set again
    // by the step to 0.5.
    clock.To(0);
    rt.hasChanged = false;
    clock.To(0.5);
    EXPECT_TRUE(rt.hasChanged);
    EXPECT_EQ(rt.anchoredPosition, (Vector2{20, 10}));
    // This tween lasts two seconds, so 0.5 s is a quarter of the way: 1 + (5 - 1) / 4 = 2.
    EXPECT_EQ(rt.localPosition, (Vector3{2, 3, 4}));
    EXPECT_EQ(rt.localScale, (Vector3{1.5f, 2, 1}));
    clock.To(2);
    EXPECT_EQ(rt.anchoredPosition, (Vector2{30, 0}));
    EXPECT_EQ(rt.localPosition, (Vector3{5, 6, 7}));
    // Finished tweens leave the manager on their own.
    EXPECT_EQ(manager.Count(), 0u);
}

TEST_F(ObjectTweens, RotateTurnsTheShortestWayAndEndsOnTheAngleAsked) {
    struct Case {
        float from, to, halfway;
    };
    // From 350 to 10 the turn is 20 forward through 360, and from 0 to 270 it is 90 backward,
    // through 315. A half turn has no shorter side; it goes forward, through 90.
    const Case cases[] = {
        {350, 10, 360}, {10, 350, 0}, {0, 270, 315}, {720, 90, 45}, {0, -90, -45}, {0, 180, 90},
    };
    for (const auto& c : cases) {
        rt.localRotation = c.from;
        Tweens::Rotate(*object, c.to, 1, manager)->SetEase(Ease::Linear);
        clock.To(clock.Now() + 0.5);
        // Compares modulo 360, because halfway may be reached as -45 or as 315.
        EXPECT_NEAR(std::remainder(rt.localRotation - c.halfway, 360.0f), 0, 1e-3) << c.from << " -> " << c.to;
        clock.To(clock.Now() + 0.5);
        // At the end the exact angle is required: 270 must not be left as the equivalent -90.
        EXPECT_EQ(rt.localRotation, c.to) << c.from << " -> " << c.to;
    }
}

TEST_F(ObjectTweens, ShakeGoesBackToTheStartPosition) {
    rt.localPosition = {40, 50, 0};
    ShakeSettings s;
    s.duration = 0.5f;
    s.strength = {10, 10, 0};
    s.vibrato = 30;
    // A shake that did nothing would also finish at the start position, so movement has to be seen
    // along the way.
    bool moved = false;
    Tweens::ShakePosition(*object, s, manager);
    // Forty steps of 1/60 s make about 0.67 s, which is past the 0.5 s duration.
    for (int i = 0; i < 40; ++i) {
        manager.Update(1.0f / 60);
        moved = moved || !(rt.localPosition == Vector3{40, 50, 0});
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(rt.localPosition, (Vector3{40, 50, 0}));
}

TEST_F(ObjectTweens, WorldPositionThroughTheLayoutsAccessors) {
    Vector2 world{100, 7};
    int writes = 0;
    // Reads and writes go through this pair instead of a transform field, so the test can hold the
    // position in a local and count the writes.
    Tweens::PositionAccess access{[&](Object&) { return world; },
                                  [&](Object&, const Vector2& v) { world = v, ++writes; }};
    Tweens::MoveX(*object, -1070, 0.5f, access, manager)->SetEase(Ease::Linear);
    clock.To(0);
    world.y = 9;  // y is never tweened
    clock.To(0.25);
    // Halfway from 100 to -1070 is 100 - 585 = -485.
    EXPECT_EQ(world, (Vector2{-485, 9}));
    clock.To(0.5);
    EXPECT_EQ(world, (Vector2{-1070, 9}));
    // Starts from where MoveX ended, at 0.5 s on the clock, so it is done at 1.5. Unlike MoveX it
    // drives y as well.
    Tweens::Move(*object, {0, 0}, 1, access, manager);
    clock.To(1.5);
    EXPECT_EQ(world, (Vector2{0, 0}));
    EXPECT_GT(writes, 3);
}

struct Rgba {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Rgba&) const = default;
};
// The widget tweens work on plain members, so these small components are enough: Fade uses alpha
// here and the colour's a in the image below.
struct FakeGroup : Component {
    float alpha = 1;
};
struct FakeImage : Component {
    Rgba color;
};
struct FakeLabel : Component {
    std::string text;
    int sets = 0;
    void SetText(std::string s) {
        text = std::move(s);
        ++sets;
    }
};

TEST_F(ObjectTweens, WidgetsFadeTintAndTypeText) {
    auto group = std::make_shared<FakeGroup>();
    auto image = std::make_shared<FakeImage>();
    auto tinted = std::make_shared<FakeImage>();
    auto label = std::make_shared<FakeLabel>();
    image->color = {0.2f, 0.4f, 0.6f, 0};
    Tweens::Fade(*group, 0, 1, manager)->SetEase(Ease::Linear);
    Tweens::Fade(*image, 1, 1, manager)->SetEase(Ease::Linear);
    Tweens::Tint(*tinted, Rgba{0, 0, 0, 0}, 1, manager)->SetEase(Ease::Linear);
    Tweens::TypeText(*label, "four", 1, manager)->SetEase(Ease::Linear);
    clock.To(0);
    clock.To(0.5);
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);
    // Exact comparison works because a fade must leave r, g and b untouched; Tint, checked next,
    // moves all four channels.
    EXPECT_EQ(image->color, (Rgba{0.2f, 0.4f, 0.6f, 0.5f}));
    EXPECT_EQ(tinted->color, (Rgba{0.5f, 0.5f, 0.5f, 0.5f}));
    // Half the time shows half of the four letters.
    EXPECT_EQ(label->text, "fo");
    clock.To(1);
    EXPECT_EQ(label->text, "four");
    EXPECT_EQ(label->sets, 3);  // through SetText, once per update that changed it
}

TEST_F(ObjectTweens, KillAllByTransformOrWidgetAndGoneTargets) {
    auto group = std::make_shared<FakeGroup>();
    auto move = Tweens::LocalMove(*object, {10, 0, 0}, 1, manager);
    auto fade = Tweens::Fade(*group, 0, 1, manager);
    bool killed = false, completed = false;
    fade->OnKill([&] { killed = true; }).OnComplete([&] { completed = true; });
    clock.To(0.25);
    // Killing goes by target and returns how many tweens it ended; the fade has another target and
    // plays on.
    EXPECT_EQ(manager.KillAll(&object->Transform()), 1);
    EXPECT_FALSE(move->IsActive());
    EXPECT_TRUE(fade->IsActive());

    // The widget goes away while its tween plays: the tween ends quietly.
    const float alpha = group->alpha;
    // Drops the only owner the test holds. The tween must not keep the widget alive: on the next
    // update it is killed without being completed. Alpha is read beforehand because the widget is
    // gone afterwards.
    group.reset();
    clock.To(0.5);
    EXPECT_FALSE(fade->IsActive());
    EXPECT_TRUE(killed);
    EXPECT_FALSE(completed);
    EXPECT_LT(alpha, 1);

    auto later = Tweens::Scale(*object, {3, 3, 3}, 1, manager);
    // The same holds for a scene object, here lost before the tween's first update. The clock then
    // passes the full duration, yet the tween must not count as complete.
    object.reset();
    clock.To(2);
    EXPECT_FALSE(later->IsActive());
    EXPECT_FALSE(later->IsComplete());
}

}  // namespace
