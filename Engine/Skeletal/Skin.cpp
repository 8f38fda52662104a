/*
 * Maps a slot and placeholder name to a shared attachment, and keeps a list of bones without
 * duplicates. Lookups return raw pointers that the skin's entries keep alive.
 */
#include "Engine/Skeletal/Skin.h"

#include <algorithm>

namespace Engine::Skeletal {

void Skin::SetAttachment(int slot, const std::string& placeholder, std::shared_ptr<Attachment> attachment) {
    entries_[{slot, placeholder}] = std::move(attachment);
}

Attachment* Skin::GetAttachment(int slot, const std::string& placeholder) const {
    auto it = entries_.find({slot, placeholder});
    return it == entries_.end() ? nullptr : it->second.get();
}

const std::string* Skin::FindPlaceholder(int slot, const Attachment* attachment) const {
    // Keys sort by slot, then name, so the search starts at the slot's first entry and stops at
    // the next slot.
    for (auto it = entries_.lower_bound({slot, std::string()}); it != entries_.end() && it->first.first == slot; ++it)
        if (it->second.get() == attachment) return &it->first.second;
    return nullptr;
}

void Skin::AddBone(int bone) {
    if (!HasBone(bone)) bones_.push_back(bone);
}

bool Skin::HasBone(int bone) const { return std::find(bones_.begin(), bones_.end(), bone) != bones_.end(); }

void Skin::AddSkin(const Skin& other) {
    // On a shared key the other skin's attachment replaces this one's.
    for (const auto& [key, attachment] : other.entries_) entries_[key] = attachment;
    for (int b : other.bones_) AddBone(b);
}

}  // namespace Engine::Skeletal
