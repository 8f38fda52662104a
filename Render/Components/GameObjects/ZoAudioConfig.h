#pragma once
// The typed reading of an audio element's record.
#include <string>
#include <vector>

#include "Render/Structs/Element.h"

namespace Render {

struct ZoAudioConfig {
    std::string url;
    float volume = 1;
    // The effective play volume that PatchConfig stores in the record.
    float newVolume = 1;
    float delay = 0;  // seconds
    int repeat = 1;   // plays in all; negative: forever
    float repeatDelay = 0;  // seconds
    bool autoplay = false;
    bool isPlaying = false;
    bool fadeInIsActive = false;
    float fadeInDuration = 0;  // seconds
    bool fadeOutIsActive = false;
    float fadeOutDuration = 0;  // seconds
    List<std::string> stopTypeList;
    List<std::string> stopList;

    static ZoAudioConfig From(const Element& record);
};

}  // namespace Render
