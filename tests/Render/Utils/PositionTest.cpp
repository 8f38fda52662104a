/*
 * Checks the conversion from web coordinates, with y growing downwards from the top left corner,
 * to a canvas centred on its origin with y growing upwards.
 */
#include <gtest/gtest.h>

#include "Render/Utils/Position.h"

using Engine::Vector2;
using Render::Position;

TEST(Position, WebLayoutToCentredCanvas) {
    EXPECT_EQ(Position::WebConvertToCanvas(100, 200, 960, 540), Vector2(-860, 340));
    EXPECT_EQ(Position::WebConvertToCanvas(0, 0, 50, 50), Vector2(-50, 50));

    struct Case {
        Vector2 position, size, expected;
    };
    // The size moves the result to the element's centre: x = 0 - 960 + 200 / 2 = -860 and y = 540
    // - 0 - 100 / 2 = 490.
    const Case cases[] = {
        {{0, 0}, {200, 100}, {-860, 490}},
        {{1920, 1080}, {0, 0}, {960, -540}},
        {{-5, 10}, {200, 100}, {-5, 480}},  // a negative coordinate stays as it is
        {{10, -1}, {200, 100}, {-850, -1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Position::WebConvertToCanvas(c.position, c.size), c.expected)
            << c.position.x << "," << c.position.y;
}
