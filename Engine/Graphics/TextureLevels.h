#pragma once
// Premultiplied copies of a texture's pixels for drawing: level 0 at full size, each further level
// half the size of the one before (rounded up), made on first use with a 4-tap [1 3 3 1] filter so
// fine detail reduces to its average instead of aliasing. Both renderers draw from these, so
// filtering never mixes in the colour of transparent texels.
//
// A level set is built from the source pixels at construction and keeps its own copies; it does
// not follow later changes of the source. The headless renderer keeps them to draw from; the
// window renderer makes them only for an upload and drops them after it.
#include <cstdint>
#include <vector>

namespace Engine {

// RGBA8, premultiplied alpha, rows top to bottom.
struct PixelLevel {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

// Straight RGBA8 to premultiplied.
PixelLevel Premultiplied(const std::uint8_t* rgba, int width, int height);
// Half the size (rounded up, at least 1 x 1).
PixelLevel Reduced(const PixelLevel& level);
// Premultiplied back to straight alpha; fully transparent texels take the average colour of their
// visible neighbours, so filtering straight texels does not darken edges either.
std::vector<std::uint8_t> StraightWithBleed(const PixelLevel& level);

// The level to draw at `texelsPerPixel` (level-0 texels per screen pixel along each axis): 0 up
// to a reduction of 2, else the level nearest the scale, at most `levels - 1`.
int LevelForScale(double texelsPerPixel, int levels);
// How many levels a texture of the size has (down to 1 x 1).
int LevelCount(int width, int height);

class TextureLevels {
public:
    TextureLevels(const std::uint8_t* rgba, int width, int height);
    int Count() const { return count_; }
    // The level, clamped to the ones there are; made (with the ones before it) on first use.
    const PixelLevel& Level(int index);

private:
    std::vector<PixelLevel> levels_;
    int count_ = 1;
};

}  // namespace Engine
