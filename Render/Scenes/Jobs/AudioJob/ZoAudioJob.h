#pragma once
// Plays and stops music, sound and voice elements of the app-wide audio list. At beforeMount a
// "playList" marks the scene's audio records as playing instead, so they start once loaded.
#include "Render/Scenes/Jobs/ZoJob.h"

namespace Render {

class ZoAudioJob : public ZoJob {
public:
    void Execute(ZoScene* scene) override;
};

}  // namespace Render
