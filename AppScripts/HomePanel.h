#pragma once
// The home page: the user's balance and picture above a stack of sections made from the home page
// configuration (asked for once per screen object, when it starts). Each configuration entry
// becomes a copy of its kind's template under SectionContainer; the copies are sorted by sortOrder
// (stable) and stacked 30 apart, and each fills itself alongside the rest. The build waits for the
// server configuration when it has not arrived yet. The sections live as long as the screen.
#include <string>
#include <vector>

#include "AppScripts/HomeData.h"
#include "AppScripts/HomeSections.h"
#include "AppScripts/Panel.h"

namespace AppScripts {

class HomePanel : public Engine::ComponentOf<HomePanel, Panel> {
public:
    static bool Inited;

    R<Label> UserBalance;
    std::vector<GameDataRoot> LoadedSectionDatas;
    std::vector<R<GameDataContainer>> GameDataContainers;
    R<Engine::Object> SectionContainer;
    bool ShowCarouselSection = true;
    R<Engine::Object> GDC_Carousel_Prefab;
    bool ShowClassifySection = true;
    R<Engine::Object> GDC_Classify_Prefab;
    bool ShowLogSection = false;
    R<Engine::Object> GDC_Log_Prefab;
    bool ShowShowcaseSection = true;
    R<Engine::Object> GDC_Showcase_Prefab;
    bool ShowBannerSection = true;
    R<Engine::Object> GDC_Banner_Prefab;
    R<Image> ProfilePicture;

    // The home screen of the loaded scene (its build started when none ran yet); null when absent.
    static HomePanel* Singleton();
    // Starts this screen's build once; returns at once.
    void Init();
    // Stacks the sections again in list order and sizes the content to hold them.
    void ResizeContent();
    void Start() override;

    static void ResetState();

private:
    Engine::Task<void> Build();
    void AddSection(const Engine::Json& entry, const GameDataRoot& root);
    template <class T>
    T* Make(const R<Engine::Object>& prefab, const GameDataRoot& root);
    bool building_ = false;
};

}  // namespace AppScripts
