#pragma once
// Turns a posed skeleton into triangles: one mesh per run of slots that share a texture and a blend
// mode, in draw order. Positions are world (skeleton) coordinates times `unitScale`, y up.
#include <optional>
#include <vector>

#include "Engine/Skeletal/Skeleton.h"
#include "Engine/UI/RectLayout.h"
#include "Engine/UI/UIMesh.h"

namespace Engine::Skeletal {

class SkeletonMesh {
public:
    // Vertex colours: tint x skeleton colour x slot colour x attachment colour. Slots on inactive
    // bones, without an attachment, or showing one that draws nothing are skipped.
    static void Build(const Skeleton& skeleton, float unitScale, const UI::Color& tint, std::vector<UI::UIMesh>& out);
    // The box around every drawn vertex; none when nothing draws.
    static std::optional<UI::LayoutRect> Bounds(const Skeleton& skeleton, float unitScale);

    // World positions (x, y pairs) of an attachment shown in the slot.
    static void RegionVertices(const Bone& bone, const RegionAttachment& region, std::vector<float>& out);
    static void MeshVertices(const Skeleton& skeleton, const Slot& slot, const MeshAttachment& mesh,
                             std::vector<float>& out);
};

}  // namespace Engine::Skeletal
