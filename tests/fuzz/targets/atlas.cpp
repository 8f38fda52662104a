// Atlas text paired with two blank pages.
// seeds: tests/fixtures/skeletal/*.atlas.txt
// dict: atlas.dict
#include "Engine/Graphics/Texture.h"
#include "Engine/Skeletal/Atlas.h"
#include "Engine/Skeletal/SkeletonError.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::Quiet();
    // The pages are built on the first input and reused by later ones. Malformed text may end in
    // an exception, which is swallowed below, so only a crash or a sanitizer report counts as a
    // finding.
    static const std::vector<Engine::Skeletal::AtlasPageImage> pages{{"puppet.png", Engine::Texture::Create(64, 64)},
                                                                    {"two.png", Engine::Texture::Create(16, 8)}};
    try {
        (void)Engine::Skeletal::Atlas::Create(Fuzz::Text(data, size), pages, "fuzz.atlas.txt");
    } catch (const std::exception&) {
    }
    return 0;
}
