/*
 * Reads a binary skeleton into SkeletonData, passing bones, slots, skins and animations through a
 * SkeletonBuilder. SkeletonBinary::Read first probes for a version string, then rewinds and lets
 * Reader go through the bytes once in file order, with Input decoding the single values. Sections
 * carry no byte lengths, so even unused fields must be consumed exactly; one wrong width shifts
 * everything after it. Later sections lean on earlier ones through the string table, the
 * nonessential flag, the skin list and the events' audio flags. Errors go through the builder's
 * Fail, which the code treats as not returning.
 */
#include "Engine/Skeletal/SkeletonBinary.h"

#include <bit>
#include <cmath>
#include <optional>

#include "Engine/Skeletal/Animation.h"
#include "Engine/Skeletal/SkeletonBuilder.h"
#include "Engine/Skeletal/SkeletonError.h"
#include "Engine/Skeletal/SkeletonLoader.h"

namespace Engine::Skeletal {

namespace {

// Big-endian reads with bounds checks.
class Input {
public:
    // Both arguments are held by reference, so the byte vector and the builder must outlive the
    // Input.
    Input(const std::vector<std::uint8_t>& bytes, const SkeletonBuilder& b) : bytes_(bytes), b_(b) {}

    std::size_t Position() const { return pos_; }
    // The position must not exceed the size, because Remaining and Need subtract it from the size
    // in unsigned arithmetic. Read tests the size before it seeks to 8.
    void Seek(std::size_t pos) { pos_ = pos; }
    std::size_t Remaining() const { return bytes_.size() - pos_; }

    std::uint8_t Byte() {
        Need(1);
        return bytes_[pos_++];
    }
    bool Bool() { return Byte() != 0; }
    std::int16_t Short() {
        Need(2);
        // Put together unsigned and cast at the end, so the sign comes out right: FF FE gives -2,
        // and 01 02 gives 258.
        const auto v = static_cast<std::uint16_t>((bytes_[pos_] << 8) | bytes_[pos_ + 1]);
        pos_ += 2;
        return static_cast<std::int16_t>(v);
    }
    std::int32_t Int() {
        Need(4);
        // Each byte is widened to unsigned before its shift, so a top byte of 0x80 or more does
        // not run into the sign bit of an int.
        const std::uint32_t v = (std::uint32_t(bytes_[pos_]) << 24) | (std::uint32_t(bytes_[pos_ + 1]) << 16) |
                                (std::uint32_t(bytes_[pos_ + 2]) << 8) | std::uint32_t(bytes_[pos_ + 3]);
        pos_ += 4;
        return static_cast<std::int32_t>(v);
    }
    // Seven bits per byte, lowest group first, with the high bit meaning that more follow: AC 02
    // gives 44 + (2 << 7) = 300. At most five bytes are read; only the low four bits of the fifth
    // still fit, and its high bit is ignored.
    std::uint32_t VarIntRaw() {
        std::uint32_t v = 0;
        for (int shift = 0; shift < 35; shift += 7) {
            const std::uint8_t byte = Byte();
            v |= static_cast<std::uint32_t>(byte & 0x7F) << shift;
            if (!(byte & 0x80)) return v;
        }
        return v;
    }
    // varint+ as a count or an index.
    std::int32_t VarInt() { return static_cast<std::int32_t>(VarIntRaw()); }
    // varint- (zig-zag).
    std::int32_t VarIntSigned() {
        const std::uint32_t raw = VarIntRaw();
        // The low bit selects the sign: raw 0, 1, 2, 3 become 0, -1, 1, -2.
        return static_cast<std::int32_t>((raw >> 1) ^ (0u - (raw & 1)));
    }
    float Float() {
        const float f = std::bit_cast<float>(Int());
        // NaN and infinity are refused at the point of reading. pos_ is already past the four
        // bytes, so the message steps back to where the number began.
        if (!std::isfinite(f)) b_.Fail("a number is not finite at byte " + std::to_string(pos_ - 4));
        return f;
    }
    std::optional<std::string> String() {
        // The stored length is one more than the real one: 0 means no string, 1 an empty string, 4
        // a string of three bytes. Events needs the difference between absent and empty.
        const std::uint32_t n = VarIntRaw();
        if (n == 0) return std::nullopt;
        Need(n - 1);
        std::string s(bytes_.begin() + static_cast<std::ptrdiff_t>(pos_), bytes_.begin() + static_cast<std::ptrdiff_t>(pos_ + n - 1));
        pos_ += n - 1;
        return s;
    }
    std::string Text() { return String().value_or(""); }
    // RGBA8888, red in the top byte.
    UI::Color Colour() {
        const auto v = static_cast<std::uint32_t>(Int());
        // Each byte maps to 0..1: FF 80 00 40 gives red 1, green about 0.502, blue 0 and alpha
        // about 0.251.
        return {((v >> 24) & 0xFF) / 255.0f, ((v >> 16) & 0xFF) / 255.0f, ((v >> 8) & 0xFF) / 255.0f, (v & 0xFF) / 255.0f};
    }

    // A count of items each taking at least `minBytes`: refused when the file cannot hold them.
    int Count(std::size_t minBytes = 1) {
        // With 10 bytes left and minBytes 4, a count of 3 is refused because 12 > 10. This bounds
        // the loops and allocations sized by the result. The sign is tested first, since a
        // negative count would turn into a huge size_t.
        const std::int32_t n = VarInt();
        if (n < 0 || static_cast<std::size_t>(n) * minBytes > Remaining()) b_.Fail("bad count at byte " + std::to_string(pos_));
        return n;
    }

private:
    void Need(std::size_t n) const {
        // Compares against what is left instead of adding n to pos_, so a very large n cannot
        // overflow the sum.
        if (n > bytes_.size() - pos_) b_.Fail("the file ends early");
    }
    const std::vector<std::uint8_t>& bytes_;
    const SkeletonBuilder& b_;
    std::size_t pos_ = 0;
};

// "3.8.99", "4.1.24-beta": digits, dot, digits, dot, digits.
bool LooksLikeVersion(const std::string& s) {
    std::size_t i = 0;
    for (int part = 0; part < 3; ++part) {
        const std::size_t start = i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
        // Each of the three parts needs at least one digit, so "4..1" is refused.
        if (i == start) return false;
        if (part < 2) {
            if (i >= s.size() || s[i] != '.') return false;
            ++i;
        }
    }
    // Whatever follows the third number is accepted, which is how a suffix such as "-beta" passes.
    return true;
}

// Meant for one Read call per instance: strings_ and eventHasAudio_ are only appended to, so a
// second run would look up the first file's entries.
class Reader {
public:
    Reader(Input& in, SkeletonBuilder& b) : in_(in), b_(b) {}

    void Read() {
        auto& data = b_.Data();
        data.hash = in_.Text();
        data.version = in_.Text();
        // The header box stays in file units.
        data.x = in_.Float();
        data.y = in_.Float();
        data.width = in_.Float();
        data.height = in_.Float();
        nonessential_ = in_.Bool();
        // The flag changes the layout as well as the content: bones and attachments carry extra
        // fields when it is set, so it must be known before Bones runs.
        if (nonessential_) {
            in_.Float();  // fps
            in_.String();  // images folder
            in_.String();  // audio folder
        }
        const int strings = in_.Count();
        // The table has to be complete before the sections below, which refer to it by number
        // through Ref.
        for (int i = 0; i < strings; ++i) strings_.push_back(in_.Text());
        Bones();
        Slots();
        SkipConstraints();
        Skins();
        // Runs after all skins, so that a linked mesh can name a parent read later than itself,
        // and before the animations, whose deform keys are checked against each mesh's
        // DeformLength.
        b_.ResolveLinkedMeshes();
        Events();
        const int animations = in_.Count();
        for (int i = 0; i < animations; ++i) {
            const std::string name = in_.Text();
            AnimationOf(name);
        }
    }

private:
    std::optional<std::string> Ref() {
        const std::int32_t i = in_.VarInt();
        if (i == 0) return std::nullopt;
        // References count from one: 0 is no string, 1 is strings_[0], and a value equal to the
        // table's size is the last entry. Hence the > here and the -1 below.
        if (i < 0 || static_cast<std::size_t>(i) > strings_.size()) b_.Fail("string reference out of range");
        return strings_[static_cast<std::size_t>(i) - 1];
    }
    // Bone and SlotRef pass the index through the builder's check before handing it on, so callers
    // do no range check of their own.
    int Bone() {
        const int i = in_.VarInt();
        b_.CheckBone(i);
        return i;
    }
    int SlotRef() {
        const int i = in_.VarInt();
        b_.CheckSlot(i);
        return i;
    }

    void Bones() {
        auto& data = b_.Data();
        const int n = in_.Count();
        for (int i = 0; i < n; ++i) {
            BoneData bone;
            bone.index = i;
            bone.name = in_.Text();
            // The first bone has no parent field in the file; reading one would shift all that
            // follows.
            if (i > 0) {
                bone.parent = in_.VarInt();
                // A parent must come earlier in the list: bone 3 may hang from 0, 1 or 2. This
                // gives the parents-first order that Skeleton's single-pass updates depend on, and
                // it rules out cycles.
                if (bone.parent < 0 || bone.parent >= i) b_.Fail("bone \"" + bone.name + "\" has a bad parent");
            }
            // Only lengths, meaning position and bone length, take the load scale. Angles and
            // scale factors are used as stored.
            const float scale = b_.Scale();
            bone.rotation = in_.Float();
            bone.x = in_.Float() * scale;
            bone.y = in_.Float() * scale;
            bone.scaleX = in_.Float();
            bone.scaleY = in_.Float();
            bone.shearX = in_.Float();
            bone.shearY = in_.Float();
            bone.length = in_.Float() * scale;
            bone.inherit = SkeletonBuilder::InheritOf(in_.VarInt(), b_);
            bone.skinRequired = in_.Bool();
            if (nonessential_) in_.Int();  // editor colour
            data.bones.push_back(bone);
        }
    }

    void Slots() {
        auto& data = b_.Data();
        const int n = in_.Count();
        for (int i = 0; i < n; ++i) {
            SlotData slot;
            slot.index = i;
            slot.name = in_.Text();
            slot.bone = Bone();
            slot.color = in_.Colour();
            in_.Int();  // dark colour (-1: none); two-colour tinting is not drawn
            slot.attachmentName = Ref().value_or("");
            const int blend = in_.VarInt();
            // Guards the index into kBlends, whose order follows the file's numbering.
            if (blend < 0 || blend > 3) b_.Fail("slot \"" + slot.name + "\" has an unknown blend mode");
            static constexpr UI::BlendMode kBlends[] = {UI::BlendMode::Normal, UI::BlendMode::Additive,
                                                        UI::BlendMode::Multiply, UI::BlendMode::Screen};
            slot.blend = kBlends[blend];
            data.slots.push_back(slot);
        }
    }

    void Skip(int bytes) {
        // Goes through Byte so that skipping past the end fails like any other read instead of
        // moving pos_ beyond the size.
        for (int i = 0; i < bytes; ++i) in_.Byte();
    }
    void SkipBones() {
        const int n = in_.Count();
        // Varints have no fixed width, so the list is read item by item and not skipped as a
        // block. The indices are not checked, since they are dropped.
        for (int i = 0; i < n; ++i) in_.VarInt();
    }

    // Inverse kinematics, transform and path constraints are read past: bones keep their own pose.
    void SkipConstraints() {
        // Names, varints and bone lists vary in size, so each entry is walked field by field. Only
        // the tails are fixed: 12, 42 and 20 bytes for the three kinds.
        const int ik = in_.Count();
        for (int i = 0; i < ik; ++i) {
            in_.String();
            in_.VarInt();
            in_.Bool();
            SkipBones();
            in_.VarInt();
            Skip(4 + 4 + 1 + 3);  // mix, softness, bend direction, compress, stretch, uniform
        }
        const int transform = in_.Count();
        for (int i = 0; i < transform; ++i) {
            in_.String();
            in_.VarInt();
            in_.Bool();
            SkipBones();
            in_.VarInt();
            Skip(2 + 6 * 4 + 4 * 4);  // local, relative, offsets, mixes
        }
        const int path = in_.Count();
        for (int i = 0; i < path; ++i) {
            in_.String();
            in_.VarInt();
            in_.Bool();
            SkipBones();
            in_.VarInt();
            in_.VarInt();
            in_.VarInt();
            in_.VarInt();
            Skip(5 * 4);
        }
    }

    // Unweighted: x, y per vertex. Weighted: per vertex a count, then bone, bind x, bind y, weight.
    void Vertices(int vertexCount, std::vector<int>& bones, std::vector<float>& vertices) {
        // The outputs are emptied first, and bones stays empty for unweighted vertices.
        bones.clear();
        vertices.clear();
        const float scale = b_.Scale();
        if (!in_.Bool()) {
            // Two floats make 8 bytes per vertex. Checking the total first stops a bad count
            // before the vector grows.
            if (static_cast<std::size_t>(vertexCount) * 8 > in_.Remaining()) b_.Fail("the file ends early");
            for (int i = 0; i < vertexCount * 2; ++i) vertices.push_back(in_.Float() * scale);
            return;
        }
        for (int v = 0; v < vertexCount; ++v) {
            // An influence takes at least 13 bytes: one for the bone varint and 12 for three
            // floats. A vertex on bones 4 and 7 adds 2, 4, 7 to bones and six floats to vertices.
            // The bind position is scaled, the weight is not.
            const int n = in_.Count(13);
            bones.push_back(n);
            for (int k = 0; k < n; ++k) {
                bones.push_back(Bone());
                vertices.push_back(in_.Float() * scale);
                vertices.push_back(in_.Float() * scale);
                vertices.push_back(in_.Float());
            }
        }
    }

    std::vector<int> Shorts() {
        const int n = in_.Count(2);
        std::vector<int> out;
        out.reserve(static_cast<std::size_t>(n));
        // Passing through uint16_t keeps large indices positive: FF FF becomes 65535, not -1.
        for (int i = 0; i < n; ++i) out.push_back(static_cast<std::uint16_t>(in_.Short()));
        return out;
    }

    // Reads one attachment and returns null when the builder cannot place its region or mesh. All
    // its fields are consumed by then, so the next entry still starts at the right byte.
    std::shared_ptr<Attachment> AttachmentOf(int slot, const std::string& placeholder) {
        // Missing names fall back in steps: the name to the placeholder, then the path to the
        // name. With neither stored, placeholder "head" is also looked up under the path "head".
        const std::string name = Ref().value_or(placeholder);
        const int type = in_.Byte();
        const float scale = b_.Scale();
        std::vector<int> bones;
        std::vector<float> vertices;
        switch (type) {
            case 0: {
                auto region = std::make_shared<RegionAttachment>(name);
                const std::string path = Ref().value_or(name);
                region->rotation = in_.Float();
                region->x = in_.Float() * scale;
                region->y = in_.Float() * scale;
                region->scaleX = in_.Float();
                region->scaleY = in_.Float();
                region->width = in_.Float() * scale;
                region->height = in_.Float() * scale;
                region->color = in_.Colour();
                return b_.PlaceRegion(*region, path) ? region : nullptr;
            }
            case 1: {
                // The outline is decoded into the local vectors only to get past it; the inert
                // attachment is given just a name and a type.
                Vertices(in_.Count(), bones, vertices);
                if (nonessential_) in_.Int();
                return std::make_shared<InertAttachment>(name, AttachmentType::BoundingBox);
            }
            case 2: {
                auto mesh = std::make_shared<MeshAttachment>(name);
                const std::string path = Ref().value_or(name);
                mesh->color = in_.Colour();
                // Each vertex has a pair of UV floats, hence 8 bytes. The same count drives
                // Vertices below, so UV pairs and vertices agree in number.
                const int count = in_.Count(8);
                for (int i = 0; i < count * 2; ++i) mesh->regionUVs.push_back(in_.Float());
                mesh->triangles = Shorts();
                Vertices(count, mesh->bones, mesh->vertices);
                mesh->hullLength = in_.VarInt();
                if (nonessential_) {
                    Shorts();  // edges
                    mesh->width = in_.Float() * scale;
                    mesh->height = in_.Float() * scale;
                }
                // The check waits until triangles, vertices and hull length have all been read,
                // and comes before the mesh is placed.
                b_.CheckMesh(*mesh);
                return b_.PlaceMesh(*mesh, path) ? mesh : nullptr;
            }
            case 3: {
                auto mesh = std::make_shared<MeshAttachment>(name);
                const std::string path = Ref().value_or(name);
                mesh->color = in_.Colour();
                std::string skin = Ref().value_or("");
                const std::string parent = Ref().value_or("");
                const bool follow = in_.Bool();
                if (nonessential_) {
                    mesh->width = in_.Float() * scale;
                    mesh->height = in_.Float() * scale;
                }
                // A linked mesh has no geometry in the file, only the names of a skin and a parent
                // mesh. It goes into its skin at once and is left to ResolveLinkedMeshes, which
                // Read calls after the last skin.
                b_.AddLinkedMesh(mesh, path, skin, slot, parent, follow);
                return mesh;
            }
            case 4: {
                in_.Bool();
                in_.Bool();
                const int count = in_.Count();
                Vertices(count, bones, vertices);
                // One float for every three vertices: 12 vertices give 4 lengths, or 16 bytes.
                Skip(count / 3 * 4);  // lengths
                if (nonessential_) in_.Int();
                return std::make_shared<InertAttachment>(name, AttachmentType::Path);
            }
            case 5: {
                Skip(3 * 4);
                if (nonessential_) in_.Int();
                return std::make_shared<InertAttachment>(name, AttachmentType::Point);
            }
            case 6: {
                // The slot index is checked and then dropped, as the inert attachment does not
                // keep it.
                SlotRef();
                Vertices(in_.Count(), bones, vertices);
                if (nonessential_) in_.Int();
                return std::make_shared<InertAttachment>(name, AttachmentType::Clipping);
            }
            default: b_.Fail("attachment \"" + name + "\" has unknown type " + std::to_string(type));
        }
    }

    void SlotEntries(Skin& skin, int slotCount) {
        for (int s = 0; s < slotCount; ++s) {
            const int slot = SlotRef();
            const int n = in_.Count();
            for (int i = 0; i < n; ++i) {
                const std::string placeholder = Ref().value_or("");
                // An attachment that came back null gets no entry in the skin, so deform keys for
                // it are later met by the missing-attachment warning in AnimationOf.
                if (auto a = AttachmentOf(slot, placeholder)) skin.SetAttachment(slot, placeholder, std::move(a));
            }
        }
    }

    void Skins() {
        auto& data = b_.Data();
        const int defaultSlots = in_.Count();
        // With no default slots there is no default skin, and the first named skin takes position
        // 0. Otherwise the default skin is pushed first and named ones start at 1. Deform keys
        // refer to skins by these positions, so the push order matters.
        if (defaultSlots > 0) {
            auto skin = std::make_shared<Skin>("default");
            SlotEntries(*skin, defaultSlots);
            data.defaultSkin = skin;
            data.skins.push_back(skin);
        }
        const int named = in_.Count();
        for (int i = 0; i < named; ++i) {
            auto skin = std::make_shared<Skin>(Ref().value_or(""));
            if (skin->Name().empty() || data.FindSkin(skin->Name())) b_.Fail("a skin has no name or appears twice");
            const int bones = in_.Count();
            for (int k = 0; k < bones; ++k) skin->AddBone(Bone());
            for (int list = 0; list < 3; ++list) SkipBones();  // ik, transform and path constraints
            SlotEntries(*skin, in_.Count());
            data.skins.push_back(skin);
        }
    }

    void Events() {
        const int n = in_.Count();
        for (int i = 0; i < n; ++i) {
            Ref();
            in_.VarIntSigned();
            in_.Float();
            in_.String();
            // Only the presence of the audio string counts, so an empty one still means audio. The
            // flag is kept because keys of such events carry 8 more bytes in every animation.
            const bool audio = in_.String().has_value();
            if (audio) Skip(8);  // volume, balance
            eventHasAudio_.push_back(audio);
        }
    }

    // A curve takes one byte, or 17 when type 2 adds four floats.
    Curve ReadCurve() {
        switch (in_.Byte()) {
            case 0: return {};
            case 1: return Curve::Stepped();
            case 2: {
                // The declarators are evaluated from left to right. Reading inside the call's
                // argument list would leave the order of the four floats open.
                const float cx1 = in_.Float(), cy1 = in_.Float(), cx2 = in_.Float(), cy2 = in_.Float();
                return Curve::Normalized(cx1, cy1, cx2, cy2);
            }
            default: b_.Fail("unknown curve type at byte " + std::to_string(in_.Position() - 1));
        }
    }
    void SkipCurve(int frame, int frames) {
        // A curve leads from one frame to the next, so the last frame has none: three frames carry
        // two curves. Reading one more would swallow the start of the next record.
        if (frame < frames - 1) ReadCurve();
    }

    // Takes the timeline over, fills its frames and hands it back. Each frame is a time, then the
    // values, then a curve unless it is the last. values must not exceed 4, the size of v.
    template <class T>
    std::unique_ptr<T> CurveFrames(std::unique_ptr<T> t, int frames, int values, float valueScale) {
        float v[4] = {0, 0, 0, 0};
        for (int f = 0; f < frames; ++f) {
            const float time = in_.Float();
            for (int k = 0; k < values; ++k) v[k] = in_.Float() * valueScale;
            t->SetFrame(f, time, v);
            if (f < frames - 1) t->SetCurves(f, ReadCurve());
        }
        return t;
    }

    template <class T>
    std::unique_ptr<T> ColourFrames(std::unique_ptr<T> t, int frames, bool twoColour) {
        for (int f = 0; f < frames; ++f) {
            const float time = in_.Float();
            const UI::Color c = in_.Colour();
            // The second colour is dropped but must be read, or the curve after it would be
            // decoded from the wrong bytes.
            if (twoColour) in_.Int();  // dark colour
            const float v[4] = {c.r, c.g, c.b, c.a};
            t->SetFrame(f, time, v);
            if (f < frames - 1) t->SetCurves(f, ReadCurve());
        }
        return t;
    }

    void AnimationOf(const std::string& name) {
        using P = BoneTimeline::Property;
        // Timelines collect here and become an Animation only at the very end, so a failure midway
        // adds no half-read animation to the data.
        std::vector<std::unique_ptr<Timeline>> timelines;
        const std::string where = "animation \"" + name + "\": ";

        const int slots = in_.Count();
        for (int i = 0; i < slots; ++i) {
            const int slot = SlotRef();
            const int count = in_.Count();
            for (int t = 0; t < count; ++t) {
                const int type = in_.Byte();
                // Each key begins with a 4-byte time, so 4 is a lower bound for any type, and it
                // limits what the timelines allocate for their frames.
                const int frames = in_.Count(4);
                if (type == 0) {
                    auto tl = std::make_unique<AttachmentTimeline>(slot, frames);
                    for (int f = 0; f < frames; ++f) {
                        const float time = in_.Float();
                        // The optional is passed on whole, so a key without an attachment stays
                        // distinct from one with an empty name.
                        tl->SetFrame(f, time, Ref());
                    }
                    timelines.push_back(std::move(tl));
                } else if (type == 1 || type == 2) {
                    timelines.push_back(ColourFrames(
                        std::make_unique<ColorTimeline>(ColorTimeline::Channels::Rgba, slot, frames), frames, type == 2));
                } else {
                    b_.Fail(where + "unknown slot timeline type " + std::to_string(type));
                }
            }
        }

        const int bones = in_.Count();
        for (int i = 0; i < bones; ++i) {
            const int bone = Bone();
            const int count = in_.Count();
            for (int t = 0; t < count; ++t) {
                const int type = in_.Byte();
                const int frames = in_.Count(4);
                switch (type) {
                    case 0: {
                        auto tl = CurveFrames(std::make_unique<BoneTimeline>(P::Rotate, bone, frames), frames, 1, 1);
                        // Only rotation gets this pass, and it comes after CurveFrames has set all
                        // the keys.
                        tl->TakeShortestTurns();
                        timelines.push_back(std::move(tl));
                        break;
                    }
                    case 1:
                        // Translation is the only bone channel measured in length units, so it
                        // alone takes the load scale.
                        timelines.push_back(CurveFrames(std::make_unique<BoneTimeline>(P::Translate, bone, frames), frames,
                                                        2, b_.Scale()));
                        break;
                    case 2:
                        timelines.push_back(
                            CurveFrames(std::make_unique<BoneTimeline>(P::Scale, bone, frames), frames, 2, 1));
                        break;
                    case 3:
                        timelines.push_back(
                            CurveFrames(std::make_unique<BoneTimeline>(P::Shear, bone, frames), frames, 2, 1));
                        break;
                    default: b_.Fail(where + "unknown bone timeline type " + std::to_string(type));
                }
            }
        }

        // Constraint timelines are read past.
        const int ik = in_.Count();
        for (int i = 0; i < ik; ++i) {
            in_.VarInt();
            const int frames = in_.Count(4);
            for (int f = 0; f < frames; ++f) {
                // Each key has 15 fixed bytes, followed by a curve except after the last.
                Skip(4 + 4 + 4 + 1 + 2);
                SkipCurve(f, frames);
            }
        }
        const int transform = in_.Count();
        for (int i = 0; i < transform; ++i) {
            in_.VarInt();
            const int frames = in_.Count(4);
            for (int f = 0; f < frames; ++f) {
                Skip(5 * 4);
                SkipCurve(f, frames);
            }
        }
        const int path = in_.Count();
        for (int i = 0; i < path; ++i) {
            in_.VarInt();
            const int count = in_.Count();
            for (int t = 0; t < count; ++t) {
                const int type = in_.Byte();
                const int frames = in_.Count(4);
                for (int f = 0; f < frames; ++f) {
                    // Keys of type 2 are four bytes longer than those of the other types.
                    Skip(type == 2 ? 12 : 8);
                    SkipCurve(f, frames);
                }
            }
        }

        const auto& skins = b_.Data().skins;
        const int deformSkins = in_.Count();
        for (int i = 0; i < deformSkins; ++i) {
            const int skinIndex = in_.VarInt();
            if (skinIndex < 0 || static_cast<std::size_t>(skinIndex) >= skins.size()) b_.Fail(where + "deform skin out of range");
            const Skin& skin = *skins[static_cast<std::size_t>(skinIndex)];
            const int slotCount = in_.Count();
            for (int s = 0; s < slotCount; ++s) {
                const int slot = SlotRef();
                const int attachments = in_.Count();
                for (int a = 0; a < attachments; ++a) {
                    const std::string placeholder = Ref().value_or("");
                    // Looks in this one skin only, without falling back to the default skin as
                    // Skeleton::GetAttachment does.
                    const Attachment* attachment = skin.GetAttachment(slot, placeholder);
                    const auto* mesh = attachment && attachment->Type() == AttachmentType::Mesh
                                           ? static_cast<const MeshAttachment*>(attachment)
                                           : nullptr;
                    // Only a missing attachment gives a warning; one that is not a mesh is passed
                    // over silently. In both cases the keys are still read below to keep the
                    // position right.
                    if (!attachment) b_.Warn(where + "deform keys for missing attachment \"" + placeholder + "\" skipped");
                    const std::size_t length = mesh ? static_cast<std::size_t>(mesh->DeformLength()) : 0;
                    const int frames = in_.Count(5);
                    // Made even without a mesh so that one loop serves both cases; it is then
                    // dropped after the loop.
                    auto tl = std::make_unique<DeformTimeline>(slot, mesh, frames);
                    for (int f = 0; f < frames; ++f) {
                        const float time = in_.Float();
                        // Here end is the number of floats that follow, not an index. When it is 0
                        // the file holds no start either, and the deltas stay empty.
                        const int end = in_.Count(4);
                        std::vector<float> deltas;
                        if (end > 0) {
                            const int start = in_.VarInt();
                            // With end 4 and start 6, deltas 6 to 9 are filled and the rest stay
                            // zero. A mesh of length 8 refuses that key, since 10 > 8. Without a
                            // mesh there is no length to compare with, and the floats are only
                            // read past.
                            if (start < 0 || (mesh && static_cast<std::size_t>(start) + static_cast<std::size_t>(end) > length))
                                b_.Fail(where + "deform key of \"" + placeholder + "\" does not fit the mesh");
                            if (mesh) deltas.assign(length, 0.0f);
                            for (int k = 0; k < end; ++k) {
                                const float d = in_.Float() * b_.Scale();
                                if (mesh) deltas[static_cast<std::size_t>(start + k)] = d;
                            }
                        }
                        const Curve curve = f < frames - 1 ? ReadCurve() : Curve{};
                        tl->SetFrame(f, time, std::move(deltas), curve);
                    }
                    if (mesh) timelines.push_back(std::move(tl));
                }
            }
        }

        const int drawOrders = in_.Count(5);
        if (drawOrders > 0) {
            auto tl = std::make_unique<DrawOrderTimeline>(drawOrders);
            for (int f = 0; f < drawOrders; ++f) {
                const float time = in_.Float();
                const int offsets = in_.Count(2);
                std::vector<std::pair<int, int>> moves;
                for (int k = 0; k < offsets; ++k) {
                    // The slot is read in its own statement because the order of argument
                    // evaluation is unspecified; two reads within one call could come out swapped.
                    // The offset may be negative: VarInt keeps all 32 bits, so FFFFFFFF comes back
                    // as -1.
                    const int slot = SlotRef();
                    moves.emplace_back(slot, in_.VarInt());
                }
                tl->SetFrame(f, time, b_.DrawOrderFromOffsets(moves));
            }
            timelines.push_back(std::move(tl));
        }

        // Event keys are read and checked but yield no timeline.
        const int events = in_.Count(5);
        for (int f = 0; f < events; ++f) {
            in_.Float();
            const int event = in_.VarInt();
            // Protects the lookup in eventHasAudio_ below, which decides whether 8 more bytes
            // belong to this key.
            if (event < 0 || static_cast<std::size_t>(event) >= eventHasAudio_.size()) b_.Fail(where + "event out of range");
            in_.VarIntSigned();
            in_.Float();
            if (in_.Bool()) in_.String();
            if (eventHasAudio_[static_cast<std::size_t>(event)]) Skip(8);
        }

        b_.Data().animations.push_back(std::make_shared<Animation>(name, std::move(timelines)));
    }

    Input& in_;
    SkeletonBuilder& b_;
    bool nonessential_ = false;
    std::vector<std::string> strings_;
    // One flag per event, in file order, so an event key's index selects its entry directly.
    std::vector<bool> eventHasAudio_;
};

}  // namespace

std::shared_ptr<SkeletonData> SkeletonBinary::Read(const std::vector<std::uint8_t>& bytes, const std::string& fileName,
                                                   std::shared_ptr<const Atlas> atlas, float scale) {
    SkeletonBuilder b(fileName, std::move(atlas), scale);
    Input in(bytes, b);
    const auto refuse = [&](const std::string& version) {
        b.Fail("binary version \"" + version + "\" is not supported (read: " + SkeletonLoader::SupportedText() + ")");
    };
    // The version string follows the hash: a string in 3.8 files, 8 bytes from 4.0 on.
    const auto versionAfter = [&](bool hashIsString) {
        // Probing with the wrong layout can run off the end or meet an absurd length. That only
        // means there is no version here, so the error is swallowed and an empty string returned.
        try {
            in.Seek(hashIsString ? 0 : 8);
            if (hashIsString) in.String();
            std::string version = in.Text();
            if (LooksLikeVersion(version)) return version;
        } catch (const SkeletonError&) {
        }
        return std::string();
    };
    // The string-hash layout is tried first, and it is the only one that can go on to be read. The
    // 8-byte layout is probed just to name the version in the refusal, and only when there are
    // bytes beyond the hash.
    if (const std::string version = versionAfter(true); !version.empty()) {
        const auto v = FormatVersion::Parse(version);
        if (!v || !SkeletonLoader::BinarySupports(*v)) refuse(version);
    } else if (const std::string later = bytes.size() > 8 ? versionAfter(false) : std::string(); !later.empty()) {
        refuse(later);
    } else {
        b.Fail("not a binary skeleton of a known version");
    }

    // The probe has moved the position, so go back to the start: Reader reads the hash and version
    // again to store them in the data.
    in.Seek(0);
    Reader(in, b).Read();
    return b.Finish();
}

}  // namespace Engine::Skeletal
