/*
 * Turns the JSON text of a skeleton file into SkeletonData. The header is read first, because its
 * version decides whether the file is accepted and how curves and rotation keys are understood. A
 * Reader then walks the document in the order bones, slots, skins, animations, each stage
 * resolving names against what earlier ones stored in the shared SkeletonBuilder. Linked meshes
 * are resolved between skins and animations, since deform keys need the finished meshes. Malformed
 * values throw through the builder's Fail, while unsupported timelines are skipped with a warning.
 */
#include "Engine/Skeletal/SkeletonJson.h"

#include <cmath>

#include "Engine/Core/Json.h"
#include "Engine/Skeletal/Animation.h"
#include "Engine/Skeletal/SkeletonBuilder.h"
#include "Engine/Skeletal/SkeletonError.h"
#include "Engine/Skeletal/SkeletonLoader.h"
#include "Engine/UI/ColorText.h"

namespace Engine::Skeletal {

namespace {

// Holds no results of its own: what it reads goes into the builder. The section methods depend on
// being called in the order used by SkeletonJson::Read.
class Reader {
public:
    Reader(SkeletonBuilder& b, bool v4) : b_(b), v4_(v4) {}

    // Values with the file's defaults; a value of the wrong kind is an error.
    float Num(const Json& o, const char* key, float def) const {
        auto it = o.find(key);
        if (it == o.end() || it->is_null()) return def;
        if (!it->is_number()) b_.Fail(std::string("\"") + key + "\" is not a number");
        const float v = it->get<float>();
        // A number can be valid JSON and still too large for a float: 1e300 would arrive here as
        // infinity.
        if (!std::isfinite(v)) b_.Fail(std::string("\"") + key + "\" is not finite");
        return v;
    }
    std::string Str(const Json& o, const char* key, const std::string& def) const {
        auto it = o.find(key);
        if (it == o.end() || it->is_null()) return def;
        if (!it->is_string()) b_.Fail(std::string("\"") + key + "\" is not text");
        return it->get<std::string>();
    }
    bool Bool(const Json& o, const char* key, bool def) const {
        auto it = o.find(key);
        if (it == o.end() || it->is_null()) return def;
        if (!it->is_boolean()) b_.Fail(std::string("\"") + key + "\" is not a boolean");
        return it->get<bool>();
    }
    // A whole number within a sane range.
    int Whole(float v, const std::string& what) const {
        // The negated comparison also catches NaN, and the limit keeps the cast to int in range.
        // 3.0 passes as 3, while 2.5 is refused.
        if (!(std::fabs(v) <= 1e9f) || v != std::floor(v)) b_.Fail(what + " is not a whole number");
        return static_cast<int>(v);
    }
    UI::Color Colour(const Json& o, const char* key, const UI::Color& def) const {
        auto it = o.find(key);
        if (it == o.end() || it->is_null()) return def;
        // The file's colours are written without the leading "#", so it is added here. A value
        // that is not text takes the same error path as unreadable digits.
        std::optional<UI::Color> c = it->is_string() ? UI::ColorText::FromHex("#" + it->get<std::string>()) : std::nullopt;
        if (!c) b_.Fail(std::string("\"") + key + "\" is not a colour");
        return *c;
    }
    // Returns a pointer into the parsed document, valid while the root lives. Missing and null
    // both give nullptr, so callers treat the member as absent; a value of another kind is an
    // error.
    const Json* Member(const Json& o, const char* key, bool (Json::*kind)() const, const char* kindName) const {
        auto it = o.find(key);
        if (it == o.end() || it->is_null()) return nullptr;
        if (!((*it).*kind)()) b_.Fail(std::string("\"") + key + "\" is not " + kindName);
        return &*it;
    }
    const Json* Object(const Json& o, const char* key) const { return Member(o, key, &Json::is_object, "an object"); }
    const Json* Array(const Json& o, const char* key) const { return Member(o, key, &Json::is_array, "a list"); }
    void RequireObject(const Json& j, const std::string& what) const {
        if (!j.is_object()) b_.Fail(what + " is not an object");
    }
    // An absent list comes back empty, which callers cannot tell from a list given as empty.
    std::vector<float> Numbers(const Json& o, const char* key) const {
        std::vector<float> out;
        if (const Json* a = Array(o, key)) {
            out.reserve(a->size());
            for (const auto& v : *a) {
                if (!v.is_number()) b_.Fail(std::string("\"") + key + "\" holds a value that is not a number");
                out.push_back(v.get<float>());
            }
        }
        return out;
    }

    void Bones(const Json& root) {
        const Json* bones = Array(root, "bones");
        if (!bones) return;
        auto& data = b_.Data();
        for (const auto& j : *bones) {
            RequireObject(j, "a bone");
            BoneData bone;
            // The index must equal the position the bone is about to take in the list, because
            // FindBone returns this field and others use it as a subscript.
            bone.index = static_cast<int>(data.bones.size());
            bone.name = Str(j, "name", "");
            if (bone.name.empty()) b_.Fail("a bone has no name");
            if (data.FindBone(bone.name) >= 0) b_.Fail("bone \"" + bone.name + "\" appears twice");
            const std::string parent = Str(j, "parent", "");
            // The look-up runs before this bone is appended, so a parent has to be listed earlier
            // and a bone cannot be its own parent. Only the first bone may go without one.
            if (!parent.empty()) bone.parent = b_.BoneIndex(parent);
            else if (bone.index > 0) b_.Fail("bone \"" + bone.name + "\" has no parent");
            // Lengths and positions take the load scale; angles, shears and scale factors are
            // independent of it. At scale 0.5 an x of 10 is stored as 5, while a rotation of 10
            // stays 10.
            bone.length = Num(j, "length", 0) * b_.Scale();
            bone.x = Num(j, "x", 0) * b_.Scale();
            bone.y = Num(j, "y", 0) * b_.Scale();
            bone.rotation = Num(j, "rotation", 0);
            bone.scaleX = Num(j, "scaleX", 1);
            bone.scaleY = Num(j, "scaleY", 1);
            bone.shearX = Num(j, "shearX", 0);
            bone.shearY = Num(j, "shearY", 0);
            // "inherit" wins over "transform", and a bone with neither is "normal". The inner Str
            // is evaluated first, so a "transform" that is not text fails even when "inherit" is
            // given.
            bone.inherit = b_.InheritOf(Str(j, "inherit", Str(j, "transform", "normal")));
            bone.skinRequired = Bool(j, "skin", false);
            data.bones.push_back(bone);
        }
    }

    // The order of the list is kept as the setup draw order, which draw-order keys later express
    // their offsets against.
    void Slots(const Json& root) {
        const Json* slots = Array(root, "slots");
        if (!slots) return;
        auto& data = b_.Data();
        for (const auto& j : *slots) {
            RequireObject(j, "a slot");
            SlotData slot;
            slot.index = static_cast<int>(data.slots.size());
            slot.name = Str(j, "name", "");
            if (slot.name.empty()) b_.Fail("a slot has no name");
            if (data.FindSlot(slot.name) >= 0) b_.Fail("slot \"" + slot.name + "\" appears twice");
            // Without a "bone" member the look-up is for an empty name, which no bone can have, so
            // the file is refused.
            slot.bone = b_.BoneIndex(Str(j, "bone", ""));
            slot.color = Colour(j, "color", UI::Color::White());
            // Stored unchecked, since the skins that could hold the attachment have not been read
            // yet.
            slot.attachmentName = Str(j, "attachment", "");
            slot.blend = b_.BlendOf(Str(j, "blend", "normal"));
            data.slots.push_back(slot);
        }
    }

    // Returns null when the atlas lacks the region, and SkinEntries then leaves the entry out. The
    // placeholder is the default for the name, and the name is the default for the atlas path:
    // placeholder "hand" with name "hand-left" and no path looks up "hand-left".
    std::shared_ptr<Attachment> ReadAttachment(const Json& j, int slot, const std::string& placeholder) {
        RequireObject(j, "attachment \"" + placeholder + "\"");
        const std::string name = Str(j, "name", placeholder);
        const std::string path = Str(j, "path", name);
        const std::string type = Str(j, "type", "region");
        const float scale = b_.Scale();
        if (type == "region") {
            auto region = std::make_shared<RegionAttachment>(name);
            region->x = Num(j, "x", 0) * scale;
            region->y = Num(j, "y", 0) * scale;
            region->scaleX = Num(j, "scaleX", 1);
            region->scaleY = Num(j, "scaleY", 1);
            region->rotation = Num(j, "rotation", 0);
            // The default of 32 is in file units and is scaled like a given value, so at scale 0.5
            // a region without a width becomes 16 wide.
            region->width = Num(j, "width", 32) * scale;
            region->height = Num(j, "height", 32) * scale;
            region->color = Colour(j, "color", UI::Color::White());
            return b_.PlaceRegion(*region, path) ? region : nullptr;
        }
        // Apart from "linkedmesh" these names are read alike. Whether a mesh is weighted follows
        // from the shape of its vertex list in SetVertices, not from the type name.
        if (type == "mesh" || type == "linkedmesh" || type == "skinnedmesh" || type == "weightedmesh") {
            auto mesh = std::make_shared<MeshAttachment>(name);
            mesh->color = Colour(j, "color", UI::Color::White());
            mesh->width = Num(j, "width", 0) * scale;
            mesh->height = Num(j, "height", 0) * scale;
            if (type == "linkedmesh") {
                // "timelines" is preferred, then "deform"; with neither, the mesh follows its
                // source's deform keys.
                const bool follow = Bool(j, "timelines", Bool(j, "deform", true));
                // The mesh goes into its skin without geometry or region, so that other linked
                // meshes can already find it as their source. ResolveLinkedMeshes completes it, or
                // removes it if the atlas has no region for it.
                b_.AddLinkedMesh(mesh, path, Str(j, "skin", ""), slot, Str(j, "parent", ""), follow);
                return mesh;
            }
            // The uvs have to be read first, because half their number is the vertex count by
            // which SetVertices tells plain from weighted lists. An odd number is rounded down
            // there and then refused by CheckMesh.
            mesh->regionUVs = Numbers(j, "uvs");
            for (float t : Numbers(j, "triangles")) mesh->triangles.push_back(Whole(t, "mesh \"" + name + "\" triangle index"));
            b_.SetVertices(*mesh, Numbers(j, "vertices"), static_cast<int>(mesh->regionUVs.size() / 2));
            mesh->hullLength = Whole(Num(j, "hull", 0), "mesh \"" + name + "\" hull");
            // Checked before the atlas look-up, so a malformed mesh stops the load even when its
            // region is missing.
            b_.CheckMesh(*mesh);
            return b_.PlaceMesh(*mesh, path) ? mesh : nullptr;
        }
        // These four types keep just their name and kind. Their geometry is not read, and they
        // need no atlas region.
        if (type == "boundingbox") return std::make_shared<InertAttachment>(name, AttachmentType::BoundingBox);
        if (type == "path") return std::make_shared<InertAttachment>(name, AttachmentType::Path);
        if (type == "point") return std::make_shared<InertAttachment>(name, AttachmentType::Point);
        if (type == "clipping") return std::make_shared<InertAttachment>(name, AttachmentType::Clipping);
        b_.Fail("attachment \"" + name + "\" has unknown type \"" + type + "\"");
    }

    // Entries are stored under slot index and placeholder, the same pair by which linked meshes
    // and deform keys look them up. An unknown slot name is an error, while an attachment without
    // a region is left out.
    void SkinEntries(Skin& skin, const Json& attachments) {
        RequireObject(attachments, "skin \"" + skin.Name() + "\" attachments");
        for (const auto& [slotName, entries] : attachments.items()) {
            const int slot = b_.SlotIndex(slotName);
            RequireObject(entries, "skin \"" + skin.Name() + "\" slot \"" + slotName + "\"");
            for (const auto& [placeholder, j] : entries.items())
                if (auto a = ReadAttachment(j, slot, placeholder)) skin.SetAttachment(slot, placeholder, std::move(a));
        }
    }

    // The default skin goes to the front wherever the file lists it: "red", "default", "blue" are
    // stored as default, red, blue. defaultSkin shares the same object, so changes made by
    // ResolveLinkedMeshes reach both.
    void AddSkin(std::shared_ptr<Skin> skin) {
        auto& data = b_.Data();
        if (data.FindSkin(skin->Name())) b_.Fail("skin \"" + skin->Name() + "\" appears twice");
        if (skin->Name() == "default") {
            data.defaultSkin = skin;
            data.skins.insert(data.skins.begin(), skin);
        } else {
            data.skins.push_back(skin);
        }
    }

    // Accepts two layouts: a list of objects with name, bones and attachments, or an object that
    // maps each skin name straight to its attachments. Only the list layout can name the bones a
    // skin activates. A file without skins is accepted.
    void Skins(const Json& root) {
        auto it = root.find("skins");
        if (it == root.end() || it->is_null()) return;
        if (it->is_array()) {
            for (const auto& j : *it) {
                RequireObject(j, "a skin");
                auto skin = std::make_shared<Skin>(Str(j, "name", ""));
                if (skin->Name().empty()) b_.Fail("a skin has no name");
                if (const Json* bones = Array(j, "bones"))
                    for (const auto& bone : *bones) {
                        if (!bone.is_string()) b_.Fail("skin \"" + skin->Name() + "\" lists a bone that is not a name");
                        skin->AddBone(b_.BoneIndex(bone.get<std::string>()));
                    }
                if (const Json* a = Object(j, "attachments")) SkinEntries(*skin, *a);
                AddSkin(skin);
            }
        } else if (it->is_object()) {
            for (const auto& [name, attachments] : it->items()) {
                auto skin = std::make_shared<Skin>(name);
                SkinEntries(*skin, attachments);
                AddSkin(skin);
            }
        } else {
            b_.Fail("\"skins\" is neither a list nor an object");
        }
    }

    // Keys of a timeline: a list of objects. False for an empty list (the timeline is left out).
    bool HasKeys(const Json& keys, const std::string& what) const {
        // The shape of every key is checked here once, so the timeline readers can search each key
        // for members without testing it again.
        if (!keys.is_array()) b_.Fail(what + " keys are not a list");
        for (const auto& k : keys)
            if (!k.is_object()) b_.Fail(what + " has a key that is not an object");
        return !keys.empty();
    }

    // The curve from key `frame` to the next, for a timeline whose values are in units of `valueScale`.
    void ReadCurves(const Json& key, CurveTimeline& timeline, int frame, float valueScale) const {
        // Without a curve the frame keeps the one the timeline was made with.
        auto it = key.find("curve");
        if (it == key.end() || it->is_null()) return;
        // Any text counts as stepped; the word itself is not compared.
        if (it->is_string()) {
            timeline.SetCurves(frame, Curve::Stepped());
            return;
        }
        // From version 4 on, a list holds four numbers per timeline value: time and value of the
        // first handle, then of the second. Times are kept and values take valueScale like the
        // keys themselves. For a translate key at scale 0.5, [0.1, 10, 0.2, 20, 0.1, 4, 0.2, 8]
        // gives x handles at values 5 and 10, and y handles at 2 and 4.
        if (v4_ && it->is_array()) {
            const auto& c = *it;
            for (int v = 0; v < timeline.ValueCount(); ++v) {
                const std::size_t at = static_cast<std::size_t>(v) * 4;
                // A list too short for all values ends the loop quietly, and the remaining values
                // keep the curve they had.
                if (at + 3 >= c.size()) break;
                for (std::size_t k = at; k < at + 4; ++k)
                    if (!c[k].is_number()) b_.Fail("a curve holds a value that is not a number");
                timeline.SetCurve(frame, v,
                                  Curve::Bezier(c[at].get<float>(), c[at + 1].get<float>() * valueScale,
                                                c[at + 2].get<float>(), c[at + 3].get<float>() * valueScale));
            }
            return;
        }
        // A fraction curve is shared by all values of the key and needs no valueScale, as
        // fractions do not depend on units.
        timeline.SetCurves(frame, NormalizedCurve(key));
    }

    // A curve given as fractions: "curve": cx1 with "c2".."c4", or "curve": [cx1, cy1, cx2, cy2].
    Curve NormalizedCurve(const Json& key) const {
        // The member must exist, since the result of find is dereferenced unchecked; both callers
        // test for it first.
        const Json& c = *key.find("curve");
        if (c.is_string()) return Curve::Stepped();
        // The members left out have defaults, so "curve": 0.25 on its own means (0.25, 0, 1, 1).
        if (c.is_number()) return Curve::Normalized(c.get<float>(), Num(key, "c2", 0), Num(key, "c3", 1), Num(key, "c4", 1));
        if (c.is_array() && c.size() >= 4 && c[0].is_number() && c[1].is_number() && c[2].is_number() && c[3].is_number())
            return Curve::Normalized(c[0].get<float>(), c[1].get<float>(), c[2].get<float>(), c[3].get<float>());
        b_.Fail("a curve is not readable");
    }

    // A deform key's fraction curve.
    Curve FractionCurve(const Json& key) const {
        // A deform key has one curve for the whole set of offsets, so only the first four numbers
        // of a list count, and none of them is multiplied by the load scale.
        auto it = key.find("curve");
        if (it == key.end() || it->is_null()) return {};
        if (v4_ && it->is_array()) {
            const auto& c = *it;
            if (c.size() < 4 || !c[0].is_number() || !c[1].is_number() || !c[2].is_number() || !c[3].is_number())
                b_.Fail("a curve is not readable");
            return Curve::Bezier(c[0].get<float>(), c[1].get<float>(), c[2].get<float>(), c[3].get<float>());
        }
        return NormalizedCurve(key);
    }

    // Shared loop for number-valued timelines: the callback turns one key into up to four values,
    // which are stored with the key's time before its curve is read. The timeline is returned
    // under its concrete type so that a caller can still work on it, as the rotate case does.
    template <class T, class Values>
    std::unique_ptr<T> CurveKeys(std::unique_ptr<T> timeline, const Json& keys, float valueScale, Values&& values) {
        // One buffer serves every key, so a callback must write each value its timeline uses on
        // every call, or the previous key's value would carry over.
        float v[4] = {0, 0, 0, 0};
        for (int f = 0; f < static_cast<int>(keys.size()); ++f) {
            const Json& key = keys[static_cast<std::size_t>(f)];
            values(key, v);
            timeline->SetFrame(f, Num(key, "time", 0), v);
            ReadCurves(key, *timeline, f, valueScale);
        }
        return timeline;
    }

    // Returns null for a name it does not know, which AnimationOf turns into a warning. valueScale
    // is applied to values and curve handles alike, so the two stay in the same units.
    std::unique_ptr<Timeline> BoneTimelineOf(int bone, const std::string& name, const Json& keys) {
        using P = BoneTimeline::Property;
        const float scale = b_.Scale();
        const int n = static_cast<int>(keys.size());
        // The default stands for a member the key leaves out: 0 for moves and shears, 1 for scale
        // factors. A scale key with just "x": 2 therefore reads as (2, 1).
        auto pair = [&](P p, float def, float valueScale) {
            return CurveKeys(std::make_unique<BoneTimeline>(p, bone, n), keys, valueScale, [&](const Json& k, float* v) {
                v[0] = Num(k, "x", def) * valueScale;
                v[1] = Num(k, "y", def) * valueScale;
            });
        };
        auto single = [&](P p, float def, float valueScale) {
            return CurveKeys(std::make_unique<BoneTimeline>(p, bone, n), keys, valueScale,
                             [&](const Json& k, float* v) { v[0] = Num(k, "value", def) * valueScale; });
        };
        if (name == "rotate") {
            auto t = CurveKeys(std::make_unique<BoneTimeline>(P::Rotate, bone, n), keys, 1, [&](const Json& k, float* v) {
                // Either spelling is accepted in both generations; the version decides which one
                // wins if a key has both.
                v[0] = v4_ ? Num(k, "value", Num(k, "angle", 0)) : Num(k, "angle", Num(k, "value", 0));
            });
            // Done after CurveKeys has filled every frame, so the whole run of angles is there to
            // work on.
            if (!v4_) t->TakeShortestTurns();
            return t;
        }
        if (name == "translate") return pair(P::Translate, 0, scale);
        if (name == "scale") return pair(P::Scale, 1, 1);
        if (name == "shear") return pair(P::Shear, 0, 1);
        if (name == "translatex") return single(P::TranslateX, 0, scale);
        if (name == "translatey") return single(P::TranslateY, 0, scale);
        if (name == "scalex") return single(P::ScaleX, 1, 1);
        if (name == "scaley") return single(P::ScaleY, 1, 1);
        if (name == "shearx") return single(P::ShearX, 0, 1);
        if (name == "sheary") return single(P::ShearY, 0, 1);
        // These keys carry a mode instead of numbers, so they have no curve and do not go through
        // CurveKeys.
        if (name == "inherit") {
            auto t = std::make_unique<InheritTimeline>(bone, n);
            for (int f = 0; f < n; ++f) {
                const Json& k = keys[static_cast<std::size_t>(f)];
                t->SetFrame(f, Num(k, "time", 0), b_.InheritOf(Str(k, "inherit", "normal")));
            }
            return t;
        }
        return nullptr;
    }

    std::unique_ptr<Timeline> SlotTimelineOf(int slot, const std::string& name, const Json& keys) {
        using C = ColorTimeline::Channels;
        const int n = static_cast<int>(keys.size());
        if (name == "attachment") {
            auto t = std::make_unique<AttachmentTimeline>(slot, n);
            for (int f = 0; f < n; ++f) {
                const Json& k = keys[static_cast<std::size_t>(f)];
                std::string a = Str(k, "name", "");
                // A key whose name is missing, null or empty is passed on as no attachment,
                // distinct from a named one.
                t->SetFrame(f, Num(k, "time", 0), a.empty() ? std::nullopt : std::optional<std::string>(a));
            }
            return t;
        }
        // Four components are written whatever the channels are; the channels tell the timeline
        // which of them matter. A key without the colour counts as white.
        auto colour = [&](C channels, const char* key) {
            return CurveKeys(std::make_unique<ColorTimeline>(channels, slot, n), keys, 1, [&](const Json& k, float* v) {
                const UI::Color c = Colour(k, key, UI::Color::White());
                v[0] = c.r;
                v[1] = c.g;
                v[2] = c.b;
                v[3] = c.a;
            });
        };
        if (name == "color" || name == "rgba") return colour(C::Rgba, "color");
        // Of a two-colour key just the "light" colour is read, and it is handled as an ordinary
        // colour.
        if (name == "twoColor" || name == "rgba2") return colour(C::Rgba, "light");
        if (name == "rgb") return colour(C::Rgb, "color");
        if (name == "rgb2") return colour(C::Rgb, "light");
        if (name == "alpha")
            return CurveKeys(std::make_unique<ColorTimeline>(C::Alpha, slot, n), keys, 1,
                             [&](const Json& k, float* v) { v[0] = Num(k, "value", 1); });
        return nullptr;
    }

    // Needs the skins with their linked meshes resolved, because keys are sized by the mesh's
    // DeformLength. An unknown skin stops the load. A missing attachment merely warns, since it
    // may have been dropped for want of an atlas region, and an attachment that is not a mesh is
    // passed over silently.
    std::unique_ptr<Timeline> DeformTimelineOf(const std::string& skinName, int slot, const std::string& placeholder,
                                               const Json& keys) {
        auto skin = b_.Data().FindSkin(skinName);
        if (!skin) b_.Fail("deform keys name no skin \"" + skinName + "\"");
        const Attachment* a = skin->GetAttachment(slot, placeholder);
        if (!a) {
            b_.Warn("deform keys for missing attachment \"" + placeholder + "\" skipped");
            return nullptr;
        }
        if (a->Type() != AttachmentType::Mesh) return nullptr;
        const auto* mesh = static_cast<const MeshAttachment*>(a);
        const std::size_t length = static_cast<std::size_t>(mesh->DeformLength());
        const int n = static_cast<int>(keys.size());
        // The timeline is given a plain pointer to the mesh, which the skin owns.
        auto t = std::make_unique<DeformTimeline>(slot, mesh, n);
        for (int f = 0; f < n; ++f) {
            const Json& k = keys[static_cast<std::size_t>(f)];
            std::vector<float> deltas;
            const std::vector<float> given = Numbers(k, "vertices");
            if (!given.empty()) {
                const int offset = Whole(Num(k, "offset", 0), "deform offset");
                // The negative test comes first, because the cast to an unsigned size would turn
                // -1 into a huge number.
                if (offset < 0 || static_cast<std::size_t>(offset) + given.size() > length)
                    b_.Fail("deform key of \"" + placeholder + "\" does not fit the mesh");
                // A key may list just the stretch that changes, so it is padded to full length.
                // With length 8, offset 2, scale 0.5 and vertices [2, 4], the result is {0, 0, 1,
                // 2, 0, 0, 0, 0}. A key without vertices leaves the list empty.
                deltas.assign(length, 0.0f);
                for (std::size_t i = 0; i < given.size(); ++i)
                    deltas[static_cast<std::size_t>(offset) + i] = given[i] * b_.Scale();
            }
            t->SetFrame(f, Num(k, "time", 0), std::move(deltas), FractionCurve(k));
        }
        return t;
    }

    std::unique_ptr<Timeline> DrawOrderOf(const Json& keys) {
        const int n = static_cast<int>(keys.size());
        auto t = std::make_unique<DrawOrderTimeline>(n);
        for (int f = 0; f < n; ++f) {
            const Json& k = keys[static_cast<std::size_t>(f)];
            // A key without "offsets" passes on no order at all, while one with an empty list
            // passes the setup order written out in full.
            std::optional<std::vector<int>> order;
            if (const Json* offsets = Array(k, "offsets")) {
                std::vector<std::pair<int, int>> moves;
                for (const auto& o : *offsets) {
                    RequireObject(o, "a draw-order offset");
                    moves.emplace_back(b_.SlotIndex(Str(o, "slot", "")), Whole(Num(o, "offset", 0), "draw-order offset"));
                }
                order = b_.DrawOrderFromOffsets(moves);
            }
            t->SetFrame(f, Num(k, "time", 0), std::move(order));
        }
        return t;
    }

    void AnimationOf(const std::string& name, const Json& j) {
        RequireObject(j, "animation \"" + name + "\"");
        std::vector<std::unique_ptr<Timeline>> timelines;
        const std::string where = "animation \"" + name + "\"";
        // A null timeline here means an unknown name. Deform timelines bypass this helper, because
        // DeformTimelineOf returns null for other reasons and has already given its own warning
        // where one is due.
        auto add = [&](std::unique_ptr<Timeline> t, const std::string& what) {
            if (t) timelines.push_back(std::move(t));
            else b_.Warn(where + ": timeline \"" + what + "\" is not supported and is skipped");
        };
        if (const Json* bones = Object(j, "bones"))
            for (const auto& [boneName, group] : bones->items()) {
                const int bone = b_.BoneIndex(boneName);
                RequireObject(group, where + " bone \"" + boneName + "\"");
                for (const auto& [tl, keys] : group.items())
                    if (HasKeys(keys, where + " " + tl)) add(BoneTimelineOf(bone, tl, keys), tl);
            }
        if (const Json* slots = Object(j, "slots"))
            for (const auto& [slotName, group] : slots->items()) {
                const int slot = b_.SlotIndex(slotName);
                RequireObject(group, where + " slot \"" + slotName + "\"");
                for (const auto& [tl, keys] : group.items())
                    if (HasKeys(keys, where + " " + tl)) add(SlotTimelineOf(slot, tl, keys), tl);
            }
        // skin -> slot -> placeholder -> keys (up to 4.0), or -> {"deform": keys} (4.1 on).
        for (const char* section : {"deform", "attachments"}) {
            const Json* skins = Object(j, section);
            if (!skins) continue;
            for (const auto& [skinName, slotsOf] : skins->items()) {
                RequireObject(slotsOf, where + " " + section);
                for (const auto& [slotName, entries] : slotsOf.items()) {
                    const int slot = b_.SlotIndex(slotName);
                    RequireObject(entries, where + " " + section);
                    for (const auto& [placeholder, value] : entries.items()) {
                        const Json* keys = &value;
                        // The "attachments" layout has one level more, so the key list is taken
                        // from its "deform" member; an attachment without one is skipped.
                        if (std::string(section) == "attachments") {
                            RequireObject(value, where + " attachment \"" + placeholder + "\"");
                            keys = Array(value, "deform");
                            if (!keys) continue;
                        }
                        if (!HasKeys(*keys, where + " deform")) continue;
                        if (auto t = DeformTimelineOf(skinName, slot, placeholder, *keys)) timelines.push_back(std::move(t));
                    }
                }
            }
        }
        // Both spellings of the member are accepted, and each non-empty list found adds its own
        // timeline.
        for (const char* section : {"drawOrder", "draworder"})
            if (const Json* keys = Array(j, section); keys && HasKeys(*keys, where + " draw order"))
                timelines.push_back(DrawOrderOf(*keys));
        b_.Data().animations.push_back(std::make_shared<Animation>(name, std::move(timelines)));
    }

    void Animations(const Json& root) {
        const Json* animations = Object(root, "animations");
        if (!animations) return;
        for (const auto& [name, j] : animations->items()) AnimationOf(name, j);
    }

private:
    // Held by reference, so the builder must outlive the reader.
    SkeletonBuilder& b_;
    // True from major version 4 on: curve lists then hold absolute times and values instead of
    // fractions, and rotate keys prefer "value" to "angle".
    bool v4_;
};

}  // namespace

std::shared_ptr<SkeletonData> SkeletonJson::Read(const std::string& text, const std::string& fileName,
                                                 std::shared_ptr<const Atlas> atlas, float scale) {
    // Built before parsing so that even a syntax error is reported with the file's name. A null
    // atlas is refused here as well.
    SkeletonBuilder b(fileName, std::move(atlas), scale);
    // With exceptions turned off, bad text yields a discarded value, which the next line turns
    // into the usual SkeletonError.
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) b.Fail("not a JSON skeleton");

    std::string version;
    const auto header = root.find("skeleton");
    if (header != root.end() && header->is_object()) {
        // The version is not known yet, so this reader is made with v4 off; the plain text and
        // number look-ups used on the header do not consult the flag.
        Reader r(b, false);
        version = r.Str(*header, "spine", "");
        auto& data = b.Data();
        data.version = version;
        data.hash = r.Str(*header, "hash", "");
        // The header box stays in file units.
        data.x = r.Num(*header, "x", 0);
        data.y = r.Num(*header, "y", 0);
        data.width = r.Num(*header, "width", 0);
        data.height = r.Num(*header, "height", 0);
    }
    // Without a header the version stays empty and goes through the same check. Nothing beyond the
    // header is read before this passes.
    const auto v = FormatVersion::Parse(version);
    if (!v || !SkeletonLoader::JsonSupports(*v))
        b.Fail("version \"" + version + "\" is not supported (read: " + SkeletonLoader::SupportedText() + ")");

    Reader r(b, v->major >= 4);
    r.Bones(root);
    r.Slots(root);
    r.Skins(root);
    // Must follow the last skin, as a source may sit in any of them, and come before the
    // animations, whose deform keys need complete meshes.
    b.ResolveLinkedMeshes();
    r.Animations(root);
    return b.Finish();
}

}  // namespace Engine::Skeletal
