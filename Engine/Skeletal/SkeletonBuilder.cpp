/*
 * Collects a skeleton in one shared SkeletonData while a reader feeds it, turning names into
 * indices and refusing inconsistent input by throwing through Fail. A reader appends bones, then
 * slots, then skins, because each look-up sees just what has been appended so far. Linked meshes
 * are queued while skins are read and are filled in by ResolveLinkedMeshes, which has to run after
 * the last skin and before anything that needs their geometry. An atlas region that is missing
 * costs one attachment and an error line, not the whole load.
 */
#include "Engine/Skeletal/SkeletonBuilder.h"

#include <cmath>

#include "Engine/Core/Console.h"
#include "Engine/Core/Invariant.h"
#include "Engine/Skeletal/SkeletonError.h"

namespace Engine::Skeletal {

SkeletonBuilder::SkeletonBuilder(const std::string& fileName, std::shared_ptr<const Atlas> atlas, float scale)
    : data_(std::make_shared<SkeletonData>()) {
    // The name is stored before the atlas check because Fail puts data_->name into its message.
    data_->name = fileName;
    data_->atlas = std::move(atlas);
    data_->scale = scale;
    if (!data_->atlas) Fail("no atlas");
}

void SkeletonBuilder::Fail(const std::string& what) const {
    throw SkeletonError("Skeleton file \"" + data_->name + "\": " + what);
}

void SkeletonBuilder::Warn(const std::string& what) const {
    Console::Warning("Skeleton file \"" + data_->name + "\": " + what);
}

// Finds only bones already appended. The JSON reader relies on this for parents: a bone that names
// a later one as its parent ends in Fail, which keeps parents ahead of their children.
int SkeletonBuilder::BoneIndex(const std::string& name) const {
    int i = data_->FindBone(name);
    if (i < 0) Fail("no bone \"" + name + "\"");
    return i;
}

int SkeletonBuilder::SlotIndex(const std::string& name) const {
    int i = data_->FindSlot(name);
    if (i < 0) Fail("no slot \"" + name + "\"");
    return i;
}

// Takes a long long so that a wide index can be tested before it is narrowed; the same holds for
// CheckSlot.
void SkeletonBuilder::CheckBone(long long index) const {
    if (index < 0 || index >= static_cast<long long>(data_->bones.size()))
        Fail("bone index " + std::to_string(index) + " out of range");
}

void SkeletonBuilder::CheckSlot(long long index) const {
    if (index < 0 || index >= static_cast<long long>(data_->slots.size()))
        Fail("slot index " + std::to_string(index) + " out of range");
}

Inherit SkeletonBuilder::InheritOf(const std::string& name) const {
    if (name == "normal") return Inherit::Normal;
    if (name == "onlyTranslation") return Inherit::OnlyTranslation;
    if (name == "noRotationOrReflection") return Inherit::NoRotationOrReflection;
    if (name == "noScale") return Inherit::NoScale;
    if (name == "noScaleOrReflection") return Inherit::NoScaleOrReflection;
    Fail("unknown inherit mode \"" + name + "\"");
}

// The ordinal is cast straight to the enum, so 0 to 4 must keep matching the declaration order of
// Inherit: 0 gives Normal, 4 gives NoScaleOrReflection. Reordering the enum would change what
// numbered modes mean.
Inherit SkeletonBuilder::InheritOf(long long ordinal, const SkeletonBuilder& b) {
    if (ordinal < 0 || ordinal > 4) b.Fail("unknown inherit mode " + std::to_string(ordinal));
    return static_cast<Inherit>(ordinal);
}

UI::BlendMode SkeletonBuilder::BlendOf(const std::string& name) const {
    if (name == "normal") return UI::BlendMode::Normal;
    if (name == "additive") return UI::BlendMode::Additive;
    if (name == "multiply") return UI::BlendMode::Multiply;
    if (name == "screen") return UI::BlendMode::Screen;
    Fail("unknown blend mode \"" + name + "\"");
}

// Reports and returns null instead of throwing, so PlaceRegion and PlaceMesh can tell their caller
// to drop the one attachment.
const AtlasRegion* SkeletonBuilder::RegionFor(const Attachment& attachment, const std::string& path) const {
    const AtlasRegion* r = data_->atlas->FindRegion(path);
    if (!r)
        Console::Error("Skeleton file \"" + data_->name + "\": atlas \"" + data_->atlas->Name() + "\" has no region \"" +
                       path + "\" for attachment \"" + attachment.Name() + "\"");
    return r;
}

bool SkeletonBuilder::PlaceRegion(RegionAttachment& region, const std::string& path) const {
    const AtlasRegion* r = RegionFor(region, path);
    if (r) region.SetRegion(*r, data_->atlas->Pages()[static_cast<std::size_t>(r->page)]);
    return r != nullptr;
}

bool SkeletonBuilder::PlaceMesh(MeshAttachment& mesh, const std::string& path) const {
    const AtlasRegion* r = RegionFor(mesh, path);
    if (r) mesh.SetRegion(*r, data_->atlas->Pages()[static_cast<std::size_t>(r->page)]);
    return r != nullptr;
}

// For a weighted mesh, bones is a run of groups, a count followed by that many bone indices, and
// vertices holds three floats per influence. Two vertices with bones {2, 0, 3, 1, 0} have 2 + 1 =
// 3 influences, so vertices must hold 9 floats and the walk must stop exactly at index 5.
void SkeletonBuilder::CheckMesh(const MeshAttachment& mesh) const {
    const std::string what = "mesh \"" + mesh.Name() + "\": ";
    if (mesh.regionUVs.size() % 2 != 0) Fail(what + "odd number of uvs");
    const int count = mesh.VertexCount();
    if (mesh.triangles.size() % 3 != 0) Fail(what + "triangle indices not in threes");
    for (int t : mesh.triangles)
        if (t < 0 || t >= count) Fail(what + "triangle index " + std::to_string(t) + " out of range");
    if (!mesh.IsWeighted()) {
        if (mesh.vertices.size() != static_cast<std::size_t>(count) * 2) Fail(what + "vertex count does not match the uvs");
        return;
    }
    std::size_t b = 0, influences = 0;
    for (int v = 0; v < count; ++v) {
        if (b >= mesh.bones.size()) Fail(what + "weighted vertices end early");
        const int n = mesh.bones[b++];
        // The count is tested against what is left of the list before the inner loop reads that
        // many entries.
        if (n < 0 || b + static_cast<std::size_t>(n) > mesh.bones.size()) Fail(what + "bad influence count");
        for (int k = 0; k < n; ++k) CheckBone(mesh.bones[b++]);
        influences += static_cast<std::size_t>(n);
    }
    if (b != mesh.bones.size() || mesh.vertices.size() != influences * 3) Fail(what + "weighted vertices do not match");
}

// A list of exactly two floats per vertex is plain x, y pairs. Otherwise each vertex is a count
// followed by bone, x, y, weight for each influence. With one vertex and scale 2, {1, 0, 10, 20,
// 1} becomes bones {1, 0} and vertices {20, 40, 1}: positions are scaled, weights are not.
void SkeletonBuilder::SetVertices(MeshAttachment& mesh, const std::vector<float>& raw, int vertexCount) const {
    mesh.bones.clear();
    mesh.vertices.clear();
    if (raw.size() == static_cast<std::size_t>(vertexCount) * 2) {
        mesh.vertices.reserve(raw.size());
        for (float v : raw) mesh.vertices.push_back(v * Scale());
        return;
    }
    std::size_t i = 0;
    for (int v = 0; v < vertexCount; ++v) {
        if (i >= raw.size()) Fail("mesh \"" + mesh.Name() + "\": weighted vertices end early");
        const float countValue = raw[i++];
        // Written as !(x >= 0) so that NaN fails too. Comparing four floats per influence with the
        // remainder keeps the reads below inside raw and bounds the value before it is cast to
        // int.
        if (!(countValue >= 0) || countValue != std::floor(countValue) ||
            countValue * 4 > static_cast<float>(raw.size() - i))
            Fail("mesh \"" + mesh.Name() + "\": bad influence count");
        const int n = static_cast<int>(countValue);
        mesh.bones.push_back(n);
        for (int k = 0; k < n; ++k, i += 4) {
            const float bone = raw[i];
            if (!(bone >= 0) || bone != std::floor(bone) || bone >= static_cast<float>(data_->bones.size()))
                Fail("mesh \"" + mesh.Name() + "\": bone index " + Invariant::FormatFloat(bone) + " out of range");
            mesh.bones.push_back(static_cast<int>(bone));
            mesh.vertices.push_back(raw[i + 1] * Scale());
            mesh.vertices.push_back(raw[i + 2] * Scale());
            mesh.vertices.push_back(raw[i + 3]);
        }
    }
    if (i != raw.size()) Fail("mesh \"" + mesh.Name() + "\": weighted vertices do not match the uvs");
}

// The mesh is shared with the skin that holds it, so filling it in later also completes the skin's
// entry.
void SkeletonBuilder::AddLinkedMesh(std::shared_ptr<MeshAttachment> mesh, std::string path, std::string skin, int slot,
                                    std::string parent, bool followDeform) {
    linked_.push_back({std::move(mesh), std::move(path), std::move(skin), std::move(parent), slot, followDeform});
}

void SkeletonBuilder::ResolveLinkedMeshes() {
    // A source may itself be linked: resolve in passes until nothing moves.
    std::vector<bool> done(linked_.size(), false);
    std::size_t remaining = linked_.size();
    while (remaining > 0) {
        std::size_t before = remaining;
        for (std::size_t i = 0; i < linked_.size(); ++i) {
            if (done[i]) continue;
            const LinkedMesh& l = linked_[i];
            // An empty skin name stands for the default skin.
            auto skin = l.skin.empty() ? data_->defaultSkin : data_->FindSkin(l.skin);
            if (!skin) Fail("linked mesh \"" + l.mesh->Name() + "\": no skin \"" + l.skin + "\"");
            const Attachment* parent = skin->GetAttachment(l.slot, l.parent);
            if (!parent || parent->Type() != AttachmentType::Mesh)
                Fail("linked mesh \"" + l.mesh->Name() + "\": no source mesh \"" + l.parent + "\"");
            // A source that is still queued has no geometry of its own yet, so its dependants
            // wait. If A links to B and B to a plain mesh, and A is queued first, pass one
            // resolves B and pass two resolves A. A mesh that names itself stays pending and ends
            // in the loop error.
            bool parentPending = false;
            for (std::size_t j = 0; j < linked_.size(); ++j)
                if (!done[j] && linked_[j].mesh.get() == parent) parentPending = true;
            if (parentPending) continue;
            l.mesh->LinkTo(static_cast<const MeshAttachment&>(*parent), l.followDeform);
            if (!PlaceMesh(*l.mesh, l.path)) {
                // Leave it out of every skin that holds it.
                for (auto& s : data_->skins)
                    for (const auto& [key, a] : s->Entries())
                        if (a == l.mesh) s->SetAttachment(key.first, key.second, nullptr);
            }
            done[i] = true;
            --remaining;
        }
        // A pass that resolves nothing cannot be followed by one that does, so this also
        // guarantees that the outer loop ends.
        if (remaining == before) Fail("linked meshes refer to each other in a loop");
    }
    // Entries emptied above go away.
    for (auto& s : data_->skins) {
        auto entries = s->Entries();
        // The cleaned skin is moved into the existing object, so defaultSkin and other holders of
        // the pointer see the result. Name and bone list have to be carried over by hand, since a
        // new Skin starts with just the name.
        Skin cleaned(s->Name());
        for (const auto& [key, a] : entries)
            if (a) cleaned.SetAttachment(key.first, key.second, a);
        for (int b : s->Bones()) cleaned.AddBone(b);
        *s = std::move(cleaned);
    }
    linked_.clear();
}

// With four slots and the single move (0, +2), slot 0 takes place 2 and the rest fill up in order,
// giving {1, 2, 0, 3}. An empty list of moves gives the setup order.
std::vector<int> SkeletonBuilder::DrawOrderFromOffsets(const std::vector<std::pair<int, int>>& offsets) const {
    const int n = static_cast<int>(data_->slots.size());
    std::vector<int> order(static_cast<std::size_t>(n), -1);
    std::vector<bool> moved(static_cast<std::size_t>(n), false);
    for (const auto& [slot, offset] : offsets) {
        CheckSlot(slot);
        // Added as long long so that a huge offset cannot overflow int before the range test.
        const long long target = static_cast<long long>(slot) + offset;
        // Besides the range, this refuses two slots aimed at one place and a slot moved twice.
        // Both would leave the numbers of free places and unmoved slots unequal, which the filling
        // loop below depends on.
        if (target < 0 || target >= n || order[static_cast<std::size_t>(target)] != -1 || moved[static_cast<std::size_t>(slot)])
            Fail("draw-order offset of slot \"" + data_->slots[static_cast<std::size_t>(slot)].name + "\" out of range");
        order[static_cast<std::size_t>(target)] = slot;
        moved[static_cast<std::size_t>(slot)] = true;
    }
    // The other slots keep their setup order in the free places.
    int next = 0;
    // There are as many free places as unmoved slots, so next finds a slot for each place without
    // running past the end.
    for (int& place : order) {
        if (place != -1) continue;
        while (moved[static_cast<std::size_t>(next)]) ++next;
        place = next++;
    }
    return order;
}

// The builder keeps its own reference, so later changes through Data() would still show in the
// returned object.
std::shared_ptr<SkeletonData> SkeletonBuilder::Finish() { return data_; }

}  // namespace Engine::Skeletal
