// game.json text read into the story records.
// seeds: tests/fixtures/structs/*.json tests/fixtures/e2e/*/*game.json
// dict: json.dict
#include <exception>

#include "Render/Structs/Root.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::Quiet();
    try {
        (void)Render::Root::Parse(Fuzz::Text(data, size));
    } catch (const std::exception&) {
    }
    return 0;
}
