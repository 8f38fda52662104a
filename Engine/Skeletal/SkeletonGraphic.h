#pragma once
// A skeleton drawn inside the UI tree. The skeleton's origin sits at the object's pivot, y up, one
// UI unit per file unit (skeleton units divided by the data's load scale), so the data's header box
// and the drawing agree. Colours: the graphic's colour times the skeleton's; canvas-group alpha
// applies as to every graphic. Each frame the animation state advances by the scaled frame time.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Skeletal/AnimationState.h"
#include "Engine/Skeletal/Skeleton.h"
#include "Engine/Skeletal/SkeletonData.h"
#include "Engine/UI/Graphic.h"

namespace Engine::Skeletal {

class SkeletonGraphic : public UI::Graphic {
public:
    // Drops the skeleton and animation state built from earlier data; Initialize builds new ones.
    void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
    const std::shared_ptr<const SkeletonData>& GetSkeletonData() const { return data_; }
    // Builds the skeleton (setup pose, default skin) and its animation state; with `overwrite`, again
    // even when they exist. Nothing without data.
    void Initialize(bool overwrite = false);
    bool IsValid() const { return skeleton_ != nullptr; }

    // Null until initialised.
    Skeleton* GetSkeleton() const { return skeleton_.get(); }
    AnimationState* GetAnimationState() const { return state_.get(); }

    // Combines the data's skins of these names (list order; later ones win, unknown names skipped)
    // into one skin "skins", sets it and resets the slots to the setup pose. Nothing changes when the
    // names found equal the last ones applied, compared as lists (at first none: an empty list keeps
    // the default skin). True when the skin changed.
    bool SetSkins(const std::vector<std::string>& names);
    const std::vector<std::string>& AppliedSkins() const { return appliedSkins_; }

    // UI units per skeleton unit.
    float UnitScale() const;
    // The skeleton's own box in UI units: the data's header box when it has a size, else the box
    // around the setup pose, else empty.
    UI::LayoutRect NaturalBounds() const;
    // The scale that shows a box of size `natural` at size `wanted`, per axis; 1 (the natural size)
    // on an axis where either is missing (0 or less).
    static Vector2 FitScale(Vector2 natural, Vector2 wanted);

    // Poses the skeleton from its animation state and updates the world transforms.
    void UpdatePose();

    void Update() override;
    // The first batch; BuildMeshes gives every texture and blend mode.
    void BuildMesh(const UI::LayoutRect& rect, float pixelScale, UI::UIMesh& mesh) override;
    void BuildMeshes(const UI::LayoutRect& rect, float pixelScale, std::vector<UI::UIMesh>& meshes) override;
    // Within the box around the current pose.
    bool HitTest(const UI::LayoutRect& rect, Vector2 local) const override;
    void WriteDumpFields(Json& out) const override;

private:
    std::shared_ptr<const SkeletonData> data_;
    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
    std::shared_ptr<Skin> combinedSkin_;
    std::vector<std::string> appliedSkins_;
};

}  // namespace Engine::Skeletal
