/*
 * Checks how Atlas::Create turns atlas text and a list of named images into pages and regions. The
 * first test reads one atlas in two text forms, compares the results region by region and then
 * checks the numbers of a trimmed and a turned region. The later tests build small images in place
 * and cover which image a page gets, how premultiplied colours are converted, and the message that
 * comes with each refusal.
 */
#include <gtest/gtest.h>

#include "Engine/Skeletal/Atlas.h"
#include "Engine/Skeletal/SkeletonError.h"
#include "tests/Engine/Skeletal/PuppetFixture.h"

using namespace Engine;
using namespace Engine::Skeletal;

namespace {

// The fixture's atlas in the older, indented form, with CR LF line ends.
const char* kOldForm =
    "\r\npuppet.png\r\nsize: 64,64\r\nformat: RGBA8888\r\nfilter: Linear,Linear\r\nrepeat: none\r\n"
    "body\r\n  rotate: false\r\n  xy: 0, 0\r\n  size: 16, 32\r\n  orig: 16, 32\r\n  offset: 0, 0\r\n  index: -1\r\n"
    "head\r\n  rotate: false\r\n  xy: 16, 0\r\n  size: 16, 16\r\n  orig: 20, 20\r\n  offset: 2, 2\r\n  index: -1\r\n"
    "hat\r\n  rotate: true\r\n  xy: 32, 0\r\n  size: 16, 8\r\n  orig: 16, 8\r\n  offset: 0, 0\r\n  index: -1\r\n"
    "glow\r\n  xy: 48, 0\r\n  size: 8, 8\r\n"
    "cape\r\n  xy: 0, 32\r\n  size: 16, 16\r\n"
    "flag\r\n  xy: 16, 32\r\n  size: 16, 16\r\n"
    "head-alt\r\n  xy: 32, 32\r\n  size: 16, 16\r\n";

std::shared_ptr<Texture> Solid(int w, int h, Color32 c) { return Texture::Create(w, h, c); }

}  // namespace

TEST(Atlas, BothTextFormsGiveTheSameRegions) {
    auto page = SkeletalTests::PuppetPage();
    auto now = Atlas::Create(SkeletalTests::FixtureText("puppet.atlas.txt"), {{"puppet.png", page}});
    auto old = Atlas::Create(kOldForm, {{"puppet.png", page}});
    ASSERT_EQ(now->Pages().size(), 1u);
    ASSERT_EQ(now->Regions().size(), old->Regions().size());
    // The sizes were asserted equal above, so one index is valid in both lists; regions have to
    // come out in file order for this to match.
    for (std::size_t i = 0; i < now->Regions().size(); ++i) {
        const auto& a = now->Regions()[i];
        const auto& b = old->Regions()[i];
        SCOPED_TRACE(a.name);
        EXPECT_EQ(a.name, b.name);
        // The whole-number fields are compared in one go as tuples; the texture coordinates are
        // floats and are compared with a tolerance below.
        EXPECT_EQ(std::tie(a.x, a.y, a.width, a.height, a.offsetX, a.offsetY, a.originalWidth, a.originalHeight,
                           a.degrees),
                  std::tie(b.x, b.y, b.width, b.height, b.offsetX, b.offsetY, b.originalWidth, b.originalHeight,
                           b.degrees));
        EXPECT_FLOAT_EQ(a.u2, b.u2);
        EXPECT_FLOAT_EQ(a.v2, b.v2);
    }
    const AtlasRegion* head = now->FindRegion("head");
    ASSERT_TRUE(head);
    // The head is trimmed: 16 x 16 pixels are stored out of a 20 x 20 original, with a margin of 2
    // on each side. Its u and v2 come from the stored rectangle, not from the original size.
    EXPECT_EQ(head->originalWidth, 20);
    EXPECT_EQ(head->offsetX, 2);
    EXPECT_FLOAT_EQ(head->u, 16 / 64.0f);
    EXPECT_FLOAT_EQ(head->v2, 16 / 64.0f);
    // A region stored turned covers its height across and its width down the page.
    const AtlasRegion* hat = now->FindRegion("hat");
    ASSERT_TRUE(hat);
    EXPECT_EQ(hat->degrees, 90);
    // The hat is 16 wide and 8 high, stored at (32, 0). Turned, it takes 8 pixels across and 16
    // down, so u2 is (32 + 8) / 64 and v2 is (0 + 16) / 64.
    EXPECT_FLOAT_EQ(hat->u2, 40 / 64.0f);
    EXPECT_FLOAT_EQ(hat->v2, 16 / 64.0f);
    EXPECT_EQ(now->FindRegion("missing"), nullptr);
}

TEST(Atlas, PairsPagesWithImagesByNameThenInOrder) {
    const std::string text = "a.png\nsize: 4, 4\nr1\nbounds: 0, 0, 1, 1\n\nb.png\nsize: 4, 4\nr2\nbounds: 0, 0, 1, 1\n";
    auto red = Solid(4, 4, {255, 0, 0, 255});
    auto blue = Solid(8, 8, {0, 0, 255, 255});
    // The second image matches "b.png" once folder and case are ignored, which leaves the first
    // one for "a.png" although its name fits no page.
    auto atlas = Atlas::Create(text, {{"upload/x1.png", red}, {"folder/B.PNG", blue}});
    ASSERT_EQ(atlas->Pages().size(), 2u);
    EXPECT_EQ(atlas->Pages()[0].texture, red);   // no name match: the free image in order
    EXPECT_EQ(atlas->Pages()[1].texture, blue);  // by name, extension and case aside
    // The image's own size wins over the header's.
    EXPECT_EQ(atlas->Pages()[1].width, 8);
    // The region is one pixel wide: 1/8 on the 8-pixel image, where the header's width of 4 would
    // have given 1/4.
    EXPECT_FLOAT_EQ(atlas->FindRegion("r2")->u2, 1 / 8.0f);
    EXPECT_EQ(atlas->FindRegion("r2")->page, 1);
}

TEST(Atlas, PremultipliedPageIsConvertedOnACopy) {
    auto source = Solid(2, 1, {128, 64, 0, 128});
    // A pixel with no alpha has nothing to divide by, so it has to stay zero.
    source->SetPixel(1, 0, {0, 0, 0, 0});
    auto atlas = Atlas::Create("p.png\nsize: 2, 1\npma: true\nr\nbounds: 0, 0, 2, 1\n", {{"p.png", source}});
    const auto& page = atlas->Pages()[0];
    EXPECT_TRUE(page.premultipliedAlpha);
    // Colour is divided by alpha: 128 * 255 / 128 = 255 for red, and 64 * 255 / 128 = 127.5,
    // rounded to 128, for green.
    EXPECT_EQ(page.texture->GetPixel(0, 0), (Color32{255, 128, 0, 128}));
    EXPECT_EQ(page.texture->GetPixel(1, 0), (Color32{0, 0, 0, 0}));
    // The shared image is left as it was.
    EXPECT_EQ(source->GetPixel(0, 0), (Color32{128, 64, 0, 128}));
}

TEST(Atlas, RefusesWhatItCannotRead) {
    auto img = Solid(4, 4, {255, 255, 255, 255});
    const struct {
        std::string text;
        std::vector<AtlasPageImage> images;
        std::string message;
    } cases[] = {
        {"", {{"a.png", img}}, "has no pages"},
        {"a.png\nsize: 4,4\nr\nbounds: 0,0,1,1\n\nb.png\nsize: 4,4\n", {{"a.png", img}}, "no image for page \"b.png\""},
        {"a.png\nr\nbounds: 0,0,1,1\nrotate: 180\n", {{"a.png", img}}, "line 4: region rotation 180 is not supported"},
        {"a.png\nr\nbounds: 0,0,x,1\n", {{"a.png", img}}, "line 3: bad number \"x\""},
        {"a.png\nr\nbounds: 0,0\n", {{"a.png", img}}, "line 3: missing value"},
        {"a.png\nsize: 0,0\n", {{"a.png", Texture::Create(0, 0)}}, "page \"a.png\" has no size"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            Atlas::Create(c.text, c.images, "t.atlas");
            // Reached only if Create returned; the failure is recorded and the remaining cases
            // still run.
            ADD_FAILURE() << "no error";
        } catch (const SkeletonError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("t.atlas"), std::string::npos) << e.what();
        }
    }
}
