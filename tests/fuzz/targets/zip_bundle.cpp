// Zip bytes opened as a game bundle; every entry listed and read.
// seeds: tests/fuzz/seeds/zip_bundle/*
#include "Engine/IO/AssetBundle.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::Quiet();
    auto bundle = Engine::AssetBundle::LoadFromMemory(std::vector<std::uint8_t>(data, data + size), "fuzz.ab");
    if (!bundle || !bundle->IsLoaded()) return 0;
    for (const std::string& name : bundle->GetAllAssetNames()) {
        (void)bundle->Has(name);
        (void)bundle->GetText(name);
    }
    (void)bundle->GetBytes("Assets/AssetBundleResources/game.json");
    return 0;
}
