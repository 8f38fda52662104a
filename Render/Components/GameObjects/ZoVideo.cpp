/*
 * Plays a clip through a video player whose texture is shown by a raw image on the same scene
 * object. The first Render builds that object and later ones reuse it; each Render also requests
 * the clip and applies the layout. The clip arrives in OnClip, which hands it to the player, then
 * triggers autoplay and PostRender. The media hooks start, pause, resume and stop the player, and
 * do nothing once it is gone.
 */
#include "Render/Components/GameObjects/ZoVideo.h"

#include <algorithm>

#include "Engine/Scene/Object.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/RawImage.h"
#include "Engine/Video/VideoPlayer.h"
#include "Render/Components/GameObjects/ZoAudio.h"
#include "Render/View/Request/Request.h"

namespace Render {

ZoVideo::ZoVideo(ZoScene* scene, const Element& config) {
    zoType = "video";
    _config = config;
    SetScene(scene);
    Init();
}

// False until OnClip has given the player a clip, even though the player exists from the first
// Render.
bool ZoVideo::CheckCanPlay() const {
    const Engine::VideoPlayer* player = video.Get();
    return player && player->Clip() && SceneAlive();
}

// A channel at 0.5 and an element at 0.8 give 0.4; a product above 1 is cut to 1.
float ZoVideo::GetCalcVolume() const {
    return std::clamp(ZoAudio::ChannelVolume("video") * elementConfig.volume, 0.0f, 1.0f);
}

void ZoVideo::Render(const JsonMap&, bool, bool) {
    if (!_container) {
        Engine::Object* o = Engine::Object::Create(GetFormattedId());
        o->AddComponent<Engine::UI::CanvasGroup>();
        auto* raw = o->AddComponent<Engine::UI::RawImage>();
        auto* player = o->AddComponent<Engine::VideoPlayer>();
        // Each video draws into its own player's texture.
        raw->texture = player->TargetTexture();
        // Registered only when the object is built. Doing this on every render would run
        // DefaultOnComplete several times for one end of the clip.
        player->AddLoopPointReached(Guard([this](Engine::VideoPlayer&) { DefaultOnComplete(); }));
        rawImage = Engine::Ref<Engine::UI::RawImage>(raw);
        video = Engine::Ref<Engine::VideoPlayer>(player);
        _container = o;
        _rectTransform = o;
    }
    Request::LoadVideoCallback(elementConfig.url.value_or(""),
                               Guard([this](std::shared_ptr<Engine::VideoClip> clip) { OnClip(std::move(clip)); }));
    const ZoElementConfig& c = elementConfig;
    ApplyRaycastAndAlpha(c.alpha);
    SetAngle(c.angle);
    ApplyPivot();
    ApplySize(c.width, c.height);
    ApplyAnchoredPosition(c.x, c.y);
    ApplyFlip(c.flipX, c.flipY);
    ApplyActive(c.visible);
}

void ZoVideo::OnClip(std::shared_ptr<Engine::VideoClip> clip) {
    Engine::VideoPlayer* player = video.Get();
    // A failed load or a destroyed player ends here, without autoplay or PostRender.
    if (!clip || !player) return;
    // Setting a clip stops the player: the same clip again (a re-render) keeps it playing.
    if (player->Clip() != clip) player->SetClip(std::move(clip));
    if (Engine::UI::RawImage* raw = rawImage.Get()) {
        raw->texture = player->TargetTexture();
        // The name is read from the player because clip may have been moved from above.
        raw->textureName = player->Clip()->Name();
    }
    ApplyAutoplay();
    PostRender();
}

void ZoVideo::StartMedia() {
    Engine::VideoPlayer* player = video.Get();
    if (!player) return;
    // The volume is worked out at each start; ContinueMedia does not set it again.
    player->SetDirectAudioVolume(0, GetCalcVolume());
    // From the beginning, also when the player was left paused.
    player->Stop();
    player->Play();
}

void ZoVideo::HoldMedia() {
    if (Engine::VideoPlayer* player = video.Get()) player->Pause();
}

// Play without a Stop before it goes on from where HoldMedia paused.
void ZoVideo::ContinueMedia() {
    if (Engine::VideoPlayer* player = video.Get()) player->Play();
}

void ZoVideo::StopMedia() {
    if (Engine::VideoPlayer* player = video.Get()) player->Stop();
}

void ZoVideo::OnDestroyed() {
    ZoMediaObject::OnDestroyed();
    // The player is a component of the container, so it is stopped before that object is
    // destroyed.
    if (Engine::VideoPlayer* player = video.Get()) player->Stop();
    if (Engine::Object* o = _container.Get()) Engine::Destroy(o);
}

}  // namespace Render
