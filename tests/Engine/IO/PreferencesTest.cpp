/*
 * Tests the typed key-value store kept in prefs.json: what survives a reload, what getters return
 * for absent or mismatched values, and what happens to a file that cannot be parsed. The store is
 * reached through static calls only, so the data path is the one handle the tests have on which
 * file it uses. Each test gets fresh folders from the fixture, which keeps its keys apart from
 * those of other tests.
 */
#include "Engine/IO/Preferences.h"

#include <gtest/gtest.h>

#include "Engine/Core/Json.h"
#include "Engine/IO/Files.h"
#include "tests/support/TestSupport.h"

using namespace Engine;

namespace {

// A data folder of its own; switching folders makes the store read its file again.
class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override { Files::SetDataPath(dir.Str()); }
    void Reload() {
        Files::SetDataPath(other.Str());
        // The access makes the store look at the other folder before the path goes back. Without
        // it the following reads could be answered from memory and would prove nothing about the
        // file.
        Preferences::HasKey("x");
        Files::SetDataPath(dir.Str());
    }
    TestSupport::TempDir dir, other;
};

}  // namespace

TEST_F(PreferencesTest, EveryKindSurvivesAReload) {
    Preferences::SetString("PanelManager.lastPanel", "HomePanel");
    Preferences::SetInt("Platform.restore-view", 1);
    // This is the lowest 32-bit int, written as a subtraction because the literal 2147483648 does
    // not fit an int.
    Preferences::SetInt("tokenTimestamp", -2147483647 - 1);
    Preferences::SetIntArray("InstalledGameStoreIDs", {12, 7});
    Preferences::SetStringArray("SavedWishList", {"{\"id\":1}", "ü"});
    Reload();
    EXPECT_EQ(Preferences::GetString("PanelManager.lastPanel"), "HomePanel");
    EXPECT_EQ(Preferences::GetInt("Platform.restore-view"), 1);
    EXPECT_EQ(Preferences::GetInt("tokenTimestamp"), -2147483647 - 1);
    EXPECT_EQ(Preferences::GetIntArray("InstalledGameStoreIDs"), (std::vector<int>{12, 7}));
    EXPECT_EQ(Preferences::GetStringArray("SavedWishList"), (std::vector<std::string>{"{\"id\":1}", "ü"}));
    // Written without a Save call.
    auto file = Json::parse(*Files::ReadText(Preferences::FilePath()));
    // The whole key is one member name: the dot does not open a nested object.
    EXPECT_EQ(file["Platform.restore-view"], 1);
}

TEST_F(PreferencesTest, MissingKeysAndOtherKindsGiveDefaults) {
    Preferences::SetString("s", "text");
    Preferences::SetInt("i", 5);
    Preferences::SetIntArray("ia", {1});
    EXPECT_EQ(Preferences::GetString("missing", "dflt"), "dflt");
    EXPECT_EQ(Preferences::GetInt("missing", 9), 9);
    EXPECT_TRUE(Preferences::GetIntArray("missing").empty());
    // A key that exists with another kind gives the default as well; nothing is converted.
    EXPECT_EQ(Preferences::GetInt("s", 3), 3);
    EXPECT_EQ(Preferences::GetString("i", "d"), "d");
    EXPECT_TRUE(Preferences::GetStringArray("ia").empty());
    EXPECT_TRUE(Preferences::GetIntArray("s").empty());
}

TEST_F(PreferencesTest, DeleteKeyAndHasKey) {
    Preferences::SetString("token-like", "v");
    EXPECT_TRUE(Preferences::HasKey("token-like"));
    Preferences::DeleteKey("token-like");
    EXPECT_FALSE(Preferences::HasKey("token-like"));
    Reload();
    EXPECT_FALSE(Preferences::HasKey("token-like"));
    Preferences::SetInt("a", 1);
    Preferences::DeleteAll();
    Reload();
    EXPECT_FALSE(Preferences::HasKey("a"));
}

TEST_F(PreferencesTest, UnreadableFileIsKeptAsideAndStoreStartsEmpty) {
    // The bad file is planted while the path points elsewhere, so switching back gives the store
    // its first look at it.
    Files::SetDataPath(other.Str());
    ASSERT_TRUE(Files::WriteText(Files::Combine(dir.Str(), "prefs.json"), "{not json"));
    TestSupport::ConsoleCapture console;
    Files::SetDataPath(dir.Str());
    EXPECT_FALSE(Preferences::HasKey("x"));
    EXPECT_TRUE(console.Contains("unreadable"));
    Preferences::SetInt("x", 1);
    EXPECT_EQ(Files::ReadText(Files::Combine(dir.Str(), "prefs.json.bad")), "{not json");
    EXPECT_EQ(Preferences::GetInt("x"), 1);
}

TEST_F(PreferencesTest, OutOfRangeNumbersAreNotIntegers) {
    Files::SetDataPath(other.Str());
    ASSERT_TRUE(Files::WriteText(Files::Combine(dir.Str(), "prefs.json"),
                                 R"({"big": 4294967296, "f": 1.5, "mixed": [1, "a"]})"));
    Files::SetDataPath(dir.Str());
    // 4294967296 is 2^32, so cutting it to 32 bits would give 0, and truncating 1.5 would give 1.
    // The default of -1 tells a refusal from both.
    EXPECT_EQ(Preferences::GetInt("big", -1), -1);
    EXPECT_EQ(Preferences::GetInt("f", -1), -1);
    // One element of the wrong kind empties the whole array; the 1 is not salvaged.
    EXPECT_TRUE(Preferences::GetIntArray("mixed").empty());
    // HasKey reports presence, whatever the kind or range of the value.
    EXPECT_TRUE(Preferences::HasKey("big"));
}
