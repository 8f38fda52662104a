#pragma once
// What the JSON and binary readers share: the data being built, name look-ups with clear errors,
// attachment regions from the atlas, mesh checks, linked meshes and draw-order keys.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Skeletal/Atlas.h"
#include "Engine/Skeletal/Attachment.h"
#include "Engine/Skeletal/SkeletonData.h"

namespace Engine::Skeletal {

class SkeletonBuilder {
public:
    SkeletonBuilder(const std::string& fileName, std::shared_ptr<const Atlas> atlas, float scale);

    SkeletonData& Data() { return *data_; }
    float Scale() const { return data_->scale; }

    // Throws SkeletonError: "Skeleton file "NAME": what".
    [[noreturn]] void Fail(const std::string& what) const;
    void Warn(const std::string& what) const;

    int BoneIndex(const std::string& name) const;
    int SlotIndex(const std::string& name) const;
    void CheckBone(long long index) const;
    void CheckSlot(long long index) const;
    Inherit InheritOf(const std::string& name) const;
    UI::BlendMode BlendOf(const std::string& name) const;
    static Inherit InheritOf(long long ordinal, const SkeletonBuilder& b);

    // Gives the attachment its atlas region (looked up by `path`); false, with an error line, when the
    // atlas lacks it: the attachment is then left out.
    bool PlaceRegion(RegionAttachment& region, const std::string& path) const;
    bool PlaceMesh(MeshAttachment& mesh, const std::string& path) const;
    // Checks a mesh's uvs, triangles and (weighted) bone references.
    void CheckMesh(const MeshAttachment& mesh) const;
    // Fills bones/vertices from the flat vertex list of the JSON form.
    void SetVertices(MeshAttachment& mesh, const std::vector<float>& raw, int vertexCount) const;

    // A linked mesh, resolved once every skin is read.
    void AddLinkedMesh(std::shared_ptr<MeshAttachment> mesh, std::string path, std::string skin, int slot,
                       std::string parent, bool followDeform);
    void ResolveLinkedMeshes();

    // Slot indices back to front from (slot, offset) moves of setup-order slots.
    std::vector<int> DrawOrderFromOffsets(const std::vector<std::pair<int, int>>& offsets) const;

    std::shared_ptr<SkeletonData> Finish();

private:
    // The atlas region for the attachment; null, with an error line, when there is none.
    const AtlasRegion* RegionFor(const Attachment& attachment, const std::string& path) const;

    struct LinkedMesh {
        std::shared_ptr<MeshAttachment> mesh;
        std::string path, skin, parent;
        int slot;
        bool followDeform;
    };
    std::shared_ptr<SkeletonData> data_;
    std::vector<LinkedMesh> linked_;
};

}  // namespace Engine::Skeletal
