// The store search and news screens, their store cards and article rows.
#include <algorithm>

#include "AppScripts/CartPanel.h"
#include "AppScripts/CommonUtilities.h"
#include "AppScripts/MobileRequest.h"
#include "AppScripts/NewsPanel.h"
#include "AppScripts/PanelManager.h"
#include "AppScripts/SearchPanel.h"
#include "AppScripts/StorePanel.h"
#include "Engine/Core/Console.h"
#include "Render/Utils/JSON.h"

namespace AppScripts {

using Engine::Json;
namespace L = HomeLayout;

// Both flags turn true once Singleton finds the screen; nothing here sets them back.
bool SearchPanel::Inited = false;
bool NewsPanel::Inited = false;

namespace {

// Wires the screen's keyword input and search button to OnSubmit, once per screen.
template <class Screen>
void WireSearch(Screen& screen) {
    // Start, CreateContext and SearchLabel all come through here, so a search works even before
    // Start has run. The flag keeps one submit from starting several searches.
    if (screen.searchWired) return;
    screen.searchWired = true;
    screen.Text_SearchKeyword = Below<Engine::UI::InputField>(screen, "Input");
    R<Screen> self(&screen);
    if (screen.Text_SearchKeyword)
        screen.Text_SearchKeyword->onSubmit.AddListener([self](const std::string&) {
            if (self) self->OnSubmit();
        });
    if (auto* button = Below<Engine::UI::Button>(screen, "Button_Search"))
        button->onClick.AddListener([self] {
            if (self) self->OnSubmit();
        });
}

// A copy of the screen's inactive "Template" under "Scroll/Container", shown and named.
Engine::Object* NewRow(const Engine::Component& screen, const std::string& name) {
    Engine::Object* tmpl = screen.GetObject()->FindChild("Template");
    Engine::Object* container = screen.GetObject()->FindChild("Scroll/Container");
    // With either one missing, each record logs this line and gets no row; the callers skip the
    // null.
    if (!tmpl || !container) {
        Engine::Console::Error("Search screen without its row template or container");
        return nullptr;
    }
    Engine::Object* row = Engine::Instantiate(*tmpl, container);
    row->SetName(name);
    row->SetActive(true);
    return row;
}

// A row may have gone on its own since it was listed; its empty reference is passed over and
// dropped with the rest.
template <class T>
void DestroyAll(std::vector<R<T>>& rows) {
    for (auto& r : rows)
        if (r && r->GetObject()) Engine::Destroy(r->GetObject());
    rows.clear();
}

std::string KeywordText(const R<Engine::UI::InputField>& input) { return input ? input->Text() : std::string(); }

}  // namespace

// The list starts with one empty piece, so back() is valid from the first character. "a  b" with
// two spaces gives "a", "" and "b"; a tab is no separator and stays inside its keyword.
std::vector<std::string> SearchPanel::Keywords(const std::string& text) {
    std::vector<std::string> out(1);
    for (char c : text) {
        if (c == ' ')
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

// ---- Store search --------------------------------------------------------------------------------

SearchPanel* SearchPanel::Singleton() {
    PanelManager* manager = PanelManager::Singleton();
    SearchPanel* screen = manager && manager->SearchPanel ? manager->SearchPanel.Get()
                                                          : Engine::Object::FindObjectOfType<SearchPanel>(true);
    if (screen) Inited = true;
    return screen;
}

void SearchPanel::Start() {
    WireSearch(*this);
    BindPopup();
}

// Reads the keywords now, so later typing does not change a running search. The lambda captures
// nothing and takes the screen and keywords as parameters: a coroutine keeps its parameters in its
// own frame, whereas captures would die with the temporary lambda at the end of this statement.
void SearchPanel::CreateContext() {
    WireSearch(*this);
    [](R<SearchPanel> self, std::vector<std::string> keywords) -> Engine::Task<void> {
        std::string failure;
        try {
            co_await self->Search(std::move(keywords));
        } catch (const std::exception& e) {
            failure = e.what();
        }
        if (failure.empty()) co_return;
        Engine::Console::Error("Store search failed: " + failure);
        // The failure is logged in any case, but the popup needs a screen that still exists after
        // the wait.
        if (self) self->ShowInfoPopUp("Search failed: " + failure);
    }(R<SearchPanel>(this), Keywords(KeywordText(Text_SearchKeyword))).Detach();
}

void SearchPanel::BindPopup() {
    // BlockBase doubles as the mark that the popup is bound. While it is not found, the next call
    // looks again; once it is, no second click listener is added.
    if (BlockBase) return;
    BlockBase = GetObject()->FindChild("BlockBase");
    InfoPopup = GetObject()->FindChild("BlockBase/InfoPopup");
    Text_InfoPopUp = Below<Label>(*this, "BlockBase/InfoPopup/Text_InfoPopUp");
    R<SearchPanel> self(this);
    if (auto* b = Below<Engine::UI::Button>(*this, "BlockBase"))
        b->onClick.AddListener([self] {
            if (self) self->HideBlockBase();
        });
}

// Binds first, because a failure can be shown before Start has run.
void SearchPanel::ShowInfoPopUp(const std::string& Msg) {
    BindPopup();
    StorePanel::SetShown(BlockBase, true);
    StorePanel::SetShown(InfoPopup, true);
    if (Text_InfoPopUp) Text_InfoPopUp->SetText(Msg);
}

// The popup sits below BlockBase, so only the base is switched off; ShowInfoPopUp switches on
// both.
void SearchPanel::HideBlockBase() {
    BindPopup();
    StorePanel::SetShown(BlockBase, false);
}

Engine::Task<void> SearchPanel::Search(std::vector<std::string> keywords) {
    R<SearchPanel> self(this);
    // Each search takes a new number and gives up after a wait if serial_ has moved on. If search
    // 1 is still waiting when search 2 starts, serial_ is 2, and the reply to search 1 finds 1 !=
    // 2 and adds no cards.
    const int serial = ++serial_;
    // The old cards go before the request is sent, so a failed search leaves an empty list.
    DestroyAll(SearchedResult);
    const Json reply = co_await MobileRequest::FindStoreByKeywords(keywords);
    // self is tested first: serial_ is a member and cannot be read once the screen is gone.
    if (!self || serial != serial_) co_return;  // a newer search replaces this one
    const Json list = Render::JSON::JArrayGet(reply, "data.findStore.list");
    Engine::Console::Log(reply.dump());
    Engine::Console::Log("SearchPanel : " + std::to_string(list.size()));
    for (const auto& store : list) {
        if (!L::HasStoreInfo(store)) continue;
        Engine::Object* row = NewRow(*this, "Card:" + std::to_string(Render::JSON::IntGet(store, "id")));
        auto* card = row ? row->GetComponent<SearchContent>() : nullptr;
        if (!card) continue;
        // LoadSpriteFromRemote reads Store, suttport_platform, ShowPlatform and ShowPrice, so they
        // must be set before it runs.
        card->Store = store;
        auto sp = store.find("support_platform");
        // Kept as JSON text, brackets and quotes included; an absent field gives an empty string.
        card->suttport_platform = sp != store.end() ? sp->dump() : std::string();
        card->ShowPlatform = true;
        card->ShowPrice = true;
        card->HideActions();
        SearchedResult.emplace_back(card);
    }
    // Without a signed-in user there are no lists to ask for, and no action is offered.
    if (!CommonUtilities::korvantaUser || SearchedResult.empty()) co_return;
    // Copied before the waits, so both lists are asked for the same user even if the sign-in
    // changes in between.
    const std::string user = CommonUtilities::korvantaUser->UUID;
    std::vector<int> ids[2];  // bought, in the cart
    // The state is the request's argument and also the index: ids[1] collects the stores whose
    // cards play or install, ids[0] those whose cards lead to the cart.
    for (const int state : {1, 0}) {
        // An exception from either request skips the loop that picks the controls: the cards stay
        // without an action and CreateContext reports the failure.
        const Json cart = co_await MobileRequest::FindCartStore(user, state);
        if (!self || serial != serial_) co_return;
        for (const auto& entry : Render::JSON::JArrayGet(cart, "data.findCartStore.list")) {
            ids[state].push_back(Render::JSON::IntGet(entry, "store_id"));
            Engine::Console::Log(std::to_string(ids[state].back()));
        }
    }
    // Owned games show play or save, those in the cart go to the cart (that test wins), and only
    // the others can be added to the cart.
    auto listed = [](const std::vector<int>& v, int id) { return std::find(v.begin(), v.end(), id) != v.end(); };
    for (auto& card : SearchedResult) {
        // A card can have been destroyed during the waits.
        if (!card) continue;
        const int id = card->StoreId();
        if (listed(ids[0], id)) card->ShowGotoCartBtn();
        else if (listed(ids[1], id)) card->ShowPlayOrInstallBtn();
        else card->ShowCartBtn();
    }
}


// Fills the price, platforms, texts and labels before its only wait, so the card is readable while
// the cover is still loading. Only the first price record counts; without one the price controls
// are left as they are.
Engine::Task<void> SearchContent::LoadSpriteFromRemote() {
    R<SearchContent> self(this);
    const Json prices = Render::JSON::JArrayGet(Store, "store_price");
    if (ShowPrice && !prices.empty()) {
        Price = Render::JSON::IntGet(prices[0], "korvcent");
        if (PriceBase && PriceBase->GetObject()) PriceBase->GetObject()->SetActive(true);
        if (Text_Price) Text_Price->SetText(std::to_string(Price));
    }
    ShowPlatformIcons(AvailablePlatforms, ShowPlatform, suttport_platform);
    const Json info = GetStoreInfoByLanguage();
    // Texts sit at the top of the store info; only the cover is under "data".
    if (Text_Main) Text_Main->SetText(L::TextAt(info, "name"));
    if (Text_Sub) Text_Sub->SetText(L::TextAt(info, "introduction"));
    SearchPanel* search = SearchPanel::Singleton();
    Engine::Object* labelTmpl = GetObject()->FindChild("LabelTemplate");
    const Json labels = Render::JSON::JArrayGet(info, "labels");
    // k also counts entries that are not strings, so a skipped one still uses up its colour. With
    // the three default colours the fourth label has k = 3, and 3 % 3 = 0 gives it the first
    // colour again.
    for (std::size_t k = 0; k < labels.size() && labelTmpl && LabelContainer; ++k) {
        if (!labels[k].is_string()) continue;
        const std::string text = labels[k].get<std::string>();
        Engine::Object* b = Engine::Instantiate(*labelTmpl, LabelContainer.Get());
        b->SetName("Label:" + text);
        b->SetActive(true);
        if (auto* l = b->GetComponentInChildren<Label>(true)) {
            l->SetText(text);
            if (search && !search->LabelColors.empty()) l->color = search->LabelColors[k % search->LabelColors.size()];
        }
        // The text is captured by value, as the loop's copy is gone by the time of a click.
        if (auto* button = b->GetComponent<Engine::UI::Button>())
            button->onClick.AddListener([self, text] {
                if (self) self->SearchLabel(text);
            });
    }
    auto sprite = co_await LoadCover(L::TextAt(info, "data.cover"));
    if (!self) co_return;
    // Without a sprite the image keeps what it showed. IsCoverLoaded is set either way, so it says
    // that the load has ended, not that there is a cover.
    if (sprite && Img) {
        Img->sprite = sprite;
        Img->color = {1, 1, 1, 1};
    }
    GameData.IsCoverLoaded = true;
}

// A card below a CartPanel hands over that screen as the one to return to; any other card hands
// over the search screen. A record without store info opens nothing.
void SearchContent::GotoStorePanel() {
    // Back to the screen that lists the card.
    Panel* last = GetObject()->GetComponentInParent<CartPanel>();
    if (!last) last = SearchPanel::Singleton();
    if (L::HasStoreInfo(Store)) StorePanel::OpenStore(Store, last);
}

// The label goes through the input because CreateContext takes its keywords from there, so the
// input must be wired before SetText. A label "role play" is therefore searched as "role" and
// "play". The new search may destroy the clicked card, so nothing of it is used after the last
// call.
void SearchContent::SearchLabel(const std::string& label) {
    SearchPanel* search = SearchPanel::Singleton();
    if (!search) return;
    PanelManager::Show(search);
    WireSearch(*search);
    if (search->Text_SearchKeyword) search->Text_SearchKeyword->SetText(label);
    search->CreateContext();
}

// ---- News search ---------------------------------------------------------------------------------

NewsPanel* NewsPanel::Singleton() {
    PanelManager* manager = PanelManager::Singleton();
    NewsPanel* screen = manager && manager->NewsPanel ? manager->NewsPanel.Get()
                                                      : Engine::Object::FindObjectOfType<NewsPanel>(true);
    if (screen) Inited = true;
    return screen;
}

void NewsPanel::Start() { WireSearch(*this); }

// Same pattern as the store search, with the same splitting of keywords, but a failure is only
// logged.
void NewsPanel::CreateContext() {
    WireSearch(*this);
    [](R<NewsPanel> self, std::vector<std::string> keywords) -> Engine::Task<void> {
        try {
            co_await self->Search(std::move(keywords));
        } catch (const std::exception& e) {
            Engine::Console::Error(std::string("News search failed: ") + e.what());
        }
    }(R<NewsPanel>(this), SearchPanel::Keywords(KeywordText(Text_SearchKeyword))).Detach();
}

Engine::Task<void> NewsPanel::Search(std::vector<std::string> keywords) {
    R<NewsPanel> self(this);
    // Numbers the news searches separately from the store searches; a late reply is dropped by the
    // same comparison.
    const int serial = ++serial_;
    DestroyAll(ArticleResult);
    const Json reply = co_await MobileRequest::FindArticleByKeyWords(keywords);
    if (!self || serial != serial_) co_return;
    const Json list = Render::JSON::JArrayGet(reply, "data.findArticle.list");
    Engine::Console::Log(reply.dump());
    Engine::Console::Log("NewsPanel : " + std::to_string(list.size()));
    for (const auto& entry : list) {
        const auto data = ArticleContentData::FromJson(entry);
        Engine::Object* row = NewRow(*this, "Article:" + data.uuid);
        auto* article = row ? row->GetComponent<ArticleContent>() : nullptr;
        if (!article) continue;
        // Must come before ApplyContent, which takes its texts from this record.
        article->ArticleContentData = data;
        article->ApplyContent();
        ArticleResult.emplace_back(article);
    }
}

void ArticleContent::ApplyContent() {
    // Text_Title marks the row as bound: the first call finds the labels and adds the click
    // listener, later calls only refresh the texts.
    if (!Text_Title) {
        Text_Title = Below<Label>(*this, "Text_Title");
        Text_Date = Below<Label>(*this, "Text_Date");
        Text_Description = Below<Label>(*this, "Text_Description");
        R<ArticleContent> self(this);
        if (auto* b = GetObject()->GetComponent<Engine::UI::Button>())
            b->onClick.AddListener([self] {
                if (self) self->OpenArticle();
            });
    }
    if (Text_Title) Text_Title->SetText(ArticleContentData.headline);
    if (Text_Date) Text_Date->SetText(Home_ArticleContent::LocalDateTime(ArticleContentData.created_at));
    if (Text_Description) Text_Description->SetText(ArticleContentData.text);
}

// Reads the uuid at the time of the click, so a row given another record opens that one.
void ArticleContent::OpenArticle() { OpenArticlePage(ArticleContentData.uuid); }

}  // namespace AppScripts
