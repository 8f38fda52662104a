#pragma once
// Ties an element event to the job's list of jobs. Each event of an element keeps one bound action:
// a later binding replaces the earlier one.
#include "Render/Scenes/Jobs/ZoJob.h"

namespace Render {

class ZoBindJob : public ZoJob {
public:
    void Execute(ZoScene* scene) override;

    // What a bound event runs: the job's jobs (without pack props), then, for "click", a re-render.
    // Nothing while the scene's events are stopped, except for the element "scene_el_menu".
    static void BindClick(ZoScene* scene, const Job& job);
};

}  // namespace Render
