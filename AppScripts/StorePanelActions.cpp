// The store page's requests and actions: cart and ownership replies, cart buttons, buy now,
// bundle locations, downloads and the launch of a downloaded game.
#include <fmt/format.h>

#include <stdexcept>

#include "AppScripts/AddCreditPanel.h"
#include "AppScripts/CommonUtilities.h"
#include "AppScripts/MobileRequest.h"
#include "AppScripts/PanelManager.h"
#include "AppScripts/StorePanel.h"
#include "Engine/Core/Ascii.h"
#include "Engine/Core/Console.h"
#include "Engine/IO/AssetBundle.h"
#include "Engine/Net/HttpRequest.h"
#include "Host/RenderScene.h"
#include "Render/Utils/JSON.h"

namespace AppScripts {

namespace {

using Engine::Json;
// Shared by the add, delete and buy actions, which all refuse an owned game before any request is
// sent.
constexpr const char* kOwnedRefusal = "Failed to purchase, already in collections.";
// LaunchStore looks for this entry to tell a game bundle from a file that opens but holds no game.
constexpr const char* kGameJsonEntry = "Assets/AssetBundleResources/game.json";

// A missing path and a JSON null both give an empty string, so callers test one value for "not
// given".
std::string TextAt(const Json& o, std::string_view path) {
    auto v = Render::JSON::Get(o, path);
    return v && !v->is_null() ? Render::JSON::ToText(*v) : std::string();
}

// The whole reply of a store operation, refused unless its code is 0.
const Json& Accepted(const Json& reply) {
    // The result refers to the argument itself. Callers that pass a temporary must copy it in the
    // same statement, as `const Json reply = Accepted(...)` does; a kept reference would dangle.
    if (Render::JSON::IntGet(reply, "code") == 0) return reply;
    // The first error's message is preferred. A reply with code 5 and no errors gives "refused
    // (code 5)".
    const std::string message = TextAt(reply, "errors.0.message");
    throw std::runtime_error(message.empty() ? "refused (code " + TextAt(reply, "code") + ")" : message);
}

bool Blank(const std::string& s) { return Engine::Ascii::IsBlank(s, " \t\r\n"); }

}  // namespace

// Guards the actions that need a store id, where 0 stands for unknown. It has already told the
// user when it returns false, so callers just return. `action` appears only in the console line.
bool StorePanel::KnownStore(const char* action) {
    if (storeId_ != 0) return true;
    Engine::Console::Error(std::string(action) + " refused: the game's store id is unknown");
    ShowInfoPopUp("This game cannot be sold or downloaded: the store does not name it.");
    return false;
}

// Cart and buy actions share this one guard. `action` gets the page and the serial of the opening
// it was pressed in; it signals failure by throwing, and must test both again after each await
// before touching the page.
void StorePanel::RunAction(const char* name, const char* failure,
                           std::function<Engine::Task<void>(R<StorePanel>, int)> action) {
    if (actionRunning_) {
        Engine::Console::Log(std::string(name) + " ignored: another action is running");
        return;
    }
    // Set before the routine starts, so a second press is refused while the first still waits for
    // its reply.
    actionRunning_ = true;
    // The routine captures nothing: page, serial, texts and action are parameters, which are
    // copied into the coroutine's frame. Captures would live in the lambda object, which is gone
    // once this statement ends.
    [](R<StorePanel> self, int serial, std::string name, std::string failure,
       std::function<Engine::Task<void>(R<StorePanel>, int)> action) -> Engine::Task<void> {
        std::string error;
        try {
            co_await action(self, serial);
        } catch (const std::exception& e) {
            error = e.what();
            Engine::Console::Error(name + " failed: " + error);
        }
        // After another opening this routine leaves both the flag and the popup alone, as they no
        // longer concern its game.
        if (!self || !self->Current(serial)) co_return;
        self->actionRunning_ = false;
        // For example "Failed to purchase: the store did not confirm the order".
        if (!error.empty()) self->ShowInfoPopUp(failure + ": " + error);
    }(R<StorePanel>(this), serial_, name, failure, std::move(action)).Detach();
}

// A refusal is thrown on to the caller, but a page that is gone or shows another game makes this
// return normally. Callers therefore repeat the check after awaiting it.
Engine::Task<void> StorePanel::AddToCart(int serial) {
    R<StorePanel> self(this);
    // Copied before the await, because storeId_ may name another game when the reply arrives.
    const int storeId = storeId_;
    const Json reply = Accepted(co_await MobileRequest::AddCartStore(storeId));
    if (!self || !self->Current(serial)) co_return;
    self->CartUUID = TextAt(reply, "data.addCartStore.uuid");
    Engine::Console::Log(fmt::format("AddCartStore {0} Success :: uuid : {1}", storeId, self->CartUUID));
}

void StorePanel::AddCartStore() {
    if (Bought) return ShowInfoPopUp(kOwnedRefusal);
    if (!KnownStore("AddCartStore")) return;
    RunAction("AddCartStore", "Failed to add into cart", [](R<StorePanel> self, int serial) -> Engine::Task<void> {
        co_await self->AddToCart(serial);
        if (!self || !self->Current(serial)) co_return;
        self->ShowInfoPopUp(std::string("Add into Cart"));
        // Btn_Cart is shown along with exactly one of its two states, here the one for a game in
        // the cart.
        SetShown(self->Btn_Cart, true);
        SetShown(self->CartActivedBtn, true);
        SetShown(self->CartDeactivatedBtn, false);
    });
}

void StorePanel::DelCartStore() {
    if (Bought) return ShowInfoPopUp(kOwnedRefusal);
    if (!KnownStore("DelCartStore")) return;
    RunAction("DelCartStore", "Failed to delete from cart", [](R<StorePanel> self, int serial) -> Engine::Task<void> {
        const int storeId = self->storeId_;
        // The cart entry is deleted by its own uuid, not by the store id; AddToCart or
        // FindCartStore has stored it.
        const Json reply = Accepted(co_await MobileRequest::DelCartStore(self->CartUUID));
        if (!self || !self->Current(serial)) co_return;
        Engine::Console::Log(fmt::format("DelCartStore {0} Success :: uuid : {1}", storeId,
                                         TextAt(reply, "data.delCartStore")));
        // With the uuid gone, a later AddCartAndCheckOut adds the game again instead of ordering a
        // deleted entry.
        self->CartUUID.clear();
        self->ShowInfoPopUp(std::string("Delete store from cart"));
        SetShown(self->Btn_Cart, true);
        SetShown(self->CartDeactivatedBtn, true);
        SetShown(self->CartActivedBtn, false);
    });
}

// Buys in two steps: put the game in the cart unless it already has an entry, then check out that
// entry. Bought changes only after the reply has passed both the code check and the check for this
// game's id.
void StorePanel::AddCartAndCheckOut() {
    if (Bought) return ShowInfoPopUp(kOwnedRefusal);
    if (!KnownStore("AddCartAndCheckOut")) return;
    if (StorePrices.empty()) return ShowInfoPopUp("This game has no price: it cannot be bought.");
    RunAction("AddCartAndCheckOut", "Failed to purchase", [](R<StorePanel> self, int serial) -> Engine::Task<void> {
        if (self->CartUUID.empty()) co_await self->AddToCart(serial);
        if (!self || !self->Current(serial)) co_return;
        const int storeId = self->storeId_;
        // One element, so the order names only this game's entry, whatever else the cart holds.
        std::vector<std::string> entries(1, self->CartUUID);
        const Json reply = co_await MobileRequest::AddCartCheckOut(std::move(entries));
        // Logged before Accepted can throw, so a refused reply is on the console too.
        Engine::Console::Log(reply.dump());
        Accepted(reply);
        // Only an order that names the game is a purchase.
        if (!CheckoutNamesStore(reply, storeId)) throw std::runtime_error("the store did not confirm the order");
        if (!self || !self->Current(serial)) co_return;
        Engine::Console::Log(std::string("Purchase Success"));
        self->ShowInfoPopUp(std::string("Purchase Success"));
        // From here DownloadAssetBundle picks the full edition, and the cart and buy actions
        // refuse the game.
        self->Bought = true;
        self->ShowAsBought();
    });
}

void StorePanel::ShowCharge() {
    PanelManager* manager = PanelManager::Singleton();
    if (manager) manager->ShowPanel(manager->AddCreditPanel.Get());
}

// Looks the shown game up in the user's cart, keeps its entry's uuid and shows the matching cart
// button. Failures, a missing sign-in among them, are only logged and leave the buttons as they
// were.
Engine::Task<void> StorePanel::FindCartStore() {
    R<StorePanel> self(this);
    const int serial = serial_, storeId = StoreId();
    if (storeId == 0) co_return;
    try {
        if (!CommonUtilities::korvantaUser) throw std::runtime_error("Not signed");
        const Json reply = co_await MobileRequest::FindCartStore(CommonUtilities::korvantaUser->UUID);
        if (!self || !self->Current(serial)) co_return;
        for (const auto& entry : Render::JSON::JArrayGet(reply, "data.findCartStore.list")) {
            // There is no early exit, so if several entries name the game, the last one's uuid is
            // kept.
            if (Render::JSON::IntGet(entry, "store_id") != storeId) continue;
            self->CartUUID = TextAt(entry, "uuid");
            Engine::Console::Log(fmt::format("StoreID {0} is in Cart, CartUUID :{1}", storeId, self->CartUUID));
        }
        // An owned game has no cart buttons.
        if (self->Bought) co_return;
        SetShown(self->Btn_Cart, true);
        SetShown(self->CartDeactivatedBtn, Blank(self->CartUUID));
        SetShown(self->CartActivedBtn, !Blank(self->CartUUID));
    } catch (const std::exception& e) {
        Engine::Console::Error(std::string("FindCartStore failed: ") + e.what());
    }
}

// Decides whether the game is owned. The page looks unowned while the query runs and changes only
// when an entry of the reply names the game.
Engine::Task<void> StorePanel::FindCartStore_Bought() {
    R<StorePanel> self(this);
    const int serial = serial_, storeId = StoreId();
    ShowAsProduct();
    Bought = false;
    if (storeId == 0) co_return;
    try {
        if (!CommonUtilities::korvantaUser) throw std::runtime_error("Not signed");
        // Entries of this query, made with the extra argument 1, count as purchases. A refused
        // reply throws and ends in ShowUnreachable, so it isn't taken for "not owned".
        const Json reply = Accepted(co_await MobileRequest::FindCartStore(CommonUtilities::korvantaUser->UUID, 1));
        if (!self || !self->Current(serial)) co_return;
        self->Bought = false;
        std::vector<std::string> ids;
        for (const auto& entry : Render::JSON::JArrayGet(reply, "data.findCartStore.list")) {
            const int id = Render::JSON::IntGet(entry, "store_id");
            ids.push_back(std::to_string(id));
            if (id != storeId) continue;
            self->Bought = true;
            self->CartUUID = TextAt(entry, "uuid");
            Engine::Console::Log(fmt::format("Already bought StoreID {0}, CartUUID :{1}", storeId, self->CartUUID));
            self->ShowAsBought();
        }
        Engine::Console::Log(fmt::format("Bought StoreIDs:{}", fmt::join(ids, ",")));
        if (!self->Bought) self->ShowAsProduct();
        // Must follow the loop: the download it looks for is keyed by edition, which depends on
        // Bought.
        self->CheckDownloadRequestIfExist();
    } catch (const std::exception& e) {
        Engine::Console::Error(std::string("FindCartStore_Bought failed: ") + e.what());
        if (self && self->Current(serial)) self->ShowUnreachable();
    }
}

// Fetches the download locations of both editions. On failure BundleUrlData isn't set here, and
// DownloadAssetBundle starts nothing without it.
Engine::Task<void> StorePanel::GetABUrl() {
    R<StorePanel> self(this);
    const int serial = serial_;
    if (storeId_ == 0) co_return;
    try {
        const Json reply = co_await MobileRequest::FindStoreAssetBundleUrl(storeId_, "android");
        Engine::Console::Log(reply.dump());
        if (!self || !self->Current(serial)) co_return;
        const Json list = Render::JSON::JArrayGet(reply, "data.findStoreAssetBundleUrl");
        // An empty list is thrown so that it takes the same path as a failed request; it also
        // keeps list[0] below valid.
        if (list.empty()) throw std::runtime_error("no bundle locations in " + reply.dump());
        Engine::Console::Log(list[0].dump());
        self->BundleUrlData = StoreAssetBundleUrlData::FromJson(list[0]);
    } catch (const std::exception& e) {
        Engine::Console::Error(std::string("GetABUrl failed: ") + e.what());
    }
}

void StorePanel::DownloadAssetBundle() {
    if (!KnownStore("DownloadAssetBundle")) return;
    if (!BundleUrlData) {
        Engine::Console::Error("DownloadAssetBundle: the bundle locations have not arrived");
        return;
    }
    // Owners get the full edition, others the trial. The `!Bought` passed below must agree with
    // this choice, since it marks the download as a trial.
    const OfficialApp& edition = Bought ? BundleUrlData->official_app : BundleUrlData->trial_app;
    StartRoutine(CommonUtilities::StartDownloadAsset(StoreInfos, edition.url, !Bought, edition));
    CheckDownloadRequestIfExist();
}

// Attaches the page to a download of the shown game and edition, whether just started or begun
// earlier. It can be called repeatedly: a request already followed is left as it is.
void StorePanel::CheckDownloadRequestIfExist() {
    if (storeId_ == 0) return;
    // The key covers store id and edition. If the trial of game 7 is being watched when the game
    // becomes owned, the key changes from (7, trial) to (7, full) and the old watch ends.
    const std::string key = CommonUtilities::BundleFileName(storeId_, !Bought);
    // A watch of the other edition (ownership changed since) is not this page's download.
    if (DownloadABRequest && watchKey_ != key) {
        StopWatch();
        if (Bought) ShowAsBought();
        else ShowAsProduct();
    }
    auto entry = CommonUtilities::GetDownloadRequest(key);
    // Nothing to follow when no request is registered, when it has fully arrived, or when it is
    // the one already watched.
    if (!entry || entry->Request->DownloadProgress() >= 1 || entry->Request == DownloadABRequest) return;
    DownloadABRequest = entry->Request;
    watchKey_ = key;
    settleFrames_ = 0;
}

void StorePanel::LaunchGame(bool isTrial) {
    if (launching_) {
        Engine::Console::Log("LaunchGame ignored: a launch is pending");
        return;
    }
    if (!KnownStore("LaunchGame")) return;
    // Set only after KnownStore agrees; a refused press would otherwise block all later ones.
    launching_ = true;
    Launch(isTrial).Detach();
}

Engine::Task<void> StorePanel::Launch(bool isTrial) {
    R<StorePanel> self(this);
    ShowInfoPopUp("Launch " + (Text_Title ? Text_Title->text : std::string()));
    // Named, not a temporary of the co_await expression: the compiler destroys such a lambda twice.
    std::function<void(const std::string&)> tell = [self](const std::string& msg) {
        if (self) self->ShowInfoPopUp(msg);
    };
    const bool started = co_await LaunchStore(StoreId(), isTrial, std::move(tell));
    if (!self) co_return;
    // Either way the launch message goes: the scene changes, or the failure replaced it.
    if (started) self->HideInfoPopup();
    else self->launching_ = false;
}

// Works without a page, so other code can launch a game too. It opens the bundle, fetches the game
// description, hands both to the player and then lets the waiting scene start. Each failure after
// the bundle was opened unloads it, reports through `tell` if given, and returns false.
Engine::Task<bool> StorePanel::LaunchStore(int storeId, bool isTrial, std::function<void(const std::string&)> tell) {
    const std::string path = CommonUtilities::BundlePath(storeId, isTrial);
    auto bundle = Engine::AssetBundle::LoadFromFile(path);
    // Covers a file that doesn't open, one that didn't load and one without the game entry; all
    // three ask the user to download again.
    if (!bundle || !bundle->IsLoaded() || !bundle->Has(kGameJsonEntry)) {
        Engine::Console::Error("The game bundle cannot be opened: " + path);
        if (bundle) bundle->Unload(true);
        if (tell) tell("The game cannot be opened. Download it again.");
        co_return false;
    }
    const std::string base = CommonUtilities::ENV.Platform.cdnBaseUrl;
    std::optional<Json> game;
    try {
        game = co_await MobileRequest::GetGameJson(base + "//game.json");
    } catch (const std::exception& e) {
        Engine::Console::Error(std::string("LaunchGame failed: ") + e.what());
        bundle->Unload(true);
        if (tell) tell(std::string("The game could not be started: ") + e.what());
        co_return false;
    }
    auto op = PanelManager::renderAsyncOp;
    if (!op) {
        Engine::Console::Error("LaunchGame: the player's scene is not loading");
        bundle->Unload(true);
        if (tell) tell("The game could not be started: the player is not ready.");
        co_return false;
    }
    Json options = Json::object();
    options["width"] = 1920;
    options["height"] = 1080;
    options["resourceBaseUrl"] = base;
    // Must come before the activation below, so that the player's scene finds its options, game
    // and bundle when it starts. The bundle stays loaded from here on.
    Render::RenderScene::Init(options, game.value_or(Json()), bundle, true);
    op->SetAllowSceneActivation(true);
    co_return true;
}

}  // namespace AppScripts
