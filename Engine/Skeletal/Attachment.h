#pragma once
// What a slot shows. Regions and meshes draw a part of an atlas page; the other kinds (bounding
// boxes, paths, points, clipping) are read past and draw nothing.
//
// Lengths are in skeleton units (the file's values times the load scale); angles in degrees.
#include <memory>
#include <string>
#include <vector>

#include "Engine/Graphics/Texture.h"
#include "Engine/Skeletal/Atlas.h"
#include "Engine/UI/Color.h"

namespace Engine::Skeletal {

enum class AttachmentType { Region, BoundingBox, Mesh, LinkedMesh, Path, Point, Clipping };

class Attachment {
public:
    Attachment(std::string name, AttachmentType type) : name_(std::move(name)), type_(type) {}
    virtual ~Attachment() = default;
    Attachment(const Attachment&) = delete;
    Attachment& operator=(const Attachment&) = delete;

    const std::string& Name() const { return name_; }
    AttachmentType Type() const { return type_; }

private:
    std::string name_;
    AttachmentType type_;
};

// A rectangle image placed in the slot bone's space.
class RegionAttachment : public Attachment {
public:
    explicit RegionAttachment(std::string name) : Attachment(std::move(name), AttachmentType::Region) {}

    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    float width = 0, height = 0;  // the original image size
    UI::Color color;

    std::shared_ptr<Texture> texture;
    // Corners in bone space and their page coordinates (v down), each as x, y pairs in the order
    // bottom-left, top-left, top-right, bottom-right.
    float offsets[8] = {};
    float uvs[8] = {};

    // Places the corners and texture coordinates for the region; the fields above must be set.
    void SetRegion(const AtlasRegion& region, const AtlasPage& page);
};

// Triangles over vertices that follow the slot's bone, or several bones with weights.
class MeshAttachment : public Attachment {
public:
    explicit MeshAttachment(std::string name) : Attachment(std::move(name), AttachmentType::Mesh) {}

    UI::Color color;
    // Weighted: for each vertex its influence count, then that many bone indices. Empty: unweighted.
    std::vector<int> bones;
    // Unweighted: x, y per vertex in the slot bone's space. Weighted: bind x, bind y and weight per
    // influence, in the influencing bone's space.
    std::vector<float> vertices;
    std::vector<float> regionUVs;  // 0..1 over the original image, v down
    std::vector<int> triangles;
    int hullLength = 0;
    float width = 0, height = 0;

    std::shared_ptr<Texture> texture;
    std::vector<float> uvs;  // page coordinates for each vertex, v down

    // A linked mesh's source (its shape comes from there); the mesh whose deform keys move this one.
    const MeshAttachment* parentMesh = nullptr;
    const MeshAttachment* deformSource = this;

    int VertexCount() const { return static_cast<int>(regionUVs.size() / 2); }
    bool IsWeighted() const { return !bones.empty(); }
    // Numbers in a deform key: an x, y pair per vertex (unweighted) or per influence (weighted).
    int DeformLength() const {
        return static_cast<int>(IsWeighted() ? vertices.size() / 3 * 2 : vertices.size());
    }

    // Page coordinates for the region.
    void SetRegion(const AtlasRegion& region, const AtlasPage& page);
    // Takes the source's shape (vertices, uvs over the image, triangles).
    void LinkTo(const MeshAttachment& source, bool followDeform);
};

// Parsed and kept only so that skins and slots can refer to it; draws nothing.
class InertAttachment : public Attachment {
public:
    using Attachment::Attachment;
};

}  // namespace Engine::Skeletal
