#pragma once
// Helpers of the scene runtime.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Task.h"
#include "Render/Structs/Element.h"
#include "Render/Structs/I18nConfig.h"
#include "Render/Structs/Job.h"
#include "Render/Structs/Prop.h"

namespace Render {

class ZoScene;
class ZoGameObject;
class IElementCollection;
namespace Components {
class Animation;
}

class ZoSceneHelper {
public:
    // Resolves the prop declarations against the given parameters: `props` receives each
    // resolved (untranslated) value in declaration order, so later defaults can read earlier
    // props; the result holds the translated values for display. None without declarations.
    // Throws when a value that must be read as text is an object or an array.
    static JsonMap SetProps(const JsonMap& props, const Map<Prop>& propsConfig, const JsonMap& parameters,
                            const List<I18nConfig>& tConfig);

    // Element factory and translation.
    // Resolves url and style of the record in place against the parameters and the parent size.
    static void FormatGameObjData(Element& gameObjConfig, const JsonMap& parameters, float parentWidth,
                                  float parentHeight);
    // The game object of the record's type, or none; a group record is rewritten in place into an
    // inline component of its members, which are looked up in `elements`.
    static std::shared_ptr<ZoGameObject> CreateGameObject(ZoScene* scene, Element& config,
                                                          const std::vector<Element>& elements);
    // [smallest left, smallest top, largest right, largest bottom].
    static std::vector<float> CalcBound(const std::vector<Element>& elements);
    static void TranslateElement(Element& obj);
    // Appends the "element" jobs of the list, and those that each "if" job chooses with the
    // parameters (chosen jobs of other types are not looked into).
    static void CollectElementJobs(const List<Job>& jobs, const JsonMap& parameters, std::vector<Job>& out);
    static void TranslateJob(Job& job);

    // Element and audio jobs.
    using PrepareElementEffectsFunc =
        std::function<std::shared_ptr<Components::Animation>(const std::shared_ptr<ZoGameObject>&, const List<Effect>&)>;
    using AddGameObjectFunc = std::function<std::shared_ptr<ZoGameObject>(Element)>;
    using RunJobsFunc = std::function<Engine::Task<void>(List<Job>)>;
    // Changes, builds, plays or animates the element `job.element` of `elements`; at "beforeMount"
    // it patches the element's record in `rawElements` instead. Logs "RunElementJob: <id> not found!"
    // when there is neither. The job's sub-jobs are started with runJobs, not awaited.
    static void RunElementJob(const PrepareElementEffectsFunc& prepareElementEffects,
                              const AddGameObjectFunc& addGameObject, const RunJobsFunc& runJobs,
                              IElementCollection& elements, std::vector<Element>& rawElements,
                              const std::string& lifecycle, const JsonMap& props, Job job, float parentWidth,
                              float parentHeight);
    // "stopTypeList", "stopList" or "playList" on the app-wide audio list; other actions do nothing.
    static void RunAudioJob(const Job& job);
    // Append the audio objects whose type (or id) is listed, in audio-list order.
    static void StopTypeListFunc(const std::vector<std::string>& typeList,
                                 std::vector<std::shared_ptr<ZoGameObject>>& gameObjs);
    static void StopListFunc(const std::vector<std::string>& idList,
                             std::vector<std::shared_ptr<ZoGameObject>>& gameObjs);
    static void PlayListFunc(const std::vector<std::string>& idList,
                             std::vector<std::shared_ptr<ZoGameObject>>& gameObjs);
};

}  // namespace Render
