#pragma once
// The compact binary form of a skeleton file, as written by the 3.8 editor. Files of other editor
// versions are recognised and refused with a clear error.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Skeletal/Atlas.h"
#include "Engine/Skeletal/SkeletonData.h"

namespace Engine::Skeletal {

class SkeletonBinary {
public:
    // Throws SkeletonError (see SkeletonLoader).
    static std::shared_ptr<SkeletonData> Read(const std::vector<std::uint8_t>& bytes, const std::string& fileName,
                                              std::shared_ptr<const Atlas> atlas, float scale = 1);
};

}  // namespace Engine::Skeletal
