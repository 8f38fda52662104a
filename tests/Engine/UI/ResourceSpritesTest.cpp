/*
 * Loads pictures by path from a temporary Resources folder, checks their size, name and sharing,
 * then tries paths that must yield no sprite.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "Engine/IO/Files.h"
#include "Engine/UI/ResourceSprites.h"
#include "tests/support/TestSupport.h"

using namespace Engine;
using namespace Engine::UI;

TEST(ResourceSprites, LoadsContentPicturesByPathOncePerPicture) {
    TestSupport::TempDir dir;
    std::filesystem::create_directories(dir.Path() / "Resources" / "Store");
    auto png = Texture::Create(6, 3, Color32{10, 20, 30, 255})->EncodeToPNG();
    ASSERT_TRUE(Files::WriteBytes((dir.Path() / "Resources" / "Store" / "dot.png").string(), png));
    ASSERT_TRUE(Files::WriteBytes((dir.Path() / "Resources" / "Store" / "bad.png").string(), {'n', 'o'}));
    // The content path is shared by the whole process, so the previous one is kept to be put back
    // at the end.
    const std::string content = Files::ContentPath();
    Files::SetContentPath(dir.Path().string());
    ResourceSprites::Clear();

    auto dot = ResourceSprites::Load("Store/dot");
    ASSERT_TRUE(dot);
    EXPECT_EQ(dot->Width(), 6);
    EXPECT_EQ(dot->Height(), 3);
    EXPECT_EQ(dot->Name(), "Store/dot");
    // The second load must return the same pointer while dot keeps the sprite alive.
    EXPECT_EQ(ResourceSprites::Load("Store/dot"), dot) << "one sprite while it is held";

    // Some of these, such as Store//dot, lead to a real file on disk, so the form of the path has
    // to be the reason for refusal.
    struct Case {
        const char* path;
        const char* why;
    } refused[] = {
        {"Store/missing", "no such file"},
        {"Store/bad", "not a picture"},
        {"../Resources/Store/dot", "climbs out of Resources"},
        {"Store/../Store/dot", "a parent part"},
        {"/etc/passwd", "absolute"},
        {"Store//dot", "an empty part"},
        {"Store/dot name", "a space"},
        {"", "empty"},
    };
    for (const auto& c : refused) EXPECT_FALSE(ResourceSprites::Load(c.path)) << c.why;
    ResourceSprites::Clear();
    Files::SetContentPath(content);
}
