#pragma once
// The store page of one game. One object reused for every game: each opening (ApplyAuthor,
// ApplyStoreInfo, ApplyStorePrices, ApplyTags) replaces what the page shows, clears the state of
// the previous game (ownership, cart entry, bundle locations, download watch) and asks the platform
// again for the cart, the ownership and the bundle locations. Replies that arrive after another
// game was opened are dropped. Buy, add and delete presses are ignored while one of them runs; a
// launch press while a launch is pending is ignored. A page whose game's store id is unknown (its
// records name none, or differ from each other or from the opened entry) sells and downloads nothing.
// Every failure of an action ends in the information popup.
//
// Controls are found by name below the page's object ("Canvas/StorePanel/..."), active or not,
// when the page is first used, and wired there. Downloads run as routines of the page: they stop
// when the page is hidden, while the request itself goes on and still renames its file into place.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "AppScripts/CommentObj.h"
#include "AppScripts/Panel.h"
#include "AppScripts/StoreComments.h"
#include "AppScripts/StoreRecords.h"
#include "AppScripts/Store_ScreenshotPreview.h"
#include "Engine/Core/Json.h"
#include "Engine/Core/Task.h"
#include "Engine/Scene/Object.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/ScrollView.h"
#include "Engine/UI/Toggle.h"

namespace Engine::Net {
class HttpRequest;
}
namespace Engine {
class Sprite;
}

namespace AppScripts {

class StorePanel : public Engine::ComponentOf<StorePanel, Panel> {
public:
    template <class T>
    using R = Engine::Ref<T>;
    using Button = Engine::UI::Button;
    using Image = Engine::UI::Image;
    using Label = Engine::UI::Label;

    static bool Inited;

    R<Image> MainImg;
    R<Label> Text_Title, Text_Creator, Label_Intro, Text_IntroContent;
    AppScripts::Author Author;
    std::vector<StoreInfo> StoreInfos;
    std::vector<StorePrice> StorePrices;
    AppScripts::StoreStats StoreStats;
    R<Image> LabelContainer;
    R<Button> LabelPrefab;
    std::vector<R<Button>> LabelBtns;
    std::vector<StoreTag> StoreTags;
    R<Panel> LastPanel;
    R<Image> BlockBase, LanguageInfoPopup;
    R<Label> Text_LanguageContent, Text_LanguagePopupText;
    std::vector<std::string> SupporedLan;
    R<Image> LeaveCommentPopup, InfoPopup;
    R<Label> Text_InfoPopUp;
    R<Store_ScreenshotPreview> SmallPreviewPrefab;
    R<Engine::Object> SmallPreviewContainer;
    std::vector<R<Store_ScreenshotPreview>> SmallPreviews;
    R<Engine::UI::ContentSizeFitter> ContentSizeFitter;
    // The vertical scroll view over the page's content ("Scroll"); each opening starts at its top.
    R<Engine::UI::ScrollView> ContentScroll;
    bool Bought = false;
    R<Button> HUD_BuyBtn, PlayBtn, DownloadBtn;
    R<Engine::Object> Btn_Cart;
    R<Button> CartDeactivatedBtn, CartActivedBtn;
    R<Label> Text_DownloadBtnText;
    R<Engine::Object> Bill_BotHUD;
    R<Label> Text_GameTitle, Number_GamePrice, Number_Cost, Number_PlayerCoin, Number_Result;
    R<Button> ChargeBtn, BuyBtn;
    R<Label> Text_BuyPrice;
    std::string CartUUID;
    R<Engine::Object> Comment, Comment_Bought, Commented;
    std::optional<StoreAssetBundleUrlData> BundleUrlData;
    std::shared_ptr<Engine::Net::HttpRequest> DownloadABRequest;
    R<Image> Obj_Trial;
    R<Label> Text_DownloadingTrial;
    R<Button> Btn_DownloadTrial, Btn_TrialPlay;
    // Says that the store cannot be reached when the ownership query fails.
    R<Label> Text_StoreStatus;

    static constexpr const char* kDownloadText = "下載";
    static constexpr const char* kUnreachable = "The store cannot be reached.";

    // The page of the loaded scene, set up on first use; null when absent.
    static StorePanel* Singleton();
    // Shows the page of one store (a "findStore" list entry) the way the openers do: the screen
    // first, then author, texts, prices, stats and tags; its back button returns to `lastPanel`.
    // False when the scene has no store page.
    static bool OpenStore(const Engine::Json& store, Panel* lastPanel);
    void Init();
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    // Opening, in this order.
    void ApplyAuthor(const AppScripts::Author& author);
    // `gameId`: the opened store entry's id when the opener knows it (0: not known).
    void ApplyStoreInfo(const std::vector<StoreInfo>& storeInfos, int gameId = 0);
    void ApplyStorePrices(const std::vector<StorePrice>& storePrices);
    void ApplyStoreStats(const AppScripts::StoreStats& storeStats);
    void ApplyTags(const std::vector<StoreTag>& tags) { StoreTags = tags; }

    // Button actions.
    void BackToLastPanel() override;
    void ShowSupportedLan();
    void ShowBuyingPopup();
    void HideBuyingPopup();
    void HideBlockBase();
    void HideInfoPopup();
    // Escape: closes the topmost popup, else goes back.
    bool OnEscape() override;
    void AddCartStore();
    void DelCartStore();
    void AddCartAndCheckOut();
    void DownloadAssetBundle();
    void LaunchGame(bool isTrial);
    // Opens the game's downloaded bundle and hands over to the player's scene; false (with `tell`
    // given the user's message when the bundle cannot be opened) when it cannot.
    static Engine::Task<bool> LaunchStore(int storeId, bool isTrial, std::function<void(const std::string&)> tell);
    void ApplyPreview(const std::shared_ptr<Engine::Sprite>& sprite);
    void ShowCharge();

    void ShowInfoPopUp(const std::string& Msg);
    void ShowAsProduct();
    void ShowAsBought();
    void CheckTrialBtn();
    Engine::Task<void> FindCartStore();
    Engine::Task<void> FindCartStore_Bought();
    Engine::Task<void> GetABUrl();
    void CheckDownloadRequestIfExist();
    void UpdateSize();

    // The game's store id, the one its records agree on; 0 before a game is shown or when unknown.
    int StoreId() const { return storeId_; }
    // "12.3 KB / 50.0 KB : 24.6%": the download button's text for that progress.
    static std::string ProgressText(std::uint64_t received, std::int64_t total, float progress);
    // The progress in percent with one decimal, no leading zero below 1 (".5").
    static std::string Percent(float progress);
    bool ActionRunning() const { return actionRunning_; }
    bool Launching() const { return launching_; }

    // Shows or hides a control's object; nothing for a control the template lacks.
    template <class T>
    static void SetShown(const R<T>& ref, bool shown) {
        if constexpr (std::is_same_v<T, Engine::Object>) {
            if (ref) ref->SetActive(shown);
        } else {
            if (ref && ref->GetObject()) ref->GetObject()->SetActive(shown);
        }
    }

    // Rating and wish list (StorePanelComments.cpp). The rating labels are the page's objects named
    // "Text_CommentRate"; the wish list state shows the button that changes it.
    std::vector<R<Label>> CommentTexts;
    Engine::UI::Color CommentColor_Good{0.36f, 0.78f, 0.42f, 1};
    Engine::UI::Color CommentColor_Normal{0.75f, 0.75f, 0.75f, 1};
    Engine::UI::Color CommentColor_Bad{0.89f, 0.35f, 0.33f, 1};
    std::vector<AddWishlistData> AddWishlistDatas;
    std::optional<AddWishlistData> CurWishlistData;
    R<Button> AddWishListBtn, DelWishListBtn;

    void SetCommentText(double rate);
    void SetCommentText(const std::string& str);
    void AddWishList();
    void DelWishList();
    void ShowAsInWishList();
    void ShowAsOutOfWishList();
    std::optional<AddWishlistData> GetCurAWD() const { return std::nullopt; }
    // Comments: rows copied from CommentObjPrefab under CommentContainer; myComment is the signed-in
    // user's comment on the shown game, known from the list or from a comment this page added.
    std::vector<AppScripts::Comment> CommentDatas;
    R<CommentObj> CommentObjPrefab;
    std::vector<R<CommentObj>> UserComments;
    R<Engine::Object> CommentContainer;
    std::optional<AppScripts::Comment> myComment;
    R<Engine::UI::Toggle> Toggle_Good, Toggle_Bad;
    R<Engine::UI::InputField> LeaveCommentInput;

    Engine::Task<void> GetStoreComment();
    void ShowLeaveCommentPanel();
    Engine::Task<void> LeaveComment();

private:
    // Runs a cart or buy action unless one is running; a failure goes to the console and, with
    // `failure` before its message, to the information popup.
    void RunAction(const char* name, const char* failure, std::function<Engine::Task<void>(R<StorePanel>, int)> action);
    // False, with an error line and the message, when the game's store id is unknown.
    bool KnownStore(const char* action);
    // Stops following a download and puts the download texts back.
    void StopWatch();
    // The ownership query failed: an installed game still plays; the page says why nothing sells.
    void ShowUnreachable();
    void Bind();
    void Wire();
    void ShowLabels(const StoreInfo& info);
    void ShowScreenshots(const StoreInfo& info);
    void ShowProgress();
    // The wish-list state of the game just opened, from "SavedWishList".
    void ApplyWishListState();
    void BindComments();
    void BindCommentControls();
    // Whether a reply for the opening `serial` still belongs to the page.
    bool Current(int serial) const { return serial == serial_; }
    Engine::Task<void> AddToCart(int serial);
    Engine::Task<void> Launch(bool isTrial);

    static constexpr int kSettleFrames = 10;
    int serial_ = 0;
    int storeId_ = 0;
    // Frames the finished download has waited for its routine to record the outcome.
    int settleFrames_ = 0;
    std::string watchKey_;
    bool actionRunning_ = false;
    bool launching_ = false;
    bool bound_ = false;
};

}  // namespace AppScripts
