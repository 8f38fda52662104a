// The store card's action controls: cart, save (the official download), play and go to cart,
// the download progress display and the bundle locations.
#include <fmt/format.h>

#include <charconv>

#include "AppScripts/CartPanel.h"
#include "AppScripts/CommonUtilities.h"
#include "AppScripts/HUD_Bottom.h"
#include "AppScripts/MobileRequest.h"
#include "AppScripts/SearchPanel.h"
#include "AppScripts/StorePanel.h"
#include "Engine/Core/Async.h"
#include "Engine/Core/Console.h"
#include "Engine/Net/HttpRequest.h"
#include "Render/Utils/JSON.h"

namespace AppScripts {

using Engine::Json;

namespace {

// All three kinds run through CartRequest. kSave sends the same add request as kAdd and differs
// only in what follows a success: play or download instead of the go-to-cart button.
enum CartKind { kAdd, kDel, kSave };

// The number of frames ShowDownloadFailure polls for a recorded reason before it gives up and
// restores the buttons without a message.
constexpr int kFailureFrames = 30;

template <class T>
void Shown(const Engine::Ref<T>& c, bool shown) {
    StorePanel::SetShown(c, shown);
}

// Skips a button the card does not have. The listener holds a reference and tests it on each
// click, so a click that arrives after the card is gone does nothing.
template <class F>
void OnClick(const Engine::Ref<Engine::UI::Button>& b, R<SearchContent> self, F f) {
    if (b) b->onClick.AddListener([self, f] {
        if (self) f(*self);
    });
}

}  // namespace

// Looks the controls up once. Start and ShowControls both call it, because a screen may choose a
// card's buttons before the card has started; bound_ makes the later calls do nothing.
void SearchContent::Bind() {
    if (bound_) return;
    bound_ = true;
    BindStoreItem(*this);
    LabelContainer = GetObject()->FindChild("Labels");
    Btn_Save = Below<Engine::UI::Button>(*this, "Btn_Save");
    Btn_Cart = Below<Engine::UI::Button>(*this, "Btn_Cart");
    Btn_Play = Below<Engine::UI::Button>(*this, "Btn_Play");
    Btn_GotoCart = Below<Engine::UI::Button>(*this, "Btn_GotoCart");
    Text_Downloading = Below<Label>(*this, "Text_Downloading");
    Img_Downloading = Below<Image>(*this, "Img_Downloading");
    IsSelectedToggle = Below<CustomToggle>(*this, "Toggle");
}

void SearchContent::Start() {
    Bind();
    R<SearchContent> self(this);
    if (auto* b = GetObject()->GetComponent<Engine::UI::Button>())
        b->onClick.AddListener([self] {
            if (self) self->GotoStorePanel();
        });
    // The cart screen wires the save control of its installable cards itself.
    if (!GetObject()->GetComponentInParent<CartPanel>()) OnClick(Btn_Save, self, [](SearchContent& c) { c.SaveGame(); });
    OnClick(Btn_Cart, self, [](SearchContent& c) { c.AddCartStore(); });
    OnClick(Btn_Play, self, [](SearchContent& c) { c.LaunchGame(false); });
    OnClick(Btn_GotoCart, self, [](SearchContent& c) { c.GotoCartPanel(); });
    // These three lambdas take the card as a parameter, not as a capture. A coroutine copies its
    // parameters into its own frame, while captures live in the lambda object, which is gone at
    // the end of this statement although the detached task may still be running.
    [](R<SearchContent> self) -> Engine::Task<void> { co_await self->LoadSpriteFromRemote(); }(self).Detach();
    // A failed lookup is only logged and leaves BundleUrlData empty. The player hears of it later,
    // when StartDownloadAB finds no locations.
    [](R<SearchContent> self) -> Engine::Task<void> {
        try {
            co_await self->GetABUrl();
        } catch (const std::exception& e) {
            Engine::Console::Error(std::string("FindStoreAssetBundleUrl failed: ") + e.what());
        }
    }(self).Detach();
    // The card can be destroyed during the delay, hence the test before the call.
    [](R<SearchContent> self) -> Engine::Task<void> {
        co_await Engine::Delay(100);
        if (self) self->CheckDownloadRequestIfExist();
    }(self).Detach();
}

// Takes the id from the first store_info record and gives 0 when there is none.
int SearchContent::StoreId() const {
    const Json infos = Render::JSON::JArrayGet(Store, "store_info");
    return infos.empty() ? 0 : Render::JSON::IntGet(infos[0], "store_id");
}

std::vector<StoreInfo> SearchContent::StoreInfos() const {
    return StoreInfo::ListFromJson(Render::JSON::JArrayGet(Store, "store_info"));
}

// Keeps the first entry of the reply. A non-zero code or an empty list leaves BundleUrlData as it
// was, and a card without store records sends no request.
Engine::Task<void> SearchContent::GetABUrl() {
    R<SearchContent> self(this);
    const auto infos = StoreInfos();
    if (infos.empty()) co_return;
    const Json reply = co_await MobileRequest::FindStoreAssetBundleUrl(CommonUtilities::GetFiltedStoryInfo(infos).store_id, "android");
    // The card may have been destroyed while the request ran, so no member may be touched before
    // this test.
    if (!self) co_return;
    Engine::Console::Log(reply.dump());
    const Json list = Render::JSON::JArrayGet(reply, "data.findStoreAssetBundleUrl");
    if (Render::JSON::IntGet(reply, "code") == 0 && !list.empty()) {
        Engine::Console::Log(list[0].dump());
        BundleUrlData = StoreAssetBundleUrlData::FromJson(list[0]);
    }
}

// Attaches the card to a download that is already listed under its bundle file name, so a card
// created in the middle of a download shows its progress too. A request whose progress has reached
// 1 is ignored. From here on Update does the display.
void SearchContent::CheckDownloadRequestIfExist() {
    const auto infos = StoreInfos();
    if (infos.empty()) return;
    auto entry = CommonUtilities::GetDownloadRequest(
        CommonUtilities::BundleFileName(CommonUtilities::GetFiltedStoryInfo(infos).store_id, false));
    if (!entry || entry->Request->DownloadProgress() >= 1) return;
    DownloadABRequest = entry->Request;
    Shown(Text_Downloading, true);
    Shown(Img_Downloading, true);
}

// Needs the locations that GetABUrl fetched; without them it tells the player and starts nothing.
void SearchContent::StartDownloadAB() {
    if (!BundleUrlData) {
        Engine::Console::Error("StartDownloadAB: the bundle locations have not arrived");
        Tell("Download failed: the game's download address is not known yet");
        return;
    }
    const OfficialApp& edition = BundleUrlData->official_app;
    StartRoutine(CommonUtilities::StartDownloadAsset(StoreInfos(), edition.url, false, edition));
    // Picks up the request for Update if it is listed by now.
    CheckDownloadRequestIfExist();
}

// The two states follow each other: ShowDownload drops the request when it ends, and only then can
// the failure countdown run.
void SearchContent::Update() {
    if (DownloadABRequest) ShowDownload();
    else if (failureFrames_ > 0) ShowDownloadFailure();
}

void SearchContent::ShowDownload() {
    const auto request = DownloadABRequest;
    std::int64_t total = 0;
    // Without the header the string is empty, from_chars reads nothing and total stays 0.
    const std::string length = request->GetResponseHeader("Content-Length").value_or("");
    std::from_chars(length.data(), length.data() + length.size(), total);
    const float progress = request->DownloadProgress();
    CommonUtilities::LogDownloadProgress(request, StorePanel::ProgressText(request->DownloadedBytes(), total, progress));
    if (Text_Downloading) Text_Downloading->SetText(StorePanel::Percent(progress) + "%");
    // The image shrinks vertically as data arrives: at progress 0.25 it has 0.75 of its height, at
    // 1 it has none.
    if (Img_Downloading) Img_Downloading->Transform().localScale = {1, 1 - progress, 1};
    if (!request->IsDone()) return;
    Shown(Text_Downloading, false);
    Shown(Img_Downloading, false);
    // Dropping the request ends the per-frame display; the next Update goes to the failure
    // countdown if one is set below.
    DownloadABRequest.reset();
    // The bundle counts only once its file is in place (a failed check deletes it).
    if (!CommonUtilities::CheckInstalled(StoreId())) {
        failureFrames_ = kFailureFrames;
        return;
    }
    // A card inside the cart screen does not switch its own buttons. The cart, if there is one, is
    // refreshed below wherever this card sits.
    if (!GetObject()->GetComponentInParent<CartPanel>()) ShowPlayOrInstallBtn();
    if (CartPanel* cart = CartPanel::Singleton()) {
        cart->CreateContents();
        cart->UpdateHUD();
    }
}

// The download's routine records the reason once it has seen the request end, in the same frame or
// a few later.
void SearchContent::ShowDownloadFailure() {
    // Counts down from kFailureFrames. With 30, the first 29 calls return while no reason is
    // recorded; the 30th goes on without one and just restores the play or save button.
    --failureFrames_;
    const auto infos = StoreInfos();
    if (infos.empty()) {
        failureFrames_ = 0;
        return;
    }
    const auto reason = CommonUtilities::TakeDownloadFailure(
        CommonUtilities::BundleFileName(CommonUtilities::GetFiltedStoryInfo(infos).store_id, false));
    if (!reason && failureFrames_ > 0) return;
    failureFrames_ = 0;
    if (reason) Tell(*reason);
    ShowPlayOrInstallBtn();
}

// The message goes to the screen that holds the card, with the cart tried first. On a card outside
// both screens it is dropped.
void SearchContent::Tell(const std::string& message) {
    if (auto* cart = GetObject()->GetComponentInParent<CartPanel>()) cart->ShowInfoPopUp(message);
    else if (auto* search = GetObject()->GetComponentInParent<SearchPanel>()) search->ShowInfoPopUp(message);
}

// ---- Controls ------------------------------------------------------------------------------------

void SearchContent::ShowControls(bool save, bool cart, bool play, bool gotoCart, bool resizeSub) {
    Bind();
    Shown(Btn_Save, save);
    Shown(Btn_Cart, cart);
    Shown(Btn_Play, play);
    Shown(Btn_GotoCart, gotoCart);
    // The subtitle gets this fixed size only if no section has sized it already. ShowCartBtn
    // passes false and so leaves the size alone.
    if (resizeSub && !sizedBySection && Text_Sub) Text_Sub->Transform().sizeDelta = {480, 140};
}

void SearchContent::ShowPlayBtn() { ShowControls(false, false, true, false, true); }
void SearchContent::ShowCartBtn() { ShowControls(false, true, false, false, false); }
void SearchContent::ShowGotoCartBtn() { ShowControls(false, false, false, true, true); }
void SearchContent::ShowSaveBtn() { ShowControls(true, false, false, false, true); }

// Checks the installation anew on each call, so it must run after anything that adds or removes
// the bundle for the buttons to be right.
void SearchContent::ShowPlayOrInstallBtn() {
    Installed = CommonUtilities::CheckInstalled(StoreId());
    if (Installed) ShowPlayBtn();
    else ShowSaveBtn();
}

void SearchContent::AddCartStore() { CartRequest(kAdd).Detach(); }
void SearchContent::DelCartStore() { CartRequest(kDel).Detach(); }
void SearchContent::SaveGame() { CartRequest(kSave).Detach(); }

// Sends one cart request and updates the buttons only after the platform confirms it. The id and
// uuid are copied before the first wait, because the card may be gone when the reply comes. A
// request that throws is logged and changes nothing on the card.
Engine::Task<void> SearchContent::CartRequest(int kind) {
    R<SearchContent> self(this);
    const int storeId = StoreId();
    const std::string uuid = GameData.uuid;
    Json reply;
    try {
        if (kind == kDel) reply = co_await MobileRequest::DelCartStore(uuid);
        else reply = co_await MobileRequest::AddCartStore(storeId);
    } catch (const std::exception& e) {
        Engine::Console::Error(std::string(kind == kDel ? "DelCartStore" : "AddCartStore") + " failed: " + e.what());
        co_return;
    }
    // Stops on a refusal and also when the card is gone: everything below uses its members.
    if (!self || Render::JSON::IntGet(reply, "code") != 0) {
        Engine::Console::Log(reply.dump());
        co_return;
    }
    if (kind == kAdd) {
        Engine::Console::Log(fmt::format("AddCartStore {0} Success", storeId));
        ShowGotoCartBtn();
    } else if (kind == kDel) {
        Engine::Console::Log("DelCartStore " + uuid + " Success");
        // Runs only after a confirmed removal, so a failed request keeps the store id on the
        // installed list.
        CommonUtilities::RemoveInstalledStoreID(storeId);
        ShowCartBtn();
    } else {
        // Saved: the official bundle is downloaded; play shows once it is installed.
        Engine::Console::Log("AddCartStore " + uuid + " Success");
        Installed = CommonUtilities::CheckInstalled(storeId);
        if (Installed) ShowPlayBtn();
        else StartDownloadAB();
    }
}

void SearchContent::GotoCartPanel() {
    // The size test guards the index, since the bar may hold fewer buttons than the cart tab
    // needs.
    auto* bar = Engine::Object::FindObjectOfType<HUD_Bottom>(true);
    if (bar && bar->BAPs.size() > HUD_Bottom::kCartTab) bar->SelectBtn(bar->BAPs[HUD_Bottom::kCartTab].Get());
}

// launching_ blocks a second launch while one is under way. It is cleared only when the launch did
// not start; after a successful start this card ignores further play clicks.
void SearchContent::LaunchGame(bool isTrial) {
    const auto infos = StoreInfos();
    if (infos.empty() || launching_) return;
    launching_ = true;
    R<SearchContent> self(this);
    // Empty for a card outside the cart screen, in which case launch messages are not shown.
    R<CartPanel> cart(GetObject()->GetComponentInParent<CartPanel>());
    [](int storeId, bool isTrial, R<SearchContent> self, R<CartPanel> cart) -> Engine::Task<void> {
        // Named, not a temporary of the co_await expression: the compiler destroys such a lambda twice.
        std::function<void(const std::string&)> tell = [cart](const std::string& msg) {
            if (cart) cart->ShowInfoPopUp(msg);
        };
        const bool started = co_await StorePanel::LaunchStore(storeId, isTrial, std::move(tell));
        if (!started && self) self->launching_ = false;
    }(CommonUtilities::GetFiltedStoryInfo(infos).store_id, isTrial, self, cart).Detach();
}

}  // namespace AppScripts
