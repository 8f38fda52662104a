/*
 * Checks the two tweens that work on something other than a plain interpolated number: text
 * revealed character by character, and a random shake around a position. The text cases read and
 * write a local label through the getter and setter given to the manager. The shake cases collect
 * the position after each update, then test the samples for bounds, fading, repeatability and the
 * return to the start.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Engine/Tween/TweenManager.h"
#include "tests/Engine/Tween/TweenFixture.h"

using namespace Engine;

namespace {

TEST(TextTween, RevealsCodePointsOverTheDuration) {
    struct Case {
        std::string start, end;
        std::vector<std::pair<double, std::string>> shown;
    };
    // The number of characters shown is rounded down: 0.875 of four is 3.5, so "abc" is still
    // shown. For "ab" to "abcd" just the two missing characters are spread over the time, so 0.5
    // adds one.
    const Case cases[] = {
        {"", "abcd", {{0, ""}, {0.25, "a"}, {0.5, "ab"}, {0.75, "abc"}, {0.875, "abc"}, {1, "abcd"}}},
        // Multi-byte characters are revealed whole.
        {"", "é漢\xF0\x9F\x98\x80!", {{0.25, "é"}, {0.5, "é漢"}, {0.75, "é漢\xF0\x9F\x98\x80"}, {1, "é漢\xF0\x9F\x98\x80!"}}},
        // A start text that begins the end text is kept; any other is replaced.
        {"ab", "abcd", {{0, "ab"}, {0.5, "abc"}, {1, "abcd"}}},
        {"xyz", "abcd", {{0, ""}, {0.5, "ab"}}},
    };
    for (const auto& c : cases) {
        TweenManager manager;
        TweenClock clock(manager);
        std::string label = c.start;
        int sets = 0;
        // The returned handle is not kept, so the manager alone keeps the tween playing.
        manager.Text([&] { return label; }, [&](const std::string& s) { label = s; ++sets; }, c.end, 1)
            ->SetEase(Ease::Linear);
        for (const auto& [time, expected] : c.shown) {
            clock.To(time);
            EXPECT_EQ(label, expected) << c.end << " at " << time;
        }
        // Four characters give the counts 0 to 4, so at most five settings, even though the first
        // case makes six updates.
        EXPECT_LE(sets, 5) << "the label is set only when the count changes";
    }
}

TEST(TextTween, CompleteShowsTheWholeText) {
    TweenManager manager;
    std::string label;
    auto t = manager.Text([&] { return label; }, [&](const std::string& s) { label = s; }, "hello", 20);
    manager.Update(0.5f);
    t->Complete();
    EXPECT_EQ(label, "hello");
}

struct ShakeTest : ::testing::Test {
    TweenManager manager;
    Vector3 pos{100, 50, 0};

    // Starts a shake and returns the position after each update. Callers choose `frames` * `dt`
    // longer than the duration (70 / 60 s for 1 s, 20 * 0.03 s for 0.5 s), so the shake has ended
    // when this returns and a second run does not overlap it.
    std::vector<Vector3> Run(const ShakeSettings& s, int frames, float dt) {
        manager.Shake([this] { return pos; }, [this](const Vector3& v) { pos = v; }, s);
        std::vector<Vector3> seen;
        for (int i = 0; i < frames; ++i) {
            manager.Update(dt);
            seen.push_back(pos);
        }
        return seen;
    }
};

TEST_F(ShakeTest, ShakesWithinItsStrengthAndReturnsToTheStart) {
    ShakeSettings s;
    s.duration = 1;
    s.strength = {20, 0, 0};
    s.vibrato = 100;
    s.randomness = 80;
    s.fadeOut = true;
    const auto seen = Run(s, 70, 1.0f / 60);
    float widest = 0, late = 0;
    // The last sample is left out because it is the rest position, checked exactly below. The
    // bound of 20.001 leaves room for float rounding.
    for (std::size_t i = 0; i + 1 < seen.size(); ++i) {
        EXPECT_LE(std::abs(seen[i].x - 100), 20.001f);
        EXPECT_EQ(seen[i].y, 50);  // no strength in y
        widest = std::max(widest, std::abs(seen[i].x - 100));
        // Sample 51 is taken after 52 updates, at about 0.87 s, so `late` covers the last stretch
        // of the 1 s shake.
        if (i > 50) late = std::max(late, std::abs(seen[i].x - 100));
    }
    // Without this a shake that never moved would pass the bounds above.
    EXPECT_GT(widest, 5);
    EXPECT_LT(late, widest * 0.5f) << "fading out";
    EXPECT_EQ(seen.back(), (Vector3{100, 50, 0}));
    EXPECT_EQ(manager.Count(), 0u);
}

TEST_F(ShakeTest, SameSeedSameShakeAndSnappingRoundsToWholeUnits) {
    ShakeSettings s;
    s.duration = 0.5f;
    s.strength = {30, 30, 0};
    s.vibrato = 40;
    s.randomness = 90;
    s.snapping = true;
    s.fadeOut = false;
    pos = {0.25f, 0.25f, 0};
    // The seed and the start position are both set again before each run, as the samples depend on
    // both.
    manager.SetRandomSeed(7);
    const auto first = Run(s, 20, 0.03f);
    pos = {0.25f, 0.25f, 0};
    manager.SetRandomSeed(7);
    const auto second = Run(s, 20, 0.03f);
    EXPECT_EQ(first, second);
    // Sample 15 falls at 0.48 s and sample 16 at 0.51 s, past the 0.5 s duration. The start of
    // 0.25 is not a whole number, so a snapped end position would be noticed.
    for (int i = 0; i < 16; ++i) {  // while shaking; the end is the exact start position
        EXPECT_EQ(first[i].x, std::round(first[i].x)) << i;
        EXPECT_EQ(first[i].y, std::round(first[i].y)) << i;
    }
    EXPECT_EQ(first.back(), (Vector3{0.25f, 0.25f, 0}));
    manager.SetRandomSeed(8);
    pos = {0.25f, 0.25f, 0};
    EXPECT_NE(Run(s, 20, 0.03f), first);

    // Completed early, it is back on the start position.
    pos = {3.5f, 4.5f, 0};
    auto t = manager.Shake([this] { return pos; }, [this](const Vector3& v) { pos = v; }, s);
    manager.Update(0.1f);
    t->Complete();
    EXPECT_EQ(pos, (Vector3{3.5f, 4.5f, 0}));
}

}  // namespace
