#include <gtest/gtest.h>

#include "Engine/Graphics/TextureLevels.h"

using namespace Engine;

TEST(TextureLevels, LevelForTheDrawnScale) {
    struct Case {
        double texelsPerPixel;
        int levels, expected;
    };
    for (const Case& c : std::vector<Case>{{0, 9, 0},      // covers nothing
                                           {0.25, 9, 0},   // enlarged
                                           {2.0, 9, 0},    // up to half size: bilinear is enough
                                           {2.1, 9, 1},
                                           {4, 9, 2},
                                           {6, 9, 3},      // nearest on the log scale
                                           {1000, 9, 8}}) {  // the smallest level there is
        EXPECT_EQ(LevelForScale(c.texelsPerPixel, c.levels), c.expected) << c.texelsPerPixel;
    }
    EXPECT_EQ(LevelCount(1, 1), 1);
    EXPECT_EQ(LevelCount(256, 96), 9);
    EXPECT_EQ(LevelCount(5, 3), 4);  // 5, 3, 2, 1
}

TEST(TextureLevels, PremultipliedLevelsKeepAFlatColourAndHalveRoundingUp) {
    // Half-transparent orange, 5 x 3: every level keeps the colour, sizes round up to 1 x 1.
    std::vector<std::uint8_t> px(5 * 3 * 4);
    for (std::size_t i = 0; i < px.size(); i += 4) {
        px[i] = 255;
        px[i + 1] = 128;
        px[i + 2] = 0;
        px[i + 3] = 128;
    }
    TextureLevels levels(px.data(), 5, 3);
    ASSERT_EQ(levels.Count(), 4);
    const int sizes[4][2] = {{5, 3}, {3, 2}, {2, 1}, {1, 1}};
    for (int l = 0; l < 4; ++l) {
        const PixelLevel& p = levels.Level(l);
        EXPECT_EQ(p.width, sizes[l][0]);
        EXPECT_EQ(p.height, sizes[l][1]);
        for (std::size_t i = 0; i < p.rgba.size(); i += 4) {
            EXPECT_EQ(p.rgba[i], 128) << l;  // 255 * 128 / 255
            EXPECT_EQ(p.rgba[i + 1], 64) << l;
            EXPECT_EQ(p.rgba[i + 2], 0) << l;
            EXPECT_EQ(p.rgba[i + 3], 128) << l;
        }
    }
    EXPECT_EQ(&levels.Level(99), &levels.Level(3));
}

TEST(TextureLevels, ALevelStaysWhereItIsWhenSmallerOnesAreMade) {
    // A renderer draws the full size and later, in the same frame, a reduced level of one texture.
    std::vector<std::uint8_t> px(64 * 64 * 4, 200);
    TextureLevels levels(px.data(), 64, 64);
    const PixelLevel* full = &levels.Level(0);
    const PixelLevel* half = &levels.Level(1);
    levels.Level(levels.Count() - 1);
    EXPECT_EQ(&levels.Level(0), full);
    EXPECT_EQ(&levels.Level(1), half);
    EXPECT_EQ(full->width, 64);
}

TEST(TextureLevels, StraightCopyBleedsColourIntoTransparentTexels) {
    // A red opaque texel beside a clear black one: the clear one takes the red, keeps alpha 0.
    PixelLevel p{2, 1, {255, 0, 0, 255, 0, 0, 0, 0}};
    auto out = StraightWithBleed(p);
    EXPECT_EQ(out, (std::vector<std::uint8_t>{255, 0, 0, 255, 255, 0, 0, 0}));
    // Partly transparent texels go back to their straight colour.
    PixelLevel half{1, 1, {64, 32, 0, 128}};
    EXPECT_EQ(StraightWithBleed(half), (std::vector<std::uint8_t>{128, 64, 0, 128}));
}
