#pragma once
// Music, sound effects and voice lines ("music", "sound", "voice"): one audio source on an engine
// object of its own, named "ZoAudio:" + type + "-" + id, outside every scene. An audio element is
// listed in App::audios and keeps playing across scene changes until it is stopped, replaced by an
// audio with the same id, or cleared when a story starts. Its volume is the record's volume times
// the player's channel volume for its type. A repeat count N plays N times in all (0 and 1 once),
// a negative count forever.
//
// Make audio elements with Create: it lists the new element, which keeps it alive.
#include <memory>
#include <string>

#include "Render/Components/GameObjects/ZoAudioConfig.h"
#include "Render/Components/GameObjects/ZoGameObject.h"

namespace Engine {
class AudioClip;
class AudioSource;
}  // namespace Engine

namespace Render {

class ZoAudio : public ZoGameObject {
    struct Token {};

public:
    // Builds the element, removes a listed audio with the same id, lists the new one, then Init.
    static std::shared_ptr<ZoAudio> Create(ZoScene* scene, const Element& config);
    ZoAudio(Token, ZoScene* scene, const Element& config);

    // Rebuilds _audioConfig (elementConfig stays as built at construction).
    void SetConfig() override;
    // Stores the effective volume in the record when the new record has a volume (or when neither
    // record has one: the channel volume), then merges the record and rebuilds _audioConfig.
    void PatchConfig(const Element& newConfig) override;
    void Render(const JsonMap& propsT, bool forTranslate, bool stopAllAnimations) override;
    // "play", "pause", "resume", "stop", "SetVolume" (args[0]); other names do nothing.
    void Invoke(const std::string& funcName, const Engine::Json& args) override;
    // Posts one tick for the queue phase of this frame.
    void Update() override;

    // Destroys and unlists the first listed audio with this id.
    static void RemoveFromApp(const std::string& cid);
    // The player's volume for a channel ("music", "sound", "voice", "video") from sys.env; 0 when
    // there is none.
    static float ChannelVolume(const std::string& type);

    void Play();
    void Pause();
    void Resume();
    void Stop();
    // The source's volume now; the stored play volume stays.
    void SetVolume(float volume);
    // The source exists and holds a clip.
    bool CheckCanPlay() const;
    // Fades, then the end of a play.
    void HandlerUpdete();

    float _fadeInElapsedTime = 0;   // seconds; 0: no fade-in running
    float _fadeOutElapsedTime = 0;  // seconds; 0: no fade-out running
    ZoAudioConfig _audioConfig;
    Engine::Ref<Engine::AudioSource> audioSource;

protected:
    void OnDestroyed() override;

private:
    void OnClip(std::shared_ptr<Engine::AudioClip> clip);
    // Stops the listed audios that the stop lists name, never this one.
    void StopOthers();
    // The source starts after `delay` seconds at the play volume.
    void StartSource(float delay);
    void FinalStop();
    void Completion();

    std::weak_ptr<ZoAudio> _self;
};

}  // namespace Render
