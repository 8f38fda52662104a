#include "Engine/IO/AssetBundle.h"

#include <gtest/gtest.h>

#include "Engine/IO/Files.h"
#include "tests/Engine/IO/ZipFixture.h"
#include "tests/support/TestSupport.h"

using namespace Engine;
using ZipFixture::Entry;
using ZipFixture::WriteZip;

namespace {

const std::string kGame = "Assets/AssetBundleResources/game.json";

// Covers the special cases in one archive: folder entries, which end in a slash, text behind a
// UTF-8 byte order mark, binary data and a file of no bytes. The picture's length 6 is given
// explicitly because its data holds a zero byte, at which a plain C string would end.
std::vector<Entry> SampleEntries() {
    return {
        {"Assets/", ""},
        {"Assets/AssetBundleResources/", ""},
        {kGame, "\xEF\xBB\xBF{\"app\":{}}"},
        {"Assets/AssetBundleResources/bg/Room.png", std::string("\x89PNG\0\x01", 6)},
        {"Assets/AssetBundleResources/empty.txt", ""},
    };
}

// Keeps what the tests need to see: how many bytes the loader received and whether the bundle
// released the object.
struct Counted : BundleAsset {
    explicit Counted(std::size_t n) : size(n) {}
    void ReleaseAsset() override { released = true; }
    std::size_t size;
    bool released = false;
};

// The returned loader holds a reference to the counter, so the counter must outlive it. The count
// tells a fresh load from a shared object.
std::function<std::shared_ptr<Counted>(const std::vector<std::uint8_t>&)> MakeCounted(int& calls) {
    return [&calls](const std::vector<std::uint8_t>& b) {
        ++calls;
        return std::make_shared<Counted>(b.size());
    };
}

}  // namespace

TEST(AssetBundle, OpensFromFileAndFromMemoryAlike) {
    TestSupport::TempDir dir;
    const std::string path = Files::Combine(dir.Str(), "android.ab");
    WriteZip(path, SampleEntries());
    auto fromFile = AssetBundle::LoadFromFile(path);
    auto fromMemory = AssetBundle::LoadFromMemory(*Files::ReadBytes(path));
    for (const auto& bundle : {fromFile, fromMemory}) {
        ASSERT_TRUE(bundle);
        // Names come in archive order, not sorted, and without the two folder entries.
        EXPECT_EQ(bundle->GetAllAssetNames(),
                  (std::vector<std::string>{kGame, "Assets/AssetBundleResources/bg/Room.png",
                                            "Assets/AssetBundleResources/empty.txt"}));
        // The three bytes of the byte order mark are removed from the text.
        EXPECT_EQ(bundle->GetText(kGame), "{\"app\":{}}");
        EXPECT_EQ(bundle->GetBytes("Assets/AssetBundleResources/bg/Room.png")->size(), 6u);
        // An empty asset reads as an empty string, which stays distinct from the missing value
        // that an unknown name gives.
        EXPECT_EQ(bundle->GetText("Assets/AssetBundleResources/empty.txt"), "");
        // Exact match first, then ignoring letter case; folders are not assets.
        EXPECT_TRUE(bundle->Has("assets/assetbundleresources/bg/room.png"));
        EXPECT_FALSE(bundle->Has("Assets/AssetBundleResources/"));
        EXPECT_FALSE(bundle->Has("Assets/AssetBundleResources/missing.png"));
        EXPECT_FALSE(bundle->GetBytes("Assets/AssetBundleResources/missing.png"));
    }
}

TEST(AssetBundle, MissingOrCorruptArchivesOpenAsNoneWithALine) {
    TestSupport::TempDir dir;
    const std::string good = Files::Combine(dir.Str(), "good.ab");
    WriteZip(good, SampleEntries());
    auto bytes = *Files::ReadBytes(good);
    const std::string truncated = Files::Combine(dir.Str(), "truncated.ab");
    // A zip keeps its directory at the end, so the first half has lost the list of entries.
    Files::WriteBytes(truncated, bytes.data(), bytes.size() / 2);
    const std::string garbage = Files::Combine(dir.Str(), "garbage.ab");
    Files::WriteText(garbage, "this is not a zip archive at all");
    const std::string empty = Files::Combine(dir.Str(), "empty.ab");
    Files::WriteText(empty, "");

    for (const auto& path : {Files::Combine(dir.Str(), "missing.ab"), truncated, garbage, empty}) {
        TestSupport::ConsoleCapture console;
        EXPECT_EQ(AssetBundle::LoadFromFile(path), nullptr) << path;
        // The console is captured anew for each path, so a line from an earlier case cannot
        // satisfy this one.
        EXPECT_TRUE(console.Contains(path)) << path;
    }
    TestSupport::ConsoleCapture console;
    EXPECT_EQ(AssetBundle::LoadFromMemory({1, 2, 3}, "bytes"), nullptr);
    EXPECT_EQ(AssetBundle::LoadFromMemory({}, "nothing"), nullptr);
    // One line for each of the two failures, no more.
    EXPECT_EQ(console.Lines().size(), 2u);
}

TEST(AssetBundle, DamagedEntryReadsAsNoneWithALine) {
    TestSupport::TempDir dir;
    const std::string path = Files::Combine(dir.Str(), "damaged.ab");
    WriteZip(path, {{kGame, "{\"payload\":\"abcdefghijklmnop\"}"}});
    auto bytes = *Files::ReadBytes(path);
    std::string text(bytes.begin(), bytes.end());
    // Searching the raw archive works only while the fixture stores this entry uncompressed; the
    // assertion stops the test if that changes.
    auto at = text.find("abcdefgh");
    ASSERT_NE(at, std::string::npos);
    bytes[at] = 'X';  // same size, wrong checksum
    auto bundle = AssetBundle::LoadFromMemory(bytes, "damaged");
    // The directory is intact, so the archive opens. The damage shows only when the entry is read
    // and its checksum compared.
    ASSERT_TRUE(bundle);
    TestSupport::ConsoleCapture console;
    EXPECT_FALSE(bundle->GetText(kGame));
    EXPECT_TRUE(console.Contains(kGame));
}

TEST(AssetBundle, LoadedObjectsAreSharedAndReleasedOnlyWhenAsked) {
    TestSupport::TempDir dir;
    const std::string path = Files::Combine(dir.Str(), "b.ab");
    WriteZip(path, SampleEntries());
    const std::string room = "Assets/AssetBundleResources/bg/Room.png";
    // Unloading ends a bundle, so each pass opens its own and starts with a new counter.
    for (bool releaseAll : {true, false}) {
        auto bundle = AssetBundle::LoadFromFile(path);
        int calls = 0;
        auto a = bundle->LoadAsset<Counted>(room, MakeCounted(calls));
        auto b = bundle->LoadAsset<Counted>(room, MakeCounted(calls));
        ASSERT_TRUE(a);
        EXPECT_EQ(a, b);
        // Another letter case finds the same asset and so the same object: after three requests
        // the loader has run once.
        EXPECT_EQ(a, bundle->LoadAsset<Counted>("assets/assetbundleresources/bg/room.png", MakeCounted(calls)));
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(a->size, 6u);
        EXPECT_EQ(bundle->LoadAsset<Counted>("Assets/AssetBundleResources/none.png", MakeCounted(calls)), nullptr);

        bundle->Unload(releaseAll);
        // The test's own pointer keeps the object alive past the unload, so the flag can be read.
        // With false the object stays usable by its holders.
        EXPECT_EQ(a->released, releaseAll);
        EXPECT_FALSE(bundle->IsLoaded());
        EXPECT_FALSE(bundle->Has(kGame));
        EXPECT_FALSE(bundle->GetText(kGame));
        EXPECT_TRUE(bundle->GetAllAssetNames().empty());
        // After either kind of unload the bundle hands out nothing, not even an object it had
        // already loaded.
        EXPECT_EQ(bundle->LoadAsset<Counted>(room, MakeCounted(calls)), nullptr);
    }
}
