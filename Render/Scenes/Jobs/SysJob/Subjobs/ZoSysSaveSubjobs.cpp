// The commands on save slots and on the story as a whole: save, load, reload, emptySave, initDb.
#include <exception>

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/MainQueue.h"
#include "Render/App/App.h"
#include "Render/Components/GameObjects/ZoAudio.h"
#include "Render/Database/LocalDb.h"
#include "Render/Database/Sys/Save.h"
#include "Render/Models/AbstractBaseScene.h"
#include "Render/Models/Db/Db.h"
#include "Render/Models/Game.h"
#include "Render/Scenes/Helpers/ZoSceneHelper.h"
#include "Render/Scenes/Jobs/SysJob/Subjobs/ZoSysSubjobs.h"
#include "Render/Scenes/ZoScene/ZoScene.h"
#include "Render/Utils/JSON.h"
#include "Render/Utils/LogLog.h"

namespace Render {

namespace {

constexpr const char* kScreenshotFile = "screenshot";
constexpr double kSaveDelaySeconds = 0.5;

void StopAllAudio() {
    Job stop;
    stop.action = "stopTypeList";
    stop.payload.stopTypeList = MakeList<std::string>({"music", "sound", "voice"});
    ZoSceneHelper::RunAudioJob(stop);
}

// The restart of the story from its first scene.
DispatchArgs Restart() {
    DispatchPayload payload;
    payload.force = true;
    return DispatchArgs(DispatchAction::Init, payload);
}

std::vector<Element> PlayingSounds() {
    std::vector<Element> sounds;
    for (const auto& obj : std::vector<std::shared_ptr<ZoGameObject>>(App::audios)) {
        auto audio = std::dynamic_pointer_cast<ZoAudio>(obj);
        if (!audio || audio->IsDestroyed()) continue;
        if (const Engine::AudioSource* source = audio->audioSource.Get(); source && source->IsPlaying())
            sounds.push_back(audio->GetConfig());
    }
    return sounds;
}

}  // namespace

void ZoSysSaveSubjob::Execute(ZoScene* scene) {
    if (!scene || !scene->OnSnapshot) return;
    const std::string key = GetArgs(scene, jobConfig).key.value_or("");
    // The second half belongs to the story, not to the scene or plugin that ran the command: a
    // [save, close the menu] or [save, move on] list still writes the slot.
    std::weak_ptr<App> story = scene->app;
    const bool withStory = !story.expired() || scene->AppGone();
    scene->OnSnapshot([story, withStory, key](ZoScene::Action show) {
        const bool captured = ZoScene::CaptureScreenshot(kScreenshotFile);
        auto second = [key, captured, show] {
            try {
                SaveCb(nullptr, key, captured);
            } catch (const std::exception& e) {
                LogLog::Error(std::string("Save failed : ") + e.what());
            }
            if (show) show();
        };
        if (!withStory) {
            Engine::MainQueue::AddTimer(kSaveDelaySeconds, second);
            return;
        }
        std::shared_ptr<App> app = story.lock();
        if (!app || !app->RunWhileStoryRuns(kSaveDelaySeconds, second)) {
            LogLog::Error("Save failed : the story ended before slot " + key + " was written");
            if (show) show();
        }
    });
}

void ZoSysSaveSubjob::SaveCb(ZoScene*, const std::string& key, bool captured) {
    std::string snapshot;
    // A capture that failed leaves an earlier save's file behind: that picture is not this slot's.
    if (captured) {
        try {
            snapshot = ZoScene::GetCaptureScreenshot(kScreenshotFile).value_or("");
        } catch (const std::exception& e) {
            LogLog::Error(std::string("GetCaptureScreenshot fail:") + e.what());
        }
    }
    Db::SetCurrentSnapshot(snapshot);
    Db::Save(key, PlayingSounds());
    Database::LocalDb::Singleton().Save("sys");
}

void ZoSysLoadSubjob::Execute(ZoScene* scene) {
    if (!scene) return;
    const std::string key = GetArgs(scene, jobConfig).key.value_or("");
    // The move would be refused: leave the audio and the databases as they are.
    if (scene->stopAllEvents) {
        LogLog::Debug(scene->GetId() + " load ignored while events are stopped, key=" + key);
        return;
    }
    if (!Db::HasSaveKey(key)) {
        LogLog::Debug(scene->GetId() + " have no load record, not found key=" + key);
        return;
    }
    StopAllAudio();
    const std::optional<Engine::Json> slot = Db::Load(key);
    if (!slot) return;

    auto sounds = MakeList<Element>();
    if (auto it = slot->find("sounds"); it != slot->end() && it->is_array())
        for (const Engine::Json& record : *it)
            if (!record.is_null()) sounds->push_back(FromJson<Element>(record));
    OptStr to;
    if (auto it = slot->find("currentSceneUuid"); it != slot->end() && !it->is_null()) to = JSON::ToText(*it);

    DispatchPayload payload(scene->config.width, scene->config.height, to, std::nullopt, false, true, true, true,
                            sounds);
    scene->NextScene("auto", std::nullopt, DispatchArgs(DispatchAction::Next, payload));
}

void ZoSysReloadSubjob::Execute(ZoScene* scene) {
    if (!scene) return;
    StopAllAudio();
    scene->stopAllEvents = false;
    scene->NextScene("auto", std::nullopt, Restart());
}

void ZoSysEmptySaveSubjob::Execute(ZoScene* scene) {
    if (!scene) return;
    const std::string key = GetArgs(scene, jobConfig).key.value_or("");
    if (Db::HasSaveKey(key)) Sys::Save().DeleteOne({{"key", key}});
}

void ZoSysInitDbSubjob::Execute(ZoScene* scene) {
    if (!scene) return;
    Db::Install(Game::staticData.db, true);
}

// The language command restarts the story the same way on the language-choice scene.
void ZoSysLanguageSubjob::Execute(ZoScene* scene) {
    if (!scene) return;
    const std::string code = GetArgs(scene, jobConfig).code.value_or("");
    if (scene->model && scene->model->Language) scene->model->Language("change", code);
    if (scene->FireWatchHandler) scene->FireWatchHandler("sys.env.language.1");
    if (scene->model && scene->model->Uuid() == "language") scene->NextScene("auto", std::nullopt, Restart());
}

}  // namespace Render
