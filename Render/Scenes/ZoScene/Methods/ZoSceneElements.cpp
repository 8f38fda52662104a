/*
 * Adds game objects to a scene and renders them again on demand. AddGameObject either takes over
 * an object waiting in HandoffElements or has a new one created, and both ways end in
 * _AddGameObjectCallback, which parents the object and lists it in Elements. RerenderAll later
 * walks that list, either rendering in place or going through RenderAllForTranslate, which patches
 * texts and urls from the model's records and the collected element jobs.
 */
#include <algorithm>

#include "Engine/Scene/Object.h"
#include "Render/Components/GameObjects/ZoGameObject.h"
#include "Render/Models/AbstractBaseScene.h"
#include "Render/Models/TypeString.h"
#include "Render/Scenes/Helpers/ZoSceneHelper.h"
#include "Render/Scenes/ZoScene/ZoScene.h"

namespace Render {

namespace {

bool IsAudioType(const std::string& type) { return type == "music" || type == "sound" || type == "voice"; }

}  // namespace

std::shared_ptr<ZoGameObject> ZoScene::AddGameObject(Element gameObjConfig) {
    if (!gameObjConfig.IsActive()) return nullptr;
    // A waiting object is taken over only if both its handoff key and its type equal the record's;
    // the first such object wins. Without a match, creation below handles the record.
    if (!IsBlank(gameObjConfig.handoffKey) && HandoffElements) {
        for (const auto& handed : HandoffElements->Items()) {
            if (!handed || handed->GetHandoffKey() != *gameObjConfig.handoffKey ||
                !(gameObjConfig.type == handed->GetZoType()))
                continue;
            HandoffElements->RemoveElement(handed);
            const Engine::Vector2 design = ZoGameObject::DesignSize();
            // The record is formatted with this scene's props and the design size before
            // PatchConfig hands it to the object.
            ZoSceneHelper::FormatGameObjData(gameObjConfig, props, design.x, design.y);
            if (Engine::Object* container = handed->GetGameObject()) container->SetParent(subGameObject.Get());
            handed->PatchConfig(gameObjConfig);
            handed->Handoff(this);
            handed->Render(nullptr, false, false);
            return _AddGameObjectCallback(handed);
        }
    }
    return _AddGameObjectCallback(ZoSceneHelper::CreateGameObject(this, gameObjConfig, modelElements));
}

// A null or audio object is returned untouched. As it isn't put into Elements here, the render
// passes over that list don't reach it.
std::shared_ptr<ZoGameObject> ZoScene::_AddGameObjectCallback(std::shared_ptr<ZoGameObject> object) {
    // Audio objects live in the app-wide audio list.
    if (!object || IsAudioType(object->GetZoType())) return object;
    if (Engine::Object* container = object->GetGameObject()) container->SetParent(subGameObject.Get());
    if (Elements) Elements->AddElement(object);
    return object;
}

void ZoScene::CollectElementJobs(const List<Job>& jobs) {
    ZoSceneHelper::CollectElementJobs(jobs, props, _currElementJobs);
}

// The result refers to the member, which the next call clears and refills; RenderAllForTranslate
// therefore takes a copy. Jobs from before_mount come ahead of those from mounted, so a search
// from the front finds them first.
std::vector<Job>& ZoScene::GetCurrElementJobs() {
    _currElementJobs.clear();
    if (model) {
        CollectElementJobs(model->BeforeMount());
        CollectElementJobs(model->Mounted());
    }
    return _currElementJobs;
}

// The flag is cleared last, so if a render throws, it stays set and a later call tries again.
void ZoScene::RerenderAll(bool needTranslate) {
    if (isDestroyed || !needRenderAll) return;
    if (needTranslate) {
        RenderAllForTranslate();
    } else if (Elements) {
        for (const auto& obj : Elements->Items()) {
            obj->SetConfig();
            obj->Render(nullptr, false, false);
        }
    }
    needRenderAll = false;
}

void ZoScene::RenderAllForTranslate() {
    const std::vector<Job> jobs = GetCurrElementJobs();
    if (!Elements || !model || !model->Elements()) return;
    const std::vector<Element>& records = *model->Elements();
    for (const auto& obj : Elements->Items()) {
        const std::string id = obj->GetId();
        if (IsBlank(id)) continue;
        auto record = std::find_if(records.begin(), records.end(), [&](const Element& e) { return e._cid == id; });
        if (record == records.end()) continue;

        // The patch starts empty and gets only the translatable fields.
        Element patch;
        patch.t = record->t;
        if (record->url) patch.url = OptStr(TypeString::Stringlize(*record->url, propsT.get()));
        if (record->text) patch.text = record->text;
        ZoSceneHelper::TranslateElement(patch);

        // A job's payload wins over the record, but only for fields the record has too. With a
        // record that has just a text and a payload with text and url, the payload's text is taken
        // and its url ignored.
        if (record->url || record->text) {
            auto job = std::find_if(jobs.begin(), jobs.end(), [&](const Job& j) { return j.element == id; });
            if (job != jobs.end()) {
                Job translated = *job;
                ZoSceneHelper::TranslateJob(translated);
                const Element& payload = translated.payload;
                if (record->text && payload.text) patch.text = payload.text;
                if (record->url && payload.url) {
                    patch.url = payload.url;
                    patch.texture = payload.url;
                }
            }
        }
        obj->PatchConfig(patch);
        obj->Render(nullptr, true, false);
    }
}

}  // namespace Render
