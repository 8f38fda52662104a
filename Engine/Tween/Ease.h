#pragma once
// Easing curves: map the normalized time of a tween (0..1) to its progress (0 at the start, 1 at the
// end; back and elastic curves overshoot). A tween that sets no ease uses Ease::OutQuad.
namespace Engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

namespace Easing {

inline constexpr Ease kDefault = Ease::OutQuad;

// Progress at normalized time t; t is clamped to 0..1, and every curve gives exactly 0 at 0 and 1 at 1.
float Evaluate(Ease ease, float t);

}  // namespace Easing
}  // namespace Engine
