#pragma once
// A slot of a posed skeleton: its colour, the attachment it shows and that mesh's deform offsets.
#include <vector>

#include "Engine/Skeletal/Attachment.h"
#include "Engine/Skeletal/SkeletonData.h"

namespace Engine::Skeletal {

class Slot {
public:
    explicit Slot(const SlotData& data) : color(data.color), data_(&data) {}

    const SlotData& Data() const { return *data_; }

    UI::Color color;
    // Offsets for the shown mesh (empty: none); cleared whenever the attachment changes.
    std::vector<float> deform;

    const Attachment* GetAttachment() const { return attachment_; }
    void SetAttachment(const Attachment* attachment) {
        if (attachment == attachment_) return;
        attachment_ = attachment;
        deform.clear();
    }

private:
    const SlotData* data_;
    const Attachment* attachment_ = nullptr;
};

}  // namespace Engine::Skeletal
