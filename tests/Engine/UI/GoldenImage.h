/*
 * Turns an image comparison into a gtest assertion result, so a mismatch prints its reason in the
 * calling test. The name selects the golden, which is then either rewritten or decoded, checked
 * for size and compared pixel by pixel. Judging by the share of bad pixels lets small edge
 * differences pass.
 */
#pragma once
// Compares a captured frame with a checked-in PNG under tests/Engine/UI/golden/. With
// KORV_UPDATE_GOLDEN=1 in the environment the file is (re)written instead.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Engine/Graphics/Texture.h"
#include "tests/support/TestSupport.h"

namespace UITest {

// A pixel is bad when red, green or blue is off by more than channelTolerance; alpha is not
// compared.
inline ::testing::AssertionResult MatchesGolden(const Engine::Texture& shot, const std::string& name,
                                                int channelTolerance = 24, double maxBadFraction = 0.005) {
    auto path = TestSupport::SourceDir() / "tests/Engine/UI/golden" / (name + ".png");
    // An update run returns before any comparison, so it succeeds whatever the old golden held.
    if (const char* u = std::getenv("KORV_UPDATE_GOLDEN"); u && std::string(u) == "1") {
        auto png = shot.EncodeToPNG();
        TestSupport::WriteFile(path, std::string(png.begin(), png.end()));
        return ::testing::AssertionSuccess() << "updated " << path;
    }
    std::string bytes = TestSupport::ReadFile(path);
    auto golden = Engine::Texture::Decode(bytes.data(), bytes.size()).ValueOr(nullptr);
    if (!golden) return ::testing::AssertionFailure() << "no golden image " << path;
    // The loop reads both images with the shot's coordinates, so the sizes must agree first.
    if (golden->Width() != shot.Width() || golden->Height() != shot.Height())
        return ::testing::AssertionFailure() << "size " << shot.Width() << "x" << shot.Height() << " vs golden "
                                             << golden->Width() << "x" << golden->Height();
    long bad = 0;
    for (int y = 0; y < shot.Height(); ++y)
        for (int x = 0; x < shot.Width(); ++x) {
            auto a = shot.GetPixel(x, y), b = golden->GetPixel(x, y);
            if (std::abs(a.r - b.r) > channelTolerance || std::abs(a.g - b.g) > channelTolerance ||
                std::abs(a.b - b.b) > channelTolerance)
                ++bad;
        }
    // At the default limit a 160 x 120 shot (19200 pixels) passes with 96 bad pixels and fails
    // with 97.
    double fraction = static_cast<double>(bad) / (static_cast<double>(shot.Width()) * shot.Height());
    if (fraction > maxBadFraction)
        return ::testing::AssertionFailure() << bad << " pixels differ from " << path << " (" << fraction * 100 << "%)";
    return ::testing::AssertionSuccess();
}

}  // namespace UITest
