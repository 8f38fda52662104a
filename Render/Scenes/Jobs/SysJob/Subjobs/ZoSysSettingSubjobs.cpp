// The commands on player settings and the CG gallery: volumes, resolution, autoplay, cg, cgOpen,
// emptyCg, and exit.
#include <cctype>

#include "Engine/Core/Ascii.h"
#include "Engine/Core/Invariant.h"
#include "Render/App/App.h"
#include "Render/Components/GameObjects/ZoGameObject.h"
#include "Render/Database/Sys/Cg.h"
#include "Render/Models/AbstractBaseScene.h"
#include "Render/Models/Db/Db.h"
#include "Render/Models/Game.h"
#include "Render/Scenes/Jobs/SysJob/Subjobs/ZoSysSubjobs.h"
#include "Render/Scenes/ZoScene/ZoScene.h"
#include "Render/Utils/Float.h"
#include "Render/Utils/LogLog.h"
#include "Render/Utils/Number.h"

namespace Render {

namespace {

constexpr float kDefaultVolume = 0.6f;

// Writes a player setting and tells the watchers.
void SetAndFire(ZoScene& scene, const std::string& path, const Engine::Json& value) {
    // The value is stored before the handler fires, so a watcher that reads the path back finds
    // the new setting.
    Db::Set(path, value);
    if (scene.FireWatchHandler) scene.FireWatchHandler(path);
}

// Only blank text yields the fallback; other text is passed to Number::FromString and its result
// is taken as it comes.
int NumberOr(const OptStr& text, int fallback) { return IsBlank(text) ? fallback : Number::FromString(*text); }

// A float as the decimal it was written as (0.6f is stored as 0.6, not 0.60000002).
Engine::Json Decimal(float value) { return Engine::Json(std::stod(Engine::Invariant::FormatFloat(value))); }

}  // namespace

// Sound and voice inherit this method, so the command text alone decides the channel. With command
// "music" and volume "0.5", 0.5 is stored under sys.env.music.1, and a music element configured at
// 0.8 is set to 0.5 * 0.8 = 0.4.
void ZoSysMusicSubjob::Execute(ZoScene* scene) {
    if (!scene) return;
    const JobArgs args = GetArgs(scene, jobConfig);
    const float volume = IsBlank(args.volume) ? kDefaultVolume : Float::FromString(*args.volume);
    // "Music" names the same channel as "music".
    std::string channel = jobConfig.command.value_or("");
    // The result serves both as a segment of the settings path and as the type compared with
    // GetZoType below, so its case matters.
    if (!channel.empty()) channel[0] = Engine::Ascii::Lower(channel[0]);
    SetAndFire(*scene, "sys.env." + channel + ".1", Decimal(volume));
    // The loop walks a copy of the list, so elements that join or leave App::audios during Invoke
    // can't invalidate it, and the copied pointers keep each element alive meanwhile.
    for (const auto& audio : std::vector<std::shared_ptr<ZoGameObject>>(App::audios)) {
        if (!audio || audio->GetZoType() != channel) continue;
        const float own = Float::FromString(audio->GetConfig().volume.value_or(""));
        audio->Invoke("SetVolume", Engine::Json::array({Engine::Invariant::FormatFloat(volume * own)}));
    }
}

// Type 1 is the one that stores a size. For another type the stored width and height stay as they
// were, yet Screen still receives the command's numbers, or 1920 and 1080 when they are blank.
void ZoSysResolutionSubjob::Execute(ZoScene* scene) {
    if (!scene) return;
    const JobArgs args = GetArgs(scene, jobConfig);
    const int type = NumberOr(args.type, 1);
    const int width = NumberOr(args.width, 1920);
    const int height = NumberOr(args.height, 1080);
    // The rows are set directly rather than through SetAndFire, so the single event below comes
    // after all of them and watchers don't see a new type with an old size.
    Db::Set("sys.env.resolutionType.1", type);
    if (type == 1) {
        Db::Set("sys.env.resolutionWidth.1", width);
        Db::Set("sys.env.resolutionHeight.1", height);
    }
    if (scene->FireWatchHandler) scene->FireWatchHandler("sys.env.resolutionType.1");
    if (scene->model && scene->model->Screen) scene->model->Screen(type, width, height);
}

void ZoSysAutoplaySubjob::Execute(ZoScene* scene) {
    if (!scene) return;
    const JobArgs args = GetArgs(scene, jobConfig);
    SetAndFire(*scene, "sys.env.autoplay.1", Number::FromString(args.open.value_or("")));
    // A blank delay leaves the stored one alone, so a command can switch autoplay without
    // resetting its pace.
    if (!IsBlank(args.delay)) SetAndFire(*scene, "sys.env.autoplayDelay.1", Number::FromString(*args.delay));
}

void ZoSysCgOpenSubjob::Execute(ZoScene* scene) {
    if (!scene) return;
    SetAndFire(*scene, "sys.env.cg.1", Number::FromString(GetArgs(scene, jobConfig).open.value_or("")));
}

void ZoSysCgSubjob::Execute(ZoScene* scene) {
    if (!scene) return;
    const std::string key = GetArgs(scene, jobConfig).key.value_or("");
    // The number is used for the range check only; the delegate gets the original text. With three
    // entries in the gallery, 1 to 3 pass while 0 and 4 are turned away.
    const int n = Number::FromString(key);
    const List<GameScene>& cg = Game::staticData.cg;
    // Stopping the scene's events for a replay that never starts would freeze it.
    if (n <= 0 || !cg || n > static_cast<int>(cg->size())) {
        LogLog::Debug(scene->GetId() + " no cg " + key);
        return;
    }
    // The flag is raised before the delegate runs. While it is set the load command is ignored;
    // the reload command clears it.
    scene->stopAllEvents = true;
    if (scene->model && scene->model->Cg) scene->model->Cg(key);
}

void ZoSysEmptyCgSubjob::Execute(ZoScene* scene) {
    if (!scene) return;
    // For key "3" the id 3 is tried first, and the text "3" only when that update reports false.
    const int id = Number::FromString(GetArgs(scene, jobConfig).key.value_or(""));
    Sys::Cg cg;
    // CG rows are installed with text ids; older rows may hold numbers.
    if (!cg.UpdateOne({{"id", id}}, {{"unlock", false}})) cg.UpdateOne({{"id", std::to_string(id)}}, {{"unlock", false}});
}

void ZoSysExitSubjob::Execute(ZoScene* scene) {
    if (scene && scene->model && scene->model->Exit) scene->model->Exit();
}

}  // namespace Render
