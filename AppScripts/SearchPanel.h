#pragma once
// The store search screen: the keyword input's submit asks the platform for the stores matching
// the keywords and replaces the cards with one card a store. Cards live until the next search.
#include <string>
#include <vector>

#include "AppScripts/HomeSections.h"
#include "AppScripts/Panel.h"
#include "Engine/UI/InputField.h"

namespace AppScripts {

// A store card of a list: cover, name, introduction, labels, platforms and price; a click opens
// the store page. Fills itself when it first starts.
class SearchContent : public Engine::ComponentOf<SearchContent> {
public:
    UI_GameData GameData;
    R<Image> Img;
    R<Label> Text_Main, Text_Sub;
    Engine::Json Store;
    std::vector<R<Image>> AvailablePlatforms;
    R<Engine::Object> LabelContainer;
    std::string suttport_platform;
    bool ShowPrice = false;
    int Price = 0;
    R<Image> PriceBase;
    R<Label> Text_Price;
    bool ShowPlatform = false;

    void Start() override;
    Engine::Task<void> LoadSpriteFromRemote();
    Engine::Json GetStoreInfoByLanguage() const { return HomeLayout::StoreInfoByLanguage(Store); }
    void GotoStorePanel();
    void SearchLabel(const std::string& label);

private:
    void Bind();
};

class SearchPanel : public Engine::ComponentOf<SearchPanel, Panel> {
public:
    static bool Inited;
    R<Engine::UI::InputField> Text_SearchKeyword;
    std::vector<R<SearchContent>> SearchedResult;
    std::vector<Engine::UI::Color> LabelColors{{1, 0.69f, 0, 1}, {0.4f, 0.8f, 1, 1}, {0.6f, 1, 0.6f, 1}};

    static SearchPanel* Singleton();
    void Init() { Inited = true; }
    void Start() override;
    void OnSubmit() { CreateContext(); }
    // A new search with the input's keywords; returns at once.
    void CreateContext();

    // The text split at every space, empty pieces kept ("" gives one empty keyword).
    static std::vector<std::string> Keywords(const std::string& text);

private:
    Engine::Task<void> Search(std::vector<std::string> keywords);
    int serial_ = 0;
};

}  // namespace AppScripts
