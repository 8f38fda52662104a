#pragma once
// The JSON form of a skeleton file, as written by the 3.8 and 4.0-4.2 editors.
#include <memory>
#include <string>

#include "Engine/Skeletal/Atlas.h"
#include "Engine/Skeletal/SkeletonData.h"

namespace Engine::Skeletal {

class SkeletonJson {
public:
    // Throws SkeletonError (see SkeletonLoader).
    static std::shared_ptr<SkeletonData> Read(const std::string& text, const std::string& fileName,
                                              std::shared_ptr<const Atlas> atlas, float scale = 1);
};

}  // namespace Engine::Skeletal
