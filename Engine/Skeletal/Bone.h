#pragma once
// A bone of a posed skeleton: its local transform (relative to its parent) and the world transform
// computed from it. World space is the skeleton's, y up; angles in degrees, counter-clockwise.
#include "Engine/Core/Vector.h"
#include "Engine/Skeletal/SkeletonData.h"

namespace Engine::Skeletal {

class Bone {
public:
    explicit Bone(const BoneData& data) : data_(&data) { SetToSetupPose(); }

    const BoneData& Data() const { return *data_; }

    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
    Inherit inherit = Inherit::Normal;
    bool active = true;

    // World transform: the columns (a, c) and (b, d) are the bone's X and Y axes.
    float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;

    void SetToSetupPose();
    // From the parent's world transform, or for the root from the skeleton's placement
    // (flip/scale `sx`, `sy` and position `px`, `py`).
    void UpdateWorldTransform(const Bone* parent, float sx, float sy, float px, float py);

    Vector2 LocalToWorld(float lx, float ly) const { return {a * lx + b * ly + worldX, c * lx + d * ly + worldY}; }
    // Direction of the world X axis, degrees.
    float WorldRotationX() const;
    float WorldScaleX() const;

private:
    const BoneData* data_;
};

}  // namespace Engine::Skeletal
