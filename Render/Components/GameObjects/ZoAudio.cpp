/*
 * Plays one sound through an engine audio source, with fades, repeats and events. Create registers
 * the object in App::audios, Render builds the source and requests the clip, and OnClip may start
 * the play. Play, Pause, Resume and Stop change flags and the source, while HandlerUpdete advances
 * fades on each tick and notices when the source has ended. Event handlers can destroy or restart
 * the audio, so methods hold a strong reference and check the state again after raising an event.
 * An elapsed fade time of 0 means that fade is not running.
 */
#include "Render/Components/GameObjects/ZoAudio.h"

#include <algorithm>
#include <optional>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/MainQueue.h"
#include "Engine/Core/Time.h"
#include "Engine/Scene/Object.h"
#include "Render/App/App.h"
#include "Render/Models/Db/Db.h"
#include "Render/Scenes/Helpers/ZoSceneHelper.h"
#include "Render/Scenes/ZoScene/ZoScene.h"
#include "Render/Utils/Float.h"
#include "Render/Utils/JSON.h"
#include "Render/View/Request/Request.h"

namespace Render {

namespace {

// The elapsed time that marks a fade as running.
constexpr float kFadeStarted = 0.000001f;

}  // namespace

// The weak self reference can be set only once a shared_ptr owns the object, hence this factory.
// An older audio with the same id is destroyed before the new one is listed, and Init runs last,
// on a registered object.
std::shared_ptr<ZoAudio> ZoAudio::Create(ZoScene* scene, const Element& config) {
    auto audio = std::make_shared<ZoAudio>(Token{}, scene, config);
    audio->_self = audio;
    RemoveFromApp(audio->GetId());
    App::audios.push_back(audio);
    audio->Init();
    return audio;
}

ZoAudio::ZoAudio(Token, ZoScene* scene, const Element& config) {
    zoType = config.type.value_or("audio");
    _config = config;
    SetScene(scene);
}

// Rebuilds the typed settings from the record, so it has to follow any change to _config.
void ZoAudio::SetConfig() { _audioConfig = ZoAudioConfig::From(_config); }

// A channel without a stored value gives 0, which silences its audios.
float ZoAudio::ChannelVolume(const std::string& type) {
    auto value = Db::Get("sys.env." + type + ".1");
    return value ? Float::FromString(JSON::ToText(*value)) : 0.0f;
}

void ZoAudio::PatchConfig(const Element& newConfig) {
    std::optional<float> volume;
    if (!IsBlank(newConfig.volume))
        volume = Float::FromString(*newConfig.volume);
    else if (IsBlank(_config.volume))
        volume = 1.0f;  // no volume anywhere: the channel volume itself
    // A volume of 0.5 on a channel at 0.8 gives 0.4. When the new record has no volume but the
    // current one does, this step is skipped.
    if (volume) {
        const float channel = ChannelVolume(_config.type.value_or(zoType));
        _config.newVolume = std::clamp(*volume * channel, 0.0f, 1.0f);
    }
    Element::Merge(_config, newConfig);
    SetConfig();
}

void ZoAudio::Render(const JsonMap&, bool, bool) {
    if (!_container) {
        // A root object: the audio outlives the scene that made it.
        Engine::Object* o = Engine::Object::Create("ZoAudio:" + zoType + "-" + GetId());
        audioSource = Engine::Ref<Engine::AudioSource>(o->AddComponent<Engine::AudioSource>());
        _container = o;
    }
    // Patching with a copy of its own record recomputes the effective volume from the present
    // channel volume and refreshes the typed settings.
    PatchConfig(Element(_config));
    Request::LoadAudioCallback(_audioConfig.url, Guard([this](std::shared_ptr<Engine::AudioClip> clip) {
        OnClip(std::move(clip));
    }));
}

void ZoAudio::OnClip(std::shared_ptr<Engine::AudioClip> clip) {
    Engine::AudioSource* source = audioSource.Get();
    if (!clip || !source) return;
    // Setting a clip stops the source: the same clip again keeps it playing.
    if (source->Clip() != clip) source->SetClip(std::move(clip));
    // The _isPlaying check keeps a repeated Render from restarting a sound that is already
    // running.
    if ((_audioConfig.autoplay || _audioConfig.isPlaying) && !_isPlaying) Play();
}

void ZoAudio::Invoke(const std::string& funcName, const Engine::Json& args) {
    if (funcName == "play") {
        Play();
    } else if (funcName == "pause") {
        Pause();
    } else if (funcName == "resume") {
        Resume();
    } else if (funcName == "stop") {
        Stop();
    } else if (funcName == "SetVolume") {
        // Accepts either a bare value or an array whose first entry counts; an empty array sets
        // the volume to 0.
        const Engine::Json* first = args.is_array() ? (args.empty() ? nullptr : &args[0]) : &args;
        SetVolume(first ? Float::FromString(JSON::ToText(*first)) : 0.0f);
    }
}

void ZoAudio::Update() {
    // The queued tick holds a weak reference, so it neither keeps the audio alive nor runs on a
    // destroyed one.
    Engine::Post([weak = _self] {
        if (auto self = weak.lock(); self && !self->IsDestroyed()) self->HandlerUpdete();
    });
}

void ZoAudio::RemoveFromApp(const std::string& cid) {
    auto& audios = App::audios;
    auto it = std::find_if(audios.begin(), audios.end(), [&](const auto& a) { return a && a->GetId() == cid; });
    if (it == audios.end()) return;
    // The local pointer keeps the object alive after its list entry is gone. Erasing before
    // Destroy means code run by the destruction no longer finds it in the list.
    std::shared_ptr<ZoGameObject> audio = *it;
    audios.erase(it);
    audio->Destroy();
}

bool ZoAudio::CheckCanPlay() const {
    const Engine::AudioSource* source = audioSource.Get();
    return source && source->Clip();
}

// Changes the source alone and not the settings, so the next StartSource or fade step returns to a
// level based on newVolume.
void ZoAudio::SetVolume(float volume) {
    if (Engine::AudioSource* source = audioSource.Get()) source->SetVolume(volume);
}

// Callers must have passed CheckCanPlay, as the source is used unchecked. Looping stays off
// because repeats are counted in Completion, which depends on the source coming to an end.
void ZoAudio::StartSource(float delay) {
    Engine::AudioSource* source = audioSource.Get();
    source->SetVolume(_audioConfig.newVolume);
    source->SetLoop(false);
    source->PlayDelayed(delay);
}

void ZoAudio::Play() {
    _playCount = 0;
    _isPlaying = false;
    _isPause = false;
    if (!CheckCanPlay()) return;
    auto keep = _self.lock();
    _isPlaying = true;
    OnStart();
    if (IsDestroyed()) return;
    StopOthers();
    if (IsDestroyed() || !CheckCanPlay()) return;
    // A fade-out left from an earlier stop would end this play.
    _fadeOutElapsedTime = 0;
    StartSource(_audioConfig.delay);
    // A fade of no length is complete at once.
    _fadeInElapsedTime = 0;
    if (_audioConfig.fadeInIsActive && _audioConfig.fadeInDuration > kFadeStarted) {
        _fadeInElapsedTime = kFadeStarted;
        // Has to follow StartSource, which sets the full volume.
        audioSource->SetVolume(0);
    }
}

void ZoAudio::StopOthers() {
    const auto stopAll = [this](const std::vector<std::shared_ptr<ZoGameObject>>& audios) {
        // Skips this audio, which may match its own stop list and would otherwise end the play
        // just begun. Working on a separate list matters because stopping an audio can remove it
        // from App::audios.
        for (const auto& audio : audios)
            if (audio.get() != this) audio->Invoke("stop", Engine::Json::array());
    };
    std::vector<std::shared_ptr<ZoGameObject>> named;
    if (_audioConfig.stopTypeList) {
        ZoSceneHelper::StopTypeListFunc(*_audioConfig.stopTypeList, named);
        stopAll(named);
    }
    named.clear();
    if (_audioConfig.stopList) {
        ZoSceneHelper::StopListFunc(*_audioConfig.stopList, named);
        stopAll(named);
    }
}

void ZoAudio::Pause() {
    if (!CheckCanPlay()) return;
    OnPause();
    if (IsDestroyed() || !_isPlaying || !CheckCanPlay()) return;
    audioSource->Pause();
    // While this is set, HandlerUpdete does not take the silent source for a finished one.
    _isPause = true;
}

void ZoAudio::Resume() {
    if (!CheckCanPlay()) return;
    OnResume();
    if (IsDestroyed() || !_isPlaying || !CheckCanPlay()) return;
    audioSource->Resume();
    _isPause = false;
}

// The play counts as ended at once, even though the source may go on sounding through a fade-out.
// That is why HandlerUpdete handles the fade-out before it looks at _isPlaying.
void ZoAudio::Stop() {
    _isPlaying = false;
    if (!CheckCanPlay()) return;
    auto keep = _self.lock();
    OnStop();
    if (IsDestroyed()) return;
    // A fade-out already running goes on as it is.
    if (_fadeOutElapsedTime > 0) return;
    if (_audioConfig.fadeOutIsActive && _audioConfig.fadeOutDuration > kFadeStarted)
        _fadeOutElapsedTime = kFadeStarted;
    else
        FinalStop();
}

void ZoAudio::FinalStop() {
    _fadeOutElapsedTime = 0;
    if (Engine::AudioSource* source = audioSource.Get()) source->Stop();
    // An audio of the current scene stays listed and can play again.
    ZoScene* scene = GetScene();
    // An audio whose scene is gone or no longer current is taken off the list and destroyed, so
    // callers must check IsDestroyed afterwards.
    if (scene && App::currentSceneUuid == scene->GetId()) return;
    auto keep = _self.lock();
    RemoveFromApp(GetId());
}

void ZoAudio::HandlerUpdete() {
    auto keep = _self.lock();
    if (IsDestroyed()) return;
    const float dt = Engine::Time::DeltaTime();
    const ZoAudioConfig& c = _audioConfig;

    if (_fadeOutElapsedTime > 0 && _fadeOutElapsedTime < c.fadeOutDuration) {
        _fadeOutElapsedTime += dt;
        // With a 2 second fade-out and newVolume 0.8, 0.5 seconds gives factor 0.25 and volume
        // 0.6.
        float factor = _fadeOutElapsedTime / c.fadeOutDuration;
        if (_fadeOutElapsedTime >= c.fadeOutDuration) {
            FinalStop();
            if (IsDestroyed()) return;
            factor = 1;
        }
        SetVolume((1 - factor) * c.newVolume);
    }

    if (!_isPlaying || !CheckCanPlay()) return;

    if (_fadeInElapsedTime > 0 && _fadeInElapsedTime < c.fadeInDuration) {
        _fadeInElapsedTime += dt;
        float factor = _fadeInElapsedTime / c.fadeInDuration;
        if (_fadeInElapsedTime >= c.fadeInDuration) {
            // Back to 0, so the fade-in is over and later ticks leave the volume alone.
            _fadeInElapsedTime = 0;
            factor = 1;
        }
        SetVolume(factor * c.newVolume);
    }

    if (_lifecycle.find("destroyed") != std::string::npos || _lifecycle.find("beforeDestroy") != std::string::npos ||
        _isPause || audioSource->IsPlaying())
        return;
    // Reached when the audio should be playing and is not paused, yet its source has fallen
    // silent: the clip has run out.
    Completion();
}

void ZoAudio::Completion() {
    ++_playCount;
    OnEachComplete();
    // A handler that stopped or restarted the audio has taken over.
    if (IsDestroyed() || !_isPlaying || !CheckCanPlay() || audioSource->IsPlaying()) return;
    const int repeat = _audioConfig.repeat;
    // Here repeat is the total number of plays. With 3, the counts 1 and 2 start the source again
    // and 3 finishes; 0 and 1 both play once, and a negative value never finishes.
    if (repeat < 0 || (repeat != 0 && _playCount < repeat)) {
        StartSource(_audioConfig.repeatDelay);
        return;
    }
    _playCount = 0;
    // State is reset before OnComplete, so a handler that calls Play begins a new run that nothing
    // here overwrites.
    _isPlaying = false;
    OnComplete();
}

// Both references may still be empty if the audio was never rendered, so each is checked by
// itself.
void ZoAudio::OnDestroyed() {
    ZoGameObject::OnDestroyed();
    if (Engine::AudioSource* source = audioSource.Get()) source->Stop();
    if (Engine::Object* o = _container.Get()) Engine::Destroy(o);
}

}  // namespace Render
