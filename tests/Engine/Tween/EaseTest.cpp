/*
 * Checks the easing curves against known values, then checks the end points and time clamping that
 * hold for all of them.
 */
#include <gtest/gtest.h>

#include "Engine/Tween/Ease.h"

using Engine::Ease;
using Engine::Easing::Evaluate;

TEST(Ease, ReferencePoints) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Out curves mirror in curves: OutQuad at 0.5 is 1 - 0.25 = 0.75. Most in-out curves are two
    // half-size copies, so InOutQuad at 0.25 is InQuad(0.5) / 2 = 0.125; back and elastic do not
    // follow that halving. Back and elastic may also leave the range 0 to 1.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InSine, 0.5f, 0.2928932f},     {Ease::OutSine, 0.5f, 0.7071068f},
        {Ease::InOutSine, 0.25f, 0.1464466f},
        {Ease::InQuad, 0.5f, 0.25f},          {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},     {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},       {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutQuart, 0.25f, 0.03125f},
        {Ease::InQuint, 0.5f, 0.03125f},      {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuint, 0.75f, 0.984375f},
        {Ease::InExpo, 0.5f, 0.03125f},       {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InCirc, 0.5f, 0.1339746f},     {Ease::OutCirc, 0.5f, 0.8660254f},
        {Ease::InOutCirc, 0.25f, 0.0669873f},
        {Ease::InBack, 0.5f, -0.0876975f},    {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.25f, -0.0996818f},
        {Ease::InElastic, 0.5f, -0.015625f},  {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InOutElastic, 0.25f, 0.0119694f},
        {Ease::InBounce, 0.5f, 0.234375f},    {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.2f, 0.3025f},     {Ease::InOutBounce, 0.75f, 0.8828125f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5) << "ease " << static_cast<int>(c.ease) << " at " << c.t;
    }
}

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndClampsTime) {
    // The enumerators must be consecutive, with Linear at 0 followed by in, out and in-out for
    // each family. InOutSine is then 3, and (3 - 1) % 3 = 2 selects it for the midpoint check.
    for (int i = static_cast<int>(Ease::Linear); i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const auto ease = static_cast<Ease>(i);
        // The ends are compared exactly, since a tween has to land on its target without rounding
        // error.
        EXPECT_EQ(Evaluate(ease, 0), 0) << i;
        EXPECT_EQ(Evaluate(ease, 1), 1) << i;
        EXPECT_EQ(Evaluate(ease, -2), 0) << i;
        EXPECT_EQ(Evaluate(ease, 3), 1) << i;
        // In-out curves pass through the middle.
        if ((i - 1) % 3 == 2) {
            EXPECT_NEAR(Evaluate(ease, 0.5f), 0.5f, 1e-5) << i;
        }
    }
    EXPECT_EQ(Engine::Easing::kDefault, Ease::OutQuad);
}
