// A child process saves the system database and the preferences in a loop, each save a new
// generation of self-checking content, and is killed (SIGKILL) at a random moment. After every
// kill both files must parse and hold one whole generation, never older than the last one seen,
// and no ".bad" copy may appear; a damaged file is the only thing that makes one.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

#include "Engine/Core/Json.h"
#include "Engine/IO/Files.h"
#include "Engine/IO/Preferences.h"
#include "Render/Database/LocalDb.h"
#include "Render/Database/Sys/Save.h"
#include "tests/support/TestSupport.h"

using Engine::Json;
using Render::Database::LocalDb;

namespace {

constexpr int kKills = 100;

// The content of generation g: large enough that a write takes a while, and checkable.
std::string Filler(long g) { return std::string(20000 + static_cast<std::size_t>(g % 7) * 3000, char('a' + g % 26)); }

long SysGeneration() {
    auto rows = Render::Sys::Save().Get();
    return rows.empty() ? 0 : rows[0].value("gen", 0L);
}

[[noreturn]] void SaveForever(const std::string& data) {
    Engine::Console::SetQuiet(true);
    Engine::Files::SetDataPath(data);
    LocalDb::Init("story");
    long g = SysGeneration();
    for (;;) {
        ++g;
        Render::Sys::Save().UpdateOrCreateOne({{"key", "1"}}, {{"key", "1"}, {"gen", g}, {"filler", Filler(g)}});
        LocalDb::Singleton().Save("sys");
        Engine::Preferences::SetString("state", std::to_string(g) + ":" + Filler(g));
        Engine::Preferences::SetIntArray("gen", {static_cast<int>(g), static_cast<int>(g)});
    }
}

// The generation a file holds; fails the test when the file does not parse or is not whole.
long SysFileGeneration(const std::filesystem::path& file) {
    std::string text = TestSupport::ReadFile(file);
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    Json doc = Json::parse(text, nullptr, false);
    EXPECT_TRUE(doc.is_object()) << "the system database does not parse";
    if (!doc.is_object() || !doc.contains("save")) return 0;
    const Json& row = doc["save"].at(0);
    long g = row.at("gen").get<long>();
    EXPECT_EQ(row.at("filler"), Filler(g)) << "generation " << g << " is not whole";
    return g;
}

long PrefsFileGeneration(const std::filesystem::path& file) {
    if (!std::filesystem::exists(file)) return 0;
    Json doc = Json::parse(TestSupport::ReadFile(file), nullptr, false);
    EXPECT_TRUE(doc.is_object()) << "prefs.json does not parse";
    if (!doc.is_object() || !doc.contains("state")) return 0;
    std::string state = doc["state"].get<std::string>();
    long g = std::stol(state.substr(0, state.find(':')));
    EXPECT_EQ(state, std::to_string(g) + ":" + Filler(g)) << "preference generation " << g << " is not whole";
    return g;
}

int CountBadCopies(const std::filesystem::path& dir) {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().extension() == ".bad") ++n;
    return n;
}

}  // namespace

TEST(CrashSafeSave, KilledMidSaveLeavesOldOrNewContent) {
    TestSupport::TempDir tmp;
    const auto data = tmp.Path() / "data";
    std::filesystem::create_directories(data);
    std::mt19937 rng(21);
    std::uniform_int_distribution<int> delayUs(0, 40000);
    long lastSys = 0, lastPrefs = 0, advanced = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) SaveForever(data.string());
        ::usleep(static_cast<useconds_t>(5000 + delayUs(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child ended by itself";

        long sys = std::filesystem::exists(data / "story-sys") ? SysFileGeneration(data / "story-sys") : 0;
        long prefs = PrefsFileGeneration(data / "prefs.json");
        ASSERT_FALSE(HasFailure()) << "after kill " << kill;
        EXPECT_GE(sys, lastSys) << "the system database went back after kill " << kill;
        EXPECT_GE(prefs, lastPrefs) << "the preferences went back after kill " << kill;
        advanced += sys > lastSys;
        lastSys = sys;
        lastPrefs = prefs;
        ASSERT_EQ(CountBadCopies(data), 0) << "a .bad copy of undamaged files after kill " << kill;
    }
    // Many kills land after a save went through (not all: a loaded machine starts the child slowly).
    EXPECT_GE(advanced, kKills / 10);
}

TEST(CrashSafeSave, OnlyDamagedFilesAreKeptAsBad) {
    TestSupport::TempDir tmp;
    const auto data = tmp.Path() / "data";
    std::filesystem::create_directories(data);
    TestSupport::WriteFile(data / "story-sys", "{\"save\": [");
    TestSupport::WriteFile(data / "prefs.json", "not json");

    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) SaveForever(data.string());
    ::usleep(200000);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);

    EXPECT_EQ(TestSupport::ReadFile(data / "story-sys.bad"), "{\"save\": [");
    EXPECT_EQ(TestSupport::ReadFile(data / "prefs.json.bad"), "not json");
    EXPECT_GT(SysFileGeneration(data / "story-sys"), 0);
    EXPECT_GT(PrefsFileGeneration(data / "prefs.json"), 0);
    EXPECT_EQ(CountBadCopies(data), 2);
}
