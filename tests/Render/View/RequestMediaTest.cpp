// The loaders of audio clips, skeleton data and video clips.
#include <gtest/gtest.h>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Skeletal/SkeletonData.h"
#include "Engine/Video/VideoClip.h"
#include "tests/Engine/Skeletal/PuppetFixture.h"
#include "tests/Render/View/RequestFixture.h"

using Render::Request;
using ClipPtr = std::shared_ptr<Engine::AudioClip>;

namespace {

// Reads a file below tests/fixtures as raw bytes, to be served, cached or packed into a bundle.
std::string Fixture(const std::string& path) {
    return TestSupport::ReadFile(TestSupport::SourceDir() / "tests/fixtures" / path);
}

// Answers for the local server. /base/tone.ogg exists so that a relative address has something to
// find behind the base, and /page.mp3 is a page delivered without an error status, so that only
// decoding can reject it. Other paths give 404.
NetTest::ServerResponse Serve(const NetTest::ServerRequest& req) {
    NetTest::ServerResponse res;
    if (req.target == "/tone.ogg" || req.target == "/base/tone.ogg")
        res.body = Fixture("media/sine440.ogg");
    else if (req.target == "/page.mp3")
        res.body = "<html>not found</html>";
    else {
        res.status = 404;
        res.reason = "Not Found";
    }
    return res;
}

class RequestMediaTest : public RequestFixture {
protected:
    RequestMediaTest() : RequestFixture(Serve) {}

    // The clip a load hands over, running frames until it does (or a bound passes).
    static std::optional<ClipPtr> LoadAudio(const std::string& url) {
        // The optional tells three outcomes apart: empty when no callback came within the bound, a
        // null clip when the load failed, and a clip when it worked.
        std::optional<ClipPtr> got;
        Request::LoadAudioCallback(url, [&](ClipPtr c) { got = c; });
        RunUntil([&] { return got.has_value(); });
        return got;
    }

    // Puts a file where Request looks for an earlier download of url, so that a load can be
    // answered without the server.
    static void WriteCache(const std::string& url, const std::string& bytes) {
        TestSupport::WriteFile(Request::GetCacheFilePath(url), bytes);
    }

    static std::vector<std::uint8_t> Bytes(std::initializer_list<int> values) {
        std::vector<std::uint8_t> out;
        for (int v : values) out.push_back(static_cast<std::uint8_t>(v));
        return out;
    }

    TestSupport::ConsoleCapture console_;
};

TEST_F(RequestMediaTest, RawSoundIsSigned16BitLittleEndianOverInt16Max) {
    // Low byte first: FF 7F is 32767 and gives 1.0, while 00 80 is -32768 and gives slightly less
    // than -1, so the result is not clamped. Seven bytes make three samples.
    auto clip = Request::ConvertBytesToClip("raw", Bytes({0xFF, 0x7F, 0x00, 0x80, 0x00, 0x00, 0x7F}));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Name(), "raw");
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_EQ(clip->Frequency(), 44100);
    ASSERT_EQ(clip->Samples(), 3);  // the odd last byte is left out
    float samples[3];
    ASSERT_TRUE(clip->GetData(samples, 3, 0));
    EXPECT_FLOAT_EQ(samples[0], 1.0f);
    EXPECT_FLOAT_EQ(samples[1], -32768.0f / 32767.0f);
    EXPECT_FLOAT_EQ(samples[2], 0.0f);
    // A single byte is not even one sample, so there is no clip at all.
    EXPECT_FALSE(Request::ConvertBytesToClip("raw", Bytes({0x12})));
}

TEST_F(RequestMediaTest, CachedSoundIsReadByItsContentNotItsName) {
    struct Case {
        const char* url;
        std::string bytes;
        int frequency;
    };
    // The frequency shows which way was taken: both encoded files have 22050, raw sound is given
    // 44100. The raw bytes need their length of 4 because they contain a zero.
    const Case cases[] = {
        {"/voice/line.MP3", Fixture("media/sine440_mono.mp3"), 22050},  // MP3 although the name says otherwise
        {"/music/theme.ogg", Fixture("media/sine440.ogg"), 22050},
        {"/sfx/raw.bin", std::string("\xFF\x7F\x00\x80", 4), 44100},  // no format: raw sound
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        WriteCache(c.url, c.bytes);
        auto clip = LoadAudio(c.url);
        ASSERT_TRUE(clip && *clip);
        EXPECT_EQ((*clip)->Frequency(), c.frequency);
        // A clip from the cache is named after the cache file and not after the address.
        EXPECT_EQ((*clip)->Name(), Request::GetCacheFilePath(c.url));
    }
    EXPECT_EQ(server_.RequestCount(), 0);
}

TEST_F(RequestMediaTest, DownloadsPutTheBaseOnlyBeforeRelativeAddressesAndCacheWhatDecodes) {
    // "/tone.ogg" is fetched as /base/tone.ogg, while the full address below must go out as it
    // stands; with the base in front it would find nothing.
    Request::resourceBaseUrl = server_.Url("/base");
    auto relative = LoadAudio("/tone.ogg");
    ASSERT_TRUE(relative && *relative);
    EXPECT_TRUE(Engine::Files::Exists(Request::GetCacheFilePath("/tone.ogg")));

    const std::string full = server_.Url("/tone.ogg");
    auto direct = LoadAudio(full);
    ASSERT_TRUE(direct && *direct);
    // The relative and the full address have separate cache files, so the second load needed a
    // request of its own.
    EXPECT_EQ(server_.RequestCount(), 2);

    // A fresh cache file answers without a request.
    auto again = LoadAudio(full);
    ASSERT_TRUE(again && *again);
    EXPECT_EQ(server_.RequestCount(), 2);

    // What can't be decoded is not cached; a failed request neither.
    auto page = LoadAudio(server_.Url("/page.mp3"));
    // The callback must come even on failure, so the outer optional is filled and the clip inside
    // it is null.
    ASSERT_TRUE(page);
    EXPECT_FALSE(*page);
    EXPECT_TRUE(console_.Contains("loadMp3AsAudioClip fail:"));
    EXPECT_FALSE(Engine::Files::Exists(Request::GetCacheFilePath(server_.Url("/page.mp3"))));
    auto missing = LoadAudio(server_.Url("/gone.ogg"));
    ASSERT_TRUE(missing);
    EXPECT_FALSE(*missing);
    EXPECT_TRUE(console_.Contains(", URL:" + server_.Url("/gone.ogg")));
}

TEST_F(RequestMediaTest, BundleModeLooksEveryAudioAndVideoAddressUpInTheBundle) {
    OpenBundle({{"Assets/AssetBundleResources/a/tone.ogg", Fixture("media/sine440.ogg")},
                {"Assets/AssetBundleResources/v/clip.mp4", Fixture("media/red_blue.mp4")}});
    // The doubled slash at the start must still lead to the entry a/tone.ogg.
    auto clip = LoadAudio("//a/tone.ogg");
    ASSERT_TRUE(clip && *clip);
    auto remote = LoadAudio(server_.Url("/tone.ogg"));  // looked up in the bundle, not fetched
    ASSERT_TRUE(remote);
    EXPECT_FALSE(*remote);
    EXPECT_EQ(server_.RequestCount(), 0);
    // value_or treats no answer and a null clip alike, so this check accepts either for a blank
    // address.
    EXPECT_FALSE(LoadAudio("   ").value_or(nullptr));

    std::vector<std::shared_ptr<Engine::VideoClip>> videos;
    int calls = 0;
    for (const char* url : {"/v/clip.mp4", "/v/none.mp4", "", "https://host/v/clip.mp4"})
        Request::LoadVideoCallback(url, [&](std::shared_ptr<Engine::VideoClip> v) {
            ++calls;
            videos.push_back(v);
        });
    // Checked without running any frames: in bundle mode the callbacks come within the call, so
    // videos keeps the order of the addresses. The missing and the empty address are answered with
    // null.
    ASSERT_EQ(calls, 3);  // a full URL is never loaded and gets no answer
    EXPECT_TRUE(videos[0]);
    EXPECT_FALSE(videos[1]);
    EXPECT_FALSE(videos[2]);
}

TEST_F(RequestMediaTest, SkeletonFilesComeFromTheMaterialAndTheByteFormWins) {
    OpenBundle({{"Assets/AssetBundleResources/s/puppet.png", Fixture("skeletal/puppet.png")},
                {"Assets/AssetBundleResources/s/puppet.atlas.txt", Fixture("skeletal/puppet.atlas.txt")},
                {"Assets/AssetBundleResources/s/puppet.json", Fixture("skeletal/puppet.json")},
                {"Assets/AssetBundleResources/s/puppet.bytes", Fixture("skeletal/puppet.skel.bytes")}});
    // Builds a material whose upload path is the address that LoadSpineCallback looks up and whose
    // file list names the parts of the skeleton.
    const auto material = [](const std::string& path, std::vector<std::string> files) {
        Render::AppMaterial m;
        m.upload.path = path;
        m.upload.meta.files = Render::MakeList<Render::AppMaterialUploadMetaFile>();
        for (auto& f : files) m.upload.meta.files->push_back({Render::OptStr(f)});
        return m;
    };
    // "two" has no atlas and gives null. "json" has an empty file name among its entries, which
    // must not disturb the load. "bytes-first" lists both forms of the skeleton, and "missing"
    // names a file that the bundle does not hold.
    Render::Game::staticData.appMaterials = Render::MakeList<Render::AppMaterial>({
        material("two", {"/s/puppet.png", "/s/puppet.json"}),
        material("json", {"/s/puppet.png", "", "/s/puppet.atlas.txt", "/s/puppet.json"}),
        material("bytes-first", {"/s/puppet.bytes", "/s/puppet.png", "/s/puppet.json", "/s/puppet.atlas.txt"}),
        material("missing", {"/s/puppet.png", "/s/puppet.atlas.txt", "/s/gone.json"}),
    });
    const auto load = [](const std::string& url) {
        std::optional<std::shared_ptr<Engine::Skeletal::SkeletonData>> got;
        Request::LoadSpineCallback(url, [&](auto data) { got = data; });
        // The callback writes to the local got, so the load must be over before this returns; an
        // optional still empty then means that no answer came.
        SkeletalTests::WaitForLoads();
        return got;
    };
    EXPECT_FALSE(load("two").value());
    auto json = load("json").value();
    ASSERT_TRUE(json);
    EXPECT_EQ(json->name, "/s/puppet.json");
    EXPECT_FLOAT_EQ(json->scale, 0.01f);
    auto binary = load("bytes-first").value();
    ASSERT_TRUE(binary);
    // The name shows that the byte form was chosen over the JSON file in the same list; ".skel" is
    // added to the file's own name.
    EXPECT_EQ(binary->name, "/s/puppet.bytes.skel");
    EXPECT_EQ(binary->animations.size(), json->animations.size());

    EXPECT_FALSE(load("missing").value());
    EXPECT_TRUE(console_.Contains("Load skeleton missing failed"));
    // An empty address is answered with null, whereas the full URL below gets no callback, so
    // there the optional itself is tested.
    EXPECT_FALSE(load("").value());
    EXPECT_FALSE(load("https://host/json"));  // no answer
}

}  // namespace
