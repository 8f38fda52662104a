/*
 * Turns an element record's text fields into typed audio settings, with times in seconds; a blank
 * delay, repeat or repeat delay keeps the struct's default.
 */
#include "Render/Components/GameObjects/ZoAudioConfig.h"

#include "Render/Components/GameObjects/ZoElementConfig.h"
#include "Render/Utils/Number.h"

namespace Render {

namespace {

// Milliseconds written as text ("1500ms" counts too) as seconds.
float Seconds(const OptStr& ms) { return static_cast<float>(Number::FromString(*ms)) / 1000.0f; }

}  // namespace

ZoAudioConfig ZoAudioConfig::From(const Element& record) {
    ZoAudioConfig c;
    c.url = record.url.value_or("");
    c.newVolume = static_cast<float>(record.newVolume);
    // The blank check must come first, because Seconds dereferences the text: "1500" gives 1.5, a
    // blank delay stays 0.
    if (!IsBlank(record.delay)) c.delay = Seconds(record.delay);
    // Without a repeat the default of 1 stands, so the audio plays once.
    if (!IsBlank(record.repeat)) c.repeat = Number::FromString(*record.repeat);
    if (!IsBlank(record.repeatDelay)) c.repeatDelay = Seconds(record.repeatDelay);
    c.autoplay = ZoElementConfig::ReadBool(record.autoplay, false);
    c.isPlaying = record.isPlaying;
    c.fadeInIsActive = ZoElementConfig::ReadBool(record.fadeIn.isActive, false);
    // A missing duration leaves the fade at 0 seconds.
    if (record.fadeIn.duration) c.fadeInDuration = ZoElementConfig::ReadDecimal(record.fadeIn.duration) / 1000.0f;
    c.fadeOutIsActive = ZoElementConfig::ReadBool(record.fadeOut.isActive, false);
    if (record.fadeOut.duration) c.fadeOutDuration = ZoElementConfig::ReadDecimal(record.fadeOut.duration) / 1000.0f;
    c.stopTypeList = record.stopTypeList;
    c.stopList = record.stopList;
    return c;
}

}  // namespace Render
