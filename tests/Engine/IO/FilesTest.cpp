/*
 * Exercises the file functions on real temporary folders: atomic writes and their temporary files,
 * reads, copies, path joining, permission bits and the choice of data folder. Folder listings are
 * checked beside file contents, because a leftover temporary file shows only there. Some tests
 * change state of the whole process, such as the umask, the environment or the data path, so the
 * order of steps inside them matters.
 */
#include "Engine/IO/Files.h"

#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;
using namespace Engine;

namespace {

// Sorted because directory_iterator promises no order, and callers compare the result with a fixed
// list.
std::vector<std::string> FolderEntries(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST(Files, WriteReadRoundTripCreatesParentsAndReplaces) {
    TestSupport::TempDir dir;
    const std::string path = Files::Combine(dir.Str(), "a/b/file.bin");
    // The zero bytes and the 255 show that content is handled by its length, not as a C string
    // that would end at the first zero.
    std::vector<std::uint8_t> bytes = {0, 1, 2, 255, 0};
    ASSERT_TRUE(Files::WriteBytes(path, bytes));
    EXPECT_EQ(Files::ReadBytes(path), bytes);
    ASSERT_TRUE(Files::WriteText(path, "second"));
    EXPECT_EQ(Files::ReadText(path), "second");
    // Only the file itself is left: no temporary names behind.
    EXPECT_EQ(FolderEntries(dir.Path() / "a/b"), std::vector<std::string>{"file.bin"});
}

TEST(Files, ReadTextDropsByteOrderMarkButReadBytesKeepsIt) {
    TestSupport::TempDir dir;
    const std::string path = Files::Combine(dir.Str(), "bom.json");
    ASSERT_TRUE(Files::WriteText(path, "\xEF\xBB\xBF{}"));
    EXPECT_EQ(Files::ReadText(path), "{}");
    // Three bytes of mark plus the two braces make 5.
    EXPECT_EQ(Files::ReadBytes(path)->size(), 5u);
}

TEST(Files, MissingFilesAndFolders) {
    TestSupport::TempDir dir;
    const std::string missing = Files::Combine(dir.Str(), "none");
    EXPECT_FALSE(Files::ReadText(missing));
    EXPECT_FALSE(Files::ReadBytes(missing));
    EXPECT_FALSE(Files::LastWriteTime(missing));
    EXPECT_FALSE(Files::Exists(missing));
    EXPECT_TRUE(Files::Delete(missing));  // nothing to remove is not a failure
    // A folder is not a file.
    EXPECT_FALSE(Files::Exists(dir.Str()));
    EXPECT_TRUE(Files::DirectoryExists(dir.Str()));
    EXPECT_FALSE(Files::ReadBytes(dir.Str()));
}

TEST(Files, InterruptedWriteLeavesOldFileWhole) {
    TestSupport::TempDir dir;
    const std::string path = Files::Combine(dir.Str(), "db");
    ASSERT_TRUE(Files::WriteText(path, "old content"));
    TestSupport::ConsoleCapture console;
    Files::Testing::FailNextWriteBeforeRename();
    EXPECT_FALSE(Files::WriteText(path, "new content that never lands"));
    EXPECT_EQ(Files::ReadText(path), "old content");
    // A failed write has to clear away its own temporary file as well, so the target stands alone
    // in the folder.
    EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"db"});
    EXPECT_TRUE(console.Contains("cannot write"));
    // The hook fires once.
    EXPECT_TRUE(Files::WriteText(path, "next"));
    EXPECT_EQ(Files::ReadText(path), "next");
}

TEST(Files, StaleTemporaryFilesOfAKilledWriterAreRemoved) {
    TestSupport::TempDir dir;
    const std::string path = Files::Combine(dir.Str(), "prefs.json");
    ASSERT_TRUE(Files::WriteText(path, "{}"));
    // A child that exits at once and is reaped by waitpid yields a pid that no process holds any
    // more, barring reuse by the system. Without the wait it would linger as a zombie and its pid
    // would still count as taken.
    pid_t gone = ::fork();
    ASSERT_GE(gone, 0);
    if (gone == 0) ::_exit(0);
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
    const std::string dead = std::to_string(gone), self = std::to_string(::getpid());
    // The parent of the test process plays the other running writer, since it needs no setup and
    // has a pid different from ours.
    const std::string running = std::to_string(::getppid());
    // A temporary name is a dot, the target's name, ".tmp-", a pid, a dash and a number, with
    // nothing after it. The entries marked false either break one part of that pattern or carry
    // the pid of a live process.
    struct Case {
        std::string name;
        bool stale;
    } cases[] = {
        {".prefs.json.tmp-" + dead + "-0", true},
        {".prefs.json.tmp-" + self + "-999999", true},  // ours, but no write of ours holds it
        {".prefs.json.tmp-" + running + "-4", false},  // another running process is writing it
        {".other.json.tmp-" + dead + "-0", false},     // another file's
        {"prefs.json.tmp-" + dead + "-0", false},      // not the writes' naming
        {".prefs.json.tmp-" + dead, false},
        {".prefs.json.tmp-x" + dead + "-0", false},
        {".prefs.json.tmp-" + dead + "-0.bak", false},
    };
    for (const auto& c : cases) TestSupport::WriteFile(dir.Path() / c.name, "partial");
    Files::AtomicFileWriter writing;  // a write of this process in progress keeps its file
    ASSERT_TRUE(writing.Open(path));
    // Listed after Open, so the count includes the temporary file of the write in progress. Two
    // fewer entries later therefore means that only the two stale ones went.
    const auto before = FolderEntries(dir.Path());

    EXPECT_EQ(Files::RemoveStaleTemps(path), 2);
    for (const auto& c : cases) EXPECT_EQ(fs::exists(dir.Path() / c.name), !c.stale) << c.name;
    EXPECT_EQ(FolderEntries(dir.Path()).size(), before.size() - 2);
    EXPECT_EQ(Files::ReadText(path), "{}");
    ASSERT_TRUE(writing.Write("[]", 2));
    EXPECT_TRUE(writing.Commit());
    EXPECT_EQ(Files::ReadText(path), "[]");
    // A folder that does not exist counts as having nothing to remove, not as an error.
    EXPECT_EQ(Files::RemoveStaleTemps(Files::Combine(dir.Str(), "missing/prefs.json")), 0);
}

TEST(Files, WriteIntoUnwritablePlaceFailsWithErrorLine) {
    TestSupport::TempDir dir;
    const std::string blocker = Files::Combine(dir.Str(), "file");
    ASSERT_TRUE(Files::WriteText(blocker, "x"));
    TestSupport::ConsoleCapture console;
    EXPECT_FALSE(Files::WriteText(Files::Combine(blocker, "child"), "y"));  // parent is a file
    EXPECT_FALSE(console.Lines().empty());
}

TEST(Files, PrivateWritesAndFolders) {
    TestSupport::TempDir dir;
    const std::string folder = Files::Combine(dir.Str(), "keys");
    ASSERT_TRUE(Files::CreatePrivateDirectory(folder));
    const std::string path = Files::Combine(folder, "k");
    ASSERT_TRUE(Files::WritePrivateBytes(path, "secret", 6));
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The mask keeps the permission bits and drops the file type, which st_mode also holds.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

// Saves, preferences, caches and downloads are the user's alone, whatever the umask says; a data
// folder the app makes is 0700, one found in place keeps its mode.
TEST(Files, WrittenFilesAre0600AndANewDataFolder0700WhateverTheUmask) {
    TestSupport::TempDir dir;
    // With a umask of 0 nothing is taken away from the mode a file is created with, so a result of
    // 0600 has to come from the write itself and not from the user's settings.
    const mode_t oldMask = ::umask(0);
    const std::string file = Files::Combine(dir.Str(), "save.json");
    ASSERT_TRUE(Files::WriteText(file, "{}"));
    ASSERT_TRUE(Files::Copy(file, file + ".copy"));
    Files::AtomicFileWriter download;
    ASSERT_TRUE(download.Open(Files::Combine(dir.Str(), "7.ab")));
    ASSERT_TRUE(download.Write("zip", 3));
    ASSERT_TRUE(download.Commit());
    ::umask(0277);  // would leave a new file without its owner's write bit
    ASSERT_TRUE(Files::WriteBytes(Files::Combine(dir.Str(), "cache.png"), "png", 3));
    // Two levels are missing here. The parent is made under the 0277 mask too, and it must still
    // let its owner create the inner folder.
    const std::string data = Files::Combine(dir.Str(), "new/korvanta");
    Files::SetDataPath(data);
    // Called for its effect: the folder is made when the path is first asked for, and that has to
    // happen before the old mask returns.
    Files::DataPath();
    ::umask(oldMask);
    struct stat st {};
    for (const char* name : {"save.json", "save.json.copy", "7.ab", "cache.png"}) {
        ASSERT_EQ(::stat(Files::Combine(dir.Str(), name).c_str(), &st), 0) << name;
        EXPECT_EQ(st.st_mode & 0777, 0600u) << name;
    }
    ASSERT_EQ(::stat(data.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // Drops the override, so that later tests do not inherit this test's folder.
    Files::SetDataPath("");
}

// A folder's leftovers of any name (downloads killed mid-way) go, a running write's stay.
TEST(Files, StaleTemporaryFilesOfAFolder) {
    TestSupport::TempDir dir;
    pid_t gone = ::fork();
    ASSERT_GE(gone, 0);
    if (gone == 0) ::_exit(0);
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
    const std::string dead = std::to_string(gone), running = std::to_string(::getppid());
    const std::string names[] = {".7.ab.part.tmp-" + dead + "-3", ".Trial_7.ab.part.tmp-" + running + "-1", "7.ab",
                                 ".tmp-" + dead + "-1"};
    for (const auto& n : names) TestSupport::WriteFile(dir.Path() / n, "partial");
    Files::AtomicFileWriter writing;
    ASSERT_TRUE(writing.Open(Files::Combine(dir.Str(), "8.ab.part")));
    // Only the first name counts: its pid is dead. The second belongs to a running process, "7.ab"
    // is an ordinary file, and the last has no target name between the dot and ".tmp-".
    EXPECT_EQ(Files::RemoveStaleTempsIn(dir.Str()), 1);
    EXPECT_FALSE(fs::exists(dir.Path() / names[0]));
    EXPECT_TRUE(fs::exists(dir.Path() / names[1]));
    EXPECT_TRUE(fs::exists(dir.Path() / names[2]));
    EXPECT_TRUE(fs::exists(dir.Path() / names[3]));  // not the writes' naming
    // Four planted files less the removed one leave 3, and the open writer's file makes 4.
    EXPECT_EQ(FolderEntries(dir.Path()).size(), 4u);  // and the running write's temporary file
}

TEST(Files, CopyDeleteAndLastWriteTime) {
    TestSupport::TempDir dir;
    const std::string from = Files::Combine(dir.Str(), "from");
    const std::string to = Files::Combine(dir.Str(), "sub/to");
    // The lone y lets the comparison notice data that landed at a wrong offset, which a run of
    // equal bytes would hide.
    std::string big(200000, 'x');
    big[12345] = 'y';
    ASSERT_TRUE(Files::WriteText(from, big));
    ASSERT_TRUE(Files::Copy(from, to));
    EXPECT_EQ(Files::ReadText(to), big);
    auto t = Files::LastWriteTime(to);
    ASSERT_TRUE(t);
    // The difference is taken as an absolute value, since the file's time stamp may fall slightly
    // on either side of the clock. A time converted with the wrong epoch would miss by far more
    // than the minute allowed.
    auto age = std::chrono::system_clock::now() - *t;
    EXPECT_LT(std::chrono::abs(age), std::chrono::minutes(1));
    EXPECT_TRUE(Files::Delete(to));
    EXPECT_FALSE(Files::Exists(to));
    EXPECT_FALSE(Files::Copy(Files::Combine(dir.Str(), "missing"), to));
}

TEST(Files, CombineKeepsTheSecondPartInsideTheFirst) {
    // This differs from the / operator of std::filesystem::path, where an absolute second part
    // replaces the first: "/data" / "/etc/passwd" would give "/etc/passwd". Here the leading slash
    // is only a separator. An empty part on either side adds no slash.
    struct Case {
        const char* a;
        const char* b;
        const char* expected;
    } cases[] = {
        {"/data", "x.json", "/data/x.json"},   {"/data/", "x.json", "/data/x.json"},
        {"/data", "/etc/passwd", "/data/etc/passwd"}, {"", "x", "x"},
        {"/data", "", "/data"},                 {"/data", "AssetBundles/1.ab", "/data/AssetBundles/1.ab"},
    };
    for (const auto& c : cases) EXPECT_EQ(Files::Combine(c.a, c.b), c.expected) << c.a << " + " << c.b;
}

TEST(Files, DataFolderDefaultsAndOverride) {
    TestSupport::TempDir dir;
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    // Copied into strings before any setenv call, because changing the environment may invalidate
    // the pointers getenv returned.
    const std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";

    ::setenv("XDG_DATA_HOME", Files::Combine(dir.Str(), "xdg").c_str(), 1);
    Files::SetDataPath("");  // back to the default
    EXPECT_EQ(Files::DataPath(), Files::Combine(dir.Str(), "xdg/korvanta"));
    EXPECT_TRUE(Files::DirectoryExists(Files::DataPath()));  // made on first use

    ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", Files::Combine(dir.Str(), "home").c_str(), 1);
    // Set again so that the default is worked out from the changed environment, this time from
    // HOME.
    Files::SetDataPath("");
    EXPECT_EQ(Files::DataPath(), Files::Combine(dir.Str(), "home/.local/share/korvanta"));

    const std::string custom = Files::Combine(dir.Str(), "custom/data");
    Files::SetDataPath(custom);
    EXPECT_EQ(Files::DataPath(), custom);

    // If the variable was not set at the start, the unsetenv above has already restored that
    // state.
    if (oldXdg) ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    ::setenv("HOME", savedHome.c_str(), 1);
}
