/*
 * Applies element and audio jobs to the objects they name. An element job before mount merges its
 * payload into the raw record; later it patches the live object, which it may first build from the
 * record, and then either invokes a play action or renders and starts effects, before it launches
 * nested jobs. An audio job collects matching objects of App::audios in a local list and then
 * invokes one function on each of them.
 */
#include <algorithm>

#include "Render/App/App.h"
#include "Render/Components/Effects/Animation.h"
#include "Render/Components/GameObjects/IElementCollection.h"
#include "Render/Components/GameObjects/ZoGameObject.h"
#include "Render/Scenes/Helpers/ZoSceneHelper.h"
#include "Render/Utils/LogLog.h"

namespace Render {

namespace {

bool Listed(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The audio objects of App::audios for which `key` gives a listed text, in audio-list order.
template <class Key>
void AppendAudios(const std::vector<std::string>& list, std::vector<std::shared_ptr<ZoGameObject>>& gameObjs, Key key) {
    // The loop walks a copy whose shared pointers keep the objects alive, so a change to
    // App::audios meanwhile cannot invalidate it.
    for (const auto& audio : std::vector<std::shared_ptr<ZoGameObject>>(App::audios)) {
        if (audio && Listed(list, key(*audio))) gameObjs.push_back(audio);
    }
}

void InvokeAll(const std::vector<std::shared_ptr<ZoGameObject>>& gameObjs, const std::string& funcName) {
    for (const auto& obj : gameObjs) obj->Invoke(funcName, Engine::Json());
}

bool IsPlayAction(const OptStr& action) {
    return action == "play" || action == "pause" || action == "resume" || action == "stop";
}

}  // namespace

void ZoSceneHelper::RunElementJob(const PrepareElementEffectsFunc& prepareElementEffects,
                                  const AddGameObjectFunc& addGameObject, const RunJobsFunc& runJobs,
                                  IElementCollection& elements, std::vector<Element>& rawElements,
                                  const std::string& lifecycle, const JsonMap& props, Job job, float parentWidth,
                                  float parentHeight) {
    const std::string id = job.element.value_or("");
    std::shared_ptr<ZoGameObject> element = elements.GetElement(id);

    // The raw record is needed when no live object exists, and before mount even when one does.
    if (!element || lifecycle == "beforeMount") {
        auto raw = std::find_if(rawElements.begin(), rawElements.end(), [&](const Element& e) { return e._cid == id; });
        if (raw == rawElements.end()) {
            LogLog::Error("RunElementJob: " + id + " not found!");
            return;
        }
        if (lifecycle == "beforeMount") {
            // The elements are built from these records once the before_mount jobs have run.
            TranslateJob(job);
            Element payload = job.payload;
            TranslateElement(payload);
            Element merged = *raw;
            Element::Merge(merged, payload);
            *raw = std::move(merged);
            return;
        }
        // Creating a missing element takes a payload that sets isActive itself; with the field
        // unset the job ends in the error below.
        if (job.payload.IsActive() && job.payload.isActive) {
            // The flag goes on a copy, so the raw record keeps its own isActive value.
            Element record = *raw;
            record.isActive = "True";
            element = addGameObject ? addGameObject(record) : nullptr;
            if (element) elements.AddElement(element);
        }
        if (!element) {
            LogLog::Error("RunElementJob: " + id + " not found!");
            return;
        }
    }

    TranslateJob(job);
    Element patch = job.payload;
    // The id is set after the payload is copied, so the patch carries the target's id whatever
    // _cid the payload held.
    patch._cid = id;
    FormatGameObjData(patch, props, parentWidth, parentHeight);
    TranslateElement(patch);
    element->PatchConfig(patch);

    // A play action skips rendering and the payload's effects; the patch above has been applied in
    // both cases.
    if (IsPlayAction(job.action)) {
        element->Invoke(*job.action, Engine::Json());
    } else {
        element->Render(nullptr, false, false);
        if (job.payload.effects && !job.payload.effects->empty() && prepareElementEffects) {
            if (auto animation = prepareElementEffects(element, job.payload.effects)) animation->PlayAnim();
        }
    }

    // Detached, so the caller does not wait for the nested jobs. The early returns above,
    // beforeMount included, do not get here.
    if (job.jobs && !job.jobs->empty() && runJobs) runJobs(job.jobs).Detach();
}

void ZoSceneHelper::RunAudioJob(const Job& job) {
    const Element& payload = job.payload;
    std::vector<std::shared_ptr<ZoGameObject>> gameObjs;
    // An action whose list is unset matches no branch and does nothing.
    if (job.action == "stopTypeList" && payload.stopTypeList) {
        StopTypeListFunc(*payload.stopTypeList, gameObjs);
        InvokeAll(gameObjs, "stop");
    } else if (job.action == "stopList" && payload.stopList) {
        StopListFunc(*payload.stopList, gameObjs);
        InvokeAll(gameObjs, "stop");
    } else if (job.action == "playList" && payload.playList) {
        PlayListFunc(*payload.playList, gameObjs);
        InvokeAll(gameObjs, "play");
    }
}

void ZoSceneHelper::StopTypeListFunc(const std::vector<std::string>& typeList,
                                     std::vector<std::shared_ptr<ZoGameObject>>& gameObjs) {
    AppendAudios(typeList, gameObjs, [](const ZoGameObject& o) { return o.GetZoType(); });
}

void ZoSceneHelper::StopListFunc(const std::vector<std::string>& idList,
                                 std::vector<std::shared_ptr<ZoGameObject>>& gameObjs) {
    AppendAudios(idList, gameObjs, [](const ZoGameObject& o) { return o.GetId(); });
}

void ZoSceneHelper::PlayListFunc(const std::vector<std::string>& idList,
                                 std::vector<std::shared_ptr<ZoGameObject>>& gameObjs) {
    // Results follow the audio list, not idList: with audios a, b and ids {b, a, b} the result is
    // a, b, once each.
    StopListFunc(idList, gameObjs);
}

}  // namespace Render
