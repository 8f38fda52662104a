#pragma once
// The setup pose, skins and animations of a skeleton, as read from its file. Shared, read-only, by
// every Skeleton made from it.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Engine/Skeletal/Atlas.h"
#include "Engine/Skeletal/Skin.h"
#include "Engine/UI/BlendMode.h"
#include "Engine/UI/Color.h"

namespace Engine::Skeletal {

class Animation;

// How a bone takes its parent's world transform.
enum class Inherit { Normal, OnlyTranslation, NoRotationOrReflection, NoScale, NoScaleOrReflection };

struct BoneData {
    std::string name;
    int index = 0;
    int parent = -1;  // parents come before their children
    float length = 0, x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
    Inherit inherit = Inherit::Normal;
    bool skinRequired = false;  // active only while the current skin lists it
};

struct SlotData {
    std::string name;
    int index = 0;
    int bone = 0;
    UI::Color color;
    std::string attachmentName;  // the setup attachment's placeholder; empty for none
    UI::BlendMode blend = UI::BlendMode::Normal;
};

class SkeletonData {
public:
    std::string name;  // the skeleton file's name
    std::string hash;
    std::string version;  // the editor version that wrote the file
    // The setup pose's bounding box as the file gives it, in the file's own units (not load-scaled).
    float x = 0, y = 0, width = 0, height = 0;
    // Skeleton units per file unit (lengths were multiplied by it when read).
    float scale = 1;

    std::vector<BoneData> bones;
    std::vector<SlotData> slots;  // in setup draw order
    std::vector<std::shared_ptr<Skin>> skins;  // the default skin (when there is one) first
    std::shared_ptr<Skin> defaultSkin;
    std::vector<std::shared_ptr<Animation>> animations;
    std::shared_ptr<const Atlas> atlas;

    // -1 / null when absent; the first of equal names. Bones and slots are found through name
    // indexes that take in what was appended to the lists since the last look-up.
    int FindBone(const std::string& boneName) const;
    int FindSlot(const std::string& slotName) const;
    std::shared_ptr<Skin> FindSkin(const std::string& skinName) const;
    std::shared_ptr<Animation> FindAnimation(const std::string& animationName) const;

private:
    mutable std::unordered_map<std::string, int> boneIndex_, slotIndex_;
    mutable std::size_t bonesIndexed_ = 0, slotsIndexed_ = 0;
};

}  // namespace Engine::Skeletal
