#pragma once
// A component ("component") and the base of a group: a small scene inside the scene with its own
// child elements and props, scaled from its editor size to the size it is placed at.
// A component knows the chain of definitions it is built inside (its own last): a child component
// whose definition is already in the chain is refused with an error line, so a definition that
// includes itself, directly or through others, builds once instead of without end.
#include <vector>

#include "Engine/Core/Task.h"

#include "Render/Components/GameObjects/ElementCollection.h"
#include "Render/Components/GameObjects/ZoComponentConfig.h"
#include "Render/Components/GameObjects/ZoGameObject.h"

namespace Engine {
class Sequence;
}

namespace Render {

class ZoComponentViewObject;
namespace Components {
class Animation;
}

class ZoComponent : public ZoGameObject {
public:
    ZoComponent(ZoScene* scene, const Element& config);
    ~ZoComponent() override;

    JsonMap _props = MakeJsonMap();
    JsonMap _propsT = MakeJsonMap();
    std::shared_ptr<IElementCollection> _elements = std::make_shared<ElementCollection>();
    List<Element> cloneElements;
    std::vector<Job> _currElementJobs;
    ZoComponentConfig _componentConfig;
    std::vector<std::shared_ptr<Engine::Sequence>> _timers;
    std::vector<std::shared_ptr<Components::Animation>> animations;

    void Prepare() override;
    // Nothing: elementConfig stays as built at construction; the render rebuilds _componentConfig.
    void SetConfig() override {}
    void Render(const JsonMap& propsT, bool forTranslate, bool stopAllAnimations) override;
    void Update() override;
    const IElementCollection* GetChildElements() const override { return _elements.get(); }

    std::shared_ptr<ZoGameObject> AddGameObject(Element gameObjConfig);
    std::vector<Job> GetCurrElementJobs();
    std::shared_ptr<Components::Animation> PrepareElementEffects(const std::shared_ptr<ZoGameObject>& elObj,
                                                                 const List<Effect>& effects);
    void StopAllAnimations(bool kill);
    void RunElementEffects();
    void ClearTimers();
    void InitElement();
    // A point of the design area moved into the app's web layout.
    Engine::Vector2 CalcPosition(float left, float top) const;
    int animationCount() const { return static_cast<int>(animations.size()); }
    // The definitions this component is built inside, outermost first, then its own (groups add none).
    const std::vector<std::string>& DefinitionChain() const { return _chain; }

protected:
    void OnDestroyed() override;

private:
    // Runs the jobs in order, each at once or deferred; a failing job ends the run with its error.
    void RunJobs(const List<Job>& jobs, bool clearTimers);
    // RunJobs as a task, which holds the error of a failed run (logged when nobody awaits it).
    static Engine::Task<void> RunJobsTask(ZoComponent* self, List<Job> jobs, bool clearTimers);
    void RunJobsAsync(const Job& job);
    void HandlerRunJobsAsyncCallback(const Job& job);
    // Step of the render: existing children patched for a language change and re-rendered, new
    // ones built from their records (placed into the app's layout first).
    void RenderChildren(bool forTranslate);
    // The definition's url and text of the child, translated, and those of the element jobs for it.
    Element TranslationPatch(const std::string& id) const;
    // The record resolved against the component and moved from its design area into the app's layout.
    void PlaceClone(Element& record) const;
    // The payload's style left and top, resolved, moved from the design area into the app's layout.
    void PlaceInDesignArea(Element& payload, Engine::Vector2 box) const;

    Engine::Ref<ZoComponentViewObject> _comViewObj;
    std::vector<std::string> _chain;
    // Per record of cloneElements: already placed into the app's layout.
    std::vector<bool> _placedClones;
};

}  // namespace Render
