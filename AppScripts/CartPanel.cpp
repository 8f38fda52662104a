// The cart and collection screen and the cards' selection toggle.
#include "AppScripts/CartPanel.h"

#include <fmt/format.h>

#include <filesystem>

#include "AppScripts/AddCreditPanel.h"
#include "AppScripts/CommonUtilities.h"
#include "AppScripts/HomeData.h"
#include "AppScripts/LoginPanel.h"
#include "AppScripts/MobileRequest.h"
#include "AppScripts/PanelManager.h"
#include "AppScripts/SearchPanel.h"
#include "AppScripts/StorePanel.h"
#include "Engine/Core/Async.h"
#include "Engine/Core/Console.h"
#include "Render/Utils/JSON.h"

namespace AppScripts {

using Engine::Json;

// Draws the cart or the collection as cards and acts on those the user has ticked. CreateContents
// raises serial_ and starts Rebuild, which clears the old cards, waits for sign-in, asks the
// platform for the list, builds the cards and hands over to StartRelayout; the serial tells a
// stale run from the latest. The buttons wired in Bind work on what Selected returns, and checkout
// and delete then rebuild, so the list comes from the platform and not from local edits. A cart
// card's CustomToggle calls UpdateHUD to total the selection again. The coroutines hold a Ref to
// the panel and test it after waiting, as the screen may be gone by then.
bool CartPanel::Inited = false;

namespace {

// Null when either the child or its component is missing, so a layout without some control still
// binds.
template <class T>
T* Find(const Engine::Component& c, const char* path) {
    Engine::Object* o = c.GetObject()->FindChild(path);
    return o ? o->GetComponent<T>() : nullptr;
}

template <class T>
void Shown(const Engine::Ref<T>& c, bool shown) {
    StorePanel::SetShown(c, shown);
}

// A section's cards sit in its list; the section itself (title and list) is shown or hidden.
void ShowSection(const Engine::Ref<Engine::Object>& list, bool shown) {
    // The list is the section's child, hence the step up to the parent.
    if (list && list->Parent()) list->Parent()->SetActive(shown);
}

void Place(Engine::Object* o, Engine::Vector2 pos, Engine::Vector2 size) {
    if (!o) return;
    o->Transform().anchoredPosition = pos;
    o->Transform().sizeDelta = size;
}

}  // namespace

// Prefers the screen manager's reference and searches the scene when there is none. Finding the
// screen also sets Inited.
CartPanel* CartPanel::Singleton() {
    PanelManager* manager = PanelManager::Singleton();
    CartPanel* screen = manager && manager->CartPanel ? manager->CartPanel.Get()
                                                      : Engine::Object::FindObjectOfType<CartPanel>(true);
    if (screen) Inited = true;
    return screen;
}

std::string CartPanel::SelectedCountText(int count) { return fmt::format("已選 {0} 樣商品", count); }

// Runs from Start and from the entry points that may come before it, such as SetShowBought and
// ShowInfoPopUp. The bound_ guard matters: a second pass would add each listener again and one
// click would act twice.
void CartPanel::Bind() {
    if (bound_) return;
    bound_ = true;
    Engine::Object* root = GetObject();
    SearchContentPrefab = root->FindChild("Template");
    ScrollView = root->FindChild("Scroll");
    Container = root->FindChild("Scroll/Container");
    ContainerImg = Find<Engine::UI::Image>(*this, "Scroll");
    InstalledSection = root->FindChild("Scroll/Container/InstalledSection/List");
    InstallableSection = root->FindChild("Scroll/Container/InstallableSection/List");
    Panel_ContentSizeFitter = Find<Engine::UI::ContentSizeFitter>(*this, "Scroll/Container");
    InstalledSection_ContentSizeFitter = Find<Engine::UI::ContentSizeFitter>(*this, "Scroll/Container/InstalledSection");
    InstallableSection_ContentSizeFitter = Find<Engine::UI::ContentSizeFitter>(*this, "Scroll/Container/InstallableSection");
    DelFromCartBtn = Find<Engine::UI::Button>(*this, "DelFromCartBtn");
    collectionControls_ = root->FindChild("CollectionControls");
    // The two names are crossed against the tabs: BoughtRedDot is the dot below Tab_InCart and
    // InCartRedDot the one below Tab_Bought. SetShowBought relies on this to put the dot on the
    // tab being shown.
    BoughtRedDot = root->FindChild("Tab_InCart/RedDot");
    InCartRedDot = root->FindChild("Tab_Bought/RedDot");
    Bot_HUD = root->FindChild("Bot_HUD");
    Text_SelectedCount = Find<Engine::UI::Label>(*this, "Bot_HUD/Text_SelectedCount");
    Text_TotalPrice = Find<Engine::UI::Label>(*this, "Bot_HUD/Text_TotalPrice");
    Button_Deposit = Find<Engine::UI::Button>(*this, "Bot_HUD/Button_Deposit");
    Button_Purchase = Find<Engine::UI::Button>(*this, "Bot_HUD/Button_Purchase");
    BlockBase = root->FindChild("BlockBase");
    InfoPopup = root->FindChild("BlockBase/InfoPopup");
    Text_InfoPopUp = Find<Engine::UI::Label>(*this, "BlockBase/InfoPopup/Text_InfoPopUp");
    R<CartPanel> self(this);
    // Each listener holds a Ref instead of a bare pointer, so a click after the panel is gone does
    // nothing. A missing button is skipped.
    auto wire = [&](const char* path, std::function<void(CartPanel&)> f) {
        if (auto* b = Find<Engine::UI::Button>(*this, path))
            b->onClick.AddListener([self, f] {
                if (self) f(*self);
            });
    };
    wire("DelFromCartBtn", [](CartPanel& c) { c.DelCartStore(); });
    wire("Bot_HUD/Button_Purchase", [](CartPanel& c) { c.AddCartCheckOut(); });
    wire("CollectionControls/Button_Install", [](CartPanel& c) { c.InstallSelected(); });
    wire("CollectionControls/Button_Uninstall", [](CartPanel& c) { c.UnistallStore(); });
    wire("BlockBase", [](CartPanel& c) { c.HideBlockBase(); });
    wire("Bot_HUD/Button_Deposit", [](CartPanel&) {
        PanelManager* manager = PanelManager::Singleton();
        if (manager && manager->AddCreditPanel) manager->AddCreditPanel->OpenPanel().Detach();
    });
    wire("Tab_InCart", [](CartPanel& c) { c.SetShowBought(false); });
    wire("Tab_Bought", [](CartPanel& c) { c.SetShowBought(true); });
}

void CartPanel::Start() {
    Bind();
    CreateContents();
}

// A relayout cut short by hiding the screen would otherwise leave the flag set, and SetShowBought
// would ignore every later tab click.
void CartPanel::OnDisable() { CreatingContents = false; }

// ---- Rebuild -------------------------------------------------------------------------------------

void CartPanel::CreateContents() {
    Bind();
    [](R<CartPanel> self, int serial) -> Engine::Task<void> {
        try {
            co_await self->Rebuild(serial);
        } catch (const std::exception& e) {
            Engine::Console::Error(std::string("CartCreateContents failed: ") + e.what());
            // A stale run must not clear the flag, which by now belongs to a newer rebuild.
            if (self && serial == self->serial_) self->CreatingContents = false;
        }
    }(R<CartPanel>(this), ++serial_).Detach();
}

Engine::Task<void> CartPanel::Rebuild(int serial) {
    R<CartPanel> self(this);
    ShowSection(InstalledSection, false);
    ShowSection(InstallableSection, false);
    // An earlier relayout may stand between switching the section fitters off and on again, so a
    // rebuild starts with them on.
    for (auto* f : {&Panel_ContentSizeFitter, &InstallableSection_ContentSizeFitter, &InstalledSection_ContentSizeFitter})
        if (*f) (*f)->SetEnabled(true);
    for (auto& card : CartResult)
        if (card && card->GetObject()) Engine::Destroy(card->GetObject());
    CartResult.clear();
    Engine::Console::Log(fmt::format("CartCreateContents :: {0}", ShowBought ? 1 : 0));
    // With the card list just emptied nothing is selected, so this hides the bottom bar.
    UpdateHUD();
    // Nothing is asked for until a user is signed in.
    std::function<bool()> current = [self, serial] { return self && serial == self->serial_; };
    if (!co_await LoginPanel::WhenSignedIn(std::move(current))) co_return;
    const std::string user = CommonUtilities::korvantaUser->UUID;
    // Taken once, so that the request, the path into its reply and the layout below agree on one
    // view.
    const bool bought = ShowBought;
    Json reply;
    if (bought) reply = co_await MobileRequest::FindStoreOrder(user, 1);
    else reply = co_await MobileRequest::FindCartStore(user, 0);
    // self is tested first, because serial_ may be read only while the panel lives.
    if (!self || serial != serial_) co_return;  // a newer rebuild replaces this one
    const Json list = Render::JSON::JArrayGet(reply, bought ? "data.findStoreOrder.list" : "data.findCartStore.list");
    Shown(DelFromCartBtn, !bought);
    Shown(collectionControls_, bought);
    // The cart's list sits 24 units lower than the collection's (-72 against -48) and is 48 units
    // shorter (-472 against -424).
    if (ScrollView) Place(ScrollView.Get(), {22, bought ? -48.f : -72.f}, {-44, bought ? -424.f : -472.f});
    if (bought) Engine::Console::Log(list.dump());
    Engine::Console::Log((bought ? "Collection Count:" : "Cart Count:") + std::to_string(list.size()));
    bool installedOpen = false, installableOpen = false;
    for (const auto& entry : list) {
        SearchContent* card = NewCard(entry, HomeLayout::TextAt(entry, "uuid"));
        // Entries without usable store data are left out, and the rest of the list is still shown.
        if (!card) continue;
        if (!bought) {
            // Collection cards keep ForCart false, so ticking them never brings up the purchase
            // bar.
            if (card->IsSelectedToggle) card->IsSelectedToggle->ForCart = true;
        } else {
            const int storeId = card->StoreId();
            // CheckInstalled also deletes the trial bundle of an installed game, and a game still
            // downloading counts as not installed.
            const bool installed = CommonUtilities::CheckInstalled(storeId);
            if (installed) {
                card->ShowPlayBtn();
                installedOpen = true;
            } else {
                card->ShowSaveBtn();
                if (card->Btn_Save)
                    card->Btn_Save->onClick.AddListener([self, storeId] {
                        if (self) self->DownloadGame(storeId);
                    });
                installableOpen = true;
            }
            // After the controls, which size a card of a list their own way.
            PlaceInSection(*card, installed, 180);
        }
        CartResult.emplace_back(card);
    }
    // In the cart view both flags are still false, so both sections stay hidden and the cards
    // remain directly in Container.
    StartRelayout(installedOpen, installableOpen, serial);
}

// Null when the template, the container or the store data is missing. The card is tied to the
// screen's own row, which the next Rebuild destroys through CartResult.
SearchContent* CartPanel::NewCard(const Json& entry, const std::string& uuid) {
    const Json store = entry.contains("store") ? entry["store"] : Json::object();
    if (!SearchContentPrefab || !Container || !HomeLayout::HasStoreInfo(store)) return nullptr;
    Engine::Object* row = Engine::Instantiate(*SearchContentPrefab, Container.Get());
    row->SetName("Cart:" + std::to_string(Render::JSON::IntGet(store, "id")));
    row->SetActive(true);
    auto* card = row->GetComponent<SearchContent>();
    if (!card) return nullptr;
    card->Bind();
    card->Store = store;
    // The id of the cart or order entry, not of the game; checkout and delete send it back to the
    // platform.
    card->GameData.uuid = uuid;
    auto sp = store.find("support_platform");
    // Kept as JSON text, so a list such as ["a","b"] stays in that written form; without the field
    // the text is empty.
    card->suttport_platform = sp != store.end() ? sp->dump() : std::string();
    card->ShowPlatform = true;
    card->ShowPrice = true;
    return card;
}

// The parent set here is more than layout: InstallSelected and UnistallStore read it to tell
// whether a card is installed.
void CartPanel::PlaceInSection(SearchContent& card, bool installed, float subHeight) {
    Engine::Object* section = (installed ? InstalledSection : InstallableSection).Get();
    if (section) card.GetObject()->SetParent(section);
    if (card.LabelContainer) card.LabelContainer->SetActive(false);
    card.sizedBySection = true;
    // The text of an installed game is narrower, 480 units against 670.
    if (card.Text_Sub) Place(card.Text_Sub->GetObject(), {404, -100}, {installed ? 480.f : 670.f, subHeight});
}

void CartPanel::StartRelayout(bool installedOpen, bool installableOpen, int serial) {
    ShowSection(InstalledSection, installedOpen);
    ShowSection(InstallableSection, installableOpen);
    // An inactive screen skips the timed relayout, so the flag is released here instead.
    if (!GetObject()->ActiveInHierarchy()) {
        if (serial == serial_) CreatingContents = false;
        return;
    }
    R<CartPanel> self(this);
    StartRoutine([self, serial]() -> Engine::Task<void> {
        // The section fitters go off after 0.1 s and on again after 0.2 s, which makes them
        // measure anew with the cards in place. The panel is tested after each wait.
        co_await Engine::WaitForSecondsRealtime(0.1);
        if (!self) co_return;
        auto fitters = {self->InstalledSection_ContentSizeFitter, self->InstallableSection_ContentSizeFitter};
        for (auto& f : fitters)
            if (f) f->SetEnabled(false);
        co_await Engine::WaitForSecondsRealtime(0.1);
        if (!self) co_return;
        for (auto& f : fitters)
            if (f) f->SetEnabled(true);
        // If a newer rebuild has begun, the flag is left for that one to clear.
        if (serial == self->serial_) self->CreatingContents = false;
    });
}

void CartPanel::SetShowBought(bool target) {
    // Tab clicks during a switch are dropped, not queued.
    if (CreatingContents) return;
    Bind();
    CreatingContents = true;
    // Must be set before CreateContents, whose Rebuild reads it to choose the request.
    ShowBought = target;
    Shown(InCartRedDot, target);
    Shown(BoughtRedDot, !target);
    CreateContents();
}

// ---- Selection bar and actions -------------------------------------------------------------------

std::vector<SearchContent*> CartPanel::Selected() const {
    std::vector<SearchContent*> out;
    // Returns bare pointers that hold until the next rebuild destroys the cards; callers that wait
    // for a reply copy the uuids out first.
    for (const auto& card : CartResult)
        if (card && card->IsSelectedToggle && card->IsSelectedToggle->IsOn) out.push_back(card.Get());
    return out;
}

// Hides the bar when nothing is ticked. Otherwise either the deposit or the purchase button shows:
// with a total of 100, a balance of 100 offers purchase and 99.5 offers deposit. Without a user
// the balance counts as 0.
void CartPanel::UpdateHUD() {
    Engine::Console::Log("UpdateHUD");
    const auto selected = Selected();
    long long total = 0;
    for (auto* card : selected) total += card->Price;
    if (selected.empty()) {
        Shown(Bot_HUD, false);
        return;
    }
    Shown(Bot_HUD, true);
    if (Text_SelectedCount) Text_SelectedCount->SetText(SelectedCountText(static_cast<int>(selected.size())));
    if (Text_TotalPrice) Text_TotalPrice->SetText(std::to_string(total));
    const double balance = CommonUtilities::korvantaUser ? CommonUtilities::korvantaUser->Balance : 0;
    Engine::Console::Log(fmt::format("balance={0} TotalPrice={1}", balance, total));
    const bool purchase = CanPurchase(balance, total);
    Shown(Button_Deposit, !purchase);
    Shown(Button_Purchase, purchase);
}

void CartPanel::AddCartCheckOut() {
    std::vector<std::string> uuids;
    for (auto* card : Selected()) uuids.push_back(card->GameData.uuid);
    CheckOut(std::move(uuids)).Detach();
}

Engine::Task<void> CartPanel::CheckOut(std::vector<std::string> uuids) {
    R<CartPanel> self(this);
    try {
        const Json reply = co_await MobileRequest::AddCartCheckOut(std::move(uuids));
        if (!self) co_return;
        Engine::Console::Log(reply.dump());
        // Bought entries leave the cart on the platform's side, so the list is fetched again.
        // Another code changes nothing on screen, while a thrown error is shown in the popup.
        if (Render::JSON::IntGet(reply, "code") == 0) {
            Engine::Console::Log("Purchase Success");
            CreateContents();
        }
    } catch (const std::exception& e) {
        if (self) self->ShowInfoPopUp(e.what());
    }
}

void CartPanel::DelCartStore() {
    std::vector<std::string> uuids;
    for (auto* card : Selected()) uuids.push_back(card->GameData.uuid);
    DeleteSelected(std::move(uuids)).Detach();
}

Engine::Task<void> CartPanel::DeleteSelected(std::vector<std::string> uuids) {
    R<CartPanel> self(this);
    try {
        // One request at a time. A reply with a non-zero code goes on to the next uuid, but an
        // exception ends the loop: if the second of three throws, the first is gone and the third
        // was never asked for.
        for (const auto& uuid : uuids) {
            const Json reply = co_await MobileRequest::DelCartStore(uuid);
            if (!self) co_return;
            Engine::Console::Log(reply.dump());
            if (Render::JSON::IntGet(reply, "code") == 0) {
                Engine::Console::Log("DeleteSuccess");
                ShowInfoPopUp("Delete from cart Success");
            }
        }
    } catch (const std::exception& e) {
        Engine::Console::Error(std::string("DelCartStore failed: ") + e.what());
    }
    // Also after a failure: the list shows what the platform still holds.
    if (!self) co_return;
    CreateContents();
    UpdateHUD();
}

void CartPanel::InstallSelected() {
    for (auto* card : Selected()) {
        // Skips ticked games that are already installed, going by the section PlaceInSection put
        // them in.
        if (card->GetObject()->Parent() != InstallableSection.Get()) continue;
        Engine::Console::Log(fmt::format("Start downloading {0}", card->StoreId()));
        card->StartDownloadAB();
    }
}

void CartPanel::UnistallStore() {
    for (auto* card : Selected()) {
        if (card->GetObject()->Parent() != InstalledSection.Get()) continue;
        const int storeId = card->StoreId();
        // The list entry and the file are removed separately. The rebuild below asks
        // CheckInstalled, which looks at the file, so it is the file's removal that moves the card
        // to the other section.
        CommonUtilities::RemoveInstalledStoreID(storeId);
        std::error_code ec;
        std::filesystem::remove(CommonUtilities::BundlePath(storeId, false), ec);
        card->ShowSaveBtn();
    }
    CreateContents();
    UpdateHUD();
}

void CartPanel::DownloadGame(int store_id) { Download(store_id).Detach(); }

// Asks for the orders again before downloading and goes on only if the reply's code is 0; the rest
// of the reply is not used.
Engine::Task<void> CartPanel::Download(int storeId) {
    R<CartPanel> self(this);
    if (!CommonUtilities::korvantaUser) co_return;
    const std::string user = CommonUtilities::korvantaUser->UUID;
    Json reply;
    try {
        reply = co_await MobileRequest::FindStoreOrder(user, 1);
    } catch (const std::exception& e) {
        Engine::Console::Error(std::string("DownloadGame failed: ") + e.what());
        co_return;
    }
    if (!self || Render::JSON::IntGet(reply, "code") != 0) co_return;
    // The real official download; the finished download rebuilds the screen, which shows play.
    for (auto& card : CartResult)
        if (card && card->StoreId() == storeId) {
            Engine::Console::Log(fmt::format("Start downloading {0}", storeId));
            card->StartDownloadAB();
        }
}

// Binds first, as a message may come before Start. BlockBase is the popup's parent, so both must
// be shown, and hiding BlockBase alone is enough to close it.
void CartPanel::ShowInfoPopUp(const std::string& Msg) {
    Bind();
    Shown(BlockBase, true);
    Shown(InfoPopup, true);
    if (Text_InfoPopUp) Text_InfoPopUp->SetText(Msg);
}

void CartPanel::HideBlockBase() { Shown(BlockBase, false); }

// ---- Selection toggle ----------------------------------------------------------------------------

void CustomToggle::Start() {
    // References that are already set are kept; the object's own components fill in the missing
    // ones.
    if (!Img) Img = GetObject()->GetComponent<Engine::UI::Image>();
    if (!Btn) Btn = GetObject()->GetComponent<Engine::UI::Button>();
    Engine::Ref<CustomToggle> self(this);
    if (Btn)
        Btn->onClick.AddListener([self] {
            if (self) self->OnClicked();
        });
    ShowState();
}

void CustomToggle::ShowState() {
    if (!Img) return;
    // A missing sprite leaves the current picture, and the colour alone then tells the states
    // apart: opaque orange for on, white at a quarter opacity for off.
    if (auto& sprite = IsOn ? OnImg : OffImg) Img->sprite = sprite;
    Img->color = IsOn ? Engine::UI::Color{1, 0.69f, 0, 1} : Engine::UI::Color{1, 1, 1, 0.25f};
}

void CustomToggle::OnClicked() {
    // Flipped before UpdateHUD, because Selected reads IsOn to total the cards.
    IsOn = !IsOn;
    ShowState();
    if (!ForCart) return;
    if (CartPanel* cart = CartPanel::Singleton()) cart->UpdateHUD();
}

}  // namespace AppScripts
