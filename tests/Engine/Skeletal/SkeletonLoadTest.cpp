/*
 * Checks that SkeletonLoader reads the puppet skeleton alike from each of its file formats, and
 * that it refuses bad input with a SkeletonError. PoseAt builds a skeleton from loaded data,
 * dresses it, applies an animation at a given time and passes it to Pose, which lists what would
 * be drawn; tests compare these lists with each other or with fixed values. Error turns a refusal
 * into its message so that wording can be checked. The last tests cover very long bone lists,
 * rotation keys by version, and cut or altered files.
 */
#include <gtest/gtest.h>

#include "Engine/Skeletal/Animation.h"
#include "Engine/Skeletal/Skeleton.h"
#include "Engine/Skeletal/SkeletonError.h"
#include "Engine/Skeletal/SkeletonMesh.h"
#include "tests/Engine/Skeletal/PuppetFixture.h"

using namespace Engine;
using namespace Engine::Skeletal;
using SkeletalTests::LoadPuppet;

namespace {

// What a posed skeleton draws: per drawn slot in draw order, its name, attachment, colour and
// world vertices.
struct Drawn {
    std::string slot, attachment;
    // The slot's colour alone; no attachment or tint colour is multiplied in.
    UI::Color color;
    std::vector<float> vertices;
};

// Reads world transforms, so UpdateWorldTransform must have run since the last change to the
// bones. Slots with no attachment or with an inactive bone are left out, so positions in the
// result are not slot indices.
std::vector<Drawn> Pose(const Skeleton& skeleton) {
    std::vector<Drawn> out;
    for (int i : skeleton.DrawOrder()) {
        const Slot& slot = skeleton.Slots()[static_cast<std::size_t>(i)];
        const Bone& bone = skeleton.Bones()[static_cast<std::size_t>(slot.Data().bone)];
        const Attachment* a = slot.GetAttachment();
        if (!a || !bone.active) continue;
        // Vertices stay empty for attachments that are neither regions nor meshes; the slot is
        // still listed.
        Drawn d{slot.Data().name, a->Name(), slot.color, {}};
        if (a->Type() == AttachmentType::Region)
            SkeletonMesh::RegionVertices(bone, static_cast<const RegionAttachment&>(*a), d.vertices);
        else if (a->Type() == AttachmentType::Mesh)
            SkeletonMesh::MeshVertices(skeleton, slot, static_cast<const MeshAttachment&>(*a), d.vertices);
        out.push_back(d);
    }
    return out;
}

// Uses a new skeleton on every call, so nothing carries over from one sampled time to the next.
// With no skin names the skeleton keeps the skin it starts with; the names given, and the
// animation, must exist in the data.
std::vector<Drawn> PoseAt(const std::shared_ptr<SkeletonData>& data, const std::vector<std::string>& skins,
                          const std::string& animation, float time) {
    Skeleton skeleton(data);
    if (!skins.empty()) {
        // Several skins are merged into one because a skeleton wears a single skin at a time.
        auto combined = std::make_shared<Skin>("skins");
        for (const auto& s : skins) combined->AddSkin(*data->FindSkin(s));
        skeleton.SetSkin(std::shared_ptr<const Skin>(combined));
    }
    // The skin has to be on before this step, so that the setup attachments are looked up in it.
    // The animation then goes on top of the setup pose.
    skeleton.SetToSetupPose();
    data->FindAnimation(animation)->Apply(skeleton, time, false);
    // Apply changes the bones' local values, while Pose reads their world ones, so this has to run
    // between the two.
    skeleton.UpdateWorldTransform();
    return Pose(skeleton);
}

// Returns the message of a refusal. If f succeeds, the fixed text returned instead matches no
// expected message, so the calling check fails. Exceptions of other types pass through and fail
// the test.
std::string Error(const std::function<void()>& f) {
    try {
        f();
    } catch (const SkeletonError& e) {
        return e.what();
    }
    return "(no error)";
}

std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

}  // namespace

// The 3.8 JSON is the reference; each of the other two files is compared with it in 36 poses: 2
// skin sets, 2 animations and 9 times. The last time, 2.0, lies past the end of "wave", which
// lasts 1 second.
TEST(SkeletonLoad, JsonOfBothVersionsAndBinaryGiveTheSamePose) {
    auto reference = LoadPuppet("puppet.json");
    EXPECT_EQ(reference->bones.size(), 8u);
    EXPECT_EQ(reference->slots.size(), 6u);
    EXPECT_EQ(reference->skins.size(), 3u);
    EXPECT_EQ(reference->skins[0], reference->defaultSkin);
    // The header box keeps the file's units; lengths are scaled.
    EXPECT_FLOAT_EQ(reference->width, 90);
    // Half a unit here stands for 50 in the file, at LoadPuppet's default scale of 0.01.
    EXPECT_FLOAT_EQ(reference->bones[1].y, 0.5f);

    const std::vector<std::vector<std::string>> skinSets{{}, {"hat", "alt"}};
    for (const auto& file : {"puppet-4.json", "puppet.skel.bytes"}) {
        auto other = LoadPuppet(file);
        EXPECT_FLOAT_EQ(other->height, reference->height);
        for (const auto& skins : skinSets)
            for (const char* animation : {"wave", "idle"})
                for (float t : {0.0f, 0.1f, 0.25f, 0.5f, 0.6f, 0.8f, 0.95f, 1.0f, 2.0f}) {
                    SCOPED_TRACE(std::string(file) + " " + animation + " at " + std::to_string(t) + " skins " +
                                 std::to_string(skins.size()));
                    auto a = PoseAt(reference, skins, animation, t);
                    auto b = PoseAt(other, skins, animation, t);
                    // Asserted rather than expected, since the loop below indexes both lists by
                    // the length of the first; the same goes for the vertex counts.
                    ASSERT_EQ(a.size(), b.size());
                    for (std::size_t i = 0; i < a.size(); ++i) {
                        EXPECT_EQ(a[i].slot, b[i].slot);
                        EXPECT_EQ(a[i].attachment, b[i].attachment);
                        EXPECT_NEAR(a[i].color.r, b[i].color.r, 1e-3);
                        EXPECT_NEAR(a[i].color.a, b[i].color.a, 1e-3);
                        ASSERT_EQ(a[i].vertices.size(), b[i].vertices.size()) << a[i].slot;
                        for (std::size_t k = 0; k < a[i].vertices.size(); ++k)
                            EXPECT_NEAR(a[i].vertices[k], b[i].vertices[k], 1e-4) << a[i].slot << " #" << k;
                    }
                }
    }
}

TEST(SkeletonLoad, PosesTheTestSkeletonAsAuthored) {
    auto data = LoadPuppet("puppet.skel.bytes");
    // Setup pose: the body stands upright above the hip, stretched across by the hip's scale.
    auto setup = PoseAt(data, {}, "wave", 0);
    // The cape is drawn first, so the body is the second entry.
    ASSERT_EQ(setup[1].slot, "body");
    // Corners as x, y pairs, clockwise from the bottom left. The box is 0.32 high and 0.192 wide;
    // the 16 x 32 atlas region at scale 0.01 would be 0.16 wide, so the width carries a stretch of
    // 1.2.
    const std::vector<float> body{-0.096f, 0.59f, -0.096f, 0.91f, 0.096f, 0.91f, 0.096f, 0.59f};
    for (std::size_t k = 0; k < body.size(); ++k) EXPECT_NEAR(setup[1].vertices[k], body[k], 1e-5) << k;
    // Without the hat skin the hat's bone is inactive and its slot draws nothing.
    std::vector<std::string> names;
    for (const auto& d : setup) names.push_back(d.slot);
    EXPECT_EQ(names, (std::vector<std::string>{"cape", "body", "head", "flag", "glow"}));

    // From here on local values are read straight from the bones and slots, so no world update is
    // needed after Apply.
    Skeleton skeleton(data);
    auto wave = data->FindAnimation("wave");
    EXPECT_FLOAT_EQ(wave->Duration(), 1);
    wave->Apply(skeleton, 0.5f, false);
    EXPECT_NEAR(skeleton.FindBone("torso")->rotation, 110, 1e-3);
    // The 3.x rotation keys 170 -> -170 turn the short way, through 180.
    EXPECT_NEAR(skeleton.FindBone("flagBone")->rotation, 180, 1e-3);
    EXPECT_FLOAT_EQ(skeleton.FindBone("head")->scaleX, 1.5f);
    // Halfway between the keyed alphas 128 and 64, which is 96 / 255.
    EXPECT_NEAR(skeleton.FindSlot("glow")->color.a, (128 + 64) / 2 / 255.0f, 1e-3);
    // The draw-order key moves the cape two places up.
    EXPECT_EQ(skeleton.DrawOrder(), (std::vector<int>{1, 2, 0, 3, 4, 5}));
    // Four vertices with an x and a y offset each. Index 2 is the x of the second vertex and index
    // 3, checked further down, its y; both are in scaled units.
    ASSERT_EQ(skeleton.FindSlot("flag")->deform.size(), 8u);
    EXPECT_FLOAT_EQ(skeleton.FindSlot("flag")->deform[2], 0.1f);

    // Dressed in two skins: the hat shows, the head and the flag take the other image, and the
    // linked flag follows its source's deform keys.
    std::vector<std::string> dressed;
    for (const auto& d : PoseAt(data, {"hat", "alt"}, "wave", 0.5f)) dressed.push_back(d.attachment);
    // This follows the draw order at 0.5 s, so the cape comes third here too, after the body and
    // the head.
    EXPECT_EQ(dressed, (std::vector<std::string>{"body", "head-alt", "cape", "hat", "flag-alt", "glow"}));
    // Only "alt" goes into this skin: the linked flag must follow the deform keys of its source
    // when worn through a skin put together at run time.
    auto both = std::make_shared<Skin>("both");
    both->AddSkin(*data->FindSkin("alt"));
    skeleton.SetSkin(std::shared_ptr<const Skin>(both));
    // Resets what the earlier Apply left behind and picks up the new skin's attachments before the
    // animation is applied again.
    skeleton.SetToSetupPose();
    wave->Apply(skeleton, 0.5f, false);
    EXPECT_EQ(skeleton.FindSlot("flag")->GetAttachment()->Name(), "flag-alt");
    ASSERT_EQ(skeleton.FindSlot("flag")->deform.size(), 8u);
    EXPECT_FLOAT_EQ(skeleton.FindSlot("flag")->deform[3], 0.1f);

    skeleton.SetToSetupPose();
    wave->Apply(skeleton, 0.1f, false);
    EXPECT_FLOAT_EQ(skeleton.FindBone("head")->scaleX, 1);  // a stepped key holds
    // Eased in: a fifth of the way in time, less than a fifth of the turn.
    EXPECT_GT(skeleton.FindBone("torso")->rotation, 90);
    // At 0.1 s of a turn from 90 to 110 that takes 0.5 s, a straight line would give 94. The bound
    // of 93 requires the ease to lag by more than a degree.
    EXPECT_LT(skeleton.FindBone("torso")->rotation, 90 + 20 * 0.2f - 1);
    skeleton.SetToSetupPose();
    wave->Apply(skeleton, 0.95f, false);
    EXPECT_EQ(skeleton.FindSlot("glow")->GetAttachment(), nullptr);
    // The setup pose alone does not explain this: Apply would move the cape again if the key seen
    // at 0.5 s were still the latest, so a later key has put the order back.
    EXPECT_EQ(skeleton.DrawOrder(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST(SkeletonLoad, RefusesOtherVersionsWithAClearMessage) {
    auto atlas = SkeletalTests::PuppetAtlas();
    const auto json = [&](const std::string& text) {
        return Error([&] { SkeletonLoader::Load("x.json", Bytes(text), atlas); });
    };
    const auto binary = [&](const std::vector<std::uint8_t>& bytes) {
        return Error([&] { SkeletonLoader::Load("x.skel.bytes", bytes, atlas); });
    };
    // The messages are compared whole, so this list has to change together with the versions the
    // loader accepts.
    const std::string supported = "(read: JSON 3.8, 4.0, 4.1, 4.2; binary 3.8)";
    EXPECT_EQ(json(SkeletalTests::MiniJson("", "3.7.94")),
              "Skeleton file \"x.json\": version \"3.7.94\" is not supported " + supported);
    EXPECT_EQ(json(SkeletalTests::MiniJson("", "4.3.01")),
              "Skeleton file \"x.json\": version \"4.3.01\" is not supported " + supported);
    EXPECT_EQ(json(R"({"bones":[{"name":"root"}]})"),
              "Skeleton file \"x.json\": version \"\" is not supported " + supported);
    EXPECT_EQ(json("{not json"), "Skeleton file \"x.json\": not a JSON skeleton");
    // Data written for an older editor counts as that editor's version.
    EXPECT_NO_THROW(SkeletonLoader::Load("x.json", Bytes(SkeletalTests::MiniJson("", "3.8-from-4.0.62")), atlas));

    // A 4.x binary file: 8 hash bytes, then the version.
    std::vector<std::uint8_t> v4{1, 2, 3, 4, 5, 6, 7, 8, 7, '4', '.', '1', '.', '2', '4', 0, 0, 0, 0};
    EXPECT_EQ(binary(v4), "Skeleton file \"x.skel.bytes\": binary version \"4.1.24\" is not supported " + supported);
    // The older layout begins with the hash as a string. A string's length byte counts one more
    // than its characters: 3 for "ab" and 7 for "3.7.94".
    std::vector<std::uint8_t> v37{3, 'a', 'b', 7, '3', '.', '7', '.', '9', '4', 0, 0};
    EXPECT_EQ(binary(v37), "Skeleton file \"x.skel.bytes\": binary version \"3.7.94\" is not supported " + supported);
    EXPECT_EQ(binary(Bytes("{\"skeleton\":{}}")), "Skeleton file \"x.skel.bytes\": not a binary skeleton of a known version");
    auto truncated = SkeletalTests::FixtureBytes("puppet.skel.bytes");
    truncated.resize(truncated.size() / 2);
    const std::string cut = binary(truncated);
    // Where the cut falls depends on the fixture's contents: either a read runs off the end or a
    // count asks for more than is left, so both messages are accepted.
    EXPECT_TRUE(cut.find("ends early") != std::string::npos || cut.find("bad count") != std::string::npos) << cut;
}

TEST(SkeletonLoad, BadContentIsRefusedAndMissingRegionsAreLeftOut) {
    auto atlas = SkeletalTests::PuppetAtlas();
    const auto load = [&](const std::string& extra) {
        return SkeletonLoader::Load("x.json", Bytes(SkeletalTests::MiniJson(extra)), atlas, 1);
    };
    // Ends in a comma because it is put in front of further members; cases that define their own
    // slots or need none leave it out.
    const std::string slot = R"("slots":[{"name":"s","bone":"root"}],)";
    // Each case breaks one rule. The first mesh has 3 vertices, so index 3 is one too many. The
    // second has more numbers than its 3 vertices need as x, y pairs, so it is read as weighted: a
    // bone count, then bone, x, y and weight for each; it names bone 5 where only bone 0 exists.
    // The draw-order case moves the only slot by 4 places.
    const struct {
        std::string extra, message;
    } cases[] = {
        {R"("slots":[{"name":"s","bone":"nope"}])", "no bone \"nope\""},
        {slot + R"("skins":[{"name":"default","attachments":{"s":{"m":{"type":"mesh","path":"flag",
            "uvs":[0,0,1,0,1,1],"triangles":[0,1,3],"vertices":[0,0,1,0,1,1]}}}}])",
         "triangle index 3 out of range"},
        {slot + R"("skins":[{"name":"default","attachments":{"s":{"m":{"type":"mesh","path":"flag",
            "uvs":[0,0,1,0,1,1],"triangles":[0,1,2],"vertices":[1,5,0,0,1, 1,0,1,0,1, 1,0,1,1,1]}}}}])",
         "bone index 5 out of range"},
        {slot + R"("skins":[{"name":"default","attachments":{"s":{"m":{"type":"wobble"}}}}])",
         "unknown type \"wobble\""},
        {R"("slots":[{"name":"s","bone":"root","blend":"burn"}])", "unknown blend mode \"burn\""},
        {slot + R"("animations":{"a":{"drawOrder":[{"offsets":[{"slot":"s","offset":4}]}]}})", "out of range"},
        {R"("animations":{"a":{"bones":{"root":{"rotate":[{"angle":"x"}]}}}})", "\"angle\" is not a number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extra);
        // The load on the right runs only when the check fails, to print the message that came
        // instead.
        EXPECT_NE(Error([&] { load(c.extra); }).find(c.message), std::string::npos) << Error([&] { load(c.extra); });
    }

    // Has to exist before the load, as the warning is logged while the file is read.
    TestSupport::ConsoleCapture console;
    auto data = load(slot + R"("skins":[{"name":"default","attachments":{"s":{"a":{"path":"nope"},"b":{"path":"body"}}}}])");
    EXPECT_TRUE(console.Contains("atlas \"puppet.atlas.txt\" has no region \"nope\" for attachment \"a\""));
    // A missing region costs only the attachment that names it; "b" in the same slot still loads.
    EXPECT_EQ(data->defaultSkin->GetAttachment(0, "a"), nullptr);
    EXPECT_NE(data->defaultSkin->GetAttachment(0, "b"), nullptr);
}

TEST(SkeletonLoad, BonesAndSlotsAreFoundByNameInTimeThatGrowsWithTheirNumber) {
    // 100,000 bones, each the child of the one before, with a slot each: a search per name made
    // this take most of a minute.
    constexpr int n = 100000;
    std::string bones = R"({"name":"b0"})", slots;
    for (int i = 1; i < n; ++i)
        bones += R"(,{"name":"b)" + std::to_string(i) + R"(","parent":"b)" + std::to_string(i - 1) + R"(","x":1})";
    // Slots are tied to bones in reverse, s0 to b99999, so a search from the front of the bone
    // list would be long for half of them.
    for (int i = 0; i < n; ++i)
        slots += std::string(i ? "," : "") + R"({"name":"s)" + std::to_string(i) + R"(","bone":"b)" + std::to_string(n - 1 - i) + "\"}";
    const auto json = [&](const std::string& extraBone) {
        return R"({"skeleton":{"spine":"4.2.43"},"bones":[)" + bones + extraBone + R"(],"slots":[)" + slots + "]}";
    };
    auto data = SkeletonLoader::Load("many.json", Bytes(json("")), SkeletalTests::PuppetAtlas(), 1);
    ASSERT_EQ(data->bones.size(), std::size_t(n));
    EXPECT_EQ(data->FindBone("b99999"), 99999);
    EXPECT_EQ(data->FindSlot("s0"), 0);
    EXPECT_EQ(data->slots[0].bone, n - 1);
    EXPECT_EQ(data->FindBone("nope"), -1);
    Skeleton skeleton(data);
    // Each bone sits 1 to the right of its parent, which adds up to 99,999, a number a float holds
    // exactly. It is read right after construction, so the constructor must have computed the
    // world transforms.
    EXPECT_FLOAT_EQ(skeleton.Bones().back().worldX, n - 1);
    // A repeated name is still refused, however far apart.
    EXPECT_NE(Error([&] {
        // The extra "b1" lands at index 100,000, far from the first one at index 1.
        SkeletonLoader::Load("many.json", Bytes(json(R"(,{"name":"b1","parent":"b0"})")), SkeletalTests::PuppetAtlas(), 1);
    }).find("bone \"b1\" appears twice"), std::string::npos);
}

TEST(SkeletonLoad, RotationKeysTurnTheShortWayOnlyBefore4) {
    auto atlas = SkeletalTests::PuppetAtlas();
    // Returns the root's local rotation at time t. The keys are passed as text because the field
    // is "angle" in 3.8 and "value" in 4.x.
    const auto rotationAt = [&](const std::string& version, const std::string& keys, float t) {
        const std::string text = SkeletalTests::MiniJson(R"("animations":{"a":{"bones":{"root":{"rotate":)" + keys + "}}}}",
                                                         version);
        auto data = SkeletonLoader::Load("r.json", Bytes(text), atlas);
        Skeleton skeleton(data);
        data->FindAnimation("a")->Apply(skeleton, t, false);
        return skeleton.Bones()[0].rotation;
    };
    // In 3.8 the difference between two keys is wrapped to the nearest turn: 720 becomes 0, and
    // from 350 to 10 is +20, so halfway is 360.
    EXPECT_NEAR(rotationAt("3.8.99", R"([{"angle":0},{"time":1,"angle":720}])", 0.5f), 0, 1e-3);
    EXPECT_NEAR(rotationAt("3.8.99", R"([{"angle":350},{"time":1,"angle":10}])", 0.5f), 360, 1e-3);
    // From 4.0 on the values are blended as written: halfway from 0 to 720 is 360, and from 350 to
    // 10 it is 180, the long way back.
    EXPECT_NEAR(rotationAt("4.1.24", R"([{"value":0},{"time":1,"value":720}])", 0.5f), 360, 1e-3);
    EXPECT_NEAR(rotationAt("4.1.24", R"([{"value":350},{"time":1,"value":10}])", 0.5f), 180, 1e-3);
}

TEST(SkeletonLoad, DamagedFilesAreRefusedWithoutHarm) {
    auto atlas = SkeletalTests::PuppetAtlas();
    TestSupport::ConsoleCapture console;
    Console::SetQuiet(true);  // damaged files log many lines
    // Only a SkeletonError counts as a refusal; any other exception leaves the lambda and fails
    // the test.
    const auto loads = [&](const std::string& name, const std::vector<std::uint8_t>& bytes) {
        try {
            SkeletonLoader::Load(name, bytes, atlas, 0.01f);
            return true;
        } catch (const SkeletonError&) {
            return false;
        }
    };
    const auto binary = SkeletalTests::FixtureBytes("puppet.skel.bytes");
    // Tries every shorter length, starting with an empty file; none of them may load.
    for (std::size_t n = 0; n < binary.size(); ++n)
        EXPECT_FALSE(loads("p.skel", std::vector<std::uint8_t>(binary.begin(), binary.begin() + static_cast<std::ptrdiff_t>(n))))
            << n;
    // Every byte changed in turn: refused or read, never anything else.
    for (std::size_t i = 0; i < binary.size(); ++i)
        for (std::uint8_t flip : {0xFF, 0x80, 0x01}) {
            // A fresh copy each time, so exactly one byte differs from the good file. The result
            // is ignored, since a changed byte, say in a coordinate, can still leave a readable
            // file.
            auto damaged = binary;
            damaged[i] ^= flip;
            loads("p.skel", damaged);
        }
    const auto json = SkeletalTests::FixtureBytes("puppet-4.json");
    // Stops short of the cut that drops just the last byte: that may be a line end, and the JSON
    // before it would still be complete.
    for (std::size_t n = 0; n + 1 < json.size(); n += 7)
        EXPECT_FALSE(loads("p.json", std::vector<std::uint8_t>(json.begin(), json.begin() + static_cast<std::ptrdiff_t>(n))))
            << n;
    // The setting is static and would otherwise stay on for tests that run later in the same
    // process.
    Console::SetQuiet(false);
}
