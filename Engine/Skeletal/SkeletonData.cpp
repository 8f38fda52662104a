/*
 * Looks up parts of a skeleton by name. Bones and slots go through hash maps that catch up with
 * their lists on demand, so a reader can alternate appending and searching without a scan each
 * time; a const look-up may therefore write to the maps. Skins and animations are searched in list
 * order.
 */
#include "Engine/Skeletal/SkeletonData.h"

#include "Engine/Skeletal/Animation.h"

namespace Engine::Skeletal {

namespace {

// Indexes the entries appended since the last call (an earlier entry of a name stays), then looks up.
template <class Entry>
int Find(const std::vector<Entry>& list, std::unordered_map<std::string, int>& index, std::size_t& indexed,
         const std::string& name) {
    // A list that has shrunk invalidates the map, so it is rebuilt from the start.
    if (indexed > list.size()) {
        index.clear();
        indexed = 0;
    }
    // emplace leaves an existing key alone, which is what keeps the first of equal names. The
    // stored value is the entry's index field, so that must equal its list position.
    for (; indexed < list.size(); ++indexed) index.emplace(list[indexed].name, list[indexed].index);
    auto it = index.find(name);
    return it == index.end() ? -1 : it->second;
}

}  // namespace

int SkeletonData::FindBone(const std::string& boneName) const { return Find(bones, boneIndex_, bonesIndexed_, boneName); }

int SkeletonData::FindSlot(const std::string& slotName) const { return Find(slots, slotIndex_, slotsIndexed_, slotName); }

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
