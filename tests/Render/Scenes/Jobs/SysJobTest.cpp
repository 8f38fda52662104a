/*
 * Runs sys commands on one staged scene and checks each of their effects: rows in the database,
 * watch paths fired, model hooks raised, save slots and scene moves. SetUp connects the scene's
 * hooks to the fired and raised lists, and the Sys helper wraps a command's members in a sys
 * record and requires the run to complete at once. Work that goes on after that, such as a
 * snapshot, is driven forward with RunFor. Moves to another scene show up in the moves list, and
 * live sounds are planted in App::audios.
 */
#include "Engine/Graphics/Texture.h"
#include "Render/Database/Sys/Cg.h"
#include "Render/Database/Sys/Save.h"
#include "Render/Scenes/Jobs/SysJob/ZoSysSubjobFactory.h"
#include "Render/Utils/Base64.h"
#include "tests/Render/Scenes/Jobs/JobKindsFixture.h"

namespace JobTests {
namespace {

// An audio stand-in that records the volumes it is given.
class VolumeProbe : public ProbeElement {
public:
    using ProbeElement::ProbeElement;
    // The volume is optional so that a test can also place a sound whose record has none.
    static std::shared_ptr<VolumeProbe> Make(const std::string& id, const std::string& type, OptStr volume) {
        Element e;
        e._cid = id;
        e.volume = std::move(volume);
        return std::make_shared<VolumeProbe>(e, type);
    }
    std::vector<std::string> volumes;
    // Keeps the argument of SetVolume calls and drops other calls, so the inherited invoked list
    // stays empty for this probe.
    void Invoke(const std::string& name, const Json& args) override {
        if (name == "SetVolume") volumes.push_back(args.at(0).get<std::string>());
    }
};

class SysJob : public JobKindsTest {
protected:
    void SetUp() override {
        JobKindsTest::SetUp();
        scene = Staged(R"({"uuid": "S"})");
        // Values for arguments written as templates: "$${v}" evaluates to 0.5 and "$${slot}" to 2.
        scene->props = MakeJsonMap({{"v", "0.5"}, {"slot", "2"}});
        scene->FireWatchHandler = [this](const std::string& path) { fired.push_back(path); };
        auto& m = *scene->model;
        // The hooks write into one list as short texts, so their order and arguments can be
        // compared together, for example "screen:1,1920,1080" or "change:ja".
        m.Cg = [this](const std::string& key) { raised.push_back("cg:" + key); };
        m.Screen = [this](int t, int w, int h) {
            raised.push_back("screen:" + std::to_string(t) + "," + std::to_string(w) + "," + std::to_string(h));
        };
        m.Language = [this](const std::string& a, const std::string& c) { raised.push_back(a + ":" + c); };
        m.Exit = [this] { raised.push_back("exit"); };
    }
    // Runs {"type": "sys", ...json} on the scene.
    void Sys(const std::string& members) { ASSERT_TRUE(Run(scene.get(), R"({"type": "sys", )" + members + "}")); }

    std::shared_ptr<ZoScene> scene;
    std::vector<std::string> fired;
    std::vector<std::string> raised;
};

// Only the first letter is changed before the lookup: "cgopen" becomes "Cgopen", which is also how
// the log shows it, and still misses the command that "cgOpen" finds. An empty command looks for
// the default subjob and gets null.
TEST_F(SysJob, CommandsAreMatchedWithTheirFirstLetterUpperCased) {
    struct Case {
        const char* command;
        bool found;
        const char* log;  // expected console line, or ""
    } cases[] = {
        {"save", true, ""},
        {"Save", true, ""},
        {"cgOpen", true, ""},
        {"SAVE", false, "Not support sys command SAVE"},
        {"cgopen", false, "Not support sys command Cgopen"},
        {"", false, "ZoSysSubjob(Render.Scenes.Jobs.SysJob.Subjobs.ZoSysDefaultSubjob) not found."},
    };
    for (const Case& c : cases) {
        // Cleared for each case so that a message left by an earlier command cannot satisfy a
        // later one.
        console.Clear();
        Job job;
        job.type = "sys";
        job.command = c.command;
        EXPECT_EQ(ZoSysSubjobFactory::Create(job) != nullptr, c.found) << c.command;
        if (*c.log) {
            EXPECT_TRUE(console.Contains(c.log)) << c.command;
        }
    }
    EXPECT_FALSE(console.Contains("Cannot create new job named"));
    // The sys job itself is created here; what fails is the command inside it, so the factory's
    // message about an unknown job must not appear.
    Sys(R"("command": "SAVE")");
    EXPECT_FALSE(console.Contains("Cannot create new job named sys"));
}

// Each case lists the rows to read back, the paths fired in order and the hooks raised. Without
// arguments music stores 0.6 and resolution uses 1, 1920 and 1080; a volume that is not a number
// is stored as 0. Resolution writes three rows but fires only the type's path.
TEST_F(SysJob, SettingCommandsWriteTheEnvRowAndFireTheirPaths) {
    struct Case {
        const char* job;
        std::vector<std::pair<std::string, Json>> stored;
        std::vector<std::string> fired;
        std::vector<std::string> raised;
    } cases[] = {
        {R"("command": "music")", {{"sys.env.music.1", 0.6}}, {"sys.env.music.1"}, {}},
        // The capitalised command writes the lower-case channel.
        {R"("command": "Music", "args": {"volume": "0.3"})", {{"sys.env.music.1", 0.3}}, {"sys.env.music.1"}, {}},
        {R"("command": "sound", "args": {"volume": "abc"})", {{"sys.env.sound.1", 0.0}}, {"sys.env.sound.1"}, {}},
        {R"("command": "voice", "args": {"volume": "$${v}"})", {{"sys.env.voice.1", 0.5}}, {"sys.env.voice.1"}, {}},
        {R"("command": "resolution")",
         {{"sys.env.resolutionType.1", 1}, {"sys.env.resolutionWidth.1", 1920}, {"sys.env.resolutionHeight.1", 1080}},
         {"sys.env.resolutionType.1"}, {"screen:1,1920,1080"}},
        {R"("command": "resolution", "args": {"type": "2", "width": "800", "height": "600"})",
         {{"sys.env.resolutionType.1", 2}, {"sys.env.resolutionWidth.1", 1920}}, {"sys.env.resolutionType.1"},
         {"screen:2,800,600"}},
        {R"("command": "autoplay", "args": {"open": "1"})", {{"sys.env.autoplay.1", 1}}, {"sys.env.autoplay.1"}, {}},
        {R"("command": "autoplay", "args": {"open": "0", "delay": "1500"})",
         {{"sys.env.autoplay.1", 0}, {"sys.env.autoplayDelay.1", 1500}},
         {"sys.env.autoplay.1", "sys.env.autoplayDelay.1"}, {}},
        {R"("command": "cgOpen", "args": {"open": "1"})", {{"sys.env.cg.1", 1}}, {"sys.env.cg.1"}, {}},
        {R"("command": "language", "args": {"code": "ja"})", {}, {"sys.env.language.1"}, {"change:ja"}},
        {R"("command": "exit")", {}, {}, {"exit"}},
    };
    // The cases share one scene and one database, so rows written by one case are still there for
    // the next. Only the two lists start empty each time.
    for (const Case& c : cases) {
        fired.clear();
        raised.clear();
        Sys(c.job);
        for (const auto& [path, value] : c.stored) EXPECT_EQ(DbValue(path), value) << c.job << " " << path;
        EXPECT_EQ(fired, c.fired) << c.job;
        EXPECT_EQ(raised, c.raised) << c.job;
        EXPECT_TRUE(moves.empty()) << c.job;
    }
    // The row would exist under this name if the command's spelling had been used for the path.
    EXPECT_EQ(DbValue("sys.env.Music.1"), Json("<none>"));
}

// The level sent to an element is its own volume times the channel's: 0.5 times 0.8 gives "0.4",
// and an element without a volume gets "0". The sound element stands between the two music ones,
// so the walk has to continue past a channel that does not match.
TEST_F(SysJob, AVolumeCommandSetsEachLiveElementOfItsChannel) {
    auto music = VolumeProbe::Make("m1", "music", "0.5");
    auto quiet = VolumeProbe::Make("m2", "music", std::nullopt);
    auto sound = VolumeProbe::Make("s1", "sound", "1");
    App::audios = {music, sound, quiet};
    Sys(R"("command": "Music", "args": {"volume": "0.8"})");
    EXPECT_EQ(music->volumes, std::vector<std::string>{"0.4"});
    EXPECT_EQ(quiet->volumes, std::vector<std::string>{"0"});
    EXPECT_TRUE(sound->volumes.empty());
}

TEST_F(SysJob, CgReplaysOnlyAKeyInsideTheGallery) {
    // Two gallery entries make 1 and 2 the valid keys: counting starts at one, so "0" and "3" both
    // fall outside.
    Game::staticData.cg = MakeList<GameScene>({GameScene{}, GameScene{}});
    for (const char* key : {"0", "-1", "abc", "3", ""}) {
        Sys(std::string(R"("command": "cg", "args": {"key": ")") + key + R"("})");
        EXPECT_FALSE(scene->stopAllEvents) << key;
        EXPECT_TRUE(raised.empty()) << key;
    }
    // A key that is accepted sets stopAllEvents on the scene, so this case has to come after the
    // refused ones.
    Sys(R"("command": "cg", "args": {"key": "$${slot}"})");
    EXPECT_TRUE(scene->stopAllEvents);
    EXPECT_EQ(raised, std::vector<std::string>{"cg:2"});
}

TEST_F(SysJob, EmptyCgLocksTheRowWhoseIdIsTheKeyAsTextOrNumber) {
    // Two ids are text and one is a number. Key "3" has to match the numeric 3, while key "9"
    // matches no row and changes nothing.
    Sys::Cg cg;
    cg.Set(Json::array({{{"id", "1"}, {"unlock", true}}, {{"id", "2"}, {"unlock", true}}, {{"id", 3}, {"unlock", true}}}));
    Sys(R"("command": "emptyCg", "args": {"key": "2"})");
    Sys(R"("command": "emptyCg", "args": {"key": "3"})");
    Sys(R"("command": "emptyCg", "args": {"key": "9"})");
    const Json rows = cg.Get();
    EXPECT_EQ(rows[0]["unlock"], true);
    EXPECT_EQ(rows[1]["unlock"], false);
    EXPECT_EQ(rows[2]["unlock"], false);
}

TEST_F(SysJob, SaveNeedsTheOverlayHookAndSavesEvenWhenTheCaptureFails) {
    // Without an OnSnapshot handler no slot is written, even after the wait is over.
    Sys(R"("command": "save", "args": {"key": "1"})");
    RunFor(600);
    EXPECT_FALSE(Db::HasSaveKey("1"));

    int hidden = 0, shown = 0;
    // Stands in for the overlay handling: it counts the request to hide, then starts the capture
    // with a callback that counts the overlays being shown again.
    scene->OnSnapshot = [&](ZoScene::SnapshotCapture capture) {
        ++hidden;
        capture([&] { ++shown; });
    };
    Db::Set("score", "7");
    Sys(R"("command": "save", "args": {"key": "$${slot}"})");
    EXPECT_EQ(hidden, 1);
    RunFor(300);
    EXPECT_FALSE(Db::HasSaveKey("2"));  // half a second after the capture
    EXPECT_EQ(shown, 0);
    // Now 600 ms in total, past the half second, so the slot exists and the overlays have been
    // brought back once.
    RunFor(300);
    auto slot = Db::HasSaveKey("2");
    ASSERT_TRUE(slot);
    EXPECT_EQ(shown, 1);
    // A fifth of the 1920 x 1080 screen, as JPEG.
    auto jpeg = Base64::Decode((*slot)["snapshot"].get<std::string>());
    ASSERT_TRUE(jpeg);
    ASSERT_GT(jpeg->size(), 2u);
    // FF D8 are the two bytes every JPEG stream begins with.
    EXPECT_EQ(static_cast<unsigned char>((*jpeg)[0]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>((*jpeg)[1]), 0xD8);
    auto picture = Engine::Texture::Decode(jpeg->data(), jpeg->size()).ValueOr(nullptr);
    ASSERT_TRUE(picture);
    // 1920 / 5 is 384 and 1080 / 5 is 216.
    EXPECT_EQ(picture->Width(), 384);
    EXPECT_EQ(picture->Height(), 216);
    // The file name begins with the app uuid "story" from the fixture. Reading it shows that the
    // slot reached the disk and not only memory.
    const std::string file = TestSupport::ReadFile(std::filesystem::path(Engine::Files::DataPath()) / "story-sys");
    EXPECT_NE(file.find("\"key\": \"2\""), std::string::npos);

    // A capture that fails to be written (a full disk) leaves slot 2's picture in the file: the new
    // slot gets the built-in picture, not that one.
    Engine::Files::Testing::FailNextWriteBeforeRename();
    // Only the next write fails, so the slot itself can still be stored after the picture could
    // not be.
    Sys(R"("command": "save", "args": {"key": "6"})");
    RunFor(600);
    slot = Db::HasSaveKey("6");
    ASSERT_TRUE(slot);
    EXPECT_EQ((*slot)["snapshot"], Db::kEmptySnapshot);
    // The earlier slot must keep its own picture.
    EXPECT_NE((*Db::HasSaveKey("2"))["snapshot"], Db::kEmptySnapshot);
    EXPECT_EQ(shown, 2);

    // A capture that can't be written or read back: the built-in picture, and the overlays come back.
    std::filesystem::remove(std::filesystem::path(Engine::Files::DataPath()) / "screenshot");
    // A directory now stands where the picture file was, so that path can be neither written nor
    // read as a file. The file is removed first because a directory cannot be created over it.
    std::filesystem::create_directories(std::filesystem::path(Engine::Files::DataPath()) / "screenshot");
    Sys(R"("command": "save", "args": {"key": "5"})");
    RunFor(600);
    slot = Db::HasSaveKey("5");
    ASSERT_TRUE(slot);
    EXPECT_EQ((*slot)["snapshot"], Db::kEmptySnapshot);
    EXPECT_EQ(shown, 3);
}

TEST_F(SysJob, LoadMovesToTheSavedSceneWithItsSoundsAndDatabases) {
    Element theme;
    theme._cid = "theme";
    theme.type = "music";
    // The slot takes the current scene, the score of 10 and the list of sounds. The score is set
    // to 99 afterwards, so a restored value can be told from an untouched one.
    Db::SetCurrentSceneUuid("scene-7");
    Db::Set("score", "10");
    Db::Save("3", {theme});
    Db::Set("score", "99");

    Sys(R"("command": "load", "args": {"key": "4"})");
    EXPECT_TRUE(console.Contains("S have no load record, not found key=4"));
    EXPECT_TRUE(moves.empty());

    // While the scene's events are stopped the move would be refused: nothing is restored.
    scene->stopAllEvents = true;
    Sys(R"("command": "load", "args": {"key": "3"})");
    EXPECT_EQ(DbValue("score"), "99");
    EXPECT_TRUE(moves.empty());
    scene->stopAllEvents = false;

    auto playing = ProbeElement::Make("m1", "music");
    App::audios = {playing};
    // With events allowed again, the same command restores the score, stops the sound that is
    // playing and asks for one move to the saved scene. The saved sounds travel in the payload.
    Sys(R"("command": "load", "args": {"key": "3"})");
    EXPECT_EQ(DbValue("score"), "10");
    EXPECT_EQ(playing->invoked, std::vector<std::string>{"stop"});
    ASSERT_EQ(moves.size(), 1u);
    const DispatchPayload& p = moves[0].payload;
    EXPECT_EQ(moves[0].action, DispatchAction::Next);
    EXPECT_EQ(p.to, "scene-7");
    EXPECT_TRUE(p.isLoadByRecord && p.skipDbJob && p.stopAllPlugin);
    EXPECT_FALSE(p.force);
    EXPECT_EQ(p.width, 1920);
    ASSERT_TRUE(p.sounds);
    ASSERT_EQ(p.sounds->size(), 1u);
    EXPECT_EQ((*p.sounds)[0]._cid, "theme");
}

TEST_F(SysJob, ReloadAndLanguageOnTheLanguageSceneRestartTheStory) {
    auto playing = ProbeElement::Make("v1", "voice");
    App::audios = {playing};
    // Unlike load above, reload goes through while the scene's events are stopped; its payload has
    // force set.
    scene->stopAllEvents = true;
    Sys(R"("command": "reload")");
    EXPECT_EQ(playing->invoked, std::vector<std::string>{"stop"});
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].action, DispatchAction::Init);
    EXPECT_TRUE(moves[0].payload.force);

    // The uuid "language" is what makes the language command restart the story. The same command
    // on scene "S" makes no move, which is checked first.
    auto chooser = Staged(R"({"uuid": "language"})");
    chooser->model->Next = [this](const DispatchArgs& a) { moves.push_back(a); };
    moves.clear();
    Run(scene.get(), R"({"type": "sys", "command": "language", "args": {"code": "en"}})");
    EXPECT_TRUE(moves.empty());
    Run(chooser.get(), R"({"type": "sys", "command": "language", "args": {"code": "en"}})");
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].action, DispatchAction::Init);
}

TEST_F(SysJob, EmptySaveDeletesOnlyAnExistingSlotAndInitDbReinstalls) {
    Db::Save("1", {});
    Db::Save("2", {});
    Sys(R"("command": "emptySave", "args": {"key": "1"})");
    // Slot "8" was never saved, so this command must leave slot "2" alone.
    Sys(R"("command": "emptySave", "args": {"key": "8"})");
    EXPECT_FALSE(Db::HasSaveKey("1"));
    EXPECT_TRUE(Db::HasSaveKey("2"));

    Db::Set("score", "5");
    // The installed story declares score with a type but no value, so after the reinstall the path
    // reads as missing.
    Sys(R"("command": "initDb")");
    EXPECT_EQ(DbValue("score"), Json("<none>"));
}

}  // namespace
}  // namespace JobTests
