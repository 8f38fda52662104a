/*
 * Runs one skeleton as a UI graphic: Update advances the animation state by the frame time, the
 * pose is applied to the skeleton, and the drawing calls turn that pose into meshes in UI units.
 * The skeleton and its animation state are created and dropped together, so a check on either
 * covers both. New data leaves the graphic empty until Initialize is called.
 */
#include "Engine/Skeletal/SkeletonGraphic.h"

#include "Engine/Core/Time.h"
#include "Engine/Skeletal/SkeletonMesh.h"

namespace Engine::Skeletal {

void SkeletonGraphic::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
    // Setting the same data again keeps the running animation and the applied skins.
    if (data == data_) return;
    data_ = std::move(data);
    skeleton_.reset();
    state_.reset();
    combinedSkin_.reset();
    appliedSkins_.clear();
}

void SkeletonGraphic::Initialize(bool overwrite) {
    if (!data_ || (skeleton_ && !overwrite)) return;
    skeleton_ = std::make_unique<Skeleton>(data_);
    state_ = std::make_unique<AnimationState>(data_);
    combinedSkin_.reset();
    appliedSkins_.clear();
}

// Asking for {"hat", "nosuch"} when just "hat" exists records {"hat"}, so a later call with
// {"hat"} alone changes nothing and returns false.
bool SkeletonGraphic::SetSkins(const std::vector<std::string>& names) {
    if (!skeleton_) return false;
    auto combined = std::make_shared<Skin>("skins");
    std::vector<std::string> found;
    for (const auto& name : names) {
        auto skin = data_->FindSkin(name);
        if (!skin) continue;
        combined->AddSkin(*skin);
        found.push_back(name);
    }
    if (found == appliedSkins_) return false;
    appliedSkins_ = std::move(found);
    combinedSkin_ = combined;
    skeleton_->SetSkin(std::shared_ptr<const Skin>(combinedSkin_));
    skeleton_->SetSlotsToSetupPose();
    return true;
}

// Undoes the load scale: data read at scale 2 gives 0.5.
float SkeletonGraphic::UnitScale() const { return data_ && data_->scale > 0 ? 1.0f / data_->scale : 1.0f; }

UI::LayoutRect SkeletonGraphic::NaturalBounds() const {
    if (!data_) return {};
    if (data_->width > 0 && data_->height > 0) return {data_->x, data_->y, data_->width, data_->height};
    // A temporary skeleton is measured, so the live pose neither affects the result nor is
    // disturbed.
    Skeleton setup(data_);
    return SkeletonMesh::Bounds(setup, UnitScale()).value_or(UI::LayoutRect{});
}

// A natural size of 200 by 100 shown at 100 by 0 gives (0.5, 1).
Vector2 SkeletonGraphic::FitScale(Vector2 natural, Vector2 wanted) {
    const auto axis = [](float n, float w) { return n > 0 && w > 0 ? w / n : 1.0f; };
    return {axis(natural.x, wanted.x), axis(natural.y, wanted.y)};
}

// World transforms are derived from the local pose, so they are updated after the animation has
// been applied.
void SkeletonGraphic::UpdatePose() {
    if (!skeleton_) return;
    state_->Apply(*skeleton_);
    skeleton_->UpdateWorldTransform();
}

void SkeletonGraphic::Update() {
    if (!state_) return;
    state_->Update(Time::DeltaTime());
    UpdatePose();
}

void SkeletonGraphic::BuildMesh(const UI::LayoutRect& rect, float pixelScale, UI::UIMesh& mesh) {
    std::vector<UI::UIMesh> meshes;
    BuildMeshes(rect, pixelScale, meshes);
    if (meshes.empty()) mesh.Clear();
    else mesh = std::move(meshes.front());
}

void SkeletonGraphic::BuildMeshes(const UI::LayoutRect&, float, std::vector<UI::UIMesh>& meshes) {
    meshes.clear();
    if (!skeleton_) return;
    // Posing again here, without advancing time, lets changes made since Update show in this
    // drawing.
    UpdatePose();
    SkeletonMesh::Build(*skeleton_, UnitScale(), DrawColor(), meshes);
}

bool SkeletonGraphic::HitTest(const UI::LayoutRect&, Vector2 local) const {
    if (!skeleton_) return false;
    auto box = SkeletonMesh::Bounds(*skeleton_, UnitScale());
    return box && box->Contains(local);
}

void SkeletonGraphic::WriteDumpFields(Json& out) const {
    out["skeleton"] = data_ ? Json(data_->name) : Json(nullptr);
    // Only track 0 is reported.
    const TrackEntry* entry = state_ ? state_->GetCurrent(0) : nullptr;
    out["animation"] = entry ? Json(entry->GetAnimation().Name()) : Json(nullptr);
    out["trackTime"] = entry ? entry->TrackTime() : 0.0f;
    out["timeScale"] = state_ ? state_->timeScale : 0.0f;
    out["skins"] = appliedSkins_;
}

}  // namespace Engine::Skeletal
