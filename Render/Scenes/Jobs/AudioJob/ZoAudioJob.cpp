/*
 * Sends an audio job to the live audio list, except for a "playList" before mount, which edits the
 * scene's records instead.
 */
#include "Render/Scenes/Jobs/AudioJob/ZoAudioJob.h"

#include <algorithm>

#include "Render/Models/AbstractBaseScene.h"
#include "Render/Scenes/Helpers/ZoSceneHelper.h"
#include "Render/Scenes/ZoScene/ZoScene.h"

namespace Render {

namespace {

bool HoldsRecord(const List<Element>& records, const std::string& id) {
    return records && std::any_of(records->begin(), records->end(), [&](const Element& e) { return e._cid == id; });
}

}  // namespace

void ZoAudioJob::Execute(ZoScene* scene) {
    const Element& payload = jobConfig.payload;
    if (scene && scene->_lifecycle == "beforeMount" && jobConfig.action == "playList") {
        if (!payload.playList) return;
        for (const std::string& id : *payload.playList) {
            // An id counts when the model lists it too; a record present in modelElements alone is
            // left as it is.
            if (!scene->model || !HoldsRecord(scene->model->Elements(), id)) continue;
            for (Element& record : scene->modelElements) {
                if (record._cid != id) continue;
                Element merged = record;
                Element::Merge(merged, payload);
                // Set after the merge, so the payload's own isPlaying cannot undo it.
                merged.isPlaying = true;
                record = std::move(merged);
                break;
            }
        }
        return;
    }
    ZoSceneHelper::RunAudioJob(jobConfig);
}

}  // namespace Render
