#pragma once
// The home page's sections and their items. The home screen copies a section from its template,
// sets its records and calls CreateContext, which returns at once and fills the section by
// asynchronous steps on the main thread. A section finds its parts by child name below its own
// object when it first fills; its items are copies of the section's inactive item templates, named
// "<Kind>:<store id>". Store records arrive as "data.findStore.list" entries and are paired with
// items by store id; an entry without store_info is skipped. Items live with their section.
#include <optional>
#include <string>
#include <vector>

#include "AppScripts/HomeData.h"
#include "Engine/Core/Vector.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/EventHandlers.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/PageDots.h"
#include "Engine/UI/ScrollPage.h"
#include "Engine/UI/Toggle.h"

namespace AppScripts {

template <class T>
using R = Engine::Ref<T>;
using Engine::UI::Image;
using Engine::UI::Label;

// The component of that type on the object at `path` below the component's object; null when absent.
template <class T>
T* Below(const Engine::Component& c, const char* path) {
    Engine::Object* o = c.GetObject() ? c.GetObject()->FindChild(path) : nullptr;
    return o ? o->GetComponent<T>() : nullptr;
}

// Opens the platform's page of the article in the browser (http and https bases only).
void OpenArticlePage(const std::string& uuid);

// The four platform icons below `item` ("Platforms/Web", "Android", "Ios", "Windows"), and their
// display: each shown when `shown` and the platform text names it.
std::vector<R<Image>> FindPlatformIcons(const Engine::Component& item);
void ShowPlatformIcons(const std::vector<R<Image>>& icons, bool shown, const std::string& platforms);

// Finds a store item's parts (cover, name, second line, price, platform icons) below it.
template <class Item>
void BindStoreItem(Item& item) {
    item.Img = Below<Image>(item, "Img");
    item.Text_Main = Below<Label>(item, "Text_Main");
    item.Text_Sub = Below<Label>(item, "Text_Sub");
    item.PriceBase = Below<Image>(item, "PriceBase");
    item.Text_Price = Below<Label>(item, "PriceBase/Text_Price");
    item.AvailablePlatforms = FindPlatformIcons(item);
}

// A cover page of the banner and carousel sections.
class Home_CarouselContent : public Engine::ComponentOf<Home_CarouselContent> {
public:
    UI_GameData GameData;
    std::string ClassifyName, ClassifyCondition;
    R<Image> Img;
    // The store entry paired with the item; null until the store reply arrives.
    Engine::Json Store;

    void Start() override;
    void GotoStorePanel();
    void CreateContext() {}
};

// A store item of the category and showcase sections; fills itself when it first starts.
class Home_ClassifyContent : public Engine::ComponentOf<Home_ClassifyContent> {
public:
    std::optional<UI_GameData> GameData;
    std::string ClassifyName, ClassifyCondition;
    R<Image> Img;
    R<Label> Text_Main, Text_Sub;
    Engine::Json Store;
    std::vector<R<Image>> AvailablePlatforms;
    std::string suttport_platform;
    bool ShowPrice = false;
    R<Image> PriceBase;
    R<Label> Text_Price;
    bool ShowPlatform = false;

    // Takes the entry's records; the author's nickname goes into Text_Sub.
    void ApplyStore(const Engine::Json& store);
    Engine::Json GetStoreInfoByLanguage() const { return HomeLayout::StoreInfoByLanguage(Store); }
    void Start() override;
    Engine::Task<void> LoadSpriteFromRemote();
    void GotoStorePanel();

private:
    void Bind();
};

class Home_ClassifyBtn : public Engine::ComponentOf<Home_ClassifyBtn> {
public:
    R<Engine::UI::Button> Btn;
    R<Label> Text_ClassifyName;
    void Bind();
};

// A news row; a click opens the article in the browser.
class Home_ArticleContent : public Engine::ComponentOf<Home_ArticleContent> {
public:
    AppScripts::ArticleContentData ArticleContentData;
    std::string Category;
    R<Image> Background;
    R<Label> Text_DateTime, Text_Category, Text_Title, Text_Content;

    void ApplyContent();
    void OpenArticle();
    // "2026-12-29T10:00:00Z" in local time as "12/29/2026 11:00:00"; the text itself when unreadable.
    static std::string LocalDateTime(const std::string& iso);
    void Bind();
};

class GameDataContainer : public Engine::ComponentOf<GameDataContainer> {
public:
    std::string key;
    int sortOrder = 0;
    std::vector<UI_GameData> GameDatas;

    Engine::RectTransform& GetRectTransform() { return Transform(); }
    // Starts every item's cover load without waiting.
    void LoadSpritesFromRemote();
    void Start() override { LoadSpritesFromRemote(); }

protected:
    Engine::Object* Part(const char* path) const;
    template <class T>
    T* PartComponent(const char* path) const {
        Engine::Object* o = Part(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    // A copy of the inactive template `path` under `parent`, shown and named.
    Engine::Object* Copy(const char* path, Engine::Object* parent, const std::string& name) const;
};

class GameDataContainer_Banner : public Engine::ComponentOf<GameDataContainer_Banner, GameDataContainer> {
public:
    R<Image> BannerContainer;
    std::vector<R<Home_CarouselContent>> BannerContents;
    R<Label> Text_Label;
    int PageIndex = 0;

    void CreateContext();
    void GotoNextPage();
    void GotoPrevPage();

private:
    Engine::Task<void> Fill();
    void TweenToPage();
};

class GameDataContainer_Carousel : public Engine::ComponentOf<GameDataContainer_Carousel, GameDataContainer>,
                                   public Engine::UI::IPointerDownHandler,
                                   public Engine::UI::IBeginDragHandler,
                                   public Engine::UI::IDragHandler,
                                   public Engine::UI::IEndDragHandler {
public:
    R<Image> DotContainer;
    R<Engine::Object> CarouselContainer;
    std::vector<R<Home_CarouselContent>> CarouselCovers;
    R<Engine::UI::ScrollPage> Pager;
    R<Engine::UI::PageDots> Index;
    Engine::Vector2 Pointer_DownPos, Drag_StartPos, Drag_EndPos;

    void CreateContext();
    // Fills the page-dot index with one toggle a page.
    void OnTableCreated(Engine::UI::ScrollPage* pager, Engine::UI::PageDots* table);
    void OnPointerDown(Engine::UI::PointerEventData& e) override;
    void OnBeginDrag(Engine::UI::PointerEventData& e) override;
    void OnDrag(Engine::UI::PointerEventData& e) override;
    void OnEndDrag(Engine::UI::PointerEventData& e) override;
    void EnterStorePage() {}

private:
    Engine::Task<void> Fill();
};

class GameDataContainer_Classify : public Engine::ComponentOf<GameDataContainer_Classify, GameDataContainer> {
public:
    GameDataRoot_Classify ClassifyGameDatas;
    R<Engine::Object> BtnContainer, ContentContainer;
    std::vector<R<Home_ClassifyContent>> PresentedBtns;
    std::vector<R<Home_ClassifyBtn>> ClassifyBtnList;
    R<Label> Text_Label;
    Engine::Json OriginalJObject;

    void CreateContext();
    void ShowTargetClass(const std::string& className);

private:
    Engine::Task<void> Fill();
    Engine::Task<void> FillCategory(std::size_t i);
};

class GameDataContainer_Showcase : public Engine::ComponentOf<GameDataContainer_Showcase, GameDataContainer> {
public:
    GameDataRoot ShowcaseGameDatas;
    R<Image> ShowcaseBase;
    R<Engine::Object> ShowcaseContainer;
    R<Engine::UI::ContentSizeFitter> ContentSizeFitter;
    std::vector<R<Home_ClassifyContent>> ShowcaseCovers;
    R<Label> Text_Label;
    Engine::Json OriginalJObject;

    void CreateContext();
    Engine::Task<void> DelayChildSection();

private:
    Engine::Task<void> Fill();
    Home_ClassifyContent* AddItem(const Engine::Json& store, const std::string& condition);
};

class GameDataContainer_Log : public Engine::ComponentOf<GameDataContainer_Log, GameDataContainer> {
public:
    GameDataRoot_Log LogData;
    std::vector<R<Home_ArticleContent>> LogContents;
    R<Engine::Object> LogContainer, CategoryBtnContainer;
    R<Label> Text_Label, Text_Description;

    void CreateContext();
    void ShowTargetCategory(const std::string& targetCategory);

private:
    Engine::Task<void> Fill();
};

}  // namespace AppScripts
