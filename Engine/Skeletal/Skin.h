#pragma once
// A skin: attachments by (slot, placeholder name), and the skin-only bones it switches on.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Skeletal/Attachment.h"

namespace Engine::Skeletal {

class Skin {
public:
    using Key = std::pair<int, std::string>;  // slot index, placeholder name

    explicit Skin(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }

    void SetAttachment(int slot, const std::string& placeholder, std::shared_ptr<Attachment> attachment);
    // Null when the skin has nothing under that key.
    Attachment* GetAttachment(int slot, const std::string& placeholder) const;
    // The placeholder under which the slot holds `attachment` here; null when it does not.
    const std::string* FindPlaceholder(int slot, const Attachment* attachment) const;
    const std::map<Key, std::shared_ptr<Attachment>>& Entries() const { return entries_; }

    void AddBone(int bone);
    bool HasBone(int bone) const;
    const std::vector<int>& Bones() const { return bones_; }

    // Copies the other skin in: its entries replace ours under the same key, its bones join ours.
    void AddSkin(const Skin& other);

private:
    std::string name_;
    std::map<Key, std::shared_ptr<Attachment>> entries_;
    std::vector<int> bones_;
};

}  // namespace Engine::Skeletal
