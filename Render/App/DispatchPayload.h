#pragma once
// What a scene-flow message carries. A value record: copied whenever it is passed or stored.
#include <utility>

#include "Render/Structs/Element.h"

namespace Render {

struct DispatchPayload {
    int width = 0;
    int height = 0;
    OptStr to;                       // target scene uuid; blank: the next scene in order
    OptStr exitTransitionSceneUuid;  // the scene whose exit transition runs when the new one mounts
    bool force = false;              // passes the dispatch guard
    bool isLoadByRecord = false;     // entered by loading a save slot
    bool skipDbJob = false;          // the new scene skips its db jobs
    bool stopAllPlugin = false;      // close every plugin when the new scene mounts
    List<Element> sounds;            // audio elements restored with a loaded save slot

    DispatchPayload() = default;
    DispatchPayload(int width, int height, OptStr to, OptStr exitTransitionSceneUuid, bool force,
                    bool isLoadByRecord, bool skipDbJob, bool stopAllPlugin, List<Element> sounds)
        : width(width), height(height), to(std::move(to)),
          exitTransitionSceneUuid(std::move(exitTransitionSceneUuid)), force(force),
          isLoadByRecord(isLoadByRecord), skipDbJob(skipDbJob), stopAllPlugin(stopAllPlugin),
          sounds(std::move(sounds)) {}

    // Clears everything but the size.
    void Reset() {
        to.reset();
        exitTransitionSceneUuid.reset();
        sounds.reset();
        force = isLoadByRecord = skipDbJob = stopAllPlugin = false;
    }
};

}  // namespace Render
