#pragma once
// The atlas of the test puppet over a blank page, for the skeleton readers.
#include "Engine/Graphics/Texture.h"
#include "Engine/Skeletal/Atlas.h"
#include "tests/fuzz/FuzzSupport.h"

namespace Fuzz {

inline std::shared_ptr<const Engine::Skeletal::Atlas> PuppetAtlas() {
    static auto atlas = Engine::Skeletal::Atlas::Create(SourceFile("tests/fixtures/skeletal/puppet.atlas.txt"),
                                                        {{"puppet.png", Engine::Texture::Create(64, 64)}}, "puppet");
    return atlas;
}

}  // namespace Fuzz
