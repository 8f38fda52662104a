/*
 * Implements the items shown in home page sections, the base shared by the sections, and the
 * banner and carousel. A container's CreateContext finds its parts and detaches Fill, which copies
 * templates, waits for each cover in turn and finally requests the store records in one call. The
 * records are matched to the covers by id, and a click then opens the store panel with the record.
 * List items work the other way round: they get their store through ApplyStore first and load
 * their own cover from Start. Coroutines and click handlers hold handles and test them before use,
 * since a section can go away at any time.
 */
#include "AppScripts/HomeSections.h"

#include <algorithm>
#include <ctime>

#include "AppScripts/CommonUtilities.h"
#include "AppScripts/HomePanel.h"
#include "AppScripts/MobileRequest.h"
#include "AppScripts/StorePanel.h"
#include "Engine/Core/Console.h"
#include "Engine/Tween/TransformTweens.h"
#include "Engine/UI/Browser.h"
#include "Engine/UI/LayoutRebuilder.h"
#include "Engine/UI/ToggleGroup.h"
#include "Render/Utils/JSON.h"

namespace AppScripts {

using Engine::Json;
namespace L = HomeLayout;

namespace {

constexpr Engine::UI::Color kOpaque{1, 1, 1, 1};

// Assigns the sprite even when it is null, so a caller that wants to keep the present picture has
// to test first, as Home_ClassifyContent does.
void ShowSprite(Image* img, const std::shared_ptr<Engine::Sprite>& sprite) {
    if (!img) return;
    img->sprite = sprite;
    img->color = kOpaque;
}

Json StoreList(const Json& reply) { return Render::JSON::JArrayGet(reply, "data.findStore.list"); }

// Without an object or a button the handler is simply dropped. Listeners are added and never
// replaced, so a second call for the same component would make a click act twice.
void OnClick(Engine::Component& c, std::function<void()> fn) {
    if (auto* b = c.GetObject() ? c.GetObject()->GetComponent<Engine::UI::Button>() : nullptr)
        b->onClick.AddListener(std::move(fn));
}

void ShowObject(Engine::Component* c, bool shown) {
    if (c && c->GetObject()) c->GetObject()->SetActive(shown);
}

}  // namespace

// ---- Items ---------------------------------------------------------------------------------------

void Home_CarouselContent::Start() {
    if (!Img) Img = GetObject()->GetComponent<Image>();
    R<Home_CarouselContent> self(this);
    OnClick(*this, [self] {
        if (self) self->GotoStorePanel();
    });
}

// Store stays without a record until the container's Fill has its reply, so an early click ends in
// the log message.
void Home_CarouselContent::GotoStorePanel() {
    if (!L::HasStoreInfo(Store)) {
        Engine::Console::Error("No store record for store " + std::to_string(GameData.id));
        return;
    }
    StorePanel::OpenStore(Store, HomePanel::Singleton());
}

void Home_ClassifyContent::ApplyStore(const Json& store) {
    Store = store;
    auto sp = store.find("support_platform");
    // The platform list is kept as its JSON text, for example ["web","ios"], and searched as a
    // string later. A store without the field gives an empty string, which matches no platform.
    suttport_platform = sp != store.end() ? sp->dump() : std::string();
    // Text_Sub is one of the parts to be bound, so binding comes before its use.
    Bind();
    if (Text_Sub) Text_Sub->SetText(L::TextAt(store, "author.profile.nickname.value"));
}

// Img serves as the mark that binding is done, as both ApplyStore and Start come through here.
void Home_ClassifyContent::Bind() {
    if (Img) return;
    BindStoreItem(*this);
}

// The order of these paths must match kPlatforms in ShowPlatformIcons, which pairs them by index.
// An icon that isn't found still takes its place, so the later ones don't shift.
std::vector<R<Image>> FindPlatformIcons(const Engine::Component& item) {
    std::vector<R<Image>> icons;
    for (const char* p : {"Platforms/Web", "Platforms/Android", "Platforms/Ios", "Platforms/Windows"})
        icons.emplace_back(Below<Image>(item, p));
    return icons;
}

// With `shown` set and platforms ["web","ios"], icons 0 and 2 appear and 1 and 3 are hidden. With
// `shown` unset they are all hidden.
void ShowPlatformIcons(const std::vector<R<Image>>& icons, bool shown, const std::string& platforms) {
    static const char* kPlatforms[] = {"web", "android", "ios", "windows"};
    for (std::size_t i = 0; i < icons.size() && i < 4; ++i)
        ShowObject(icons[i].Get(), shown && platforms.find(kPlatforms[i]) != std::string::npos);
}

void Home_ClassifyContent::Start() {
    Bind();
    R<Home_ClassifyContent> self(this);
    OnClick(*this, [self] {
        if (self) self->GotoStorePanel();
    });
    // The handle is passed as a parameter so that it lives in the coroutine's frame after the
    // lambda itself is gone.
    [](R<Home_ClassifyContent> self) -> Engine::Task<void> {
        co_await self->LoadSpriteFromRemote();
    }(self).Detach();
}

// Fills in price, platform icons, name and cover from Store, so ApplyStore and the two Show flags
// have to come first.
Engine::Task<void> Home_ClassifyContent::LoadSpriteFromRemote() {
    R<Home_ClassifyContent> self(this);
    if (ShowPrice) {
        ShowObject(PriceBase.Get(), true);
        const Json prices = Render::JSON::JArrayGet(Store, "store_price");
        // An item meant to show a price but having none stops here, before its icons, name and
        // cover are set.
        if (prices.empty()) {
            Engine::Console::Error("Store item without a price: " + Store.value("id", Json(0)).dump());
            co_return;
        }
        if (Text_Price) Text_Price->SetText(std::to_string(Render::JSON::IntGet(prices[0], "korvcent")));
    }
    ShowPlatformIcons(AvailablePlatforms, ShowPlatform, suttport_platform);
    if (!L::HasStoreInfo(Store)) {
        Engine::Console::Error("Store item without store_info");
        co_return;
    }
    const Json info = GetStoreInfoByLanguage();
    const std::string cover = L::TextAt(info, "data.cover");
    if (Text_Main) Text_Main->SetText(L::TextAt(info, "data.name"));
    auto sprite = co_await LoadCover(cover);
    if (!self) co_return;
    // When no sprite came back the picture from the template stays.
    if (sprite) ShowSprite(Img.Get(), sprite);
    if (GameData) GameData->IsCoverLoaded = true;
}

void Home_ClassifyContent::GotoStorePanel() {
    if (!L::HasStoreInfo(Store)) return;
    StorePanel::OpenStore(Store, HomePanel::Singleton());
}

// Looks up just what is unset, so it can be called again without harm to parts already assigned.
void Home_ClassifyBtn::Bind() {
    if (!Btn) Btn = GetObject()->GetComponent<Engine::UI::Button>();
    if (!Text_ClassifyName) Text_ClassifyName = GetObject()->GetComponentInChildren<Label>(true);
}

void Home_ArticleContent::Bind() {
    // Text_Title marks a row as bound. ApplyContent calls Bind each time it runs, and without this
    // test every call would add another click listener.
    if (Text_Title) return;
    Background = GetObject()->GetComponent<Image>();
    Text_DateTime = Below<Label>(*this, "Text_DateTime");
    Text_Category = Below<Label>(*this, "Text_Category");
    Text_Title = Below<Label>(*this, "Text_Title");
    Text_Content = Below<Label>(*this, "Text_Content");
    R<Home_ArticleContent> self(this);
    OnClick(*this, [self] {
        if (self) self->OpenArticle();
    });
}

// Turns an ISO date and time into local time. A time of 10:00:00+09:00 gives sign 1, 9 hours and 0
// minutes, hence 01:00:00 UTC, which is then written in the device's zone. Text in which the six
// numbers can't be read is returned unchanged.
std::string Home_ArticleContent::LocalDateTime(const std::string& iso) {
    std::tm tm{};
    int offsetSign = 0, oh = 0, om = 0;
    char tail[8] = {};
    const int n = std::sscanf(iso.c_str(), "%d-%d-%dT%d:%d:%d", &tm.tm_year, &tm.tm_mon, &tm.tm_mday, &tm.tm_hour,
                              &tm.tm_min, &tm.tm_sec);
    if (n != 6) return iso;
    // Date and time take the first 19 characters, so searching from there skips the hyphens of the
    // date and passes over fractions of a second. With "Z" or no zone the offset stays 0 and the
    // time counts as UTC.
    const auto zone = iso.find_first_of("Z+-", 19);
    if (zone != std::string::npos && iso[zone] != 'Z' &&
        std::sscanf(iso.c_str() + zone + 1, "%d:%d%7s", &oh, &om, tail) >= 2)
        offsetSign = iso[zone] == '+' ? 1 : -1;
    // std::tm counts years from 1900 and months from 0.
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    // timegm reads the fields as UTC. An offset east of UTC is ahead of it, so it is subtracted.
    std::time_t t = timegm(&tm) - offsetSign * (oh * 3600 + om * 60);
    std::tm local{};
    localtime_r(&t, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%m/%d/%Y %H:%M:%S", &local);
    return buf;
}

// Can be repeated for the same row. It resets the category label to the article's own category, so
// a caller wanting another text there sets it afterwards.
void Home_ArticleContent::ApplyContent() {
    Bind();
    if (Text_Category) Text_Category->SetText(ArticleContentData.category);
    if (Text_DateTime) Text_DateTime->SetText(LocalDateTime(ArticleContentData.published_at));
    if (Text_Title) Text_Title->SetText(ArticleContentData.headline);
}

void OpenArticlePage(const std::string& uuid) {
    const std::string url = L::ArticleUrl(CommonUtilities::ENV.Platform.baseUrl, uuid);
    // An empty address means none could be formed, and the browser is then not called.
    if (url.empty() || !Engine::UI::Browser::OpenURL(url))
        Engine::Console::Error("Not an http or https page: " + CommonUtilities::ENV.Platform.baseUrl);
}

void Home_ArticleContent::OpenArticle() { OpenArticlePage(ArticleContentData.uuid); }

// ---- Container base ------------------------------------------------------------------------------

void GameDataContainer::LoadSpritesFromRemote() {
    R<GameDataContainer> self(this);
    // Starts one load per entry without waiting, so covers can arrive in any order. The index is
    // checked again on arrival because the list may have become shorter.
    for (std::size_t i = 0; i < GameDatas.size(); ++i)
        [](R<GameDataContainer> self, std::size_t i, std::string path) -> Engine::Task<void> {
            auto sprite = co_await LoadCover(path);
            if (!self || i >= self->GameDatas.size()) co_return;
            self->GameDatas[i].CoverSprite = sprite;
            self->GameDatas[i].IsCoverLoaded = true;
        }(self, i, GameDatas[i].GetCDNPath()).Detach();
}

Engine::Object* GameDataContainer::Part(const char* path) const {
    return GetObject() ? GetObject()->FindChild(path) : nullptr;
}

// The shared way for sections to make items. The result is null, after a log entry, when the
// template or the parent is missing, so callers must test it.
Engine::Object* GameDataContainer::Copy(const char* path, Engine::Object* parent, const std::string& name) const {
    Engine::Object* tmpl = Part(path);
    if (!tmpl || !parent) {
        Engine::Console::Error(std::string("Home section without its template ") + path);
        return nullptr;
    }
    Engine::Object* copy = Engine::Instantiate(*tmpl, parent);
    copy->SetName(name);
    copy->SetActive(true);
    return copy;
}

// ---- Banner --------------------------------------------------------------------------------------

void GameDataContainer_Banner::CreateContext() {
    BannerContainer = PartComponent<Image>("Viewport/Strip");
    Text_Label = PartComponent<Label>("Text_Label");
    R<GameDataContainer_Banner> self(this);
    // Either button may be absent from the template; paging that way is then just not offered.
    if (auto* next = PartComponent<Engine::UI::Button>("Next"))
        next->onClick.AddListener([self] {
            if (self) self->GotoNextPage();
        });
    if (auto* prev = PartComponent<Engine::UI::Button>("Prev"))
        prev->onClick.AddListener([self] {
            if (self) self->GotoPrevPage();
        });
    [](R<GameDataContainer_Banner> self) -> Engine::Task<void> {
        try {
            co_await self->Fill();
        } catch (const std::exception& e) {
            Engine::Console::Error(std::string("Banner store request failed: ") + e.what());
        }
    }(self).Detach();
}

Engine::Task<void> GameDataContainer_Banner::Fill() {
    R<GameDataContainer_Banner> self(this);
    Engine::Console::Warning("CreateContext Banner : 0");
    std::vector<long long> ids;
    for (std::size_t i = 0; self && i < GameDatas.size(); ++i) {
        // Copied, since the entry is still needed after the wait for the cover.
        const UI_GameData item = GameDatas[i];
        // Entries without a picture source get no page, so BannerContents can be shorter than
        // GameDatas; paging counts the former.
        if (item.src.empty()) continue;
        Engine::Object* page = BannerContainer ? Copy("CoverTemplate", BannerContainer->GetObject(),
                                                      "Banner:" + std::to_string(item.id))
                                               : nullptr;
        if (!page) co_return;
        R<Home_CarouselContent> cover(page->GetComponent<Home_CarouselContent>());
        BannerContents.push_back(cover);
        auto sprite = co_await LoadCover(item.GetCDNPath());
        if (!self) co_return;
        // The cover sits on the same object as `page`, so the live handle also shows that the raw
        // pointer is still good after the wait.
        if (cover) {
            ShowSprite(page->GetComponent<Image>(), sprite);
            cover->GameData = item;
        }
        ids.push_back(item.id);
    }
    if (!self) co_return;
    Engine::Console::Warning("CreateContext Banner : " + std::to_string(BannerContents.size()));
    if (BannerContainer)
        BannerContainer->Transform().sizeDelta = {static_cast<float>(BannerContents.size()) * L::kPageWidth, 360};
    const Json reply = co_await MobileRequest::FindStore(ids);
    if (!self) co_return;
    const Json list = StoreList(reply);
    Engine::Console::Log(std::to_string(list.size()));
    Engine::Console::Log("data.findStore.list:   " + list.dump());
    // StoreById returns a pointer into `list`, which ends with this coroutine, so the record is
    // copied into the cover.
    for (auto& cover : BannerContents)
        if (cover)
            if (const Json* store = L::StoreById(list, cover->GameData.id)) cover->Store = *store;
}

void GameDataContainer_Banner::GotoNextPage() {
    // With no pages there is no index to wrap to.
    if (BannerContents.empty()) return;
    PageIndex = L::WrapPage(PageIndex + 1, static_cast<int>(BannerContents.size()));
    TweenToPage();
}

void GameDataContainer_Banner::GotoPrevPage() {
    if (BannerContents.empty()) return;
    PageIndex = L::WrapPage(PageIndex - 1, static_cast<int>(BannerContents.size()));
    TweenToPage();
}

// Page 2 puts the strip at x = -2 * kPageWidth; its y is kept as it is.
void GameDataContainer_Banner::TweenToPage() {
    if (!BannerContainer || !BannerContainer->GetObject()) return;
    Engine::Object& strip = *BannerContainer->GetObject();
    const float y = strip.Transform().anchoredPosition.y;
    Engine::Tweens::AnchoredMove(strip, {PageIndex * -L::kPageWidth, y}, 0.5f);
}

// ---- Carousel ------------------------------------------------------------------------------------

void GameDataContainer_Carousel::CreateContext() {
    // The parts are found before Fill is detached, because it uses them from its first entry on.
    DotContainer = PartComponent<Image>("Dots");
    CarouselContainer = Part("Viewport/Content");
    Pager = GetObject()->GetComponent<Engine::UI::ScrollPage>();
    [](R<GameDataContainer_Carousel> self) -> Engine::Task<void> {
        try {
            co_await self->Fill();
        } catch (const std::exception& e) {
            Engine::Console::Error(std::string("Carousel store request failed: ") + e.what());
        }
    }(R<GameDataContainer_Carousel>(this)).Detach();
}

Engine::Task<void> GameDataContainer_Carousel::Fill() {
    R<GameDataContainer_Carousel> self(this);
    std::vector<long long> ids;
    for (std::size_t i = 0; self && i < GameDatas.size(); ++i) {
        const UI_GameData item = GameDatas[i];
        if (DotContainer) Copy("DotTemplate", DotContainer->GetObject(), "Dot_" + std::to_string(i));
        Engine::Object* page = Copy("CoverTemplate", CarouselContainer.Get(), "Carousel:" + std::to_string(item.id));
        if (!page) co_return;
        R<Home_CarouselContent> cover(page->GetComponent<Home_CarouselContent>());
        // Listed before the wait, so the covers keep the order of the entries.
        CarouselCovers.push_back(cover);
        auto sprite = co_await LoadCover(item.GetCDNPath());
        if (!self) co_return;
        if (cover) {
            ShowSprite(page->GetComponent<Image>(), sprite);
            cover->GameData = item;
            ids.push_back(item.id);
        }
        // Called after every page so that the pager takes account of the one just added.
        if (Pager) Pager->UpdateLayout();
    }
    if (!self) co_return;
    // Made after the covers, because OnTableCreated counts the pager's content to decide how many
    // toggles to create.
    if (Engine::Object* index = Copy("IndexTemplate", GetObject(), "PageDots")) {
        Index = index->GetComponent<Engine::UI::PageDots>();
        if (Index) Index->pager = Pager;
        OnTableCreated(Pager.Get(), Index.Get());
        index->Transform().anchoredPosition = {0, -145};
    }
    const Json reply = co_await MobileRequest::FindStore(ids);
    if (!self) co_return;
    const Json list = StoreList(reply);
    Engine::Console::Log("Carousel : " + std::to_string(list.size()));
    Engine::Console::Log("Carousel data.findStore.list:   " + list.dump());
    for (auto& cover : CarouselCovers)
        if (cover)
            if (const Json* store = L::StoreById(list, cover->GameData.id)) cover->Store = *store;
}

// Rebuilds the row of toggles, one per child of the pager's content. For 3 pages the row is sized
// 120 and the toggles stand at x 0, 50 and 100.
void GameDataContainer_Carousel::OnTableCreated(Engine::UI::ScrollPage* pager, Engine::UI::PageDots* table) {
    if (!table) return;
    Engine::Object* tableObj = table->GetObject();
    Engine::Object* toggleTmpl = Part("ToggleTemplate");
    // Walks a copy of the child list, so that destroying children can't disturb the loop. Old
    // toggles go even if there is no pager to make new ones for.
    for (auto& child : std::vector(tableObj->Children())) Engine::Destroy(child.get());
    if (!pager || !toggleTmpl) return;
    const int n = pager->content ? static_cast<int>(pager->content->ChildCount()) : 0;
    Engine::UI::LayoutPass::SetSize(*tableObj, 0, n * 40.f);
    auto* group = tableObj->GetComponent<Engine::UI::ToggleGroup>();
    std::vector<Engine::UI::Toggle*> toggles;
    for (int i = 0; i < n; ++i) {
        Engine::Object* dot = Engine::Instantiate(*toggleTmpl, tableObj);
        dot->SetName("Toggle_" + std::to_string(i));
        dot->SetActive(true);
        dot->Transform().anchoredPosition = {i * 50.f, 0};
        if (auto* t = dot->GetComponent<Engine::UI::Toggle>()) {
            t->SetGroup(group);
            t->SetIsOn(i == 0, false);
            toggles.push_back(t);
        }
    }
    for (auto* t : toggles) t->SetIsOn(false);
    pager->UpdateLayout();
}

void GameDataContainer_Carousel::OnPointerDown(Engine::UI::PointerEventData& e) {
    Pointer_DownPos = e.position;
    Engine::Console::Log("OnPointerDown called. (" + std::to_string(e.position.x) + ", " +
                         std::to_string(e.position.y) + ")");
}

void GameDataContainer_Carousel::OnBeginDrag(Engine::UI::PointerEventData& e) { Drag_StartPos = e.position; }
void GameDataContainer_Carousel::OnDrag(Engine::UI::PointerEventData& e) { Drag_EndPos = e.position; }

// Logs when the horizontal distance exceeds 480, as a quarter of it must be above 120: 500 gives
// 125 and passes, 480 gives exactly 120 and doesn't. Direction and vertical movement don't count.
void GameDataContainer_Carousel::OnEndDrag(Engine::UI::PointerEventData& e) {
    Drag_EndPos = e.position;
    if (std::abs(Drag_EndPos.x - Drag_StartPos.x) * 0.25f > 120) Engine::Console::Log("SWAP PAGE");
}

}  // namespace AppScripts
