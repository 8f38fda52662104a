/*
 * Steps through the frames of a sprite sheet on one image. Render builds the image object once and
 * requests the sheet when the source changes; OnFrames stores the result, and CheckCanPlay refuses
 * to play while the image has no sprite. Update queues HandlerUpdete, which gathers elapsed time
 * and moves on a frame once frameRate seconds are reached. The media base reaches this class
 * through hooks such as StartMedia and Rewind: animPlaying tells whether frames advance, while
 * _isPlaying covers the whole play, including waits between repeats.
 */
#include "Render/Components/GameObjects/ZoAnimation.h"

#include <algorithm>
#include <climits>

#include "Engine/Core/Invariant.h"
#include "Engine/Core/MainQueue.h"
#include "Engine/Core/Time.h"
#include "Engine/Graphics/Sprite.h"
#include "Engine/Scene/Object.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Render/View/Request/Request.h"

namespace Render {

namespace {

constexpr float kDefaultInterval = 100;

}  // namespace

ZoAnimation::ZoAnimation(ZoScene* scene, const Element& config) {
    zoType = "animation";
    _config = config;
    SetScene(scene);
    Init();
}

bool ZoAnimation::CheckCanPlay() const {
    const Engine::UI::Image* img = image.Get();
    return img && img->sprite && SceneAlive();
}

void ZoAnimation::Render(const JsonMap&, bool, bool) {
    if (!_container) {
        Engine::Object* o = Engine::Object::Create(GetFormattedId());
        o->AddComponent<Engine::UI::CanvasGroup>();
        auto* img = o->AddComponent<Engine::UI::Image>();
        // Without a frame an image would draw a plain rectangle.
        img->SetEnabled(false);
        image = Engine::Ref<Engine::UI::Image>(img);
        _container = o;
        _rectTransform = o;
    }
    const ZoElementConfig& c = elementConfig;
    const std::string source = c.textureSource.value_or("");
    // An unchanged source keeps its loaded frames and is only laid out again. A blank one is
    // requested on each render. After a request the layout is done in OnFrames, once the frame
    // size is known.
    if (IsBlank(_textureSource) || _textureSource != source) {
        _textureSource = source;
        Request::LoadAnimationSpritesheetCallback(source, _config.config,
                                                  Guard([this](std::vector<Request::SpritePtr> frames) {
                                                      OnFrames(std::move(frames));
                                                  }));
    } else {
        ApplySizeAndPosition();
    }
    ApplyRaycastAndAlpha(c.alpha);
    SetAngle(c.angle);
    ApplyPivot();
    ApplyFlip(c.flipX, c.flipY);
    ApplyActive(c.visible);
    // Must precede ApplyAutoplay, so that PlayAutoplay, PlayDelay and the other hooks already
    // return this record's values.
    ReadAnimationSettings();
    ApplyAutoplay();
    PostRender();
}

void ZoAnimation::OnFrames(std::vector<std::shared_ptr<Engine::Sprite>> frames) {
    sprites = std::move(frames);
    _frameCount = static_cast<int>(sprites.size());
    if (Engine::UI::Image* img = image.Get()) {
        img->sprite = sprites.empty() ? nullptr : sprites.front();
        // An empty result hides the image again.
        img->SetEnabled(img->sprite != nullptr);
    }
    ApplySizeAndPosition();
}

void ZoAnimation::ApplySizeAndPosition() {
    float width = elementConfig.width, height = elementConfig.height;
    const Engine::UI::Image* img = image.Get();
    if (img && img->sprite) {
        // A size of zero or less falls back to the sprite's own, each side separately: width 0 and
        // height 50 with a 64 by 32 frame give 64 by 50.
        if (width <= 0) width = static_cast<float>(img->sprite->Width());
        if (height <= 0) height = static_cast<float>(img->sprite->Height());
    }
    ApplySize(width, height);
    ApplyAnchoredPosition(elementConfig.x, elementConfig.y);
}

void ZoAnimation::ReadAnimationSettings() {
    const ElementAnimation& a = _config.animation;
    autoplay = ZoElementConfig::ReadBool(a.autoplay, autoplay);
    if (!IsBlank(a.delay)) delay = ZoElementConfig::ReadDecimal(a.delay) / 1000.0f;
    if (!IsBlank(a.repeat)) {
        const auto whole = Engine::Invariant::ParseInt(*a.repeat);
        // Text that is not a whole number, or does not fit an int, counts as 0; a blank one keeps
        // the current repeat.
        repeat = whole && *whole >= INT_MIN && *whole <= INT_MAX ? static_cast<int>(*whole) : 0;
    }
    if (!IsBlank(a.repeatDelay)) repeatDelay = ZoElementConfig::ReadDecimal(a.repeatDelay) / 1000.0f;
    if (!IsBlank(a.interval)) interval = ZoElementConfig::ReadDecimal(a.interval);
    // No interval, or a negative one, would advance a frame on every tick.
    if (interval <= 0) interval = kDefaultInterval;
    // Milliseconds become seconds: an interval of 50 gives 0.05 per frame, and an interval of 0
    // ends up as 0.1 through the default.
    frameRate = interval / 1000.0f;
}

void ZoAnimation::Update() {
    Engine::Post(Guard([this] { HandlerUpdete(); }));
}

void ZoAnimation::HandlerUpdete() {
    if (!CheckCanPlay() || !animPlaying || _isPause) return;
    _deltaTime += Engine::Time::DeltaTime();
    if (_deltaTime < frameRate) return;
    // At most one frame a tick, whatever the lag.
    _deltaTime -= frameRate;
    ++_frameIndex;
    if (_frameIndex >= _frameCount) {
        // Cleared before the completion call, so a StartMedia made during that call can set it
        // again without being undone here.
        animPlaying = false;
        DefaultOnComplete();
        if (IsDestroyed() || _isStop) return;
        // The last frame stays while a repeat waits; without one the play ends on it.
        if (!_isPlaying) _frameIndex = _frameCount - 1;
    }
    ShowFrame(_frameIndex);
}

// Clearing the gathered time gives the first frame its full interval.
void ZoAnimation::StartMedia() {
    _frameIndex = 0;
    _deltaTime = 0;
    ShowFrame(0);
    animPlaying = true;
}

void ZoAnimation::Rewind(bool show) {
    animPlaying = false;
    _frameIndex = 0;
    if (show) ShowFrame(0);
}

void ZoAnimation::ShowFrame(int index) {
    Engine::UI::Image* img = image.Get();
    if (!img || sprites.empty()) return;
    // The empty check above must come first, since clamp needs an upper bound that is not below 0.
    // While a repeat waits, the index may equal the frame count, and the clamp then shows the last
    // frame.
    img->sprite = sprites[static_cast<std::size_t>(std::clamp(index, 0, _frameCount - 1))];
}

void ZoAnimation::OnDestroyed() {
    ZoMediaObject::OnDestroyed();
    if (Engine::Object* o = _container.Get()) Engine::Destroy(o);
}

}  // namespace Render
