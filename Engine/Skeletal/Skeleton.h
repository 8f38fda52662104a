#pragma once
// A posable instance of skeleton data: bones, slots, draw order and the current skin.
#include <memory>
#include <string>
#include <vector>

#include "Engine/Skeletal/Bone.h"
#include "Engine/Skeletal/SkeletonData.h"
#include "Engine/Skeletal/Slot.h"
#include "Engine/UI/Color.h"

namespace Engine::Skeletal {

class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    const SkeletonData& Data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& DataPtr() const { return data_; }

    std::vector<Bone>& Bones() { return bones_; }
    const std::vector<Bone>& Bones() const { return bones_; }
    std::vector<Slot>& Slots() { return slots_; }
    const std::vector<Slot>& Slots() const { return slots_; }
    // Slot indices, back to front.
    std::vector<int>& DrawOrder() { return drawOrder_; }
    const std::vector<int>& DrawOrder() const { return drawOrder_; }

    Bone* FindBone(const std::string& name);
    Slot* FindSlot(const std::string& name);

    // Placement of the root and a tint for everything drawn.
    float x = 0, y = 0, scaleX = 1, scaleY = 1;
    UI::Color color;

    const std::shared_ptr<const Skin>& GetSkin() const { return skin_; }
    // Slots showing an attachment of the old skin switch to the new skin's attachment of the same
    // placeholder; without an old skin, slots take the new skin's setup attachments. Skin-only
    // bones follow the new skin. Null leaves only the default skin.
    void SetSkin(std::shared_ptr<const Skin> skin);
    // False (skin unchanged) when the data has no skin of that name.
    bool SetSkin(const std::string& name);
    // Through the current skin, then the default skin; null when neither has it.
    const Attachment* GetAttachment(int slot, const std::string& placeholder) const;

    void SetToSetupPose();
    void SetBonesToSetupPose();
    // Colours, setup attachments (through the skins), setup draw order, no deform.
    void SetSlotsToSetupPose();
    // World transforms of the active bones, parents first.
    void UpdateWorldTransform();

private:
    void UpdateActiveBones();

    std::shared_ptr<const SkeletonData> data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    std::vector<int> drawOrder_;
    std::shared_ptr<const Skin> skin_;
};

}  // namespace Engine::Skeletal
