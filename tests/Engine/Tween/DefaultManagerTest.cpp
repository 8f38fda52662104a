/*
 * Drives the default tween manager through the global clock and frame hooks, as a running frame
 * would, including a restart of both.
 */
#include <gtest/gtest.h>

#include "Engine/Core/FrameHooks.h"
#include "Engine/Core/Time.h"
#include "Engine/Tween/TweenManager.h"

using namespace Engine;

TEST(DefaultTweenManager, PlaysInTheFramesTweenPhaseOnScaledTime) {
    Time::Reset();
    // A step of 250 moves a one-second tween by a quarter per frame.
    Time::SetFixedStep(250);
    TweenManager::ResetDefault();
    float value = 0;
    auto tween = TweenManager::Default().To<float>([&] { return value; }, [&](const float& v) { value = v; }, 1, 1);
    tween->SetEase(Ease::Linear);
    Time::BeginFrame();
    FrameHooks::Run(FramePhase::Tween);
    EXPECT_FLOAT_EQ(value, 0.25f);
    // At double scale the next frame counts 0.5 s, so 0.25 becomes 0.75.
    Time::SetTimeScale(2);
    Time::BeginFrame();
    FrameHooks::Run(FramePhase::Tween);
    EXPECT_FLOAT_EQ(value, 0.75f);

    // The engine starting over clears the frame hooks: the reset drops old tweens and hooks in again.
    FrameHooks::Clear();
    TweenManager::ResetDefault();
    EXPECT_FALSE(tween->IsActive());
    float other = 0;
    TweenManager::Default().To<float>([&] { return other; }, [&](const float& v) { other = v; }, 1, 0.5f);
    Time::BeginFrame();
    FrameHooks::Run(FramePhase::Tween);
    EXPECT_FLOAT_EQ(other, 1);
    EXPECT_FLOAT_EQ(value, 0.75f);
    FrameHooks::Clear();
    // Clock and hooks are global, so later tests need them cleared.
    Time::Reset();
}
