#pragma once
// The frame atlas of a sprite sheet.
#include "Render/Structs/FieldTable.h"

namespace Render {

struct AnimationSize {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    static const Fields::Table<AnimationSize>& Fields();
};

struct AnimationMeta {
    OptStr app;
    OptStr image;
    OptStr format;
    AnimationSize size;
    OptStr version;

    static const Fields::Table<AnimationMeta>& Fields();
};

struct AnimationFrame {
    AnimationSize frame;  // the frame's rectangle in the sheet
    bool rotated = false;
    bool trimmed = false;
    AnimationSize spriteSourceSize;
    AnimationSize sourceSize;

    static const Fields::Table<AnimationFrame>& Fields();
};

struct GameAnimation {
    AnimationMeta meta;
    Map<AnimationFrame> frames;

    static const Fields::Table<GameAnimation>& Fields();
};

}  // namespace Render
