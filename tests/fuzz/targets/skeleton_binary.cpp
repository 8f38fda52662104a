// Binary skeleton files read against the puppet atlas.
// seeds: tests/fixtures/skeletal/*.skel.bytes
#include "Engine/Skeletal/SkeletonBinary.h"
#include "Engine/Skeletal/SkeletonError.h"
#include "tests/fuzz/targets/SkeletalInputs.h"

// The whole input is copied into the byte vector that the reader takes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::Quiet();
    // A std::exception counts as rejected input and is swallowed; crashes and sanitizer reports
    // still end the run.
    try {
        (void)Engine::Skeletal::SkeletonBinary::Read(std::vector<std::uint8_t>(data, data + size), "fuzz.skel.bytes",
                                                     Fuzz::PuppetAtlas(), 0.01f);
    } catch (const std::exception&) {
    }
    return 0;
}
