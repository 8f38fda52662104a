#include <gtest/gtest.h>

#include "Engine/Core/ResetRegistry.h"
#include "Engine/Core/Time.h"
#include "Engine/Graphics/Texture.h"
#include "Engine/Graphics/TextureBudget.h"
#include "Engine/IO/AssetBundle.h"
#include "tests/Engine/IO/ZipFixture.h"
#include "tests/support/TestSupport.h"

using namespace Engine;

namespace {

constexpr std::size_t kMB = std::size_t(1) << 20;

// A bundle of pictures "p0.png".. of 512 x 512 (1 MB decoded each), each a colour of its own.
class TextureBudgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAll();
        std::vector<ZipFixture::Entry> entries;
        for (int i = 0; i < 5; ++i) {
            auto png = Texture(512, 512, Colour(i)).EncodeToPNG();
            entries.push_back({"p" + std::to_string(i) + ".png", std::string(png.begin(), png.end())});
        }
        auto big = Texture(1024, 1024, Colour(9)).EncodeToPNG();
        entries.push_back({"big.png", std::string(big.begin(), big.end())});
        const std::string path = (dir.Path() / "pictures.ab").string();
        ZipFixture::WriteZip(path, entries);
        bundle = AssetBundle::LoadFromFile(path);
        ASSERT_TRUE(bundle);
        TextureBudget::SetLimitBytes(3 * kMB);
    }
    void TearDown() override {
        bundle.reset();
        ResetAll();
    }
    static Color32 Colour(int i) { return {static_cast<std::uint8_t>(20 * i), 100, 200, 255}; }
    std::shared_ptr<Texture> Load(int i) { return Texture::FromBundle(*bundle, "p" + std::to_string(i) + ".png"); }

    TestSupport::TempDir dir;
    std::shared_ptr<AssetBundle> bundle;
};

TEST_F(TextureBudgetTest, PicturesPastTheLimitReleaseTheLeastRecentlyUsedWhichComeBackWhenDrawn) {
    std::vector<std::shared_ptr<Texture>> t;
    for (int i = 0; i < 3; ++i) t.push_back(Load(i));
    Time::BeginFrame();
    t[0]->Data();  // p0 drawn: p1 is now the least recently used
    Time::BeginFrame();
    t.push_back(Load(3));
    EXPECT_EQ(TextureBudget::HeldBytes(), 3 * kMB);
    EXPECT_TRUE(t[1]->IsReleased());
    EXPECT_FALSE(t[0]->IsReleased());
    // A released picture keeps its size for layout.
    EXPECT_EQ(t[1]->Width(), 512);

    // Drawing it decodes it again, pixels and all, and releases the next least recently used.
    EXPECT_EQ(t[1]->GetPixel(7, 7), Colour(1));
    EXPECT_FALSE(t[1]->IsReleased());
    EXPECT_TRUE(t[2]->IsReleased());
    EXPECT_EQ(TextureBudget::HeldBytes(), 3 * kMB);
    EXPECT_EQ(TextureBudget::ReloadCount(), 1u);
    // The bundle still gives one object per path.
    EXPECT_EQ(Load(1), t[1]);
}

TEST_F(TextureBudgetTest, PicturesDrawnInThisFrameStayUntilTheNextFrame) {
    std::vector<std::shared_ptr<Texture>> t;
    for (int i = 0; i < 3; ++i) t.push_back(Load(i));
    Time::BeginFrame();
    for (const auto& texture : t) texture->Data();
    // A frame may still point at what it drew: nothing of it goes, though the limit is passed.
    t.push_back(Load(3));
    t[3]->Data();
    EXPECT_EQ(TextureBudget::HeldBytes(), 4 * kMB);
    for (const auto& texture : t) EXPECT_FALSE(texture->IsReleased());
    Time::BeginFrame();
    t.push_back(Load(4));
    EXPECT_EQ(TextureBudget::HeldBytes(), 3 * kMB);
    EXPECT_TRUE(t[0]->IsReleased());
    EXPECT_TRUE(t[1]->IsReleased());
}

TEST_F(TextureBudgetTest, APictureLargerThanTheBudgetIsRefusedWithAnErrorLine) {
    TestSupport::ConsoleCapture console;
    EXPECT_EQ(Texture::FromBundle(*bundle, "big.png"), nullptr);  // 4 MB decoded
    EXPECT_TRUE(console.Contains("Texture: big.png is refused: image too large (1024 x 1024), more than the "
                                 "picture budget of 3 MB"));
    EXPECT_EQ(TextureBudget::HeldBytes(), 0u);
}

TEST_F(TextureBudgetTest, ChangedOrUnloadedPicturesLeaveTheBudget) {
    auto changed = Load(0);
    auto unloaded = Load(1);
    changed->SetPixel(0, 0, Colour(7));  // its source would not give the change back
    EXPECT_EQ(TextureBudget::AdoptedCount(), 1u);
    EXPECT_EQ(TextureBudget::HeldBytes(), kMB);
    bundle->Unload(true);
    EXPECT_EQ(TextureBudget::AdoptedCount(), 0u);
    EXPECT_EQ(TextureBudget::HeldBytes(), 0u);
    EXPECT_TRUE(unloaded->Empty());
}

}  // namespace
