/*
 * Checks that credentials survive a reload, stay unreadable on disk and in the log, and recover
 * when the store or its key is damaged. The fixture points the data path at a temporary folder and
 * picks where the key lives: in a test keyring when the environment asks for it, otherwise in a
 * key file. Helpers remove or replace the key in whichever place is in use, so the same tests run
 * in both modes. Reload stands between writing and reading wherever a test must prove what was
 * stored and not what was still in memory.
 */
#include "Engine/IO/Credentials.h"

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "Engine/IO/Files.h"
#include "Engine/IO/Keyring.h"
#include "Engine/IO/Preferences.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;
using namespace Engine;

namespace {

// Under tests/reliability/keyring_session.sh (KORV_KEYRING_TEST=1) the key lives in a test keyring;
// elsewhere the tests keep off any session keyring and use the key file.
bool KeyringMode() { return std::getenv("KORV_KEYRING_TEST") != nullptr; }

class CredentialsTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (KeyringMode()) {
            Keyring::Enable();
            // A fatal failure in SetUp keeps the test body from running, so no test goes on
            // without the keyring it was asked to use.
            ASSERT_TRUE(Keyring::Available()) << "no test keyring on the session bus";
        } else {
            Keyring::Disable();
        }
        Files::SetDataPath(dir.Str());
    }
    // Takes away the key alone and leaves the credentials file in place. A failed assertion in
    // here returns from the helper, not from the test that called it.
    void LoseKey() {
        if (KeyringMode()) ASSERT_TRUE(Keyring::Clear(Credentials::KeyringId()));
        else Files::Delete(Credentials::KeyPath());
    }
    // Puts a well-formed but different key in place. The file takes 32 raw bytes; the keyring
    // takes text, where 43 characters and one padding sign are the base64 length of 32 bytes.
    void ReplaceKey() {
        if (KeyringMode()) ASSERT_TRUE(Keyring::Store(Credentials::KeyringId(), "test", std::string(43, 'k') + "="));
        else Files::WritePrivateBytes(Credentials::KeyPath(), std::string(32, 'k').data(), 32);
    }
    // Looks up a name while the data path points at another folder, then switches back, so the
    // next access has to read this folder's store again. Without the lookup in between, nothing
    // would touch the other folder.
    void Reload() {
        Files::SetDataPath(other.Str());
        Credentials::Has("x");
        Files::SetDataPath(dir.Str());
    }
    // Keeps the permission bits and drops the file type. If stat fails, the zeroed struct gives
    // mode 0, which matches none of the expected modes.
    unsigned Mode(const std::string& path) {
        struct stat st {};
        EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
        return st.st_mode & 0777;
    }
    TestSupport::TempDir dir, other;
};

const std::string kToken = "eyJhbGciOiJIUzI1NiJ9.secret-access-token";
const std::string kRefresh = "refresh-token-AAAA1111";
const std::string kUser = R"({"uuid":"u-1","email":"someone@example.com"})";

}  // namespace

TEST_F(CredentialsTest, ValuesSurviveAReloadAndCanBeDeleted) {
    EXPECT_FALSE(Credentials::Has("token"));
    // A missing value reads as an empty string; Has is the way to tell whether it exists.
    EXPECT_EQ(Credentials::Get("token"), "");
    ASSERT_TRUE(Credentials::Set("token", kToken));
    ASSERT_TRUE(Credentials::Set("refreshToken", kRefresh));
    ASSERT_TRUE(Credentials::Set("user", kUser));
    Reload();
    EXPECT_EQ(Credentials::Get("token"), kToken);
    EXPECT_EQ(Credentials::Get("refreshToken"), kRefresh);
    EXPECT_EQ(Credentials::Get("user"), kUser);
    ASSERT_TRUE(Credentials::Delete("refreshToken"));
    // The deletion must have reached the disk too, and must have left the other entries alone.
    Reload();
    EXPECT_FALSE(Credentials::Has("refreshToken"));
    EXPECT_TRUE(Credentials::Has("token"));
}

TEST_F(CredentialsTest, NoValueInClearAnywhereAndKeyFilePrivate) {
    TestSupport::ConsoleCapture console;
    // An ordinary preference adds a second file to the folder, which the scan and the file counts
    // below include.
    Preferences::SetString("PanelManager.lastPanel", "HomePanel");
    ASSERT_TRUE(Credentials::Set("token", kToken));
    ASSERT_TRUE(Credentials::Set("refreshToken", kRefresh));
    ASSERT_TRUE(Credentials::Set("user", kUser));
    int files = 0;
    for (const auto& e : fs::recursive_directory_iterator(dir.Path())) {
        if (!e.is_regular_file()) continue;
        ++files;
        std::string content = TestSupport::ReadFile(e.path());
        for (const auto* secret : {&kToken, &kRefresh, &kUser}) {
            EXPECT_EQ(content.find(*secret), std::string::npos) << e.path();
            // The address is searched for on its own as well, because the whole JSON text would
            // not match if its quotes were stored escaped.
            EXPECT_EQ(content.find("someone@example.com"), std::string::npos) << e.path();
        }
    }
    // The word is part of kToken, so a line that printed the whole token would be caught.
    for (const auto& line : console.Lines()) EXPECT_EQ(line.find("secret"), std::string::npos) << line;
    EXPECT_EQ(Mode(Credentials::FilePath()), 0600u);
    if (KeyringMode()) {
        // An exact count, so a key written to disk beside the keyring would fail here.
        EXPECT_EQ(files, 2);  // preferences, credentials: the key is in the keyring
        EXPECT_FALSE(fs::exists(Credentials::KeyPath()));
        EXPECT_TRUE(Keyring::Lookup(Credentials::KeyringId()));
        return;
    }
    EXPECT_GE(files, 3);  // preferences, credentials, key
    EXPECT_EQ(Mode(Credentials::KeyPath()), 0600u);
    // The folder around the key file is closed to other users as well, not just the file.
    EXPECT_EQ(Mode(Files::Combine(dir.Str(), "keystore")), 0700u);
}

TEST_F(CredentialsTest, UnreadableStoreReadsEmptyWithoutLeakingAndRecovers) {
    ASSERT_TRUE(Credentials::Set("token", kToken));
    // Each row spoils the store or its key in one way: a single changed bit, a file cut to four
    // characters, no key, and a key that does not fit.
    struct Case {
        const char* name;
        std::function<void()> damage;
    } cases[] = {
        {"flipped byte",
         [&] {
             auto bytes = *Files::ReadBytes(Credentials::FilePath());
             bytes.back() ^= 1;
             Files::WriteBytes(Credentials::FilePath(), bytes);
         }},
        {"truncated", [&] { Files::WriteText(Credentials::FilePath(), "KVC1"); }},
        {"key lost", [&] { LoseKey(); }},
        {"other key", [&] { ReplaceKey(); }},
    };
    for (const auto& c : cases) {
        // Writes a good store first, so each case starts sound whatever the one before it did to
        // the key.
        ASSERT_TRUE(Credentials::Set("token", kToken)) << c.name;
        c.damage();
        // Capture starts after the damage, so the lines checked below come from reading the
        // spoiled store.
        TestSupport::ConsoleCapture console;
        Reload();
        EXPECT_EQ(Credentials::Get("token"), "") << c.name;
        // The loss must be reported, yet the report must not contain the token.
        EXPECT_FALSE(console.Lines().empty()) << c.name;
        for (const auto& line : console.Lines()) EXPECT_EQ(line.find(kToken), std::string::npos);
        // The next Set replaces the unreadable store.
        ASSERT_TRUE(Credentials::Set("token", "fresh")) << c.name;
        Reload();
        // Read after another reload, which shows that the new value reached the disk under a
        // usable key.
        EXPECT_EQ(Credentials::Get("token"), "fresh") << c.name;
    }
}

TEST_F(CredentialsTest, KeyFileMovesIntoTheKeyring) {
    if (!KeyringMode()) GTEST_SKIP() << "needs the test keyring (tests/reliability/keyring_session.sh)";
    // With the keyring off, the first Set has to create a key file, the starting point for the
    // move.
    Keyring::Disable();
    ASSERT_TRUE(Credentials::Set("token", kToken));
    ASSERT_TRUE(fs::exists(Credentials::KeyPath()));
    Keyring::Enable();
    Reload();
    // The value written under the key file must still be readable once the keyring is on: the key
    // moves, it is not made anew.
    EXPECT_EQ(Credentials::Get("token"), kToken);
    EXPECT_FALSE(fs::exists(Credentials::KeyPath()));
    EXPECT_TRUE(Keyring::Lookup(Credentials::KeyringId()));
    // The key file is gone by now, so this second read depends on the key in the keyring alone.
    Reload();
    EXPECT_EQ(Credentials::Get("token"), kToken);
}
