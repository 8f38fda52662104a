#pragma once
// The model of a story scene, with the evaluation of conditions and "if" job lists.
#include "Render/Models/AbstractBaseScene.h"

namespace Render::Models {

class Scene : public AbstractBaseScene {
public:
    explicit Scene(const GameScene& scene) : AbstractBaseScene(scene) {}

    // One condition: numeric when the raw text of a contains "=", textual otherwise.
    // Throws std::invalid_argument when a or b is absent or an object.
    static bool ConditionObjParse(const JobFrom& a, const JobFrom& b, const OptStr& op, const JsonMap& parameters);
    // The jobs chosen by an "if" job list; null when none is chosen.
    static List<Render::Job> RunIfJobs(const List<Render::Job>& jobs, const JsonMap& parameters);
    // The scene uuid chosen by a scene-if job list; null when none is chosen.
    static OptStr RunSceneIfJobs(const List<Render::Job>& jobs, const JsonMap& parameters);
};

}  // namespace Render::Models
