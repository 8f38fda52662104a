#pragma once
// Keyed changes of one bone, slot or the draw order over an animation's time. Values are applied
// over the setup pose: before a timeline's first key nothing changes, after its last key that key
// holds.
#include <optional>
#include <string>
#include <vector>

#include "Engine/Skeletal/Curve.h"
#include "Engine/Skeletal/SkeletonData.h"

namespace Engine::Skeletal {

class Skeleton;
class MeshAttachment;

class Timeline {
public:
    virtual ~Timeline() = default;
    // Poses the skeleton at `time` seconds into the animation.
    virtual void Apply(Skeleton& skeleton, float time) const = 0;

    int FrameCount() const { return static_cast<int>(times_.size()); }
    float Duration() const { return times_.empty() ? 0 : times_.back(); }

protected:
    explicit Timeline(int frameCount) : times_(static_cast<std::size_t>(frameCount)) {}
    // The last key at or before `time`; -1 before the first key.
    int FrameAt(float time) const;

    std::vector<float> times_;
};

// Keys of a fixed number of values, each value with its own curve to the next key.
class CurveTimeline : public Timeline {
public:
    int ValueCount() const { return valueCount_; }
    void SetFrame(int frame, float time, const float* values);
    void SetCurve(int frame, int value, const Curve& curve);
    // The same curve for every value.
    void SetCurves(int frame, const Curve& curve);
    float Time(int frame) const { return times_[static_cast<std::size_t>(frame)]; }
    float Value(int frame, int value) const { return values_[Index(frame, value)]; }
    // Makes each key of a one-value timeline continue the previous key the short way round (turns of
    // less than half a circle between keys), so that plain interpolation follows that way.
    void TakeShortestTurns();

protected:
    CurveTimeline(int frameCount, int valueCount);
    // The values at `time` into `out`; false before the first key.
    bool Sample(float time, float* out) const;

private:
    std::size_t Index(int frame, int value) const {
        return static_cast<std::size_t>(frame) * static_cast<std::size_t>(valueCount_) + static_cast<std::size_t>(value);
    }
    int valueCount_;
    std::vector<float> values_;
    std::vector<Curve> curves_;
};

class BoneTimeline : public CurveTimeline {
public:
    enum class Property { Rotate, Translate, TranslateX, TranslateY, Scale, ScaleX, ScaleY, Shear, ShearX, ShearY };
    static int ValuesOf(Property property);

    BoneTimeline(Property property, int bone, int frameCount);
    void Apply(Skeleton& skeleton, float time) const override;

private:
    Property property_;
    int bone_;
};

// Replaces the slot colour, or only its RGB or only its alpha.
class ColorTimeline : public CurveTimeline {
public:
    enum class Channels { Rgba, Rgb, Alpha };
    static int ValuesOf(Channels channels);

    ColorTimeline(Channels channels, int slot, int frameCount);
    void Apply(Skeleton& skeleton, float time) const override;

private:
    Channels channels_;
    int slot_;
};

// Switches the slot's attachment (by placeholder name, through the skins); no name empties it.
class AttachmentTimeline : public Timeline {
public:
    AttachmentTimeline(int slot, int frameCount);
    void SetFrame(int frame, float time, std::optional<std::string> name);
    void Apply(Skeleton& skeleton, float time) const override;

private:
    int slot_;
    std::vector<std::optional<std::string>> names_;
};

// Offsets for a mesh's vertices (or weighted influences), while the slot shows that mesh.
class DeformTimeline : public Timeline {
public:
    DeformTimeline(int slot, const MeshAttachment* attachment, int frameCount);
    // `deltas` holds the mesh's full deform length, or nothing for no offsets; `curve` is a fraction
    // of the change to the next key.
    void SetFrame(int frame, float time, std::vector<float> deltas, const Curve& curve);
    void Apply(Skeleton& skeleton, float time) const override;

private:
    int slot_;
    const MeshAttachment* attachment_;
    std::vector<std::vector<float>> deltas_;
    std::vector<Curve> curves_;
};

class DrawOrderTimeline : public Timeline {
public:
    explicit DrawOrderTimeline(int frameCount);
    // Slot indices back to front; none restores the setup order.
    void SetFrame(int frame, float time, std::optional<std::vector<int>> order);
    void Apply(Skeleton& skeleton, float time) const override;

private:
    std::vector<std::optional<std::vector<int>>> orders_;
};

class InheritTimeline : public Timeline {
public:
    InheritTimeline(int bone, int frameCount);
    void SetFrame(int frame, float time, Inherit inherit);
    void Apply(Skeleton& skeleton, float time) const override;

private:
    int bone_;
    std::vector<Inherit> modes_;
};

}  // namespace Engine::Skeletal
