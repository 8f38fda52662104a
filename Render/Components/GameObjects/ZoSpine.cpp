/*
 * Loads a skeleton, lays it out in the UI tree and drives its animation state for the shared play
 * model. Render builds a container with one child and asks for the data; OnSkeletonData then sets
 * up the graphic, skins, layout and completion listener, and on a mounting render holds the first
 * pose and tries autoplay. From there the base class calls the media steps, which freeze and
 * release the state through timeScale, and a completed animation comes back through
 * DefaultOnComplete.
 */
#include "Render/Components/GameObjects/ZoSpine.h"

#include "Engine/Scene/Object.h"
#include "Engine/Skeletal/AnimationState.h"
#include "Engine/Skeletal/SkeletonData.h"
#include "Engine/Skeletal/SkeletonGraphic.h"
#include "Engine/UI/CanvasGroup.h"
#include "Render/View/Request/Request.h"

namespace Render {

ZoSpine::ZoSpine(ZoScene* scene, const Element& config) {
    zoType = "spine";
    _config = config;
    SetScene(scene);
    // Init renders at once, so the record and the scene have to be set first: the container's
    // title is built from both.
    Init();
}

Engine::Skeletal::AnimationState* ZoSpine::State() const {
    const Engine::Skeletal::SkeletonGraphic* graphic = skelG.Get();
    return graphic ? graphic->GetAnimationState() : nullptr;
}

bool ZoSpine::CheckCanPlay() const {
    const Engine::Skeletal::SkeletonGraphic* graphic = skelG.Get();
    // An empty animation key counts as not playable, which is how an element without animations
    // keeps its setup pose.
    return graphic && graphic->GetSkeletonData() && graphic->GetAnimationState() && !_animationKey.empty() &&
           SceneAlive();
}

void ZoSpine::Render(const JsonMap&, bool, bool) {
    // Built on the first render only; later renders reuse the container and child, and with them
    // the loaded graphic.
    if (!_container) {
        Engine::Object* o = Engine::Object::Create(GetFormattedId());
        o->AddComponent<Engine::UI::CanvasGroup>();
        _container = o;
        _rectTransform = o;
        Engine::Object* child = Engine::Object::Create("spine", o);
        child->Transform().sizeDelta = {0, 0};
        spineGameObj = child;
    }
    const ZoElementConfig& c = elementConfig;
    _animationKey.clear();
    if (!c.anims.empty() && c.anims.front().key) _animationKey = *c.anims.front().key;

    if (Engine::UI::CanvasGroup* group = GetCanvasGroup()) group->blocksRaycasts = hasClickEvent;
    SetAngle(c.angle);
    ApplyPivot();
    ApplyFlip(c.flipX, c.flipY);
    ApplyActive(c.visible);

    // The skeleton arrives after the layout above: its size and scale replace the flip.
    const std::string url = c.url.value_or("");
    const Engine::Skeletal::SkeletonGraphic* graphic = skelG.Get();
    if (graphic && graphic->IsValid() && url == _loadedUrl) {
        // The same skeleton: keep what plays.
        OnSkeletonData(std::const_pointer_cast<Engine::Skeletal::SkeletonData>(graphic->GetSkeletonData()), _lifecycle);
        return;
    }
    // The data arrives in a later frame; it is taken in as at the render that asked for it.
    Request::LoadSpineCallback(url, Guard([this, url, lifecycle = _lifecycle](std::shared_ptr<Engine::Skeletal::SkeletonData> data) {
        // Recorded only on success, so after a failed load the next render with this address asks
        // for it again.
        if (data) _loadedUrl = url;
        OnSkeletonData(std::move(data), lifecycle);
    }));
}

void ZoSpine::OnSkeletonData(std::shared_ptr<Engine::Skeletal::SkeletonData> data, const std::string& lifecycle) {
    Engine::UI::CanvasGroup* group = GetCanvasGroup();
    // Hidden first, so a failed load leaves the element transparent; the configured alpha returns
    // once there is data and a graphic.
    if (group) group->alpha = 0;
    if (!data) return;
    Engine::Skeletal::SkeletonGraphic* graphic = skelG.Get();
    if (!graphic) {
        Engine::Object* child = spineGameObj.Get();
        if (!child) return;
        graphic = child->AddComponent<Engine::Skeletal::SkeletonGraphic>();
        skelG = Engine::Ref<Engine::Skeletal::SkeletonGraphic>(graphic);
    }
    if (group) group->alpha = elementConfig.alpha;
    graphic->SetSkeletonData(data);
    graphic->Initialize();
    SetSkins();
    ApplyLayout(*graphic);

    Engine::Skeletal::AnimationState* state = graphic->GetAnimationState();
    const auto& current = graphic->GetSkeletonData();
    // Neither owner ordering before the other means both pointers share one owner. Unlike
    // comparing addresses, this still tells old data from new when the old data has been freed and
    // its address reused.
    const bool listening = !_listenedData.owner_before(current) && !current.owner_before(_listenedData);
    if (state && !listening) {
        // A new state (first data, or data of another address): listen to it once.
        _listenedData = current;
        state->AddCompleteListener(Guard([this](Engine::Skeletal::TrackEntry&) { DefaultOnComplete(); }));
    }
    if (lifecycle == "beforeMount") {
        // Time is stopped so the pose stays still through a start delay or without autoplay;
        // StartMedia sets it running again. An element already playing is left alone.
        if (state && !_isPlaying) {
            // The first pose, held.
            state->timeScale = 0;
            if (!_animationKey.empty()) state->SetAnimation(0, _animationKey, false);
        }
        ApplyAutoplay(lifecycle);
    }
    PostRender();
}

void ZoSpine::ApplyLayout(Engine::Skeletal::SkeletonGraphic& graphic) {
    const Engine::UI::LayoutRect bounds = graphic.NaturalBounds();
    const float w = bounds.width, h = bounds.height;
    const List<double>& anchor = _config.anchor;
    const float ax = anchor && anchor->size() > 0 ? static_cast<float>((*anchor)[0]) : 0.0f;
    const float ay = anchor && anchor->size() > 1 ? static_cast<float>((*anchor)[1]) : 0.0f;
    if (Engine::Object* child = spineGameObj.Get()) {
        Engine::RectTransform& rect = child->Transform();
        // Moves the child so that the anchor point of the skeleton's bounds falls on the
        // container's origin. Bounds of 100 x 200 at (-50, 0) with anchor (0.5, 0.5) give (50 -
        // 50, 100 - 200) = (0, -100); with anchor (0, 0) they give (50, -200).
        rect.anchoredPosition = {-bounds.x - ax * w, ay * h - (h + bounds.y)};
        rect.hasChanged = true;
    }
    if (Engine::RectTransform* rect = GetRectTransform()) {
        rect->sizeDelta = {w, h};
        rect->anchoredPosition = CalcAnchoredPosition(elementConfig.x, elementConfig.y);
        // A box or size of 0 keeps the skeleton's own size on that axis.
        const Engine::Vector2 scale =
            Engine::Skeletal::SkeletonGraphic::FitScale({w, h}, {elementConfig.width, elementConfig.height});
        rect->localScale = {scale.x, scale.y, 1};
        rect->hasChanged = true;
    }
}

void ZoSpine::SetSkins() {
    Engine::Skeletal::SkeletonGraphic* graphic = skelG.Get();
    if (!graphic || !graphic->GetSkeletonData()) return;
    if (!graphic->SetSkins(elementConfig.skins)) return;
    _skinKey.clear();
    for (const std::string& name : graphic->AppliedSkins()) _skinKey += name;
}

void ZoSpine::PatchConfig(const Element& newConfig) {
    Element::Merge(_config, newConfig);
    SetConfig();
    // Runs after SetConfig because SetSkins reads the skins from elementConfig, not from the
    // patch.
    if (newConfig.skins) SetSkins();
}

void ZoSpine::StartMedia() {
    Engine::Skeletal::AnimationState* state = State();
    if (!state) return;
    state->timeScale = 1;
    // Plays once without looping: repeats and their delays are counted by the base class, which
    // calls this step again for each play.
    state->SetAnimation(0, _animationKey, false);
}

void ZoSpine::HoldMedia() {
    Engine::Skeletal::AnimationState* state = State();
    if (!state) return;
    const Engine::Skeletal::TrackEntry* entry = state->GetCurrent(0);
    // The track time is kept here so that ContinueMedia can put the entry back to the very point
    // where it was held; without an entry it is 0.
    savedTrackTime01 = entry ? entry->TrackTime() : 0;
    state->timeScale = 0;
}

void ZoSpine::ContinueMedia() {
    Engine::Skeletal::AnimationState* state = State();
    if (!state) return;
    state->timeScale = 1;
    if (Engine::Skeletal::TrackEntry* entry = state->GetCurrent(0)) entry->SetTrackTime(savedTrackTime01);
}

void ZoSpine::StopMedia() {
    if (Engine::Skeletal::AnimationState* state = State()) state->timeScale = 0;
}

void ZoSpine::OnDestroyed() {
    // The base step comes first and drops a waiting start before the container goes.
    ZoMediaObject::OnDestroyed();
    if (Engine::Object* o = _container.Get()) Engine::Destroy(o);
}

}  // namespace Render
