#pragma once
// One scene of "scenes", "cg" or "plugins"; also available as Game::Scene.
#include "Render/Structs/Job.h"

namespace Render {

struct GameScene {
    OptStr id;
    OptStr uuid;
    OptStr name;
    OptStr type;  // "default", "folder", "options", "if", ...
    int seq = 0;  // position among the scenes of the same parent
    OptStr parent_uuid;  // null for a top-level scene
    OptStr parent_type;
    OptStr templateName;  // key "template"
    OptStr layout;
    OptStr theme;
    List<Element> elements;
    List<Job> watch;
    List<Job> before_create;
    List<Job> created;
    List<Job> created_bind;
    List<Job> before_mount;
    List<Job> mounted;
    List<Job> before_update;
    List<Job> updated;
    List<Job> before_destroy;
    List<Job> destroyed;
    List<std::string> tags;
    List<Effect> effects;
    OptStr thumbUrl;
    Map<Prop> props;

    static const Fields::Table<GameScene>& Fields();
};

}  // namespace Render
