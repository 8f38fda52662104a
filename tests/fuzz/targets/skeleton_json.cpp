// Skeleton JSON files read against the puppet atlas.
// seeds: tests/fixtures/skeletal/*.json
// dict: skeleton.dict
#include "Engine/Skeletal/SkeletonError.h"
#include "Engine/Skeletal/SkeletonJson.h"
#include "tests/fuzz/targets/SkeletalInputs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::Quiet();
    try {
        (void)Engine::Skeletal::SkeletonJson::Read(Fuzz::Text(data, size), "fuzz.json", Fuzz::PuppetAtlas(), 0.01f);
    } catch (const std::exception&) {
    }
    return 0;
}
