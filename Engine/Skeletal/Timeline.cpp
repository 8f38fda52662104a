/*
 * Poses a skeleton at a moment of an animation from arrays of key times and key data. Apply finds
 * the current key through FrameAt, then either blends towards the next key (bone, colour, deform)
 * or holds the key as it is (attachment, draw order, inherit). The constructors fix the number of
 * keys; SetFrame fills them by index and must leave the times ascending, because FrameAt is a
 * binary search. Deform offsets go to the mesh the slot shows at that moment, so an attachment
 * timeline has to be applied before a deform timeline of the same slot.
 */
#include "Engine/Skeletal/Timeline.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "Engine/Skeletal/Attachment.h"
#include "Engine/Skeletal/Skeleton.h"

namespace Engine::Skeletal {

// upper_bound finds the first key later than `time`, and the one before it is current. With keys
// at 0, 0.5 and 1, time 0.5 gives 2 - 1 = 1 and time -0.1 gives 0 - 1 = -1. Among keys with equal
// times the last one wins.
int Timeline::FrameAt(float time) const {
    auto it = std::upper_bound(times_.begin(), times_.end(), time);
    return static_cast<int>(it - times_.begin()) - 1;
}

CurveTimeline::CurveTimeline(int frameCount, int valueCount)
    : Timeline(frameCount),
      valueCount_(valueCount),
      values_(static_cast<std::size_t>(frameCount) * static_cast<std::size_t>(valueCount)),
      curves_(values_.size()) {}

// `values` must hold valueCount_ floats, and `frame` must be below the count given to the
// constructor, as nothing grows here.
void CurveTimeline::SetFrame(int frame, float time, const float* values) {
    times_[static_cast<std::size_t>(frame)] = time;
    for (int v = 0; v < valueCount_; ++v) values_[Index(frame, v)] = values[v];
}

void CurveTimeline::SetCurve(int frame, int value, const Curve& curve) { curves_[Index(frame, value)] = curve; }

void CurveTimeline::SetCurves(int frame, const Curve& curve) {
    for (int v = 0; v < valueCount_; ++v) SetCurve(frame, v, curve);
}

// Runs forward because each key is measured from its already rewritten predecessor. For keys 170
// and -170 the sum is -340 + 180 = -160, which becomes 200 after adding 360, and 170 + 200 - 180
// stores 190, a turn of 20. A difference of exactly half a circle comes out as -180.
void CurveTimeline::TakeShortestTurns() {
    for (int f = 1; f < FrameCount(); ++f) {
        const float previous = values_[Index(f - 1, 0)];
        float delta = std::fmod(values_[Index(f, 0)] - previous + 180.0f, 360.0f);
        if (delta < 0) delta += 360.0f;
        values_[Index(f, 0)] = previous + delta - 180.0f;
    }
}

bool CurveTimeline::Sample(float time, float* out) const {
    const int f = FrameAt(time);
    if (f < 0) return false;
    // The last key has no successor, so it is copied; blending would read key f + 1 past the end
    // of the arrays.
    if (f == FrameCount() - 1) {
        for (int v = 0; v < valueCount_; ++v) out[v] = values_[Index(f, v)];
        return true;
    }
    // FrameAt leaves t0 <= time < t1 here, so the interval handed to the curve has a length above
    // zero.
    const float t0 = times_[static_cast<std::size_t>(f)], t1 = times_[static_cast<std::size_t>(f) + 1];
    for (int v = 0; v < valueCount_; ++v)
        out[v] = curves_[Index(f, v)].Evaluate(t0, values_[Index(f, v)], t1, values_[Index(f + 1, v)], time);
    return true;
}

// Static so that the constructor can size its base class with it. Apply's two-float buffer relies
// on 2 being the largest result.
int BoneTimeline::ValuesOf(Property property) {
    switch (property) {
        case Property::Translate:
        case Property::Scale:
        case Property::Shear: return 2;
        default: return 1;
    }
}

BoneTimeline::BoneTimeline(Property property, int bone, int frameCount)
    : CurveTimeline(frameCount, ValuesOf(property)), property_(property), bone_(bone) {}

void BoneTimeline::Apply(Skeleton& skeleton, float time) const {
    Bone& bone = skeleton.Bones()[static_cast<std::size_t>(bone_)];
    if (!bone.active) return;
    float v[2] = {0, 0};
    if (!Sample(time, v)) return;
    const BoneData& setup = bone.Data();
    // Each case starts from the setup pose and not from the current pose, so applying twice does
    // not accumulate. Scale keys are factors and the others are offsets: setup rotation 30 with
    // key 15 gives 45, setup scale 2 with key 0.5 gives 1.
    switch (property_) {
        case Property::Rotate: bone.rotation = setup.rotation + v[0]; break;
        case Property::Translate:
            bone.x = setup.x + v[0];
            bone.y = setup.y + v[1];
            break;
        case Property::TranslateX: bone.x = setup.x + v[0]; break;
        case Property::TranslateY: bone.y = setup.y + v[0]; break;
        case Property::Scale:
            bone.scaleX = setup.scaleX * v[0];
            bone.scaleY = setup.scaleY * v[1];
            break;
        case Property::ScaleX: bone.scaleX = setup.scaleX * v[0]; break;
        case Property::ScaleY: bone.scaleY = setup.scaleY * v[0]; break;
        case Property::Shear:
            bone.shearX = setup.shearX + v[0];
            bone.shearY = setup.shearY + v[1];
            break;
        case Property::ShearX: bone.shearX = setup.shearX + v[0]; break;
        case Property::ShearY: bone.shearY = setup.shearY + v[0]; break;
    }
}

int ColorTimeline::ValuesOf(Channels channels) {
    switch (channels) {
        case Channels::Rgba: return 4;
        case Channels::Rgb: return 3;
        case Channels::Alpha: return 1;
    }
    return 4;
}

ColorTimeline::ColorTimeline(Channels channels, int slot, int frameCount)
    : CurveTimeline(frameCount, ValuesOf(channels)), channels_(channels), slot_(slot) {}

void ColorTimeline::Apply(Skeleton& skeleton, float time) const {
    Slot& slot = skeleton.Slots()[static_cast<std::size_t>(slot_)];
    if (!skeleton.Bones()[static_cast<std::size_t>(slot.Data().bone)].active) return;
    float v[4] = {0, 0, 0, 0};
    if (!Sample(time, v)) return;
    // Brings interpolated values that leave the 0 to 1 range back into it.
    for (float& c : v) c = std::clamp(c, 0.0f, 1.0f);
    switch (channels_) {
        case Channels::Rgba: slot.color = {v[0], v[1], v[2], v[3]}; break;
        // Keeping the slot's current alpha lets an Rgb and an Alpha timeline drive the same slot
        // in either order.
        case Channels::Rgb: slot.color = {v[0], v[1], v[2], slot.color.a}; break;
        case Channels::Alpha: slot.color.a = v[0]; break;
    }
}

AttachmentTimeline::AttachmentTimeline(int slot, int frameCount)
    : Timeline(frameCount), slot_(slot), names_(static_cast<std::size_t>(frameCount)) {}

void AttachmentTimeline::SetFrame(int frame, float time, std::optional<std::string> name) {
    times_[static_cast<std::size_t>(frame)] = time;
    names_[static_cast<std::size_t>(frame)] = std::move(name);
}

void AttachmentTimeline::Apply(Skeleton& skeleton, float time) const {
    Slot& slot = skeleton.Slots()[static_cast<std::size_t>(slot_)];
    if (!skeleton.Bones()[static_cast<std::size_t>(slot.Data().bone)].active) return;
    const int f = FrameAt(time);
    if (f < 0) return;
    const auto& name = names_[static_cast<std::size_t>(f)];
    // The name is resolved at each call, so the result follows what the skeleton offers at that
    // time. The slot keeps its deform offsets when the attachment stays the same and drops them
    // when it changes.
    slot.SetAttachment(name ? skeleton.GetAttachment(slot_, *name) : nullptr);
}

DeformTimeline::DeformTimeline(int slot, const MeshAttachment* attachment, int frameCount)
    : Timeline(frameCount),
      slot_(slot),
      attachment_(attachment),
      deltas_(static_cast<std::size_t>(frameCount)),
      curves_(static_cast<std::size_t>(frameCount)) {}

void DeformTimeline::SetFrame(int frame, float time, std::vector<float> deltas, const Curve& curve) {
    times_[static_cast<std::size_t>(frame)] = time;
    deltas_[static_cast<std::size_t>(frame)] = std::move(deltas);
    curves_[static_cast<std::size_t>(frame)] = curve;
}

void DeformTimeline::Apply(Skeleton& skeleton, float time) const {
    Slot& slot = skeleton.Slots()[static_cast<std::size_t>(slot_)];
    if (!skeleton.Bones()[static_cast<std::size_t>(slot.Data().bone)].active) return;
    const Attachment* shown = slot.GetAttachment();
    if (!shown || shown->Type() != AttachmentType::Mesh) return;
    // A mesh takes these offsets when its deformSource is the keyed mesh, so several meshes can
    // share one timeline. The cast relies on the type test before it.
    if (static_cast<const MeshAttachment*>(shown)->deformSource != attachment_) return;
    const int f = FrameAt(time);
    if (f < 0) return;
    const std::size_t length = static_cast<std::size_t>(attachment_->DeformLength());
    // Reads a missing offset as zero, which lets an empty key stand for no deformation.
    const auto at = [&](int frame, std::size_t i) {
        const auto& d = deltas_[static_cast<std::size_t>(frame)];
        return i < d.size() ? d[i] : 0.0f;
    };
    slot.deform.assign(length, 0.0f);
    if (f == FrameCount() - 1) {
        for (std::size_t i = 0; i < length; ++i) slot.deform[i] = at(f, i);
        return;
    }
    // One curve from 0 to 1 gives the blend for all offsets. A fraction of 0.25 between offsets 10
    // and 20 yields 10 + 0.25 * 10 = 12.5.
    const float fraction = curves_[static_cast<std::size_t>(f)].Evaluate(
        times_[static_cast<std::size_t>(f)], 0, times_[static_cast<std::size_t>(f) + 1], 1, time);
    for (std::size_t i = 0; i < length; ++i) {
        const float a = at(f, i);
        slot.deform[i] = a + fraction * (at(f + 1, i) - a);
    }
}

DrawOrderTimeline::DrawOrderTimeline(int frameCount)
    : Timeline(frameCount), orders_(static_cast<std::size_t>(frameCount)) {}

void DrawOrderTimeline::SetFrame(int frame, float time, std::optional<std::vector<int>> order) {
    times_[static_cast<std::size_t>(frame)] = time;
    orders_[static_cast<std::size_t>(frame)] = std::move(order);
}

void DrawOrderTimeline::Apply(Skeleton& skeleton, float time) const {
    const int f = FrameAt(time);
    if (f < 0) return;
    auto& drawOrder = skeleton.DrawOrder();
    const auto& order = orders_[static_cast<std::size_t>(f)];
    // An order whose length differs from the slot count is treated like a key without one: the
    // draw order becomes 0, 1, 2 and so on.
    if (order && order->size() == skeleton.Slots().size()) {
        drawOrder = *order;
    } else {
        drawOrder.resize(skeleton.Slots().size());
        std::iota(drawOrder.begin(), drawOrder.end(), 0);
    }
}

InheritTimeline::InheritTimeline(int bone, int frameCount)
    : Timeline(frameCount), bone_(bone), modes_(static_cast<std::size_t>(frameCount)) {}

void InheritTimeline::SetFrame(int frame, float time, Inherit inherit) {
    times_[static_cast<std::size_t>(frame)] = time;
    modes_[static_cast<std::size_t>(frame)] = inherit;
}

void InheritTimeline::Apply(Skeleton& skeleton, float time) const {
    Bone& bone = skeleton.Bones()[static_cast<std::size_t>(bone_)];
    if (!bone.active) return;
    const int f = FrameAt(time);
    if (f >= 0) bone.inherit = modes_[static_cast<std::size_t>(f)];
}

}  // namespace Engine::Skeletal
