#pragma once
// The store search screen: the keyword input's submit asks the platform for the stores matching
// the keywords and replaces the cards with one card a store. Cards live until the next search.
// A card offers an action only once the user's bought and cart lists have answered; a failed search
// or list shows in the screen's information popup.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AppScripts/HomeSections.h"
#include "AppScripts/Panel.h"
#include "AppScripts/StoreRecords.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/InputField.h"

namespace Engine::Net {
class HttpRequest;
}

namespace AppScripts {

// A store card of a list: cover, name, introduction, labels, platforms and price; a click opens
// the store page. Fills itself when it first starts. Exactly one of its action controls (save,
// cart, play, go to cart) is shown; play only when the official bundle is installed. A download
// started here runs as the card's routine; the request itself outlives the card, and a card made
// later attaches to it again.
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
    R<Engine::UI::Button> Btn_Save, Btn_Cart, Btn_Play, Btn_GotoCart;
    std::optional<StoreAssetBundleUrlData> BundleUrlData;
    std::shared_ptr<Engine::Net::HttpRequest> DownloadABRequest;
    R<Label> Text_Downloading;
    R<Image> Img_Downloading;
    bool Installed = false;
    bool sizedBySection = false;  // a collection card: its section sizes the introduction
    R<class CustomToggle> IsSelectedToggle;

    void Start() override;
    void Update() override;
    // The store id of the first texts record; 0 without one.
    int StoreId() const;
    std::vector<StoreInfo> StoreInfos() const;
    Engine::Task<void> GetABUrl();
    void CheckDownloadRequestIfExist();
    void StartDownloadAB();
    void AddCartStore();
    void DelCartStore();
    void SaveGame();
    void GotoCartPanel();
    void ShowAsBoughtContent() { GotoCartPanel(); }
    void LaunchGame(bool isTrial);
    void ShowPlayBtn();
    void ShowCartBtn();
    void ShowGotoCartBtn();
    void ShowSaveBtn();
    void ShowPlayOrInstallBtn();
    // No action control, while the user's lists are not known.
    void HideActions() { ShowControls(false, false, false, false, false); }
    Engine::Task<void> LoadSpriteFromRemote();
    Engine::Json GetStoreInfoByLanguage() const { return HomeLayout::StoreInfoByLanguage(Store); }
    void GotoStorePanel();
    void SearchLabel(const std::string& label);

    void Bind();

private:
    void ShowControls(bool save, bool cart, bool play, bool gotoCart, bool resizeSub);
    void ShowDownload();
    // A failed download: its reason in the screen's popup, the controls of an owned game again.
    void ShowDownloadFailure();
    void Tell(const std::string& message);
    Engine::Task<void> CartRequest(int kind);
    int failureFrames_ = 0;  // frames left to wait for the reason of a download that ended unfinished
    bool bound_ = false;
    bool launching_ = false;  // a launch is pending; the scene change on success ends the card
};

class SearchPanel : public Engine::ComponentOf<SearchPanel, Panel> {
public:
    static bool Inited;
    R<Engine::UI::InputField> Text_SearchKeyword;
    std::vector<R<SearchContent>> SearchedResult;
    std::vector<Engine::UI::Color> LabelColors{{1, 0.69f, 0, 1}, {0.4f, 0.8f, 1, 1}, {0.6f, 1, 0.6f, 1}};
    R<Engine::Object> BlockBase, InfoPopup;
    R<Label> Text_InfoPopUp;
    bool searchWired = false;  // the input's submit and the search button call OnSubmit

    static SearchPanel* Singleton();
    void Init() { Inited = true; }
    void Start() override;
    void OnSubmit() { CreateContext(); }
    // A new search with the input's keywords; returns at once.
    void CreateContext();
    void ShowInfoPopUp(const std::string& Msg);
    void HideBlockBase();

    // The text split at every space, empty pieces kept ("" gives one empty keyword).
    static std::vector<std::string> Keywords(const std::string& text);

private:
    void BindPopup();
    Engine::Task<void> Search(std::vector<std::string> keywords);
    int serial_ = 0;
};

}  // namespace AppScripts
