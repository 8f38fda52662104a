/*
 * Drives textures and sprites from raw pixels through encoding, decoding, scaling and asset
 * bundles. Most tests build a small picture with SetPixel or a fill colour, pass it through one
 * operation and read single pixels back, with y counted from the bottom row. Lossless paths are
 * compared exactly, while JPEG results go through a tolerance helper that ignores alpha. Failures
 * are expected as an error text, an empty result, a null pointer or, for sprite rectangles, an
 * exception. The sprite tests build on the texture ones, since a sprite is a rectangle on a shared
 * texture and loses its pixels when that texture is released.
 */
#include "Engine/Graphics/Texture.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "Engine/Graphics/Sprite.h"
#include "Engine/IO/Files.h"
#include "tests/Engine/IO/ZipFixture.h"
#include "tests/support/TestSupport.h"

using namespace Engine;

namespace {

const Color32 kRed{255, 0, 0, 255};
const Color32 kBlue{0, 0, 255, 128};
const Color32 kBlack{0, 0, 0, 255};
const Color32 kWhite{255, 255, 255, 255};

// Compares colour only. Alpha is left out, so a caller that cares about it needs a check of its
// own.
bool Near(Color32 a, Color32 b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// Resolves the path against the source folder, so the result does not depend on the directory the
// tests are started from.
std::vector<std::uint8_t> Bytes(const std::string& relative) {
    const std::string text = TestSupport::ReadFile(TestSupport::SourceDir() / relative);
    return {text.begin(), text.end()};
}

}  // namespace

TEST(Texture, BottomLeftOriginInMemoryAndThroughPng) {
    Texture t(2, 3);
    // The two marks differ in row, column and colour, so a flip on either axis or a swap of
    // channels shows up below.
    t.SetPixel(0, 0, kRed);   // bottom left
    t.SetPixel(1, 2, kBlue);  // top right
    t.SetPixel(5, 5, kRed);   // outside: ignored
    // Memory rows run top to bottom.
    const std::uint8_t* d = t.Data();
    // SetPixel row 0 is the last of the three memory rows: (2 * 2 + 0) * 4 = byte 16, the red
    // channel.
    EXPECT_EQ(d[(2 * 2 + 0) * 4 + 0], 255);
    // Top right is memory row 0, column 1: byte 4 starts the pixel and byte 6 is its blue channel.
    EXPECT_EQ(d[(0 * 2 + 1) * 4 + 2], 255);
    EXPECT_EQ(t.GetPixels().front(), kRed);  // bottom row first

    auto png = t.EncodeToPNG();
    ASSERT_FALSE(png.empty());
    auto back = Texture::Decode(png).ValueOr(nullptr);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Width(), 2);
    EXPECT_EQ(back->Height(), 3);
    EXPECT_EQ(back->GetPixel(0, 0), kRed);
    EXPECT_EQ(back->GetPixel(1, 2), kBlue);  // alpha kept
    // A pixel that was never set must come back from the PNG as the default colour.
    EXPECT_EQ(back->GetPixel(1, 1), Color32{});
    // Column -3 is read as 0 and row 99 as 2. Reads clamp to the edge, whereas the write outside
    // the picture above was dropped.
    EXPECT_EQ(back->GetPixel(-3, 99), back->GetPixel(0, 2));  // clamped reads
}

TEST(Texture, JpegEncodesAtTheGivenQuality) {
    Texture t(64, 48, kWhite);
    // A gradient gives the encoder detail to lose, so the two qualities differ in size. The
    // largest values, 63 * 4 = 252 and 47 * 5 = 235, still fit a byte.
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) t.SetPixel(x, y, Color32{std::uint8_t(x * 4), std::uint8_t(y * 5), 90, 255});
    auto q75 = t.EncodeToJPG();
    auto q100 = t.EncodeToJPG(100);
    ASSERT_GT(q75.size(), 2u);
    EXPECT_LT(q75.size(), q100.size());
    // FF D8 is the marker that starts every JPEG stream.
    EXPECT_EQ(q75[0], 0xFF);
    EXPECT_EQ(q75[1], 0xD8);
    auto back = Texture::Decode(q75).ValueOr(nullptr);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Width(), 64);
    EXPECT_TRUE(Near(back->GetPixel(10, 40), t.GetPixel(10, 40), 12));
    // A texture without pixels encodes to no bytes at all, which callers can test with empty().
    EXPECT_TRUE(Texture().EncodeToJPG().empty());
    EXPECT_TRUE(Texture().EncodeToPNG().empty());
}

TEST(Texture, DecodeRefusesWhatIsNotASafeImage) {
    auto png = Texture(100, 10, kRed).EncodeToPNG();
    // One pixel wider than the 8192 that the byte bound rows below use as their side limit.
    auto wide = Texture(8193, 1, kRed).EncodeToPNG();
    auto gif = std::vector<std::uint8_t>{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0};
    // A PNG signature and header chunk take 33 bytes, so 40 keeps the size readable and cuts into
    // what follows.
    auto truncated = std::vector<std::uint8_t>(png.begin(), png.begin() + 40);
    auto jpeg = Texture(64, 64, kRed).EncodeToJPG();
    auto jpegHeaderOnly = std::vector<std::uint8_t>(jpeg.begin(), jpeg.begin() + 200);
    auto wideJpeg = Texture(8193, 1, kRed).EncodeToJPG();
    // Each row gives input, limits and a fragment of the expected error; empty braces mean the
    // default limits. The first limit bounds the sides, the second the decoded bytes at 4 per
    // pixel. The 100 x 10 PNG needs 4000 bytes and fails at 3999, and the 64 x 64 JPEG needs 16384
    // and fails at one less.
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        DecodeLimits limits;
        const char* reason;
    } cases[] = {
        {"empty", {}, {}, "not a PNG or JPEG"},
        {"gif", gif, {}, "not a PNG or JPEG"},
        {"truncated png", truncated, {}, "unreadable"},
        {"wider than the default bound", wide, {}, "too large"},
        {"side bound", png, {50, std::size_t(1) << 30}, "too large"},
        {"byte bound", png, {8192, 3999}, "too large"},
        {"jpeg cut after its header", jpegHeaderOnly, {}, "unreadable"},
        {"jpeg wider than the default bound", wideJpeg, {}, "too large"},
        {"jpeg byte bound", jpeg, {8192, 64 * 64 * 4 - 1}, "too large"},
        {"jpeg that crashed the former decoder", Bytes("tests/fuzz/crashes/image_decode-jpeg-stb-segv.jpg"), {},
         "unreadable"},
    };
    for (const auto& c : cases) {
        auto decoded = Texture::Decode(c.bytes, c.limits);
        EXPECT_FALSE(decoded) << c.name;
        // The reason is searched for as a part of the message, so the rest of the wording is free
        // to change.
        EXPECT_NE(decoded.Error().find(c.reason), std::string::npos) << c.name << ": " << decoded.Error();
    }
    // Both bounds are inclusive: 100 is the width and 4000 is 100 * 10 * 4.
    EXPECT_TRUE(Texture::Decode(png, {100, 4000}));  // exactly at the bounds

    // A failed LoadImage keeps the texture as it was.
    Texture t(3, 3, kRed);
    EXPECT_FALSE(t.LoadImage(gif.data(), gif.size()));
    EXPECT_EQ(t.Width(), 3);
    EXPECT_EQ(t.GetPixel(1, 1), kRed);
}

TEST(Texture, JpegColourSpacesAndProgressiveFiles) {
    // 16 x 8 images, left half red, right half blue.
    for (const char* name : {"cmyk.jpg", "ycck.jpg", "progressive.jpg"}) {
        auto decoded = Texture::Decode(Bytes(std::string("tests/fixtures/images/") + name));
        ASSERT_TRUE(decoded) << name << ": " << decoded.Error();
        const auto& t = *decoded;
        EXPECT_EQ(t->Width(), 16) << name;
        EXPECT_EQ(t->Height(), 8) << name;
        // Columns 2 and 13 lie well inside their halves, away from the edge at column 8, where
        // lossy coding may mix the colours.
        EXPECT_TRUE(Near(t->GetPixel(2, 4), kRed, 24)) << name;
        EXPECT_TRUE(Near(t->GetPixel(13, 4), Color32{0, 0, 255, 255}, 24)) << name;
        // Near skips alpha, so opacity is checked here. These files carry no alpha and must decode
        // as opaque.
        EXPECT_EQ(t->GetPixel(13, 4).a, 255) << name;
    }
    auto gray = Texture::Decode(Bytes("tests/fixtures/images/gray.jpg"));  // 200 left, 40 right
    ASSERT_TRUE(gray) << gray.Error();
    EXPECT_TRUE(Near((*gray)->GetPixel(2, 4), Color32{200, 200, 200, 255}, 6));
    EXPECT_TRUE(Near((*gray)->GetPixel(13, 4), Color32{40, 40, 40, 255}, 6));
    EXPECT_EQ((*gray)->GetPixel(13, 4).a, 255);
}

TEST(Texture, BilinearSamplingAndScaling) {
    Texture row(2, 1);
    row.SetPixel(0, 0, kBlack);
    row.SetPixel(1, 0, kWhite);
    // The middle of the row lies halfway between 0 and 255: 127.5, rounded to 128.
    EXPECT_EQ(row.GetPixelBilinear(0.5f, 0.5f).r, 128);
    EXPECT_EQ(row.GetPixelBilinear(-4.0f, 0.5f), kBlack);  // clamped, not wrapped
    EXPECT_EQ(row.GetPixelBilinear(9.0f, 0.5f), kWhite);
    auto wide = row.Scaled(4, 1);
    std::vector<int> reds;
    for (int x = 0; x < 4; ++x) reds.push_back(wide->GetPixel(x, 0).r);
    // Samples are taken at pixel centres. The four targets fall at source positions -0.25, 0.25,
    // 0.75 and 1.25; the outer two clamp to the ends, and the inner two give 63.75 and 191.25,
    // rounded to 64 and 191.
    EXPECT_EQ(reds, (std::vector<int>{0, 64, 191, 255}));

    // Rows keep their up-down order.
    Texture column(1, 2);
    column.SetPixel(0, 0, kRed);
    column.SetPixel(0, 1, kBlue);
    auto tall = column.Scaled(3, 8);
    EXPECT_EQ(tall->Width(), 3);
    // The outermost of the eight rows sample beyond the centres of the two source rows, so they
    // clamp to pure colours and can be compared exactly.
    EXPECT_EQ(tall->GetPixel(1, 0), kRed);
    EXPECT_EQ(tall->GetPixel(1, 7), kBlue);
    // A zero side gives an empty texture, not a null pointer, so the result can be used without a
    // null check.
    EXPECT_TRUE(column.Scaled(0, 5)->Empty());

    // A fifth of a screen capture, as save snapshots take it.
    Texture screen(1920, 1080, kBlue);
    auto small = screen.Scaled(1920 / 5, 1080 / 5);
    EXPECT_EQ(small->Width(), 384);
    EXPECT_EQ(small->Height(), 216);
    // Mixing equal colours must not shift them, alpha 128 included, so the comparison is exact.
    EXPECT_EQ(small->GetPixel(200, 100), kBlue);
}

TEST(Texture, BlankRevisionsAndRelease) {
    auto blank = Texture::Blank();
    EXPECT_EQ(blank->Width(), 1);
    EXPECT_EQ(blank->GetPixel(0, 0), kWhite);
    auto other = Texture::Blank();
    // Each call gives a texture with its own Id, so changing one blank picture leaves the others
    // alone.
    EXPECT_NE(blank->Id(), other->Id());
    auto revision = blank->Revision();
    blank->SetPixel(0, 0, kRed);
    // Changing a pixel must raise the revision, which tells a holder of earlier contents that they
    // are out of date.
    EXPECT_GT(blank->Revision(), revision);
    Texture copy(*blank);
    // A copy takes the pixels but not the identity.
    EXPECT_NE(copy.Id(), blank->Id());
    EXPECT_EQ(copy.GetPixel(0, 0), kRed);
    blank->ReleaseAsset();
    EXPECT_TRUE(blank->Empty());
    // Reading a released texture is allowed and gives the default colour.
    EXPECT_EQ(blank->GetPixel(0, 0), Color32{});
}

TEST(Sprite, RectangleChecksAndTextureCoordinates) {
    auto texture = Texture::Create(256, 256);
    // A sheet frame {x 0, y 0, w 64, h 32} counted from the top is cut at (0, 224, 64, 32).
    auto frame = Sprite::Create(texture, {0, 256 - 0 - 32, 64, 32});
    EXPECT_EQ(frame->Rect(), (SpriteRect{0, 224, 64, 32}));
    EXPECT_FLOAT_EQ(frame->U0(), 0.0f);
    // U is x over the width: 64 / 256 = 0.25.
    EXPECT_FLOAT_EQ(frame->U1(), 0.25f);
    EXPECT_FLOAT_EQ(frame->VTop(), 0.0f);  // the top rows of the image
    // V runs down from the top while the rectangle's y runs up from the bottom, so the lower edge
    // is 1 - 224 / 256 = 0.125.
    EXPECT_FLOAT_EQ(frame->VBottom(), 0.125f);
    EXPECT_FLOAT_EQ(frame->PivotX(), 0.5f);

    // In order: negative x, zero width, right edge at 260, top edge at 260, and a width one past
    // the texture's 256.
    SpriteRect bad[] = {{-1, 0, 10, 10}, {0, 0, 0, 10}, {250, 0, 10, 10}, {0, 250, 10, 10}, {0, 0, 257, 1}};
    for (const auto& r : bad) EXPECT_THROW(Sprite::Create(texture, r), std::invalid_argument) << r.x << "," << r.y;
    EXPECT_THROW(Sprite::Create(nullptr, {0, 0, 1, 1}), std::invalid_argument);

    auto whole = Sprite::FromTexture(texture);
    EXPECT_EQ(whole->Rect(), (SpriteRect{0, 0, 256, 256}));
    EXPECT_EQ(whole->GetTexture(), texture);
    // An empty texture gives null here, where Create throws for a missing one.
    EXPECT_EQ(Sprite::FromTexture(std::make_shared<Texture>()), nullptr);
}

TEST(Sprite, FromBundleSharesOneTextureAndIsReleasedWithIt) {
    TestSupport::TempDir dir;
    const std::string path = Files::Combine(dir.Str(), "b.ab");
    auto pngBytes = Texture(4, 2, kRed).EncodeToPNG();
    const std::string room = "Assets/AssetBundleResources/bg/room.png";
    // The second entry exists but does not decode, while none.png below is not in the archive, so
    // both kinds of failure are covered.
    ZipFixture::WriteZip(path, {{room, std::string(pngBytes.begin(), pngBytes.end())},
                                {"Assets/AssetBundleResources/note.png", "not an image"}});
    auto bundle = AssetBundle::LoadFromFile(path);
    ASSERT_TRUE(bundle);
    auto sprite = Sprite::FromBundle(*bundle, room);
    ASSERT_TRUE(sprite);
    // These compare pointers: asking again must give the same sprite, and the sprite must use the
    // very texture the bundle hands out.
    EXPECT_EQ(sprite, Sprite::FromBundle(*bundle, room));
    EXPECT_EQ(sprite->GetTexture(), Texture::FromBundle(*bundle, room));
    EXPECT_EQ(sprite->Rect(), (SpriteRect{0, 0, 4, 2}));

    TestSupport::ConsoleCapture console;
    EXPECT_EQ(Sprite::FromBundle(*bundle, "Assets/AssetBundleResources/note.png"), nullptr);
    EXPECT_EQ(Texture::FromBundle(*bundle, "Assets/AssetBundleResources/none.png"), nullptr);
    EXPECT_TRUE(console.Contains("note.png"));
    EXPECT_TRUE(console.Contains("none.png"));

    bundle->Unload(true);
    // The sprite still holds its texture object after the unload, but the pixels are gone.
    EXPECT_TRUE(sprite->GetTexture()->Empty());
}
