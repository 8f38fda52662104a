/*
 * Runs the store page of one game: it binds controls by scene name, fills them from the game's
 * texts and prices, and switches between the product view and the owner's view. ApplyStoreInfo
 * resets the page and sets storeId_, which the price filter and the installation checks rely on,
 * so it has to come before ApplyStorePrices. Popups share one dimming layer, BlockBase. While a
 * download is watched, Update refreshes its progress each frame and, at the end, picks the view
 * again and reports a failure.
 */
#include "AppScripts/StorePanel.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "AppScripts/CommonUtilities.h"
#include "AppScripts/PanelManager.h"
#include "Engine/Core/Async.h"
#include "Engine/Core/Console.h"
#include "Engine/Net/HttpRequest.h"
#include "Engine/Scene/Object.h"
#include "Render/Utils/LogLog.h"

namespace AppScripts {

bool StorePanel::Inited = false;

namespace {

// Set by Init and by the search in Singleton, which looks again whenever this reference is empty.
Engine::Ref<StorePanel> singleton;

// Searches depth first and returns the first match: a child's whole subtree is tried before its
// next sibling, and the root itself is not tested. Children being destroyed are skipped, so an
// object on its way out cannot be bound in place of a live one with the same name.
Engine::Object* FindNamed(Engine::Object* root, const std::string& name) {
    if (!root) return nullptr;
    for (const auto& child : root->Children()) {
        if (child->IsDestroying()) continue;
        if (child->Name() == name) return child.get();
        if (auto* found = FindNamed(child.get(), name)) return found;
    }
    return nullptr;
}

void SetText(const Engine::Ref<Engine::UI::Label>& label, std::string text) {
    if (label) label->text = std::move(text);
}

}  // namespace

// Initialises a panel it had to search for, so callers can use its controls even before Start has
// run.
StorePanel* StorePanel::Singleton() {
    if (!singleton) {
        singleton = Engine::Object::FindObjectOfType<StorePanel>(true);
        if (singleton) singleton->Init();
    }
    return singleton.Get();
}

void StorePanel::Start() { Init(); }

// Start, Singleton and the Apply methods all call this, so whichever comes first binds the
// controls. bound_ keeps Wire from running twice, which would make every click act twice.
void StorePanel::Init() {
    Inited = true;
    singleton = this;
    if (bound_) return;
    bound_ = true;
    Bind();
    Wire();
}

void StorePanel::Bind() {
    Engine::Object* root = GetObject();
    // A field of type Object gets the found object itself, any other field the component of its
    // type on that object. A missing object leaves the field empty with a warning, and the setters
    // then skip it.
    auto find = [root]<class T>(const char* name, Engine::Ref<T>& out) {
        Engine::Object* o = FindNamed(root, name);
        if constexpr (std::is_same_v<T, Engine::Object>) out = o;
        else out = o ? o->GetComponent<T>() : nullptr;
        if (!o) Engine::Console::Warning(std::string("StorePanel has no ") + name);
    };
// Uses the field's own name as the name of the scene object, so renaming a field without renaming
// its object breaks the binding.
#define KORV_BIND(field) find(#field, field)
    KORV_BIND(MainImg); KORV_BIND(Text_Title); KORV_BIND(Text_Creator); KORV_BIND(Label_Intro);
    KORV_BIND(Text_IntroContent); KORV_BIND(LabelContainer); KORV_BIND(LabelPrefab); KORV_BIND(BlockBase);
    KORV_BIND(LanguageInfoPopup); KORV_BIND(Text_LanguageContent); KORV_BIND(Text_LanguagePopupText);
    KORV_BIND(LeaveCommentPopup); KORV_BIND(InfoPopup); KORV_BIND(Text_InfoPopUp); KORV_BIND(SmallPreviewPrefab);
    KORV_BIND(SmallPreviewContainer); KORV_BIND(HUD_BuyBtn); KORV_BIND(PlayBtn); KORV_BIND(DownloadBtn);
    KORV_BIND(Btn_Cart); KORV_BIND(CartDeactivatedBtn); KORV_BIND(CartActivedBtn); KORV_BIND(Text_DownloadBtnText);
    KORV_BIND(Bill_BotHUD); KORV_BIND(Text_GameTitle); KORV_BIND(Number_GamePrice); KORV_BIND(Number_Cost);
    KORV_BIND(Number_PlayerCoin); KORV_BIND(Number_Result); KORV_BIND(ChargeBtn); KORV_BIND(BuyBtn);
    KORV_BIND(Text_BuyPrice); KORV_BIND(Comment); KORV_BIND(Comment_Bought); KORV_BIND(Commented);
    KORV_BIND(Obj_Trial); KORV_BIND(Text_DownloadingTrial); KORV_BIND(Btn_DownloadTrial); KORV_BIND(Btn_TrialPlay);
    KORV_BIND(Text_StoreStatus);
#undef KORV_BIND
    // These two are bound by hand because the field names differ from the names of their objects.
    if (Engine::Object* content = FindNamed(root, "Content"))
        ContentSizeFitter = content->GetComponent<Engine::UI::ContentSizeFitter>();
    if (Engine::Object* scroll = FindNamed(root, "Scroll")) ContentScroll = scroll->GetComponent<Engine::UI::ScrollView>();
    BindComments();
}

// Looks buttons up by object name, and passes over a name that is absent or has no Button. The
// listeners hold a reference, so a click after the panel is gone does nothing.
void StorePanel::Wire() {
    Engine::Ref<StorePanel> self(this);
    auto on = [self](Engine::Object* o, std::function<void(StorePanel&)> action) {
        Button* button = o ? o->GetComponent<Button>() : nullptr;
        if (!button) return;
        button->onClick.AddListener([self, action] {
            if (self) action(*self);
        });
    };
    Engine::Object* root = GetObject();
    on(FindNamed(root, "HUD_BuyBtn"), [](StorePanel& p) { p.ShowBuyingPopup(); });
    on(FindNamed(root, "BuyBtn"), [](StorePanel& p) { p.AddCartAndCheckOut(); });
    on(FindNamed(root, "ChargeBtn"), [](StorePanel& p) { p.ShowCharge(); });
    on(FindNamed(root, "CartDeactivatedBtn"), [](StorePanel& p) { p.AddCartStore(); });
    on(FindNamed(root, "CartActivedBtn"), [](StorePanel& p) { p.DelCartStore(); });
    // Both download buttons lead to the same method, which therefore gets no hint of which one was
    // pressed.
    on(FindNamed(root, "DownloadBtn"), [](StorePanel& p) { p.DownloadAssetBundle(); });
    on(FindNamed(root, "Btn_DownloadTrial"), [](StorePanel& p) { p.DownloadAssetBundle(); });
    on(FindNamed(root, "PlayBtn"), [](StorePanel& p) { p.LaunchGame(false); });
    on(FindNamed(root, "Btn_TrialPlay"), [](StorePanel& p) { p.LaunchGame(true); });
    on(FindNamed(root, "InfoPopup"), [](StorePanel& p) { p.HideInfoPopup(); });
    on(FindNamed(root, "BlockBase"), [](StorePanel& p) { p.HideInfoPopup(); });
    on(FindNamed(root, "Btn_Language"), [](StorePanel& p) { p.ShowSupportedLan(); });
    on(FindNamed(root, "Btn_CloseBill"), [](StorePanel& p) { p.HideBuyingPopup(); });
    on(FindNamed(root, "Button_Back"), [](StorePanel& p) { p.BackToLastPanel(); });
}

void StorePanel::ApplyAuthor(const AppScripts::Author& author) {
    Init();
    Author = author;
    SetText(Text_Creator, author.profile.nickname.value);
}

// Switches the page to another game. Everything left from the previous one is cleared before the
// new texts are read, so an empty list still leaves a clean product view without old purchase
// state.
void StorePanel::ApplyStoreInfo(const std::vector<StoreInfo>& storeInfos, int gameId) {
    Init();
    ++serial_;
    StoreInfos = storeInfos;
    storeId_ = StoreInfo::CommonStoreId(StoreInfos);
    // A gameId of 0 means there is nothing to compare. Otherwise a mismatch makes the id unknown:
    // records that name 15 for game 12 give 0, and the installation checks then count the game as
    // not installed.
    if (gameId != 0 && storeId_ != gameId) storeId_ = 0;
    // Nothing of the previous game stays: its replies are dropped by the serial.
    Bought = false;
    CartUUID.clear();
    BundleUrlData.reset();
    // Only ends this panel's watch on the request. CheckDownloadRequestIfExist below looks for a
    // running download of the new game.
    StopWatch();
    SetShown(Text_StoreStatus, false);
    if (ContentScroll) ContentScroll->SetVerticalNormalizedPosition(1);
    actionRunning_ = false;
    // Has to follow the assignment of storeId_, because the trial buttons depend on it.
    ShowAsProduct();
    if (StoreInfos.empty()) {
        Engine::Console::Error("StorePanel: a game without texts");
        return;
    }
    const StoreInfo& info = CommonUtilities::GetFiltedStoryInfo(StoreInfos);
    if (storeId_ == 0)
        Engine::Console::Error(fmt::format("StorePanel: the store id of \"{0}\" is unknown (its records name none, or differ)", info.name));
    SetText(Text_Title, info.name);
    SetText(Text_GameTitle, info.name);
    SetText(Text_IntroContent, info.introduction);
    ShowLabels(info);
    SupporedLan.clear();
    for (const auto& entry : StoreInfos) SupporedLan.push_back(entry.language);
    std::string line;
    // Three languages starting with English read "English and other 2 languages"; one or two are
    // simply joined with commas.
    if (SupporedLan.size() > 2) line = fmt::format("{0} and other {1} languages", SupporedLan[0], SupporedLan.size() - 1);
    else line = fmt::format("{}", fmt::join(SupporedLan, ","));
    SetText(Text_LanguageContent, line);
    ShowScreenshots(info);
    ApplyWishListState();
    Engine::Ref<StorePanel> self(this);
    // Switches the size fitter off and on again after the new content is in place. The panel may
    // be gone after either delay, so the reference is tested each time. A hidden panel skips this.
    if (GetObject() && GetObject()->ActiveInHierarchy())
        StartRoutine([self]() -> Engine::Task<void> {
            co_await Engine::Delay(100);
            if (self && self->ContentSizeFitter) self->ContentSizeFitter->SetEnabled(false);
            co_await Engine::Delay(100);
            if (self && self->ContentSizeFitter) self->ContentSizeFitter->SetEnabled(true);
        });
    // A download of this game that still runs shows its progress at once.
    CheckDownloadRequestIfExist();
    GetABUrl().Detach();
}

// Removes the buttons of the previous call first, so repeated calls do not pile them up.
void StorePanel::ShowLabels(const StoreInfo& info) {
    for (auto& button : LabelBtns)
        if (button) Engine::Destroy(button->GetObject());
    LabelBtns.clear();
    if (!LabelPrefab || !LabelContainer) return;
    for (const auto& text : info.labels) {
        Button* button = Engine::Instantiate(*LabelPrefab, LabelContainer->GetObject());
        button->GetObject()->SetName("Label:" + text);
        button->GetObject()->SetActive(true);
        if (auto* label = button->GetObject()->GetComponentInChildren<Label>(true)) label->text = text;
        LabelBtns.emplace_back(button);
    }
}

void StorePanel::ShowScreenshots(const StoreInfo& info) {
    for (auto& preview : SmallPreviews)
        if (preview) Engine::Destroy(preview->GetObject());
    SmallPreviews.clear();
    // Clears the large image, so a game without screenshots does not keep showing the last one's.
    ApplyPreview(nullptr);
    if (!SmallPreviewPrefab || !SmallPreviewContainer) return;
    Engine::Ref<StorePanel> self(this);
    for (std::size_t i = 0; i < info.data.screenshots.size(); ++i) {
        auto* preview = Engine::Instantiate(*SmallPreviewPrefab, SmallPreviewContainer.Get());
        preview->GetObject()->SetName(fmt::format("Screenshot:{0}", i));
        preview->GetObject()->SetActive(true);
        preview->ScreenshotPath = info.data.screenshots[i];
        // The click reads the thumbnail's sprite at that moment, not now, so a sprite set after
        // this loop is shown as well.
        Engine::Ref<Store_ScreenshotPreview> thumb(preview);
        if (preview->Btn)
            preview->Btn->onClick.AddListener([self, thumb] {
                if (self && thumb && thumb->Img) self->ApplyPreview(thumb->Img->sprite);
            });
        SmallPreviews.emplace_back(preview);
        if (i == 0 && preview->Img) ApplyPreview(preview->Img->sprite);
    }
    // Hiding the container is the signal for LateUpdate, which shows it again and lays the content
    // out.
    SmallPreviewContainer->SetActive(false);
}

void StorePanel::ApplyPreview(const std::shared_ptr<Engine::Sprite>& sprite) {
    if (MainImg) MainImg->sprite = sprite;
}

// An inactive container means ShowScreenshots has just rebuilt the thumbnails. UpdateSize
// activates it again, so the layout runs once per rebuild and not every frame.
void StorePanel::LateUpdate() {
    if (SmallPreviewContainer && !SmallPreviewContainer->ActiveSelf()) UpdateSize();
}

void StorePanel::UpdateSize() {
    if (SmallPreviewContainer) SmallPreviewContainer->SetActive(true);
    if (ContentSizeFitter) ContentSizeFitter->SetLayoutVertical();
}

// Shows the price, the balance and what would be left, then offers either buying or charging. With
// a balance of 500, a price of 300 leaves 200 and shows BuyBtn; a price of 700 leaves -200 and
// shows ChargeBtn. A rest of exactly 0 still allows buying. Without a user the balance counts as
// 0.
void StorePanel::ApplyStorePrices(const std::vector<StorePrice>& storePrices) {
    Init();
    CartUUID.clear();
    // Prices named for another game are not this game's.
    StorePrices.clear();
    // A price with store id 0 names no game and is accepted. When storeId_ itself is 0, only such
    // prices remain.
    for (const auto& price : storePrices)
        if (price.store_id == 0 || price.store_id == storeId_) StorePrices.push_back(price);
    // Without a price neither buying nor charging is offered.
    if (StorePrices.empty()) {
        for (const auto& label : {Number_GamePrice, Text_BuyPrice, Number_Cost, Number_Result}) SetText(label, "-");
        const float balance = CommonUtilities::korvantaUser ? CommonUtilities::korvantaUser->Balance : 0.0f;
        SetText(Number_PlayerCoin, Render::LogLog::Text(balance));
        SetShown(BuyBtn, false);
        SetShown(ChargeBtn, false);
    } else {
        const int price = CommonUtilities::GetFiltedStorePrice(StorePrices).korvcent;
        const float balance = CommonUtilities::korvantaUser ? CommonUtilities::korvantaUser->Balance : 0.0f;
        SetText(Number_GamePrice, std::to_string(price));
        SetText(Text_BuyPrice, std::to_string(price));
        // Widened before the sign change, because negating the smallest int would overflow.
        SetText(Number_Cost, std::to_string(-static_cast<long long>(price)));
        SetText(Number_PlayerCoin, Render::LogLog::Text(balance));
        const float rest = balance - static_cast<float>(price);
        SetText(Number_Result, Render::LogLog::Text(rest));
        SetShown(BuyBtn, rest >= 0);
        SetShown(ChargeBtn, rest < 0);
    }
    FindCartStore().Detach();
    FindCartStore_Bought().Detach();
    GetStoreComment().Detach();
}

void StorePanel::ShowAsProduct() {
    SetShown(HUD_BuyBtn, true);
    SetShown(PlayBtn, false);
    SetShown(DownloadBtn, false);
    SetShown(Obj_Trial, true);
    // The trial block is active but transparent. ShowProgress takes the clear colour as the sign
    // that it has not been revealed yet.
    if (Obj_Trial) Obj_Trial->color = Engine::UI::Color::Clear();
    CheckTrialBtn();
}

// Offers either the trial download or trial play. An unknown store id counts as not installed.
void StorePanel::CheckTrialBtn() {
    const bool installed = storeId_ != 0 && CommonUtilities::CheckTrialInstalled(storeId_);
    SetShown(Btn_DownloadTrial, !installed);
    SetShown(Btn_TrialPlay, installed);
}

// The owner's view: play if the official bundle is installed, otherwise download. The trial block
// and the plain comment control go away.
void StorePanel::ShowAsBought() {
    SetShown(HUD_BuyBtn, false);
    SetShown(Btn_Cart, false);
    const bool installed = storeId_ != 0 && CommonUtilities::CheckInstalled(storeId_);
    SetShown(PlayBtn, installed);
    SetShown(DownloadBtn, !installed);
    SetShown(Obj_Trial, false);
    SetShown(Comment, false);
    // Exactly one of these two shows, depending on whether the user's own comment is known.
    SetShown(Comment_Bought, !myComment);
    SetShown(Commented, myComment.has_value());
}

void StorePanel::ShowInfoPopUp(const std::string& Msg) {
    SetShown(BlockBase, true);
    SetShown(InfoPopup, true);
    SetText(Text_InfoPopUp, Msg);
}

// The bill, language and comment popups share one dimming layer, so opening one hides the others.
// An open message popup is left as it is.
void StorePanel::ShowBuyingPopup() {
    SetShown(BlockBase, true);
    SetShown(Bill_BotHUD, true);
    SetShown(LanguageInfoPopup, false);
    SetShown(LeaveCommentPopup, false);
}

void StorePanel::HideBuyingPopup() {
    SetShown(BlockBase, false);
    SetShown(Bill_BotHUD, false);
    SetShown(LanguageInfoPopup, false);
    SetShown(LeaveCommentPopup, false);
}

void StorePanel::ShowSupportedLan() {
    SetText(Text_LanguagePopupText, fmt::format("{}", fmt::join(SupporedLan, ",")));
    SetShown(LeaveCommentPopup, false);
    SetShown(Bill_BotHUD, false);
    SetShown(BlockBase, true);
    SetShown(LanguageInfoPopup, true);
}

void StorePanel::HideBlockBase() {
    SetShown(BlockBase, false);
    SetShown(LanguageInfoPopup, false);
    SetShown(LeaveCommentPopup, false);
    SetShown(Bill_BotHUD, false);
    Engine::Console::Log("HideBlockBase");
}

// A click on the message or on the dimming layer closes every popup, including one under the
// message. OnEscape is finer and removes only the message first.
void StorePanel::HideInfoPopup() {
    SetShown(InfoPopup, false);
    HideBlockBase();
}

// Each press undoes one step: first the message, then the popup under it, then the page itself. It
// returns true in every case.
bool StorePanel::OnEscape() {
    // An Object reference is asked directly, a component through the object it sits on; an empty
    // reference counts as not shown.
    auto shown = [](const auto& ref) {
        if constexpr (std::is_same_v<std::decay_t<decltype(ref)>, R<Engine::Object>>) return ref && ref->ActiveSelf();
        else return ref && ref->GetObject() && ref->GetObject()->ActiveSelf();
    };
    if (shown(InfoPopup)) {
        // Only the message goes; a popup under it stays with its dimming layer.
        SetShown(InfoPopup, false);
        if (!shown(Bill_BotHUD) && !shown(LanguageInfoPopup) && !shown(LeaveCommentPopup)) SetShown(BlockBase, false);
    } else if (shown(Bill_BotHUD) || shown(LanguageInfoPopup) || shown(LeaveCommentPopup)) {
        HideBlockBase();
    } else {
        BackToLastPanel();
    }
    return true;
}

void StorePanel::BackToLastPanel() { PanelManager::Show(LastPanel.Get()); }

std::string StorePanel::Percent(float progress) {
    std::string text = fmt::format("{:.1f}", progress * 100.0);
    if (text.rfind("0.", 0) == 0) text.erase(0, 1);
    return text;
}

std::string StorePanel::ProgressText(std::uint64_t received, std::int64_t total, float progress) {
    return CommonUtilities::SizeSuffix(static_cast<std::int64_t>(received), 1) + " / " +
           CommonUtilities::SizeSuffix(total, 1) + " : " + Percent(progress) + "%";
}

void StorePanel::Update() {
    if (DownloadABRequest) ShowProgress();
}

void StorePanel::ShowProgress() {
    // Refers to the object DownloadABRequest holds, so it must not be used after StopWatch has let
    // go of it.
    const auto& request = *DownloadABRequest;
    std::int64_t total = 0;
    if (auto header = request.GetResponseHeader("Content-Length")) {
        auto [end, ec] = std::from_chars(header->data(), header->data() + header->size(), total);
        // A header that is not a number from start to end counts as an unknown size of 0.
        if (ec != std::errc() || end != header->data() + header->size()) total = 0;
    }
    const float progress = request.DownloadProgress();
    const std::string text = ProgressText(request.DownloadedBytes(), total, progress);
    Engine::Console::Log("Download Progress : " + text);
    SetText(Text_DownloadBtnText, text);
    SetText(Text_DownloadingTrial, Percent(progress) + "%");
    // The first progress of a game not yet bought reveals the trial block and hides its download
    // button. The colour is no longer clear afterwards, so this happens once until ShowAsProduct
    // resets it.
    if (!Bought && Obj_Trial && Obj_Trial->color == Engine::UI::Color::Clear()) {
        Obj_Trial->color = Engine::UI::Color::White();
        SetShown(Btn_DownloadTrial, false);
    }
    if (!request.IsDone()) return;
    // The download's routine records the outcome once it sees the end: wait for it a few frames.
    const bool listed = std::any_of(CommonUtilities::DownloadRequests.begin(), CommonUtilities::DownloadRequests.end(),
                                    [&](const DownloadRequest& e) { return e.Request == DownloadABRequest; });
    // Waits only while the request is still listed, and for fewer than kSettleFrames calls, so an
    // entry that never leaves the list cannot hold the page in its progress state.
    if (listed && ++settleFrames_ < kSettleFrames) return;
    // Copied first, because StopWatch clears watchKey_ and the failure is looked up by it.
    const std::string key = watchKey_;
    StopWatch();
    // The view is chosen anew because the finished bundle may now be installed, which turns the
    // download button into play.
    if (Bought) ShowAsBought();
    else ShowAsProduct();
    if (auto reason = CommonUtilities::TakeDownloadFailure(key)) ShowInfoPopUp("Download failed: " + *reason);
}

// Returns the download texts to their idle state. The settle count restarts at 0, so the next
// download gets its full wait.
void StorePanel::StopWatch() {
    DownloadABRequest.reset();
    watchKey_.clear();
    settleFrames_ = 0;
    SetText(Text_DownloadBtnText, kDownloadText);
    SetText(Text_DownloadingTrial, "");
}

void StorePanel::ShowUnreachable() {
    SetText(Text_StoreStatus, kUnreachable);
    SetShown(Text_StoreStatus, true);
    // Only an owner downloads the official bundle: one on disk still plays.
    if (storeId_ != 0 && CommonUtilities::CheckInstalled(storeId_)) {
        // Set before the view changes, so a download that ends later also returns to the owner's
        // view.
        Bought = true;
        ShowAsBought();
    }
}

}  // namespace AppScripts
