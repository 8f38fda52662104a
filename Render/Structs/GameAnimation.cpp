#include "Render/Structs/GameAnimation.h"

namespace Render {

const Fields::Table<AnimationSize>& AnimationSize::Fields() {
    using namespace Fields;
    static const Table<AnimationSize> table{
        F<&AnimationSize::x>("x"),
        F<&AnimationSize::y>("y"),
        F<&AnimationSize::w>("w"),
        F<&AnimationSize::h>("h"),
    };
    return table;
}

const Fields::Table<AnimationMeta>& AnimationMeta::Fields() {
    using namespace Fields;
    static const Table<AnimationMeta> table{
        F<&AnimationMeta::app>("app"),
        F<&AnimationMeta::image>("image"),
        F<&AnimationMeta::format>("format"),
        F<&AnimationMeta::size>("size"),
        F<&AnimationMeta::version>("version"),
    };
    return table;
}

const Fields::Table<AnimationFrame>& AnimationFrame::Fields() {
    using namespace Fields;
    static const Table<AnimationFrame> table{
        F<&AnimationFrame::frame>("frame"),
        F<&AnimationFrame::rotated>("rotated"),
        F<&AnimationFrame::trimmed>("trimmed"),
        F<&AnimationFrame::spriteSourceSize>("spriteSourceSize"),
        F<&AnimationFrame::sourceSize>("sourceSize"),
    };
    return table;
}

const Fields::Table<GameAnimation>& GameAnimation::Fields() {
    using namespace Fields;
    static const Table<GameAnimation> table{
        F<&GameAnimation::meta>("meta"),
        F<&GameAnimation::frames>("frames"),
    };
    return table;
}

}  // namespace Render
