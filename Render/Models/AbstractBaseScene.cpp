/*
 * Copies a scene record and sees to it that a scene of the default type has a job leading to the
 * default scene. The constructor runs Init, which searches the lifecycle lists by name and appends
 * a click job to the mounted list when it finds none.
 */
#include "Render/Models/AbstractBaseScene.h"

#include "Render/Structs/Constants.h"

namespace Render {

// Init dereferences the LifecycleList result for these names without a null test, so a name added
// here needs a branch there.
const std::vector<std::string> AbstractBaseScene::lifecycle{
    "watch", "before_create", "created", "before_mount", "mounted", "before_update", "updated", "before_destroy", "destroyed",
};

AbstractBaseScene::AbstractBaseScene(const GameScene& scene) : data(scene) { Init(); }

const List<Render::Job>* AbstractBaseScene::LifecycleList(std::string_view name) const {
    if (name == "watch") return &data.watch;
    if (name == "before_create") return &data.before_create;
    if (name == "created") return &data.created;
    if (name == "created_bind") return &data.created_bind;
    if (name == "before_mount") return &data.before_mount;
    if (name == "mounted") return &data.mounted;
    if (name == "before_update") return &data.before_update;
    if (name == "updated") return &data.updated;
    if (name == "before_destroy") return &data.before_destroy;
    if (name == "destroyed") return &data.destroyed;
    return nullptr;
}

void AbstractBaseScene::Init() {
    if (data.type != Constants::SCENE::DEFAULT) return;
    for (const auto& name : lifecycle) {
        const List<Render::Job>* list = LifecycleList(name);
        // A list can be absent from the record, so it is tested before the loop.
        if (!*list) continue;
        for (const auto& job : **list)
            if (job.forString == Constants::SCENE::DEFAULT) return;
    }
    // The mounted list belongs to the game data: the job is added once per scene.
    if (!data.mounted) data.mounted = MakeList<Render::Job>();
    // Later runs of Init find this job in the mounted list and add no second one.
    Render::Job& click = data.mounted->emplace_back();
    click.type.emplace(Constants::JOB::SCENE);
    click.forString.emplace(Constants::SCENE::DEFAULT);
    click.eventName.emplace("click");
}

}  // namespace Render
