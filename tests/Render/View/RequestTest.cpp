/*
 * Checks how addresses turn into sprites, sheet frames, media and fonts, and which source answers:
 * inline Base64, the asset bundle, the cache folder or a download. The fixture runs a local server
 * whose answers come from Route, and OpenBundle puts a test in bundle mode. Picture sizes differ
 * between the sources, so the size of a sprite tells where it came from. Loads that need no
 * download call back within the call; downloads call back later, so those tests wait with RunUntil
 * while their locals stay in scope. The base URL, the texture budget and the material table are
 * static state, set before the load that reads them.
 */
#include "Render/View/Request/Request.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "Engine/Core/Application.h"
#include "Engine/Core/MainQueue.h"
#include "Engine/Core/Time.h"
#include "Engine/Graphics/Sprite.h"
#include "Engine/Graphics/Texture.h"
#include "Engine/Graphics/TextureBudget.h"
#include "Engine/IO/AssetBundle.h"
#include "Engine/IO/Files.h"
#include "Engine/Net/HttpClient.h"
#include "Engine/Text/Font.h"
#include "Engine/Text/FontTable.h"
#include "Render/Models/Game.h"
#include "Render/Utils/Base64.h"
#include "tests/Render/View/RequestFixture.h"

using Render::Request;
using SpritePtr = Request::SpritePtr;
namespace fs = std::filesystem;

namespace {

std::string Png(int width, int height, Engine::Color32 fill = {10, 20, 30, 255}) {
    auto bytes = Engine::Texture(width, height, fill).EncodeToPNG();
    return {bytes.begin(), bytes.end()};
}

// Sheet coordinates count y down from the top edge, while the sprite rectangles in the
// expectations count up from the bottom.
Render::AnimationFrame Frame(int x, int y, int w, int h) {
    Render::AnimationFrame f;
    f.frame = {x, y, w, h};
    return f;
}

// Writes the pairs in the order given, which the frame order checks depend on. The map has to be
// made first, as a fresh GameAnimation has no table to write into; an empty list therefore gives a
// table with no entries, a different input from no table at all. A repeated name overwrites the
// earlier frame.
Render::GameAnimation Sheet(std::vector<std::pair<std::string, Render::AnimationFrame>> frames) {
    Render::GameAnimation a;
    a.frames = Render::MakeMap<Render::AnimationFrame>();
    for (auto& [name, f] : frames) (*a.frames)[name] = f;
    return a;
}

// A null sprite gives a rectangle of -1s, so a comparison fails with a readable mismatch instead
// of dereferencing null.
Engine::SpriteRect RectOf(const SpritePtr& s) { return s ? s->Rect() : Engine::SpriteRect{-1, -1, -1, -1}; }

// The pictures served here have other sizes than those the tests put in a bundle or plant in the
// cache. The status is set only for unknown paths; the others leave it at the response's default.
NetTest::ServerResponse Route(const NetTest::ServerRequest& req) {
    NetTest::ServerResponse res;
    const std::string& t = req.target;
    if (t == "/pic.png" || t == "/base/rel.png") {
        res.body = Png(3, 2);
    } else if (t == "/sheet.png") {
        res.body = Png(128, 256);
    } else if (t == "/garbage.png") {
        res.body = "this is not a picture";
    } else if (t == "/huge.png") {
        // A well-formed PNG, 8193 pixels wide, one more than 8192: its load has to fail because of
        // its size, not because of damaged bytes.
        res.body = Png(8193, 1);
    } else {
        res.status = 404;
        res.reason = "Not Found";
    }
    return res;
}

class RequestTest : public RequestFixture {
protected:
    RequestTest() : RequestFixture(Route) {}

    // The sprite a load hands over, when it hands one over within the call.
    static std::optional<SpritePtr> LoadNow(const std::string& url) {
        // An empty optional means the callback did not run within the call, while an optional
        // holding null means it ran and gave no sprite. The callback writes to this local by
        // reference, so the helper is only for addresses that are answered before
        // LoadSpriteCallback returns.
        std::optional<SpritePtr> got;
        Request::LoadSpriteCallback(url, [&](SpritePtr s) { got = s; });
        return got;
    }

    static void AgeFile(const std::string& path, std::chrono::seconds age) {
        auto now = fs::file_time_type::clock::now();
        fs::last_write_time(path, now - age);
    }
};

TEST_F(RequestTest, AddressRules) {
    EXPECT_TRUE(Request::IsFullUrl("http://a/b.png"));
    EXPECT_TRUE(Request::IsFullUrl("https:x"));
    EXPECT_FALSE(Request::IsFullUrl("HTTPS://a/b.png"));
    EXPECT_FALSE(Request::IsFullUrl("/img/http://a"));

    EXPECT_TRUE(Request::IsUnfilledTemplate("/img/${name}.png"));
    EXPECT_TRUE(Request::IsUnfilledTemplate("a}b"));
    EXPECT_FALSE(Request::IsUnfilledTemplate("/img/a.png"));

    // The shape of the text decides: ABCD has four characters and iVBORw0K eight, both multiples
    // of four, while ABCDE has five and a.png contains a dot as well.
    EXPECT_TRUE(Request::IsBase64("ABCD"));
    EXPECT_TRUE(Request::IsBase64("iVBORw0K"));
    EXPECT_FALSE(Request::IsBase64("a.png"));
    EXPECT_FALSE(Request::IsBase64("ABCDE"));

    for (const char* url : {"//bg/room.png", "/bg/room.png", "bg/room.png"})
        EXPECT_EQ(Request::GetAssetBundlePath(url), "Assets/AssetBundleResources/bg/room.png") << url;
}

TEST_F(RequestTest, ThePictureBudgetComesFromThePlayerSettings) {
    struct Case {
        const char* settings;
        std::size_t mb;
        bool error;
        const char* reason;
    } cases[] = {
        {R"({})", 512, false, "no section"},
        {R"({"Player": {}})", 512, false, "no key"},
        {R"({"Player": {"pictureBudgetMB": 64}})", 64, false, "a budget of its own"},
        {R"({"Player": {"pictureBudgetMB": 0}})", 512, true, "none at all would hold no picture"},
        {R"({"Player": {"pictureBudgetMB": "64"}})", 512, true, "text"},
        {R"({"Player": {"pictureBudgetMB": 1.5}})", 512, true, "a fraction"},
    };
    for (const Case& c : cases) {
        TestSupport::ConsoleCapture console;
        // Starting from a limit of one byte shows that the call itself writes the fallback; a
        // leftover limit of 512 MB would hide a call that does nothing.
        Engine::TextureBudget::SetLimitBytes(1);
        Request::ApplyPlayerSettings(Engine::Json::parse(c.settings));
        // Megabytes become bytes by a shift of 20 bits: 64 << 20 is 67108864.
        EXPECT_EQ(Engine::TextureBudget::LimitBytes(), c.mb << 20) << c.reason;
        EXPECT_EQ(console.Contains("Player.pictureBudgetMB is not a whole number"), c.error) << c.reason;
    }
}

TEST_F(RequestTest, CacheFileNamesStayInTheCacheFolderAndApart) {
    const std::string folder = Request::CacheFolder();
    EXPECT_EQ(fs::path(folder).parent_path(), fs::path(data_.Str()));
    EXPECT_EQ(Request::GetCacheFilePath("/images/bg01.png"), folder + "/_images_bg01.png");
    EXPECT_EQ(Request::GetCacheFilePath("https://cdn.example/a.png"), folder + "/https-__cdn.example_a.png");

    // Names that would leave the folder or cut the path short give no file at all.
    EXPECT_EQ(Request::GetCacheFilePath("."), "");
    EXPECT_EQ(Request::GetCacheFilePath(".."), "");
    // The length is passed because a string built from the literal alone would end at the zero
    // byte and test only the name a.
    EXPECT_EQ(Request::GetCacheFilePath(std::string("a\0b", 3)), "");
    EXPECT_EQ(Request::GetCacheFilePath("../x"), folder + "/.._x");

    // Long addresses are bounded, keep their extension and stay distinct.
    const std::string base = "https://cdn.example/" + std::string(300, 'p');
    // The shared base is 20 + 300 = 320 characters, so the two addresses first differ at character
    // 321. Plain truncation to the 120 allowed would give both the same file.
    const std::string a = Request::GetCacheFilePath(base + "1.mp3");
    const std::string b = Request::GetCacheFilePath(base + "2.mp3");
    EXPECT_NE(a, b);
    for (const auto& p : {a, b}) {
        const std::string name = fs::path(p).filename().string();
        EXPECT_LE(name.size(), 120u);
        EXPECT_TRUE(name.ends_with(".mp3")) << name;
        EXPECT_EQ(fs::path(p).parent_path(), fs::path(folder));
    }
}

TEST_F(RequestTest, BlankAddressesShareTheEmptySprite) {
    SpritePtr empty = Request::GetEmptySprite();
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->Width(), 1);
    EXPECT_EQ(empty->Height(), 1);
    Engine::Color32 px = empty->GetTexture()->GetPixel(0, 0);
    EXPECT_EQ(px.a, 127);
    EXPECT_EQ(px.r, 0);

    for (const char* url : {"", "   ", "\t"}) EXPECT_EQ(LoadNow(url), std::optional<SpritePtr>(empty)) << url;
    EXPECT_EQ(Request::GetEmptySprite(), empty);

    // Made again once its pixels are gone.
    empty->ReleaseAsset();
    // The test still holds the old sprite, so its address cannot be reused and the inequality
    // really means a new object.
    SpritePtr again = Request::GetEmptySprite();
    EXPECT_NE(again, empty);
    EXPECT_EQ(again->Width(), 1);
}

TEST_F(RequestTest, Base64AddressesAreDecodedAndNeverLookedUpElsewhere) {
    // The bundle has a 5 x 5 asset under the very path ABCD would map to, so a lookup there would
    // succeed and show up as the wrong sprite.
    OpenBundle({{"Assets/AssetBundleResources/ABCD", Png(5, 5)}});
    auto sprite = LoadNow(Render::Base64::Encode(Png(4, 3)));
    ASSERT_TRUE(sprite && *sprite);
    EXPECT_EQ(RectOf(*sprite), (Engine::SpriteRect{0, 0, 4, 3}));
    EXPECT_EQ((*sprite)->PivotX(), 0.5f);

    // Four capital letters are Base64 data, not a bundle asset; they make no picture.
    TestSupport::ConsoleCapture console;
    auto bad = LoadNow("ABCD");
    ASSERT_TRUE(bad);
    // ABCD decodes to three bytes that are no picture, and the failed decode ends in the empty
    // sprite, not in null.
    EXPECT_EQ(*bad, Request::GetEmptySprite());
    EXPECT_TRUE(console.Contains("Load from base64 failed"));
}

TEST_F(RequestTest, BundleModeReadsRelativeAddressesFromTheBundle) {
    OpenBundle({{"Assets/AssetBundleResources/bg/room.png", Png(6, 4)}});
    for (const char* url : {"//bg/room.png", "/bg/room.png", "bg/room.png"}) {
        auto s = LoadNow(url);
        ASSERT_TRUE(s && *s) << url;
        EXPECT_EQ(RectOf(*s), (Engine::SpriteRect{0, 0, 6, 4}));
    }
    // A missing bundle asset calls back with null, unlike a failed decode or download, which hands
    // over the empty sprite.
    auto missing = LoadNow("/bg/none.png");
    ASSERT_TRUE(missing);
    EXPECT_EQ(*missing, nullptr);

    // A template address that reaches the bundle is looked up like any other.
    EXPECT_EQ(LoadNow("/bg/${x}.png"), std::optional<SpritePtr>(nullptr));
    EXPECT_EQ(server_.RequestCount(), 0);
}

TEST_F(RequestTest, RemotePictureIsDownloadedAndCachedAsPng) {
    OpenBundle({});  // full URLs are fetched even in bundle mode
    const std::string url = server_.Url("/pic.png");
    SpritePtr got;
    int calls = 0;
    // The lambda refers to locals and runs after this call has returned, so the test must not
    // leave the scope before the wait below ends.
    Request::LoadSpriteCallback(url, [&](SpritePtr s) {
        got = s;
        ++calls;
    });
    EXPECT_EQ(calls, 0);  // later, when the download ends
    RunUntil([&] { return calls > 0; });
    ASSERT_EQ(calls, 1);
    ASSERT_TRUE(got);
    EXPECT_EQ(RectOf(got), (Engine::SpriteRect{0, 0, 3, 2}));

    const std::string cache = Request::GetCacheFilePath(url);
    auto bytes = Engine::Files::ReadBytes(cache);
    ASSERT_TRUE(bytes);
    auto decoded = Engine::Texture::Decode(*bytes).ValueOr(nullptr);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->Width(), 3);

    // The fresh cache file answers within the call, without a request.
    const int requests = server_.RequestCount();
    auto cached = LoadNow(url);
    ASSERT_TRUE(cached && *cached);
    EXPECT_EQ((*cached)->Width(), 3);
    EXPECT_EQ(server_.RequestCount(), requests);
}

TEST_F(RequestTest, CacheFilesAreFreshBelowSevenDays) {
    const std::string url = server_.Url("/pic.png");
    const std::string cache = Request::GetCacheFilePath(url);
    // The planted file is 9 x 9 and the server's picture 3 x 2, so the width of the sprite tells
    // which of them was used.
    const std::string png = Png(9, 9);
    ASSERT_TRUE(Engine::Files::WriteBytes(cache, png.data(), png.size()));

    AgeFile(cache, std::chrono::hours(24 * 7 - 1));
    EXPECT_TRUE(Request::IsCacheFresh(cache));
    auto fresh = LoadNow(url);
    ASSERT_TRUE(fresh && *fresh);
    EXPECT_EQ((*fresh)->Width(), 9);
    EXPECT_EQ(server_.RequestCount(), 0);

    // Exactly seven days is stale: downloaded again and the file overwritten.
    AgeFile(cache, std::chrono::hours(24 * 7));
    EXPECT_FALSE(Request::IsCacheFresh(cache));
    SpritePtr got;
    Request::LoadSpriteCallback(url, [&](SpritePtr s) { got = s; });
    // Waiting for a non-null sprite also ends on failure, since a failed download delivers the
    // empty sprite, whose width of 1 then fails the check.
    RunUntil([&] { return got != nullptr; });
    ASSERT_TRUE(got);
    EXPECT_EQ(got->Width(), 3);
    EXPECT_EQ(server_.RequestCount(), 1);
    EXPECT_TRUE(Request::IsCacheFresh(cache));
    EXPECT_EQ((*Engine::Texture::Decode(*Engine::Files::ReadBytes(cache)))->Width(), 3);
}

TEST_F(RequestTest, CacheWritesGoThroughOneShortQueueAndEachFileIsWholeOrAbsent) {
    const std::string folder = Request::CacheFolder();
    // Each file is 4 << 20 bytes, or 4 MiB, so 40 of them ask for 160 MiB, enough for writes to
    // pile up behind the worker.
    const std::vector<std::uint8_t> bytes(4 << 20, 0x5a);
    for (int i = 0; i < 40; ++i) Request::SaveBytesToFileAsync(folder + "/big" + std::to_string(i), bytes);
    // The quit's short wait drops what has not started; the write under way finishes whole.
    Request::WaitForCacheWrites(std::chrono::milliseconds(0));
    // The second wait lets the write under way finish before the folder is listed; listing earlier
    // could meet its temporary file.
    Request::WaitForCacheWrites();
    int written = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        ++written;
        EXPECT_EQ(entry.path().filename().string().rfind("big", 0), 0u) << entry.path();  // no temporary left
        EXPECT_EQ(std::filesystem::file_size(entry.path()), bytes.size()) << entry.path();
    }
    // The queue holds 16 besides the write under way; writes the worker finished while the loop was
    // still queueing come on top, so only the drop itself is certain.
    EXPECT_GE(written, 1);
    EXPECT_LT(written, 40);

    // With time to spare every queued write lands.
    for (int i = 0; i < 3; ++i) Request::SaveBytesToFileAsync(folder + "/small" + std::to_string(i), {1, 2, 3});
    EXPECT_TRUE(Request::WaitForCacheWrites(std::chrono::milliseconds(5000)));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Engine::Files::Exists(folder + "/small" + std::to_string(i)));
}

TEST_F(RequestTest, FailedOrUnreadableDownloadsGiveTheEmptySpriteAndNoCacheFile) {
    struct Case {
        const char* path;
        const char* logged;
    };
    // The failures happen at different stages: the server answers 404, the body is no picture, and
    // the picture is valid but too large. The last two share one message because both fail after
    // the download.
    const Case cases[] = {
        {"/missing.png", "404 Not Found, URL:"},
        {"/garbage.png", "Load from remote failed : "},
        {"/huge.png", "Load from remote failed : "},
    };
    for (const Case& c : cases) {
        TestSupport::ConsoleCapture console;
        const std::string url = server_.Url(c.path);
        SpritePtr got;
        Request::LoadSpriteCallback(url, [&](SpritePtr s) { got = s; });
        RunUntil([&] { return got != nullptr; });
        EXPECT_EQ(got, Request::GetEmptySprite()) << c.path;
        EXPECT_TRUE(console.Contains(c.logged)) << c.path;
        // A bad body must not be stored, or later loads would find it as a fresh cache file for
        // seven days.
        EXPECT_FALSE(Engine::Files::Exists(Request::GetCacheFilePath(url))) << c.path;
    }
    // Only http and https are fetched, whatever the address and base make.
    {
        TestSupport::ConsoleCapture console;
        SpritePtr got;
        Request::LoadSpriteCallback("file:///etc/hostname", [&](SpritePtr s) { got = s; });
        RunUntil([&] { return got != nullptr; });
        EXPECT_EQ(got, Request::GetEmptySprite());
        EXPECT_TRUE(console.Contains("only http and https are fetched"));
    }
    // Nothing was cached, so the next load asks again.
    const int before = server_.RequestCount();
    SpritePtr again;
    Request::LoadSpriteCallback(server_.Url("/missing.png"), [&](SpritePtr s) { again = s; });
    RunUntil([&] { return again != nullptr; });
    EXPECT_EQ(server_.RequestCount(), before + 1);
}

TEST_F(RequestTest, RelativeAddressesOutsideBundleModeUseTheBaseUrl) {
    // With this base, /rel.png is fetched from /base/rel.png, a path that Route serves 3 pixels
    // wide.
    Request::resourceBaseUrl = server_.Url("/base");
    SpritePtr got;
    Request::LoadSpriteCallback("/rel.png", [&](SpritePtr s) { got = s; });
    RunUntil([&] { return got != nullptr; });
    ASSERT_TRUE(got);
    EXPECT_EQ(got->Width(), 3);
    // Cached under the address as given, before the base URL.
    EXPECT_TRUE(Engine::Files::Exists(Request::CacheFolder() + "/_rel.png"));

    // An unfilled template gets the empty sprite without any request.
    const int before = server_.RequestCount();
    EXPECT_EQ(LoadNow(server_.Url("/${pic}.png")), std::optional<SpritePtr>(Request::GetEmptySprite()));
    EXPECT_EQ(server_.RequestCount(), before);
}

TEST_F(RequestTest, SheetFramesAreCutFromTheTopInTableOrder) {
    auto texture = Engine::Texture::Create(256, 256);
    // The names are not in alphabetical order, so a sorted table would fail. Sprite y is texture
    // height minus frame y minus frame height: 256 - 0 - 32 = 224, 256 - 32 - 16 = 208 and 256 -
    // 20 - 6 = 230.
    auto frames = Request::CutFrames(
        texture, Sheet({{"b", Frame(0, 0, 64, 32)}, {"a", Frame(64, 32, 32, 16)}, {"c", Frame(10, 20, 5, 6)}}));
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(RectOf(frames[0]), (Engine::SpriteRect{0, 224, 64, 32}));
    EXPECT_EQ(RectOf(frames[1]), (Engine::SpriteRect{64, 208, 32, 16}));
    EXPECT_EQ(RectOf(frames[2]), (Engine::SpriteRect{10, 230, 5, 6}));

    // No frame table, or an empty one: one sprite over the whole texture.
    EXPECT_EQ(RectOf(Request::CutFrames(texture, Render::GameAnimation{}).at(0)), (Engine::SpriteRect{0, 0, 256, 256}));
    EXPECT_EQ(Request::CutFrames(texture, Sheet({})).size(), 1u);

    // Frames reaching outside are clipped, frames wholly outside left out, each with a warning.
    TestSupport::ConsoleCapture console;
    // The frame "edge" runs from x 240 to 272 and keeps the 16 columns up to 256. The frame "off"
    // starts at 300, past the right side, so the result is shorter than the table and "ok" moves
    // up to index 1.
    auto clipped = Request::CutFrames(texture, Sheet({{"edge", Frame(240, 0, 32, 32)}, {"off", Frame(300, 0, 8, 8)},
                                                      {"ok", Frame(0, 0, 8, 8)}}));
    ASSERT_EQ(clipped.size(), 2u);
    EXPECT_EQ(RectOf(clipped[0]), (Engine::SpriteRect{240, 224, 16, 32}));
    EXPECT_EQ(RectOf(clipped[1]), (Engine::SpriteRect{0, 248, 8, 8}));
    EXPECT_TRUE(console.Contains("\"edge\" reaches outside the 256x256 texture"));
    EXPECT_TRUE(console.Contains("\"off\" lies outside the 256x256 texture"));

    // Numbers whose sums overflow 32 bits are out of range, not wrapped into the texture.
    constexpr int kMax = 2147483647, kMin = -2147483647 - 1;
    // "wide" starts past the right side, "up" ends at -1, above the top, and "neg" ends at -1 on
    // both axes, so none of them touches the texture. "long" starts at 10 and keeps 256 - 10 = 246
    // columns. Wrapped to 32 bits, kMax + kMax would be -2, so the edges need wider sums.
    auto huge = Request::CutFrames(texture, Sheet({{"wide", Frame(kMax, 0, kMax, 8)}, {"up", Frame(0, kMin, 8, kMax)},
                                                   {"long", Frame(10, 0, kMax, 8)}, {"neg", Frame(kMin, kMin, kMax, kMax)}}));
    ASSERT_EQ(huge.size(), 1u);
    EXPECT_EQ(RectOf(huge[0]), (Engine::SpriteRect{10, 248, 246, 8}));  // clipped, not wrapped
    EXPECT_TRUE(console.Contains("\"wide\" lies outside the 256x256 texture"));
    EXPECT_TRUE(console.Contains("\"up\" lies outside the 256x256 texture"));
}

TEST_F(RequestTest, SheetUsesTheMaterialTableAndTheBundle) {
    OpenBundle({{"Assets/AssetBundleResources/anim/run.png", Png(64, 64)}});
    Render::AppMaterial material;
    material.upload.path = "/anim/run.png";
    // The table entry for this path has two frames while the call passes one, so the count of 2
    // shows that the table's config wins over the argument.
    material.upload.meta.config = Sheet({{"f0", Frame(0, 0, 32, 32)}, {"f1", Frame(32, 0, 32, 32)}});
    Render::Game::staticData.appMaterials = Render::MakeList<Render::AppMaterial>({material});

    std::optional<std::vector<SpritePtr>> got;
    Request::LoadAnimationSpritesheetCallback("/anim/run.png", Sheet({{"x", Frame(0, 0, 1, 1)}}),
                                              [&](std::vector<SpritePtr> s) { got = std::move(s); });
    ASSERT_TRUE(got);  // within the call
    ASSERT_EQ(got->size(), 2u);
    EXPECT_EQ(RectOf((*got)[1]), (Engine::SpriteRect{32, 32, 32, 32}));

    // Bundle mode looks full URLs up in the bundle too; a missing texture fails the load.
    std::exception_ptr fault;
    bool delivered = false;
    // Spritesheets differ here from LoadSpriteCallback, which downloads a full URL even in bundle
    // mode. The server does have /sheet.png, so a download would have worked and raised the
    // request count.
    Request::LoadAnimationSpritesheetCallback(
        server_.Url("/sheet.png"), {}, [&](std::vector<SpritePtr>) { delivered = true; },
        [&](std::exception_ptr e) { fault = e; });
    EXPECT_FALSE(delivered);
    ASSERT_TRUE(fault);
    EXPECT_EQ(server_.RequestCount(), 0);

    // A missing callback is refused through onFault.
    std::string message;
    Request::LoadAnimationSpritesheetCallback("/anim/run.png", {}, nullptr, [&](std::exception_ptr e) {
        // An exception_ptr shows its type only when thrown again; if no fault arrives, message
        // stays empty and the check below fails.
        try {
            std::rethrow_exception(e);
        } catch (const std::invalid_argument& ex) {
            message = ex.what();
        }
    });
    EXPECT_EQ(message, "Callback is null.");

    // A blank address cuts a blank 1 x 1 texture.
    std::optional<std::vector<SpritePtr>> blank;
    Request::LoadAnimationSpritesheetCallback(" ", {}, [&](std::vector<SpritePtr> s) { blank = std::move(s); });
    ASSERT_TRUE(blank);
    ASSERT_EQ(blank->size(), 1u);
    EXPECT_EQ(RectOf(blank->at(0)), (Engine::SpriteRect{0, 0, 1, 1}));
}

TEST_F(RequestTest, SheetDownloadKeepsFullUrlsAndCachesTheBytes) {
    // The base URL goes only in front of relative addresses.
    Request::resourceBaseUrl = "http://127.0.0.1:1/never";
    const std::string url = server_.Url("/sheet.png");
    std::optional<std::vector<SpritePtr>> got;
    Request::LoadAnimationSpritesheetCallback(url, Sheet({{"f", Frame(0, 0, 64, 32)}}),
                                              [&](std::vector<SpritePtr> s) { got = std::move(s); });
    EXPECT_FALSE(got);
    RunUntil([&] { return got.has_value(); });
    ASSERT_TRUE(got);
    ASSERT_EQ(got->size(), 1u);
    EXPECT_EQ(RectOf(got->at(0)), (Engine::SpriteRect{0, 224, 64, 32}));
    auto cached = Engine::Files::ReadBytes(Request::GetCacheFilePath(url));
    ASSERT_TRUE(cached);
    EXPECT_EQ(std::string(cached->begin(), cached->end()), Png(128, 256));

    // A failed download is logged and gives no frames.
    TestSupport::ConsoleCapture console;
    std::optional<std::vector<SpritePtr>> failed;
    // A failed download still reaches the normal callback, with an empty list, whereas the missing
    // bundle texture in the test above went to onFault.
    Request::LoadAnimationSpritesheetCallback(server_.Url("/nothing.png"), {},
                                              [&](std::vector<SpritePtr> s) { failed = std::move(s); });
    RunUntil([&] { return failed.has_value(); });
    ASSERT_TRUE(failed);
    EXPECT_TRUE(failed->empty());
    EXPECT_TRUE(console.Contains("404 Not Found, URL:" + server_.Url("/nothing.png")));
}

TEST_F(RequestTest, MediaAddressesThatCannotBeLoadedGiveNone) {
    OpenBundle({});
    // The counters are weighted so that the sums tell the outcomes apart: null data adds 1, real
    // data 100, and a callback that must stay silent 10. Two null deliveries give 2; had the full
    // URL called back too, the sum would be 12.
    int spine = 0, video = 0, audio = 0;
    Request::LoadSpineCallback("", [&](auto d) { spine += d ? 100 : 1; });
    Request::LoadSpineCallback(server_.Url("/a.json"), [&](auto) { spine += 10; });  // never called
    Request::LoadSpineCallback("/a.json", [&](auto d) { spine += d ? 100 : 1; });
    Request::LoadVideoCallback("", [&](auto d) { video += d ? 100 : 1; });
    Request::LoadVideoCallback(server_.Url("/a.mp4"), [&](auto) { video += 10; });
    Request::LoadVideoCallback("/a.mp4", [&](auto d) { video += d ? 100 : 1; });
    Request::LoadAudioCallback("/a.mp3", [&](auto d) { audio += d ? 100 : 1; });
    EXPECT_EQ(spine, 2);
    EXPECT_EQ(video, 2);
    EXPECT_EQ(audio, 1);

    bool refused = false;
    Request::LoadAudioCallback("/a.mp3", nullptr, [&](std::exception_ptr e) { refused = e != nullptr; });
    EXPECT_TRUE(refused);
}

TEST_F(RequestTest, FontsComeFromTheBuiltInTable) {
    // The content path and the font table are shared by the whole process, so the table is
    // reloaded after the path changes, and both are set again at the end of the test.
    Engine::Files::SetContentPath((TestSupport::SourceDir() / "content").string());
    Engine::Text::FontTable::Reload();
    std::shared_ptr<Engine::Text::Font> given;
    auto font = Request::LoadFont("NotoSans-Medium", [&](auto f) { given = f; });
    ASSERT_TRUE(font);
    EXPECT_EQ(given, font);

    TestSupport::ConsoleCapture console;
    bool called = false;
    // An unknown name returns null and leaves the callback alone; no other font takes its place.
    EXPECT_EQ(Request::LoadFont("NoSuchFont", [&](auto) { called = true; }), nullptr);
    EXPECT_FALSE(called);
    Engine::Files::SetContentPath("");
    Engine::Text::FontTable::Reload();
}

}  // namespace
