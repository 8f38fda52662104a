// PNG and JPEG bytes decoded within small size bounds.
// seeds: tests/fixtures/skeletal/*.png tests/fixtures/e2e/*/*.png tests/fixtures/images/*.jpg tests/fuzz/seeds/image_decode/* tests/fuzz/crashes/image_decode-*
#include "Engine/Graphics/Texture.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::Quiet();
    Engine::DecodeLimits limits;
    limits.maxSide = 2048;
    limits.maxBytes = std::size_t(16) << 20;
    auto texture = Engine::Texture::Decode(data, size, limits).ValueOr(nullptr);
    if (texture && (texture->Width() > limits.maxSide || texture->Height() > limits.maxSide)) __builtin_trap();
    return 0;
}
