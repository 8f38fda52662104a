#pragma once
// The fast-forward ring: a circular progress indicator that follows the pointer while a press is
// held, with a localized tip under it. One ring is in use at a time (Singleton).
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "Engine/Scene/Component.h"
#include "Engine/Scene/Ref.h"
#include "Render/View/ELocaleType.h"
#include "Render/View/LoadingView/ILoadingView.h"

namespace Engine {
class Sprite;
struct ResetEntry;
}
namespace Engine::UI {
class Image;
class Label;
}  // namespace Engine::UI

namespace Render {

class LoadingCycle : public Engine::ComponentOf<LoadingCycle>, public ILoadingView {
public:
    // The template copied when no ring is in the loaded scenes.
    static constexpr const char* kTemplate = "Prefabs/LoadingCycle";

    float CurrentPercentage = 0;
    Engine::Ref<Engine::UI::Image> UImg_Mask;  // its fill amount is 1 - fill
    Engine::Ref<Engine::UI::Label> tip;
    std::string _lang = "default";

    static const std::map<ELocaleType, std::map<std::string, std::string>>& LangConfig();
    static const std::map<ELocaleType, std::string>& FontFamily();

    // The ring in use: a live one, else one found in the loaded scenes, else a new copy of the
    // template on its own top-most canvas "LoadingView".
    static LoadingCycle* Singleton();

    float GetCurrentPercentage() const override { return CurrentPercentage; }
    void SetFill(float percentage, const std::string& lang) override;
    void FollowCursor();
    void Display(bool display) override;
    void SetLang(const std::optional<std::string>& lang);
    std::string GetLangConfigValue(const std::string& key) const;
    // The font resource name for the current locale.
    std::string FontName() const;

    // The ring picture the template's "Ring" and mask images show (made once, in code).
    static std::shared_ptr<Engine::Sprite> RingSprite();

    void Awake() override;
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    ELocaleType Locale() const;
    static Engine::Ref<LoadingCycle> _singleton;
    static const Engine::ResetEntry _reset;
};

}  // namespace Render
