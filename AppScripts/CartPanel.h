#pragma once
// The screen of the cart and the collection, shown through the screen manager. Two views: the cart
// (cards with a selection toggle, the selection totalled against the balance, purchase and delete)
// and the collection (owned games split into installed and installable sections). Each rebuild
// replaces every card; when rebuilds overlap the latest one wins. Controls are found by name below
// the screen's object when it is first used. `CreatingContents` is set from a view switch until
// that rebuild's relayout ends, and cleared when the screen is disabled.
#include <string>
#include <vector>

#include "AppScripts/Panel.h"
#include "Engine/Core/Task.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Label.h"

namespace Engine {
class Sprite;
}

namespace AppScripts {

class SearchContent;

class CartPanel : public Engine::ComponentOf<CartPanel, Panel> {
public:
    template <class T>
    using R = Engine::Ref<T>;

    static bool Inited;
    R<Engine::Object> SearchContentPrefab;
    R<Engine::UI::Image> ContainerImg;
    R<Engine::UI::Button> DelFromCartBtn;
    R<Engine::Object> ScrollView, Container, InstallableSection, InstalledSection;
    R<Engine::UI::ContentSizeFitter> Panel_ContentSizeFitter, InstallableSection_ContentSizeFitter,
        InstalledSection_ContentSizeFitter;
    std::vector<R<SearchContent>> CartResult;
    R<Engine::Object> BoughtRedDot, InCartRedDot, Bot_HUD;
    R<Engine::UI::Label> Text_SelectedCount, Text_TotalPrice;
    R<Engine::UI::Button> Button_Deposit, Button_Purchase;
    bool ShowBought = false;
    R<Engine::Object> BlockBase, InfoPopup;
    R<Engine::UI::Label> Text_InfoPopUp;
    bool CreatingContents = false;

    // The screen of the loaded scene; null when absent.
    static CartPanel* Singleton();
    void Init() { Inited = true; }
    void Start() override;
    void OnDisable() override;

    // Rebuilds the current view's list; returns at once.
    void CreateContents();
    void SetShowBought(bool target);
    bool GetState() const { return ShowBought; }
    void UpdateHUD();
    void AddCartCheckOut();
    void DelCartStore();
    void InstallSelected();
    void UnistallStore();
    void HideBlockBase();
    bool OnEscape() override { return BlockBase && BlockBase->ActiveSelf() ? (HideBlockBase(), true) : false; }
    void DownloadGame(int store_id);
    void ShowInfoPopUp(const std::string& Msg);

    // "已選 {0} 樣商品" for the count.
    static std::string SelectedCountText(int count);
    // Purchase is possible when the balance covers the total exactly or more.
    static bool CanPurchase(double balance, long long total) { return balance - static_cast<double>(total) >= 0; }

private:
    void Bind();
    std::vector<SearchContent*> Selected() const;
    Engine::Task<void> Rebuild(int serial);
    SearchContent* NewCard(const Engine::Json& entry, const std::string& uuid);
    void PlaceInSection(SearchContent& card, bool installed, float subHeight);
    void StartRelayout(bool installedOpen, bool installableOpen, int serial);
    Engine::Task<void> CheckOut(std::vector<std::string> uuids);
    Engine::Task<void> DeleteSelected(std::vector<std::string> uuids);
    Engine::Task<void> Download(int storeId);

    int serial_ = 0;
    bool bound_ = false;
    R<Engine::Object> collectionControls_;  // install and uninstall, shown in the collection view
};

// The two-sprite selection toggle of a card; a cart card's toggle updates the selection bar.
class CustomToggle : public Engine::ComponentOf<CustomToggle> {
public:
    bool IsOn = false;
    Engine::Ref<Engine::UI::Image> Img;
    std::shared_ptr<Engine::Sprite> OnImg, OffImg;
    Engine::Ref<Engine::UI::Button> Btn;
    bool ForCart = false;

    void Start() override;
    void OnClicked();

private:
    void ShowState();
};

}  // namespace AppScripts
