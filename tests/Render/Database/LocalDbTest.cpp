/*
 * Follows the store from its memory cache down to the files on disk. Init binds it to a story,
 * whose plain name and the store name form the file name. A read fills the cache from that file,
 * table changes stay in memory until Save, and Insert, Update and Delete on the store act on the
 * file directly. Much of the code deals with bad input: damaged, unreadable or missing files,
 * failed writes and use before Init. Destroy drops the cache but keeps the binding, while Reset
 * drops both, and the tests rely on that difference.
 */
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <regex>

#include "Render/Database/DataAccessObject.h"
#include "Render/Database/Sys/GameLog.h"
#include "tests/Render/Database/DbFixture.h"

using Render::Database::CacheDb;
using Render::Database::DataAccessObject;
using Render::Database::LocalDb;
using Engine::Json;
using TestSupport::ReadFile;
using TestSupport::WriteFile;

namespace {
// The UTF-8 byte order mark, three bytes long. Saved files begin with it, so it must be cut off
// before the text is parsed here.
const std::string kBom = "\xEF\xBB\xBF";
}

TEST(CacheDb, InsertKeepsFirstUpdateReplaces) {
    CacheDb c;
    c.Insert("a", Json{{"t", Json::array()}});
    // The key is already present, so this insert is ignored and the first content stays. Update
    // below does replace it.
    c.Insert("a", Json::object());
    EXPECT_EQ(c.Select("a"), (Json{{"t", Json::array()}}));
    c.Update("a", Json::object());
    EXPECT_EQ(c.Select("a"), Json::object());
    c.Delete("a");
    EXPECT_FALSE(c.Select("a"));
    c.Update("b", Json::object());
    c.Destroy();
    EXPECT_FALSE(c.Select("b"));
}

TEST(LocalDbName, UuidBecomesAPlainFileName) {
    struct Case { const char* uuid; const char* name; };
    // Letters, digits, "-" and "_" stay, and every other byte becomes one "_". So "../x" gives
    // three underscores and an "x", and each two-byte "é" gives two.
    const Case cases[] = {{"abc", "abc"}, {"../x", "___x"}, {"a-b_C9", "a-b_C9"}, {"a b/c\\d", "a_b_c_d"},
                          {"\xC3\xA9t\xC3\xA9", "__t__"}, {"", ""}};
    for (const auto& c : cases) EXPECT_EQ(LocalDb::PlainName(c.uuid), c.name) << c.uuid;
}

using LocalDbFile = DbFixture;

TEST_F(LocalDbFile, SaveWritesBomIndentedContentInTheDataFolder) {
    // Used as it stands, this name would lead out of the data folder to "x-sys" in the root. The
    // plain name keeps the file inside as "___x-sys".
    LocalDb::Init("../x");
    Render::Sys::GameLog().InsertOne({{"title", "Ünïcode"}});
    // The insert changed the content in memory. This call puts it on disk.
    LocalDb::Singleton().Save("sys");

    ASSERT_TRUE(std::filesystem::exists(DataFile("___x-sys")));
    EXPECT_FALSE(std::filesystem::exists(Root() / "x-sys"));
    std::string text = ReadFile(DataFile("___x-sys"));
    ASSERT_EQ(text.substr(0, 3), kBom);
    // The title comes before the dates although "created_at" sorts first, so keys keep the order
    // of insertion. Text outside ASCII is written as it is, not as escapes.
    const std::string start = "{\n  \"game_log\": [\n    {\n      \"title\": \"Ünïcode\",\n";
    EXPECT_EQ(text.substr(3, start.size()), start);
    EXPECT_NE(text.find("\"title\": \"Ünïcode\""), std::string::npos);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(text, m, std::regex("\"created_at\": \"([^\"]*)\"")));
    // The date has seven fraction digits and a numeric offset from UTC, not a "Z".
    EXPECT_TRUE(std::regex_match(m[1].str(), std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{7}[+-]\d\d:\d\d)")))
        << m[1];

    // A fresh store reads the file back.
    LocalDb::Singleton().Destroy();
    LocalDb::Init("../x");
    auto rows = Render::Sys::GameLog().Get();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["title"], "Ünïcode");
    EXPECT_EQ(rows[0]["id"], 1);
}

TEST_F(LocalDbFile, MissingBlankAndEmptyFilesReadAsEmptyContent) {
    // A null entry stands for no file at all. The others are empty, blank, an empty object with
    // and without the mark, and the mark alone.
    const char* texts[] = {nullptr, "", "  \r\n", "{}", "\xEF\xBB\xBF{}", "\xEF\xBB\xBF"};
    for (const char* t : texts) {
        // Without this, content cached by the previous round would be returned and the new file
        // never read.
        LocalDb::Singleton().Destroy();
        std::filesystem::remove(DataFile("story-db"));
        if (t) WriteFile(DataFile("story-db"), t);
        LocalDb::Init("story");
        TestSupport::ConsoleCapture log;
        EXPECT_EQ(LocalDb::Get("db"), Json::object()) << (t ? t : "(missing)");
        EXPECT_TRUE(log.Lines().empty());
    }
}

TEST_F(LocalDbFile, DamagedFileIsReportedReadAsEmptyAndReadAgain) {
    // In turn: text cut off in the middle, an array at the top level, a table that is not an
    // array, a row that is not an object, and bytes that are not valid UTF-8.
    const char* damaged[] = {"{\"env\": [", "[1, 2]", "{\"env\": 5}", "{\"env\": [1]}", "\xFF\xFE junk"};
    for (const char* t : damaged) {
        LocalDb::Singleton().Destroy();
        WriteFile(DataFile("story-sys"), t);
        LocalDb::Init("story");
        TestSupport::ConsoleCapture log;
        EXPECT_EQ(LocalDb::Get("sys"), Json::object()) << t;
        EXPECT_TRUE(log.Contains(" query=sys")) << t;
    }
    // Not cached: once the file is mended, the next read sees it.
    WriteFile(DataFile("story-sys"), R"({"env": [{"id": 1}]})");
    EXPECT_EQ(LocalDb::Get("sys"), (Json{{"env", {{{"id", 1}}}}}));
}

TEST_F(LocalDbFile, DamagedFileIsKeptOnceBeforeTheNextSave) {
    const std::string old = kBom + "{\"save\": [{\"key\": \"1\", \"snapshot\": \"x\"";  // torn
    WriteFile(DataFile("story-sys"), old);
    {
        // The insert first has to read the damaged file, which is reported. A capture of its own
        // keeps that report out of the log checked after the save.
        TestSupport::ConsoleCapture quiet;
        Render::Sys::GameLog().InsertOne({{"title", "t"}});
    }
    TestSupport::ConsoleCapture log;
    LocalDb::Singleton().Save("sys");
    // The copy must hold the old bytes exactly, so it has to be made before the new content takes
    // the file's place.
    EXPECT_EQ(ReadFile(DataFile("story-sys.bad")), old);
    EXPECT_TRUE(log.Contains("story-sys.bad"));
    auto fresh = Json::parse(ReadFile(DataFile("story-sys")).substr(3));
    EXPECT_EQ(fresh["game_log"].size(), 1u);

    // The fresh file is sound: later saves leave the kept copy alone and say nothing.
    log.Clear();
    // With the first copy removed, a second one would show up as a new file.
    std::filesystem::remove(DataFile("story-sys.bad"));
    LocalDb::Singleton().Save("sys");
    EXPECT_FALSE(std::filesystem::exists(DataFile("story-sys.bad")));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(LocalDbFile, DestroyForgetsTheContentButKeepsTheStory) {
    WriteFile(DataFile("story-sys"), R"({"env": [{"id": 1, "language": "fr"}]})");
    // Only memory gets "en" and the file still says "fr", so the value read after Destroy shows
    // where it came from.
    LocalDb::Set("sys", Json{{"env", {{{"id", 1}, {"language", "en"}}}}});
    LocalDb::Singleton().Destroy();
    EXPECT_TRUE(LocalDb::Singleton().IsBound());
    EXPECT_EQ(LocalDb::Get("sys"), (Json{{"env", {{{"id", 1}, {"language", "fr"}}}}}));  // the file again
}

// A file that exists but cannot be opened, even by root: a socket in its place.
void MakeUnreadable(const std::filesystem::path& path) {
    // Opening a socket's path as a file fails whatever the permissions are, so this also works for
    // root, whom permission bits would not stop.
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // The comparison is strict because the copied path needs room for its closing zero.
    ASSERT_LT(path.string().size(), sizeof(addr.sun_path));
    std::strcpy(addr.sun_path, path.c_str());
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
    // The entry that bind made in the file system outlives the descriptor, since only unlinking
    // removes it.
    close(fd);
}

TEST_F(LocalDbFile, UnreadableFileIsReportedAndNeverOverwrittenWithoutACopy) {
    // An empty name gives the data folder itself. It must exist first, because bind does not
    // create folders.
    std::filesystem::create_directories(DataFile(""));
    MakeUnreadable(DataFile("story-sys"));
    TestSupport::ConsoleCapture log;
    EXPECT_EQ(LocalDb::Get("sys"), Json::object());
    EXPECT_TRUE(log.Contains("cannot read the database file"));
    Render::Sys::GameLog().InsertOne({{"title", "t"}});

    // The copy cannot be made either: the save is refused and the file stays as it was.
    EXPECT_THROW(LocalDb::Singleton().Save("sys"), std::runtime_error);
    EXPECT_TRUE(std::filesystem::is_socket(DataFile("story-sys")));
    EXPECT_FALSE(std::filesystem::exists(DataFile("story-sys.bad")));
}

TEST_F(LocalDbFile, NothingIsReadOrWrittenBeforeInit) {
    // Before any Init the file would lie beside the data folder.
    const auto beside = Root() / "data-sys";
    WriteFile(beside, R"({"env": [{"id": 1, "language": "fr"}]})");
    // Reset is needed here because Destroy would leave the store bound to "story".
    LocalDb::Singleton().Reset();
    EXPECT_EQ(LocalDb::Get("sys"), Json::object());
    DataAccessObject logs("game_log");
    logs.dbName = "sys";
    logs.InsertOne({{"title", "t"}});
    // Without a story this writes nothing and does not throw. The file beside the folder must
    // still hold its first text.
    LocalDb::Singleton().Save("sys");
    EXPECT_EQ(ReadFile(beside), R"({"env": [{"id": 1, "language": "fr"}]})");
    EXPECT_EQ(LocalDb::Get("sys")->at("game_log").size(), 1u);  // memory only

    // Binding to a story drops what was kept for no file and reads the story's own.
    WriteFile(DataFile("story-sys"), R"({"env": [{"id": 1, "language": "en"}]})");
    LocalDb::Init("story");
    EXPECT_EQ(LocalDb::Get("sys"), (Json{{"env", {{{"id", 1}, {"language", "en"}}}}}));
}

TEST_F(LocalDbFile, InitOfAnotherStoryForgetsTheCache) {
    LocalDb::Set("sys", Json{{"env", Json::array()}});
    LocalDb::Init("story");
    EXPECT_EQ(LocalDb::Get("sys"), (Json{{"env", Json::array()}}));  // same story: kept
    LocalDb::Init("other");
    EXPECT_EQ(LocalDb::Get("sys"), Json::object());
}

TEST_F(LocalDbFile, UpdateInsertDeleteAndWriteFailure) {
    auto& db = LocalDb::Singleton();
    // Insert writes the file at once when there is none. The second call finds one and leaves it,
    // so "a" is still there.
    db.Insert("sys", Json{{"a", Json::array()}});
    db.Insert("sys", Json{{"b", Json::array()}});  // the file exists: not written again
    EXPECT_NE(ReadFile(DataFile("story-sys")).find("\"a\""), std::string::npos);

    db.Update("sys", Json{{"c", Json::array()}});
    EXPECT_NE(ReadFile(DataFile("story-sys")).find("\"c\""), std::string::npos);

    // The write fails after the new content has been prepared but before it is renamed over the
    // old file, so the old file must survive in full.
    Engine::Files::Testing::FailNextWriteBeforeRename();
    {
        TestSupport::ConsoleCapture quiet;
        EXPECT_THROW(db.Update("sys", Json{{"d", Json::array()}}), std::runtime_error);
    }
    EXPECT_NE(ReadFile(DataFile("story-sys")).find("\"c\""), std::string::npos);  // old file whole

    db.Delete("sys");
    EXPECT_FALSE(std::filesystem::exists(DataFile("story-sys")));
    EXPECT_EQ(LocalDb::Get("sys"), Json::object());
}

TEST_F(LocalDbFile, AwaitableFormsCompleteAtOnce) {
    auto& db = LocalDb::Singleton();
    // The work is done before the call returns, so the task is already complete and Result does
    // not wait.
    auto update = db.UpdateAsync("sys", Json{{"a", Json::array()}});
    ASSERT_TRUE(update.IsCompleted());
    update.Result();
    EXPECT_TRUE(std::filesystem::exists(DataFile("story-sys")));
    auto select = db.SelectAsync("sys");
    ASSERT_TRUE(select.IsCompleted());
    EXPECT_EQ(select.Result(), (Json{{"a", Json::array()}}));

    Engine::Files::Testing::FailNextWriteBeforeRename();
    TestSupport::ConsoleCapture quiet;
    // The failed write does not throw from the call itself. It is held in the task and thrown when
    // Result is asked for.
    auto failed = db.UpdateAsync("sys", Json::object());
    ASSERT_TRUE(failed.IsFaulted());
    EXPECT_THROW(failed.Result(), std::runtime_error);
}
