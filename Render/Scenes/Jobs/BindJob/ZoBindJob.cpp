/*
 * Connects an element's event to a closure that runs the job's nested jobs. The event name selects
 * a member pointer, either to a pointer delegate with its matching handler list or to a play
 * callback, and the closure is stored in that member of the target. When the event fires, the
 * closure checks that the scene still exists and calls BindClick, which starts the jobs and may
 * re-render.
 */
#include "Render/Scenes/Jobs/BindJob/ZoBindJob.h"

#include "Render/Components/EventHandlers/PointerHandler.h"
#include "Render/Components/GameObjects/ZoGameObject.h"
#include "Render/Models/AbstractBaseScene.h"
#include "Render/Scenes/Jobs/ZoJobFactory.h"
#include "Render/Scenes/ZoScene/ZoScene.h"

namespace Render {

namespace {

// The delegate and handler list of a pointer event; none for the play events and unknown names.
struct PointerSlot {
    // Null when the name is no pointer event; Execute then tries the play callbacks.
    PointerAction ZoGameObject::* field = nullptr;
    // Stays null for "pointermove", whose old action therefore has no list entry to remove.
    PointerActionList PointerHandler::* list = nullptr;
};

PointerSlot PointerSlotOf(const std::string& eventName) {
    if (eventName == "click") return {&ZoGameObject::OnClick, &PointerHandler::OnPointerClickHandler};
    if (eventName == "pointerdown") return {&ZoGameObject::OnPointerDown, &PointerHandler::OnPointerDownHandler};
    if (eventName == "pointerup") return {&ZoGameObject::OnPointerUp, &PointerHandler::OnPointerUpHandler};
    if (eventName == "pointerenter") return {&ZoGameObject::OnPointerEnter, &PointerHandler::OnPointerEnterHandler};
    if (eventName == "pointerleave") return {&ZoGameObject::OnPointerLeave, &PointerHandler::OnPointerExitHandler};
    if (eventName == "pointermove") return {&ZoGameObject::OnPointerMove, nullptr};
    return {};
}

ZoGameObject::PlayAction ZoGameObject::* PlaySlotOf(const std::string& eventName) {
    if (eventName == "start") return &ZoGameObject::OnStart;
    if (eventName == "pause") return &ZoGameObject::OnPause;
    if (eventName == "resume") return &ZoGameObject::OnResume;
    if (eventName == "stop") return &ZoGameObject::OnStop;
    if (eventName == "eachcomplete") return &ZoGameObject::OnEachComplete;
    if (eventName == "complete") return &ZoGameObject::OnComplete;
    return nullptr;
}

// Whether the created_bind list binds the element `id` itself.
bool CreatedBindHolds(const ZoScene& scene, const std::string& id) {
    if (!scene.model || !scene.model->CreatedBind()) return false;
    for (const Job& j : *scene.model->CreatedBind())
        if (j.element == id) return true;
    return false;
}

}  // namespace

void ZoBindJob::Execute(ZoScene* scene) {
    const std::string eventName = jobConfig.eventName.value_or("");
    if (!scene || !scene->Elements || IsBlank(jobConfig.element) || eventName.empty()) return;
    std::shared_ptr<ZoGameObject> target = scene->Elements->GetElementIncludeGroup(*jobConfig.element);
    if (!target) return;
    // The parent's binding covers its members.
    if (!IsBlank(target->parentId) && CreatedBindHolds(*scene, target->parentId)) return;

    target->InputEnable();

    // A scene not owned by a shared_ptr yields an expired pointer; tracked records that, so the
    // closure can tell it from a scene that has since been destroyed.
    std::weak_ptr<ZoScene> weak = scene->weak_from_this();
    const bool tracked = !weak.expired();
    // The job is captured by value because the closure can outlive this ZoBindJob.
    auto run = [weak, tracked, scene, job = jobConfig] {
        std::shared_ptr<ZoScene> keep = weak.lock();
        if (tracked && (!keep || keep->AppGone())) return;
        BindClick(scene, job);
    };

    if (const PointerSlot slot = PointerSlotOf(eventName); slot.field) {
        // Removal must come before the assignment: field still holds the action that identifies
        // the old list entry.
        PointerAction& field = (*target).*slot.field;
        // Replace the earlier binding of this event on the handler's list too.
        if (PointerHandler* handler = target->pointerHandler.Get(); handler && slot.list && field)
            (handler->*slot.list).Remove(field);
        field = MakePointerAction([run](Engine::UI::PointerEventData&) { run(); });
    } else if (auto playSlot = PlaySlotOf(eventName)) {
        (*target).*playSlot = run;
    }
    target->Binding(eventName);
}

void ZoBindJob::BindClick(ZoScene* scene, const Job& job) {
    if (!scene) return;
    if (scene->stopAllEvents && job.element != "scene_el_menu") return;
    if (job.jobs) ZoJobFactory::RunJobsAsync(scene, job.jobs, "element", AppPack()).Detach();
    // While events are stopped, a click on "scene_el_menu" runs its jobs but gets no re-render
    // here; the flag is read again because the jobs may have set it by now.
    if (job.eventName == "click" && !scene->stopAllEvents) scene->RerenderAll(false);
}

}  // namespace Render
