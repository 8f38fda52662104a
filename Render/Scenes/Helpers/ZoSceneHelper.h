#pragma once
// Helpers of the scene runtime.
#include <memory>

#include "Render/Structs/Element.h"
#include "Render/Structs/I18nConfig.h"
#include "Render/Structs/Job.h"
#include "Render/Structs/Prop.h"

namespace Render {

class ZoScene;
class ZoGameObject;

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
    static void TranslateJob(Job& job);
};

}  // namespace Render
