#include <gtest/gtest.h>

#include "Engine/Scene/SceneManager.h"
#include "Engine/Skeletal/SkeletonGraphic.h"
#include "Engine/Skeletal/SkeletonMesh.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/ScreenCapture.h"
#include "tests/Engine/Skeletal/PuppetFixture.h"
#include "tests/Engine/UI/UITestScene.h"

using namespace Engine;
using namespace Engine::Skeletal;

namespace {

// A container with a canvas group under a 200 x 200 canvas, and the skeleton on its child "spine",
// its origin 80 pixels below the screen centre.
struct Stage {
    UITest::Scene scene{200, 200};
    Object* container = nullptr;
    SkeletonGraphic* graphic = nullptr;

    explicit Stage(std::shared_ptr<SkeletonData> data) {
        auto* canvas = UITest::Scene::Canvas("c");
        container = Object::Create("element", canvas);
        container->AddComponent<UI::CanvasGroup>()->alpha = 0.5f;
        auto* spine = Object::Create("spine", container);
        spine->Transform().anchoredPosition = {0, -80};
        graphic = spine->AddComponent<SkeletonGraphic>();
        graphic->SetSkeletonData(std::move(data));
        graphic->Initialize();
    }
    // The scene part of a frame on the fixed-step clock.
    static void Frame() {
        Time::BeginFrame();
        SceneManager::SetInFrame(true);
        SceneManager::RunUpdate();
        SceneManager::RunLateUpdate();
        SceneManager::EndOfFrame();
        SceneManager::SetInFrame(false);
    }
};

// Screen pixel at (x, y) from the top left.
Color32 At(const Texture& shot, int x, int y) { return shot.GetPixel(x, shot.Height() - 1 - y); }

void ExpectColour(Color32 got, int r, int g, int b, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_NEAR(got.r, r, 10);
    EXPECT_NEAR(got.g, g, 10);
    EXPECT_NEAR(got.b, b, 10);
}

std::shared_ptr<SkeletonData> LoadJson(const std::string& extra) {
    const std::string text = SkeletalTests::MiniJson(extra);
    return SkeletonLoader::Load("mini.json", {text.begin(), text.end()}, SkeletalTests::PuppetAtlas(), 0.01f);
}

}  // namespace

TEST(SkeletonGraphic, DrawsThePoseInTheUiTreeUnderCanvasGroupAlpha) {
    Stage stage(SkeletalTests::LoadPuppet("puppet.skel.bytes"));
    ASSERT_TRUE(stage.graphic->IsValid());
    EXPECT_TRUE(stage.graphic->SetSkins({"hat"}));
    auto shot = UI::ScreenCapture::CaptureScreenshotAsTexture();
    ASSERT_TRUE(shot);
    // Half alpha from the group over the black screen.
    ExpectColour(At(*shot, 100, 105), 128, 0, 0, "body");
    ExpectColour(At(*shot, 106, 83), 0, 128, 0, "head");
    ExpectColour(At(*shot, 100, 140), 128, 128, 0, "weighted cape");
    ExpectColour(At(*shot, 156, 122), 128, 0, 128, "flag mesh");
    // The additive glow (slot alpha 0.5) brightens the head under it.
    ExpectColour(At(*shot, 100, 77), 64, 191, 64, "glow");
    // The hat's region is stored turned in the page: its left half is blue, its right half cyan.
    ExpectColour(At(*shot, 96, 61), 0, 0, 128, "hat, left");
    ExpectColour(At(*shot, 104, 61), 0, 128, 128, "hat, right");
    ExpectColour(At(*shot, 40, 40), 0, 0, 0, "empty");

    // Invisible group: nothing drawn.
    stage.container->GetComponent<UI::CanvasGroup>()->alpha = 0;
    shot = UI::ScreenCapture::CaptureScreenshotAsTexture();
    ExpectColour(At(*shot, 100, 105), 0, 0, 0, "hidden body");
}

TEST(SkeletonGraphic, BatchesByTextureAndBlendInDrawOrder) {
    auto data = SkeletalTests::LoadPuppet("puppet.json");
    Skeleton skeleton(data);
    std::vector<UI::UIMesh> meshes;
    SkeletonMesh::Build(skeleton, 100, {1, 1, 1, 0.5f}, meshes);
    ASSERT_EQ(meshes.size(), 2u);
    EXPECT_EQ(meshes[0].blend, UI::BlendMode::Normal);
    EXPECT_EQ(meshes[1].blend, UI::BlendMode::Additive);
    EXPECT_EQ(meshes[0].texture, meshes[1].texture);
    // cape, body, head, flag: four quads; then the glow.
    EXPECT_EQ(meshes[0].vertices.size(), 16u);
    EXPECT_EQ(meshes[0].indices.size(), 24u);
    ASSERT_EQ(meshes[1].vertices.size(), 4u);
    EXPECT_NEAR(meshes[1].vertices[0].color.a, 0.5f * 128 / 255, 1e-6);  // tint x slot colour
    for (int i : meshes[1].indices) EXPECT_LT(i, 4);
}

TEST(SkeletonGraphic, CombinesSkinsAndComparesNameListsAsLists) {
    auto data = LoadJson(R"("slots":[{"name":"s1","bone":"root","attachment":"p"},{"name":"s2","bone":"root","attachment":"p"}],
        "skins":[{"name":"ab","attachments":{"s1":{"p":{"path":"head"}}}},
                 {"name":"c","attachments":{"s2":{"p":{"path":"glow"}}}},
                 {"name":"a","attachments":{"s1":{"p":{"path":"body"}}}},
                 {"name":"bc","attachments":{"s2":{"p":{"path":"cape"}}}}])");
    UITest::Scene scene(100, 100);
    auto* graphic = Object::Create("spine", UITest::Scene::Canvas("c"))->AddComponent<SkeletonGraphic>();
    EXPECT_FALSE(graphic->SetSkins({"ab"}));  // not initialised yet
    graphic->SetSkeletonData(data);
    graphic->Initialize();
    const auto shown = [&] {
        std::vector<std::string> out;
        for (const Slot& s : graphic->GetSkeleton()->Slots())
            out.push_back(s.GetAttachment() ? s.GetAttachment()->Name() : "-");
        return out;
    };
    EXPECT_EQ(shown(), (std::vector<std::string>{"-", "-"}));
    EXPECT_FALSE(graphic->SetSkins({}));  // an empty list keeps the default skin

    EXPECT_TRUE(graphic->SetSkins({"ab", "c"}));
    EXPECT_EQ(shown(), (std::vector<std::string>{"p", "p"}));
    EXPECT_EQ(graphic->GetSkeleton()->GetSkin()->Name(), "skins");
    const Attachment* first = graphic->GetSkeleton()->Slots()[0].GetAttachment();
    // The same letters split otherwise are other skins.
    EXPECT_TRUE(graphic->SetSkins({"a", "bc"}));
    EXPECT_NE(graphic->GetSkeleton()->Slots()[0].GetAttachment(), first);
    EXPECT_FALSE(graphic->SetSkins({"a", "bc"}));
    EXPECT_FALSE(graphic->SetSkins({"a", "missing", "bc"}));  // unknown names are skipped
    EXPECT_EQ(graphic->AppliedSkins(), (std::vector<std::string>{"a", "bc"}));
    // A later skin wins for the same slot and placeholder.
    EXPECT_TRUE(graphic->SetSkins({"a", "ab"}));
    EXPECT_EQ(graphic->GetSkeleton()->Slots()[0].GetAttachment(), data->FindSkin("ab")->GetAttachment(0, "p"));
    EXPECT_TRUE(graphic->SetSkins({"ab", "a"}));
    EXPECT_EQ(graphic->GetSkeleton()->Slots()[0].GetAttachment(), data->FindSkin("a")->GetAttachment(0, "p"));
    EXPECT_EQ(graphic->GetSkeleton()->Slots()[1].GetAttachment(), nullptr);
}

TEST(SkeletonGraphic, NaturalSizeStandsInForMissingSizes) {
    // The header's box when it has one.
    UITest::Scene scene(100, 100);
    auto* graphic = Object::Create("spine", UITest::Scene::Canvas("c"))->AddComponent<SkeletonGraphic>();
    EXPECT_EQ(graphic->NaturalBounds(), (UI::LayoutRect{}));
    graphic->SetSkeletonData(SkeletalTests::LoadPuppet("puppet.json"));
    EXPECT_EQ(graphic->NaturalBounds(), (UI::LayoutRect{-30, -20, 90, 130}));
    // No header size: the box around the setup pose (a 16 x 32 region centred at 10, 20).
    graphic->SetSkeletonData(
        LoadJson(R"("slots":[{"name":"s","bone":"root","attachment":"body"}],
            "skins":[{"name":"default","attachments":{"s":{"body":{"x":10,"y":20,"width":16,"height":32}}}}])"));
    const UI::LayoutRect box = graphic->NaturalBounds();
    EXPECT_NEAR(box.x, 2, 1e-3);
    EXPECT_NEAR(box.y, 4, 1e-3);
    EXPECT_NEAR(box.width, 16, 1e-3);
    EXPECT_NEAR(box.height, 32, 1e-3);
    // Nothing drawn and no header: an empty box, and scales that keep the natural size.
    graphic->SetSkeletonData(LoadJson(""));
    EXPECT_EQ(graphic->NaturalBounds(), (UI::LayoutRect{}));

    const struct {
        Vector2 natural, wanted, scale;
    } cases[] = {
        {{80, 40}, {160, 20}, {2, 0.5f}},
        {{0, 0}, {100, 50}, {1, 1}},
        {{80, 40}, {0, 0}, {1, 1}},
        {{80, 0}, {40, 10}, {0.5f, 1}},
        {{80, 40}, {-10, 20}, {1, 0.5f}},
    };
    for (const auto& c : cases) {
        const Vector2 s = SkeletonGraphic::FitScale(c.natural, c.wanted);
        EXPECT_FLOAT_EQ(s.x, c.scale.x);
        EXPECT_FLOAT_EQ(s.y, c.scale.y);
    }
}

TEST(SkeletonGraphic, PlaysOnTheFrameClockAndReportsCompletion) {
    Stage stage(SkeletalTests::LoadPuppet("puppet-4.json"));
    Time::SetFixedStep(250);
    AnimationState* state = stage.graphic->GetAnimationState();
    ASSERT_TRUE(state);
    state->SetAnimation(0, "wave", false);
    int completions = 0;
    state->AddCompleteListener([&](TrackEntry& e) {
        ++completions;
        EXPECT_FLOAT_EQ(e.TrackTime(), 1);
    });
    for (int i = 0; i < 3; ++i) Stage::Frame();
    EXPECT_FLOAT_EQ(state->GetCurrent(0)->TrackTime(), 0.75f);
    EXPECT_EQ(completions, 0);
    // The pose follows the clock: past 0.75 s the glow is switched off.
    EXPECT_EQ(stage.graphic->GetSkeleton()->FindSlot("glow")->GetAttachment(), nullptr);
    Stage::Frame();
    EXPECT_EQ(completions, 1);
    // The game clock's scale slows it down.
    state->SetAnimation(0, "wave", true);
    Time::SetTimeScale(0.5f);
    Stage::Frame();
    EXPECT_FLOAT_EQ(state->GetCurrent(0)->TrackTime(), 0.125f);
    Time::SetTimeScale(1);

    Json dump;
    stage.graphic->WriteDumpFields(dump);
    EXPECT_EQ(dump["animation"], "wave");
    EXPECT_EQ(dump["skeleton"], "puppet-4.json");
    EXPECT_EQ(dump["skins"], Json::array());
}
