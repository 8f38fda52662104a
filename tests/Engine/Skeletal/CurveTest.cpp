#include <gtest/gtest.h>

#include "Engine/Skeletal/Curve.h"

using Engine::Skeletal::Curve;

TEST(Curve, KindsBetweenTwoKeys) {
    // Keys (1 s, 10) and (3 s, 30).
    const Curve easeInOut = Curve::Normalized(0.25f, 0, 0.75f, 1);
    const struct {
        Curve curve;
        float t, expected, tolerance;
    } cases[] = {
        {{}, 2, 20, 1e-5f},
        {{}, 1, 10, 1e-5f},
        {Curve::Stepped(), 2.9f, 10, 0},
        {easeInOut, 2, 20, 1e-3f},         // symmetric about the middle
        {easeInOut, 3, 30, 1e-3f},
        // The same ease in the keys' own units: x in seconds, y in value units.
        {Curve::Bezier(1.5f, 10, 2.5f, 30), 2, 20, 1e-3f},
        // Handles outside the keys' time are pulled in; values may overshoot and are not clamped.
        {Curve::Normalized(-1, 2, 2, 2), 2, 42.5f, 1e-3f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_NEAR(c.curve.Evaluate(1, 10, 3, 30, c.t), c.expected, c.tolerance);
    }
    for (float t : {1.2f, 1.5f, 2.3f, 2.8f}) {
        const float normalized = easeInOut.Evaluate(1, 10, 3, 30, t);
        EXPECT_NEAR(Curve::Bezier(1.5f, 10, 2.5f, 30).Evaluate(1, 10, 3, 30, t), normalized, 1e-3) << t;
        // Eased: behind the straight line in the first half, ahead in the second.
        if (t < 2) EXPECT_LT(normalized, 10 + (t - 1) * 10);
        else EXPECT_GT(normalized, 10 + (t - 1) * 10);
    }
    // Keys at the same time: the later value.
    EXPECT_FLOAT_EQ(Curve{}.Evaluate(1, 10, 1, 30, 1), 30);
}
