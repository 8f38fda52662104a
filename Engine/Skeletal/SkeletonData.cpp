#include "Engine/Skeletal/SkeletonData.h"

#include "Engine/Skeletal/Animation.h"

namespace Engine::Skeletal {

int SkeletonData::FindBone(const std::string& boneName) const {
    for (const auto& b : bones)
        if (b.name == boneName) return b.index;
    return -1;
}

int SkeletonData::FindSlot(const std::string& slotName) const {
    for (const auto& s : slots)
        if (s.name == slotName) return s.index;
    return -1;
}

std::shared_ptr<Skin> SkeletonData::FindSkin(const std::string& skinName) const {
    for (const auto& s : skins)
        if (s->Name() == skinName) return s;
    return nullptr;
}

std::shared_ptr<Animation> SkeletonData::FindAnimation(const std::string& animationName) const {
    for (const auto& a : animations)
        if (a->Name() == animationName) return a;
    return nullptr;
}

}  // namespace Engine::Skeletal
