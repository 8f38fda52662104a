/*
 * Builds a component's children from its element records, scales them as one box and runs the jobs
 * and effects that change them. Render reads the config, fills the props, starts the jobs, sizes
 * the box and then builds or re-renders the children. Until the children are built, jobs work on
 * the records in cloneElements; afterwards they work on the objects in _elements. AddGameObject is
 * the way in for children, both from the render and from jobs. Deferred jobs wait in _timers and
 * prepared effects in animations, and destruction ends both before the children go.
 */
#include "Render/Components/GameObjects/ZoComponent.h"

#include <algorithm>
#include <utility>

#include "Engine/Core/Invariant.h"
#include "Engine/Tween/Sequence.h"
#include "Engine/Tween/TweenManager.h"
#include "Render/Components/Effects/Animation.h"
#include "Render/Components/GameObjects/ViewObjectLease.h"
#include "Render/Models/Db/Db.h"
#include "Render/Models/Scene.h"
#include "Render/Models/TypeString.h"
#include "Render/Scenes/Helpers/ZoSceneHelper.h"
#include "Render/Utils/Float.h"
#include "Render/Utils/LogLog.h"
#include "Render/Utils/Number.h"
#include "Render/View/ViewObjects/ZoComponentViewObject.h"

namespace Render {

namespace {

// The chain of the component whose child is being built, read by the child's constructor.
const std::vector<std::string>* g_parentChain = nullptr;

// For the chain hall, door and the last id hall this gives "hall" > "door" > "hall".
std::string ChainText(const std::vector<std::string>& chain, const std::string& last) {
    std::string text;
    for (const std::string& id : chain) text += "\"" + id + "\" > ";
    return text + "\"" + last + "\"";
}

}  // namespace

ZoComponent::ZoComponent(ZoScene* scene, const Element& config) {
    zoType = "component";
    _config = config;
    // Copies the parent's chain and clears the pointer at once, so a component constructed later
    // outside AddGameObject does not inherit it. With a parent chain of a and a definition b, the
    // chain becomes a, b. This has to be complete before a child is added, since AddGameObject
    // checks against it.
    if (g_parentChain) _chain = *g_parentChain;
    g_parentChain = nullptr;
    if (!IsBlank(config.from)) _chain.push_back(*config.from);
    SetScene(scene);
    Init();
}

ZoComponent::~ZoComponent() = default;

void ZoComponent::Prepare() { TakeView(_comViewObj); }

void ZoComponent::Render(const JsonMap&, bool forTranslate, bool stopAllAnimations) {
    if (IsDestroyed()) return;
    _componentConfig = ZoComponentConfig::From(_config);
    ZoComponentConfig& c = _componentConfig;
    // Made once and kept over later renders, so what jobs, translation and placing write into the
    // records is not lost. A config without elements gives an empty list, which the code below can
    // dereference.
    if (!cloneElements) cloneElements = MakeList<Element>(c.elements ? *c.elements : std::vector<Element>());

    if (Engine::UI::CanvasGroup* group = GetCanvasGroup()) group->blocksRaycasts = hasClickEvent;
    // A width of 0 (or one that does not read) leaves the component unscaled, as no width does:
    // a scale of 0 would give a box of 0 / 0.
    if (!IsBlank(_config.style.width) && c.editorWidth > 0 && c.scaleWidth > 0) c.scaleX = c.scaleWidth / c.editorWidth;
    if (!IsBlank(_config.style.height) && c.editorHeight > 0 && c.scaleHeight > 0)
        c.scaleY = c.scaleHeight / c.editorHeight;
    // Completes the animations but keeps them listed, so RunElementEffects can play them again at
    // the end of this render.
    if (stopAllAnimations) StopAllAnimations(false);
    InitElement();
    _propsT = ZoSceneHelper::SetProps(_props, c.propsConfig, c.paramsConfig, c.t);
    // A failing job ends its run and is logged; the component still renders.
    RunJobsTask(this, c.jobs, true).Detach();

    if (Engine::UI::CanvasGroup* group = GetCanvasGroup()) group->alpha = c.alpha;
    SetAngle(c.angle);
    ApplyPivot();
    ApplyActive(c.visible);

    // The box has the editor size when the component is scaled.
    const float boxWidth = c.scaleWidth / c.scaleX;
    // A component with editor height 400 placed at height 200 has scaleY 0.5: the box is 200 / 0.5
    // = 400 high, and the local scale below brings it back to 200. Children can thus be laid out
    // in editor units.
    const float boxHeight = c.scaleHeight / c.scaleY;
    ApplySize(boxWidth, boxHeight);
    ApplyAnchoredPosition(c.x, c.y);
    if (Engine::RectTransform* rect = GetRectTransform()) rect->localScale = {c.scaleX, c.scaleY, 1};
    ApplyFlip(elementConfig.flipX, elementConfig.flipY);
    if (ZoComponentViewObject* view = _comViewObj.Get()) view->SetVisible(c.visible);

    // Must come before RenderChildren, because TranslationPatch reads the jobs collected here.
    if (forTranslate) GetCurrElementJobs();
    RenderChildren(forTranslate);

    // Runs after the children are built, so effects that AddGameObject prepared during this render
    // are started too.
    RunElementEffects();
    PostRender();
}

void ZoComponent::RenderChildren(bool forTranslate) {
    // The flags follow the records by index: existing ones keep their value, and added records
    // start as not placed.
    if (_placedClones.size() != cloneElements->size()) _placedClones.resize(cloneElements->size(), false);
    for (std::size_t i = 0; i < cloneElements->size(); ++i) {
        std::shared_ptr<ZoGameObject> child = _elements->GetElement((*cloneElements)[i]._cid.value_or(""));
        if (child) {
            // The patch goes in before the render, so the child is drawn with the translated text
            // and url.
            if (forTranslate) child->PatchConfig(TranslationPatch(child->GetId()));
            child->Render(_propsT, forTranslate, false);
        } else {
            // A record is placed once, also when it yields no child yet (a later job may build it).
            if (!_placedClones[i]) PlaceClone((*cloneElements)[i]);
            _placedClones[i] = true;
            child = AddGameObject((*cloneElements)[i]);
            if (!child) continue;
        }
        // A text child gets a render with _propsT here even when it was just built; a new child of
        // another type gets none from this loop.
        if (child->GetZoType() == "text") child->Render(_propsT, forTranslate, false);
    }
}

// Layers the sources so that the later one wins: first the child's definition, then each collected
// job for this id in order. With the text "Hi" in the definition and "Hello" in a job, the patch
// carries "Hello". An id without definition or job gives a patch with neither text nor url.
Element ZoComponent::TranslationPatch(const std::string& id) const {
    Element patch;
    const List<Element>& defs = _componentConfig.elements;
    if (defs) {
        auto def = std::find_if(defs->begin(), defs->end(), [&](const Element& e) { return e._cid == id; });
        if (def != defs->end()) {
            patch.t = def->t;
            if (def->url) patch.url = OptStr(TypeString::Stringlize(*def->url, _propsT.get()));
            patch.text = def->text;
        }
    }
    ZoSceneHelper::TranslateElement(patch);
    for (const Job& job : _currElementJobs) {
        if (!(job.element == id)) continue;
        // Translates a copy, so the collected job keeps its own wording.
        Job translated = job;
        ZoSceneHelper::TranslateJob(translated);
        if (translated.payload.text) patch.text = translated.payload.text;
        if (translated.payload.url) {
            patch.url = translated.payload.url;
            patch.texture = translated.payload.url;
        }
    }
    return patch;
}

// Must run once per record, because the shift is added to the stored position: with the numbers at
// CalcPosition, x goes from 100 to 660, and a second run would make it 1220. It reads the box
// size, so the render applies the size first.
void ZoComponent::PlaceClone(Element& record) const {
    const Engine::Vector2 box = GetRectTransform() ? GetRectTransform()->sizeDelta : Engine::Vector2{};
    ZoSceneHelper::FormatGameObjData(record, _props, box.x, box.y);
    const Engine::Vector2 shifted =
        CalcPosition(ZoElementConfig::ReadDecimal(record.x), ZoElementConfig::ReadDecimal(record.y));
    record.x = OptStr(Engine::Invariant::FormatFloat(shifted.x));
    record.y = OptStr(Engine::Invariant::FormatFloat(shifted.y));
    // The factory copies style left and top into x and y again: keep them in step.
    if (record.style.left) record.style.left = record.x;
    if (record.style.top) record.style.top = record.y;
}

void ZoComponent::Update() {
    // Before mounting and after leaving that state no tick is passed on. Nested components hand
    // theirs to their own children in the same way.
    if (_lifecycle != "mounted") return;
    for (const auto& child : _elements->Items()) {
        const std::string type = child->GetZoType();
        if (type == "animation" || type == "component") child->Update();
    }
}

// Returns null, and adds nothing, for an inactive record, for a definition already in the chain
// and when the factory builds nothing; callers have to test for it.
std::shared_ptr<ZoGameObject> ZoComponent::AddGameObject(Element gameObjConfig) {
    if (!gameObjConfig.IsActive()) return nullptr;
    if (gameObjConfig.type == "component" && !IsBlank(gameObjConfig.from) &&
        std::find(_chain.begin(), _chain.end(), *gameObjConfig.from) != _chain.end()) {
        LogLog::Error("The component \"" + gameObjConfig._cid.value_or("") + "\" is left out: its definition " +
                      "includes itself (" + ChainText(_chain, *gameObjConfig.from) + ")");
        return nullptr;
    }
    // Offers this component's chain to the constructor that the factory may run. The destructor
    // restores the previous pointer on every way out, also when the factory throws.
    struct ChainScope {
        const std::vector<std::string>* saved;
        explicit ChainScope(const std::vector<std::string>* chain) : saved(std::exchange(g_parentChain, chain)) {}
        ~ChainScope() { g_parentChain = saved; }
    } scope(&_chain);
    std::shared_ptr<ZoGameObject> obj = ZoSceneHelper::CreateGameObject(GetScene(), gameObjConfig, *cloneElements);
    if (!obj) return nullptr;
    if (Engine::Object* container = obj->GetGameObject()) container->SetParent(_container.Get());
    _elements->AddElement(obj);
    // Only prepares the effects; playing them is left to RunElementEffects or to the job that
    // asked.
    if (gameObjConfig.effects) PrepareElementEffects(obj, gameObjConfig.effects);
    obj->parentId = GetId();
    return obj;
}

std::vector<Job> ZoComponent::GetCurrElementJobs() {
    _currElementJobs.clear();
    ZoSceneHelper::CollectElementJobs(_componentConfig.jobs, _props, _currElementJobs);
    return _currElementJobs;
}

std::shared_ptr<Components::Animation> ZoComponent::PrepareElementEffects(const std::shared_ptr<ZoGameObject>& elObj,
                                                                          const List<Effect>& effects) {
    if (!elObj || !effects || effects->empty()) return nullptr;
    std::vector<Effect> kept;
    // Keeps "animate" effects that are not a dry run. If none is left, the result is null and no
    // animation is listed.
    for (const Effect& e : *effects) {
        if (e.type == "animate" && !ZoElementConfig::ReadBool(e.dryrun, false)) kept.push_back(e);
    }
    if (kept.empty()) return nullptr;
    auto animation = std::make_shared<Components::Animation>(elObj, MakeList<Effect>(std::move(kept)), _props);
    animation->Prepare();
    animations.push_back(animation);
    return animation;
}

void ZoComponent::StopAllAnimations(bool kill) {
    // Walks a copy, so a callback that adds an animation meanwhile cannot invalidate the loop.
    for (const auto& a : std::vector<std::shared_ptr<Components::Animation>>(animations)) a->CompleteAnim(kill);
    if (kill) animations.clear();
}

void ZoComponent::RunElementEffects() {
    // An animation that is still playing is left alone, so a further render does not start it
    // over.
    for (const auto& a : std::vector<std::shared_ptr<Components::Animation>>(animations))
        if (!a->isPlaying) a->PlayAnim();
}

void ZoComponent::ClearTimers() {
    if (_timers.empty()) return;
    // Loops over a copy because a job callback that runs here can append to _timers.
    for (const auto& timer : std::vector<std::shared_ptr<Engine::Sequence>>(_timers)) {
        timer->Restart();
        timer->Kill(true);
    }
    _timers.clear();
}

// Translates the records in place, before children are built from them. Without a language, or
// before cloneElements exists, they stay as written.
void ZoComponent::InitElement() {
    const std::optional<std::string> language = Db::GetLanguage();
    if (!language || language->empty() || !cloneElements) return;
    for (Element& e : *cloneElements) ZoSceneHelper::TranslateElement(e);
}

// Centres the editor area in the app area and adds the point. With an app of 1920 by 1080 and an
// editor of 800 by 600, the point (100, 50) becomes (960 - 400 + 100, 540 - 300 + 50) = (660,
// 290).
Engine::Vector2 ZoComponent::CalcPosition(float left, float top) const {
    const ZoComponentConfig& c = _componentConfig;
    return {c.appWidth / 2 - c.editorWidth / 2 + left, c.appHeight / 2 - c.editorHeight / 2 + top};
}

Engine::Task<void> ZoComponent::RunJobsTask(ZoComponent* self, List<Job> jobs, bool clearTimers) {
    self->RunJobs(jobs, clearTimers);
    co_return;
}

void ZoComponent::RunJobs(const List<Job>& jobs, bool clearTimers) {
    if (!jobs || jobs->empty()) return;
    // A render restarts the jobs and drops the timers of its earlier run; the jobs that an if-job
    // chooses, or an element job starts, run beside the timers of the run they belong to.
    if (clearTimers) ClearTimers();
    // Iterates over a copy, since a job may change the list it came from.
    for (const Job& job : std::vector<Job>(*jobs)) RunJobsAsync(job);
}

void ZoComponent::RunJobsAsync(const Job& job) {
    const float delay = Float::FromString(job.delay.value_or("")) / 1000.0f;
    const int loops = Number::FromString(job.repeat.value_or(""));
    // A job with no delay, no repeat and no useAsync runs inside this call, so the next job sees
    // its result and its error ends the run. Others become a sequence: a delay of "500" waits 0.5
    // seconds while the following jobs go on.
    if (delay == 0 && loops == 0 && !job.useAsync) {
        HandlerRunJobsAsyncCallback(job);
        return;
    }
    auto seq = std::make_shared<Engine::Sequence>();
    // The job is captured by value, because the reference ends with the caller's loop while the
    // sequence lives on.
    seq->AppendCallback(Guard([this, job] { HandlerRunJobsAsyncCallback(job); }));
    seq->SetDelay(delay);
    // Any negative repeat is passed as -1, so "-5" and "-1" act alike.
    seq->SetLoops(loops < 0 ? -1 : loops, Engine::LoopType::Restart);
    Engine::TweenManager::Default().Add(seq);
    // Listed so that ClearTimers can end it at the next render that runs jobs, or on destruction.
    _timers.push_back(seq);
}

// Handles the types "if" and "element"; a job of another type does nothing here. Chosen jobs go
// back through RunJobs, so they can be deferred or be if-jobs themselves.
void ZoComponent::HandlerRunJobsAsyncCallback(const Job& job) {
    if (job.type == "if") {
        const List<Job> chosen = Models::Scene::RunIfJobs(MakeList<Job>({job}), _props);
        if (chosen && !chosen->empty()) RunJobs(chosen, false);
    } else if (job.type == "element") {
        const Engine::Vector2 box = GetRectTransform() ? GetRectTransform()->sizeDelta : Engine::Vector2{};
        Job placed = job;
        // Before the children are built a job changes their records, which are placed in the design
        // area when built; later it changes the children, so its position is placed here.
        if (_lifecycle != "beforeMount") PlaceInDesignArea(placed.payload, box);
        ZoSceneHelper::RunElementJob(
            [this](const std::shared_ptr<ZoGameObject>& obj, const List<Effect>& effects) {
                return PrepareElementEffects(obj, effects);
            },
            [this](Element config) { return AddGameObject(std::move(config)); },
            [this](List<Job> jobs) { return RunJobsTask(this, std::move(jobs), false); }, *_elements, *cloneElements,
            _lifecycle, _props, placed, box.x, box.y);
    }
}

void ZoComponent::PlaceInDesignArea(Element& payload, Engine::Vector2 box) const {
    if (!payload.style.left && !payload.style.top) return;
    // Resolves a copy, so only left and top are written back and the payload's other fields stay
    // unresolved.
    Element resolved = payload;
    ZoSceneHelper::FormatGameObjData(resolved, _props, box.x, box.y);
    const Engine::Vector2 at =
        CalcPosition(ZoElementConfig::ReadDecimal(resolved.style.left), ZoElementConfig::ReadDecimal(resolved.style.top));
    // Writes back only a side the job gave: a job with left alone moves the child sideways and
    // sets no top.
    if (payload.style.left) payload.style.left = OptStr(Engine::Invariant::FormatFloat(at.x));
    if (payload.style.top) payload.style.top = OptStr(Engine::Invariant::FormatFloat(at.y));
}

void ZoComponent::OnDestroyed() {
    ZoGameObject::OnDestroyed();
    // Animations and timers end first, as both can still act on the children destroyed below.
    StopAllAnimations(true);
    ClearTimers();
    for (const auto& child : _elements->Items()) child->Destroy();
    ReturnView(_comViewObj);
}

}  // namespace Render
