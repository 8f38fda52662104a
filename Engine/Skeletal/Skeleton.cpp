/*
 * Builds a posable instance from shared, read-only skeleton data and keeps its bones, slots, draw
 * order and active skin in step. The constructor and SetSkin recompute which bones are active, and
 * UpdateWorldTransform passes over the inactive ones. SetSkin leaves world transforms as they
 * were, so call UpdateWorldTransform after a skin or pose change. Both bone passes run once in
 * index order and rely on parents standing before their children.
 */
#include "Engine/Skeletal/Skeleton.h"

#include <numeric>

namespace Engine::Skeletal {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    bones_.reserve(data_->bones.size());
    for (const auto& b : data_->bones) bones_.emplace_back(b);
    slots_.reserve(data_->slots.size());
    for (const auto& s : data_->slots) slots_.emplace_back(s);
    // Activity has to be settled before UpdateWorldTransform reads it. No skin is set yet, so
    // skin-only bones start inactive.
    UpdateActiveBones();
    SetToSetupPose();
    UpdateWorldTransform();
}

Bone* Skeleton::FindBone(const std::string& name) {
    int i = data_->FindBone(name);
    return i < 0 ? nullptr : &bones_[static_cast<std::size_t>(i)];
}

Slot* Skeleton::FindSlot(const std::string& name) {
    int i = data_->FindSlot(name);
    return i < 0 ? nullptr : &slots_[static_cast<std::size_t>(i)];
}

void Skeleton::SetSkin(std::shared_ptr<const Skin> skin) {
    if (skin == skin_) return;
    if (skin) {
        for (std::size_t i = 0; i < slots_.size(); ++i) {
            Slot& slot = slots_[i];
            const int index = static_cast<int>(i);
            if (skin_) {
                const Attachment* shown = slot.GetAttachment();
                // A slot that shows nothing, or something the old skin does not hold, is left as
                // it is.
                if (!shown) continue;
                const std::string* placeholder = skin_->FindPlaceholder(index, shown);
                if (!placeholder) continue;
                if (const Attachment* next = skin->GetAttachment(index, *placeholder)) slot.SetAttachment(next);
            } else {
                const std::string& setup = slot.Data().attachmentName;
                if (setup.empty()) continue;
                if (const Attachment* next = skin->GetAttachment(index, setup)) slot.SetAttachment(next);
            }
        }
    }
    // Replaced only after the loop, which needs the old skin to turn shown attachments back into
    // placeholders.
    skin_ = std::move(skin);
    UpdateActiveBones();
}

bool Skeleton::SetSkin(const std::string& name) {
    auto skin = data_->FindSkin(name);
    if (!skin) return false;
    SetSkin(std::shared_ptr<const Skin>(skin));
    return true;
}

const Attachment* Skeleton::GetAttachment(int slot, const std::string& placeholder) const {
    if (skin_)
        if (const Attachment* a = skin_->GetAttachment(slot, placeholder)) return a;
    if (data_->defaultSkin) return data_->defaultSkin->GetAttachment(slot, placeholder);
    return nullptr;
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (Bone& b : bones_) b.SetToSetupPose();
}

void Skeleton::SetSlotsToSetupPose() {
    drawOrder_.resize(slots_.size());
    // Resets the order to slot order: three slots give 0, 1, 2.
    std::iota(drawOrder_.begin(), drawOrder_.end(), 0);
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        Slot& slot = slots_[i];
        slot.color = slot.Data().color;
        const std::string& setup = slot.Data().attachmentName;
        slot.SetAttachment(setup.empty() ? nullptr : GetAttachment(static_cast<int>(i), setup));
        slot.deform.clear();
    }
}

void Skeleton::UpdateWorldTransform() {
    for (Bone& bone : bones_) {
        if (!bone.active) continue;
        const int parent = bone.Data().parent;
        bone.UpdateWorldTransform(parent < 0 ? nullptr : &bones_[static_cast<std::size_t>(parent)], scaleX, scaleY, x, y);
    }
}

void Skeleton::UpdateActiveBones() {
    for (Bone& bone : bones_) {
        const BoneData& bd = bone.Data();
        bool active = !bd.skinRequired || (skin_ && skin_->HasBone(bd.index));
        // The parent's flag was already written in this same pass, so one inactive bone switches
        // off its whole subtree, even children that need no skin.
        if (bd.parent >= 0 && !bones_[static_cast<std::size_t>(bd.parent)].active) active = false;
        bone.active = active;
    }
}

}  // namespace Engine::Skeletal
