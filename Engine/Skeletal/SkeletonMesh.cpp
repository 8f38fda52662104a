/*
 * Walks the skeleton's draw order, computes world vertices for each visible region or mesh
 * attachment, and hands them to a callback. Build and Bounds both go through that walk, so the box
 * covers the same vertices that are drawn. One scratch buffer is refilled for each slot, so a
 * callback must use the vertices before it returns.
 */
#include "Engine/Skeletal/SkeletonMesh.h"

#include <algorithm>

namespace Engine::Skeletal {

namespace {

// Splits the four corners along the diagonal from 0 to 2.
constexpr int kQuadTriangles[6] = {0, 1, 2, 0, 2, 3};

// What one drawn slot contributes.
struct Piece {
    // These pointers borrow from the attachment, so a Piece is valid only while that attachment
    // lives.
    const std::shared_ptr<Texture>* texture = nullptr;
    const float* uvs = nullptr;
    const int* triangles = nullptr;
    std::size_t triangleCount = 0;  // indices
    UI::Color color;
};

// Calls fn(slot, piece, worldVertices) for every slot that draws, in draw order.
template <class Fn>
void VisitDrawn(const Skeleton& skeleton, std::vector<float>& world, Fn&& fn) {
    const auto& bones = skeleton.Bones();
    const auto& slots = skeleton.Slots();
    for (int index : skeleton.DrawOrder()) {
        // Draw order entries outside the slot list are passed over rather than indexed.
        if (index < 0 || static_cast<std::size_t>(index) >= slots.size()) continue;
        const Slot& slot = slots[static_cast<std::size_t>(index)];
        const Bone& bone = bones[static_cast<std::size_t>(slot.Data().bone)];
        const Attachment* attachment = slot.GetAttachment();
        if (!bone.active || !attachment) continue;
        Piece piece;
        if (attachment->Type() == AttachmentType::Region) {
            const auto& region = static_cast<const RegionAttachment&>(*attachment);
            if (!region.texture) continue;
            SkeletonMesh::RegionVertices(bone, region, world);
            piece = {&region.texture, region.uvs, kQuadTriangles, 6, region.color};
        } else if (attachment->Type() == AttachmentType::Mesh) {
            const auto& mesh = static_cast<const MeshAttachment&>(*attachment);
            if (!mesh.texture || mesh.triangles.empty()) continue;
            SkeletonMesh::MeshVertices(skeleton, slot, mesh, world);
            piece = {&mesh.texture, mesh.uvs.data(), mesh.triangles.data(), mesh.triangles.size(), mesh.color};
        } else {
            continue;
        }
        fn(slot, piece, world);
    }
}

}  // namespace

void SkeletonMesh::RegionVertices(const Bone& bone, const RegionAttachment& region, std::vector<float>& out) {
    // The buffer may still hold a larger mesh from the slot before; callers take the vertex count
    // from its size, so it must be exactly eight floats.
    out.resize(8);
    for (int i = 0; i < 4; ++i) {
        Vector2 w = bone.LocalToWorld(region.offsets[2 * i], region.offsets[2 * i + 1]);
        out[static_cast<std::size_t>(2 * i)] = w.x;
        out[static_cast<std::size_t>(2 * i + 1)] = w.y;
    }
}

void SkeletonMesh::MeshVertices(const Skeleton& skeleton, const Slot& slot, const MeshAttachment& mesh,
                                std::vector<float>& out) {
    const std::size_t count = static_cast<std::size_t>(mesh.VertexCount());
    out.assign(count * 2, 0.0f);
    const std::vector<float>& deform = slot.deform;
    const auto& bones = skeleton.Bones();
    if (!mesh.IsWeighted()) {
        const Bone& bone = bones[static_cast<std::size_t>(slot.Data().bone)];
        // Offsets apply only when there is one for each coordinate; with any other size, such as
        // an empty deform, the mesh keeps its stored shape.
        const bool deformed = deform.size() == mesh.vertices.size();
        for (std::size_t v = 0; v < count && 2 * v + 1 < mesh.vertices.size(); ++v) {
            float lx = mesh.vertices[2 * v], ly = mesh.vertices[2 * v + 1];
            if (deformed) {
                lx += deform[2 * v];
                ly += deform[2 * v + 1];
            }
            Vector2 w = bone.LocalToWorld(lx, ly);
            out[2 * v] = w.x;
            out[2 * v + 1] = w.y;
        }
        return;
    }
    const bool deformed = deform.size() == static_cast<std::size_t>(mesh.DeformLength());
    std::size_t b = 0, influence = 0;
    for (std::size_t v = 0; v < count && b < mesh.bones.size(); ++v) {
        // The bones array holds, for each vertex, a count and then that many bone indices;
        // vertices holds x, y, weight for each influence. With bones {2, 4, 7, 1, 4}, vertex 0
        // blends bones 4 and 7, and vertex 1 follows bone 4 using influence 2, whose values start
        // at vertices[6] and deform[4]. Both cursors run on across vertices, so none can be
        // skipped.
        const int n = mesh.bones[b++];
        float wx = 0, wy = 0;
        for (int k = 0; k < n; ++k, ++influence, ++b) {
            const Bone& bone = bones[static_cast<std::size_t>(mesh.bones[b])];
            float bx = mesh.vertices[3 * influence], by = mesh.vertices[3 * influence + 1];
            const float weight = mesh.vertices[3 * influence + 2];
            if (deformed) {
                bx += deform[2 * influence];
                by += deform[2 * influence + 1];
            }
            Vector2 p = bone.LocalToWorld(bx, by);
            // Each bone places the point itself and the results are blended: x of 10 at weight
            // 0.75 and 20 at 0.25 gives 12.5. Weights are not normalised here.
            wx += p.x * weight;
            wy += p.y * weight;
        }
        out[2 * v] = wx;
        out[2 * v + 1] = wy;
    }
}

void SkeletonMesh::Build(const Skeleton& skeleton, float unitScale, const UI::Color& tint,
                         std::vector<UI::UIMesh>& out) {
    out.clear();
    std::vector<float> world;
    const UI::Color base = tint * skeleton.color;
    VisitDrawn(skeleton, world, [&](const Slot& slot, const Piece& piece, const std::vector<float>& w) {
        const UI::BlendMode blend = slot.Data().blend;
        // Only the last mesh can be extended, since joining an earlier one would change what is
        // drawn on top. Textures A, A, B, A with one blend mode give three meshes.
        if (out.empty() || out.back().texture != *piece.texture || out.back().blend != blend) {
            out.emplace_back();
            out.back().texture = *piece.texture;
            out.back().blend = blend;
        }
        UI::UIMesh& mesh = out.back();
        const UI::Color color = base * slot.color * piece.color;
        // Taken before this piece's vertices are added: a piece's indices count from zero, so
        // after four existing vertices a quad's 0, 2, 3 become 4, 6, 7.
        const int first = static_cast<int>(mesh.vertices.size());
        const std::size_t count = w.size() / 2;
        for (std::size_t v = 0; v < count; ++v)
            mesh.vertices.push_back({{w[2 * v] * unitScale, w[2 * v + 1] * unitScale}, piece.uvs[2 * v],
                                     piece.uvs[2 * v + 1], color});
        for (std::size_t i = 0; i < piece.triangleCount; ++i) mesh.indices.push_back(first + piece.triangles[i]);
    });
}

std::optional<UI::LayoutRect> SkeletonMesh::Bounds(const Skeleton& skeleton, float unitScale) {
    std::vector<float> world;
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    VisitDrawn(skeleton, world, [&](const Slot&, const Piece&, const std::vector<float>& w) {
        for (std::size_t i = 0; i + 1 < w.size(); i += 2) {
            const float x = w[i] * unitScale, y = w[i + 1] * unitScale;
            // The first vertex seeds the box; starting from zero would pull the origin in.
            // Vertices at x 5 and 8 give a width of 3, not 8.
            if (!any) {
                x0 = x1 = x;
                y0 = y1 = y;
                any = true;
            }
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    });
    if (!any) return std::nullopt;
    return UI::LayoutRect{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace Engine::Skeletal
