// The category, showcase and news sections.
#include <algorithm>
#include <chrono>
#include <ctime>

#include "AppScripts/HomePanel.h"
#include "AppScripts/HomeSections.h"
#include "AppScripts/MobileRequest.h"
#include "Engine/Core/Console.h"
#include "Engine/Core/Async.h"
#include "Render/Utils/JSON.h"

namespace AppScripts {

using Engine::Json;
namespace L = HomeLayout;

namespace {

// Starts a section's fill without waiting for it and logs a std::exception that escapes it under
// the name `what`. The handle, the name and the member pointer are parameters of the lambda, not
// captures: parameters are copied into the coroutine's frame, while captures would go away with
// the temporary lambda at the end of the statement.
template <class Section>
void RunFill(Section* section, const char* what, Engine::Task<void> (Section::*fill)()) {
    [](R<Section> self, const char* what, Engine::Task<void> (Section::*fill)()) -> Engine::Task<void> {
        try {
            co_await ((*self).*fill)();
        } catch (const std::exception& e) {
            Engine::Console::Error(std::string(what) + " request failed: " + e.what());
        }
    }(R<Section>(section), what, fill).Detach();
}

// A button copied from `tmpl` under `parent`, labelled `name`, calling `onClick` with its label.
Home_ClassifyBtn* MakeButton(Engine::Object* tmpl, Engine::Object* parent, const std::string& name,
                             std::function<void(const std::string&)> onClick) {
    if (!tmpl || !parent) return nullptr;
    Engine::Object* o = Engine::Instantiate(*tmpl, parent);
    o->SetName("Category:" + name);
    // Switched on here, so the copy is visible whether or not the template itself is.
    o->SetActive(true);
    auto* btn = o->GetComponent<Home_ClassifyBtn>();
    if (!btn) return nullptr;
    // Bind looks up the button and the label when they are unset, so it has to come before the two
    // tests below.
    btn->Bind();
    if (btn->Text_ClassifyName) btn->Text_ClassifyName->SetText(name);
    if (btn->Btn) {
        // Listeners that came with the copy are dropped, so that the one added next is the
        // button's sole click handler.
        btn->Btn->onClick.RemoveAllListeners();
        // The listener holds a handle to the label and reads its text at the time of the click;
        // once the label is gone a click does nothing.
        R<Label> label = btn->Text_ClassifyName;
        btn->Btn->onClick.AddListener([label, onClick] {
            if (label) onClick(label->text);
        });
    }
    return btn;
}

// The id inside the first store_info record, as opposed to the record's own top-level "id" that
// the id requests are matched on.
int StoreIdOf(const Json& store) { return Render::JSON::IntGet(store, "store_info.0.store_id"); }

}  // namespace

// ---- Category ------------------------------------------------------------------------------------

void GameDataContainer_Classify::CreateContext() {
    // Both containers are found before the fill starts, because the fill uses them as parents for
    // its copies.
    BtnContainer = Part("Buttons");
    ContentContainer = Part("Viewport/Strip");
    RunFill(this, "Category", &GameDataContainer_Classify::Fill);
}

// Categories fill one after another; the first is shown after each one's fill, so a failing
// category (which ends the fill) leaves the first shown. Items of the other categories are made
// hidden and start, loading their covers, when their category is first chosen.
Engine::Task<void> GameDataContainer_Classify::Fill() {
    // The section can be destroyed during a wait, so the handle is tested after each one. In the
    // loop condition it stands before the list access, which keeps a destroyed section's list from
    // being read.
    R<GameDataContainer_Classify> self(this);
    for (std::size_t i = 0; self && i < ClassifyGameDatas.list.size(); ++i) {
        co_await FillCategory(i);
        if (self) ShowTargetClass(ClassifyGameDatas.list.front().name);
    }
}

// Makes the category's button, then its items in two rounds: first the stores asked for by id,
// then those found by the condition, if there is one. Both rounds append to PresentedBtns, which
// ShowTargetClass filters by category name.
Engine::Task<void> GameDataContainer_Classify::FillCategory(std::size_t i) {
    R<GameDataContainer_Classify> self(this);
    // A copy, held by the coroutine across both requests. The pointers to its items passed to
    // `add` therefore don't depend on the section's own list.
    const ClassifyBtnData category = ClassifyGameDatas.list[i];
    if (auto* btn = MakeButton(Part("BtnTemplate"), BtnContainer.Get(), category.name, [self](const std::string& n) {
            if (self) self->ShowTargetClass(n);
        }))
        ClassifyBtnList.emplace_back(btn);
    std::vector<long long> ids;
    std::optional<Json> condition;
    // Sorts the items into ids and a condition. For category 2 with a default item 5, a condition
    // and a default item 9, ids becomes {5, 9} and the condition is read from
    // "list.2.list.1.condition". A later condition replaces an earlier one, so at most one
    // condition request follows.
    for (std::size_t j = 0; j < category.list.size(); ++j) {
        if (category.list[j].type == "default") {
            ids.push_back(category.list[j].id);
        } else {
            const std::string path = "list." + std::to_string(i) + ".list." + std::to_string(j) + ".condition";
            condition = Render::JSON::JObjectGet(OriginalJObject, path);
        }
    }
    Engine::Console::Log(OriginalJObject.dump());
    if (condition) Engine::Console::Log(condition->dump());
    const Json list = Render::JSON::JArrayGet(co_await MobileRequest::FindStore(ids), "data.findStore.list");
    if (!self) co_return;
    Engine::Console::Log("data.findStore.list:   " + list.dump());
    // Adds one item for a store. `item` is the configured entry for a store asked for by id and
    // null for one found by the condition; in the latter case GameData is not set.
    auto add = [&](const Json& store, const UI_GameData* item) {
        const std::string id = std::to_string(Render::JSON::IntGet(store, "id"));
        auto* copy = Copy("ItemTemplate", ContentContainer.Get(), "Classify:" + id);
        auto* view = copy ? copy->GetComponent<Home_ClassifyContent>() : nullptr;
        if (!view) return;
        if (item) view->GameData = *item;
        view->ClassifyName = category.name;
        // Copy switches the new object on, so an item outside the first category is switched off
        // again here.
        copy->SetActive(category.name == ClassifyGameDatas.list.front().name);
        view->ClassifyCondition = item ? item->type : "condition";
        view->ApplyStore(store);
        PresentedBtns.emplace_back(view);
    };
    // Each store goes with the item of its id; a store of no item or without texts is left out.
    std::vector<bool> used(category.list.size(), false);
    for (const auto& store : list) {
        Engine::Console::Warning(store.dump());
        if (!L::HasStoreInfo(store)) continue;
        const int id = Render::JSON::IntGet(store, "id");
        // An item is used up by its first match. With two items of id 7, two stores of id 7 take
        // one each and a third would find none left and be dropped.
        for (std::size_t j = 0; j < category.list.size(); ++j)
            if (!used[j] && category.list[j].type == "default" && category.list[j].id == id) {
                used[j] = true;
                add(store, &category.list[j]);
                break;
            }
    }
    // Without a condition the category is complete after the id request.
    if (!condition) co_return;
    const Json more = Render::JSON::JArrayGet(co_await MobileRequest::FindStore_Condition(*condition),
                                              "data.findStore.list");
    if (!self) co_return;
    Engine::Console::Log("CLASSIFY Condition " + std::to_string(more.size()));
    Engine::Console::Log("CLASSIFY Condition data.findStore.list:   " + more.dump());
    for (const auto& store : more) {
        if (!L::HasStoreInfo(store)) continue;
        const int storeId = StoreIdOf(store);
        // PresentedBtns also holds the items of the categories filled before, so a store already
        // placed by id in one of those is passed over too. Items that came from a condition carry
        // no GameData from `add` and so are not compared.
        const bool duplicated = std::any_of(PresentedBtns.begin(), PresentedBtns.end(), [&](const auto& b) {
            return b && b->GameData && b->GameData->id == storeId;
        });
        if (duplicated) {
            Engine::Console::Log(std::to_string(storeId) + " is duplicated : PASS ");
            continue;
        }
        add(store, nullptr);
    }
}

// Shows the items whose category name equals className and hides the others. Matching is by name,
// so two categories of the same name are shown together.
void GameDataContainer_Classify::ShowTargetClass(const std::string& className) {
    // Counted before anything is switched, since the strip's width depends on how many items the
    // chosen category has.
    const int a = static_cast<int>(std::count_if(PresentedBtns.begin(), PresentedBtns.end(), [&](const auto& b) {
        return b && b->ClassifyName == className;
    }));
    if (ContentContainer) {
        // Puts the strip back at its origin; otherwise a new category would open at the scroll
        // offset left by the last one.
        ContentContainer->Transform().anchoredPosition = {0, 0};
        ContentContainer->Transform().sizeDelta = {L::ClassifyStripWidth(a), 560};
    }
    for (auto& b : PresentedBtns)
        if (b && b->GetObject()) b->GetObject()->SetActive(b->ClassifyName == className);
    // The chosen category's label turns white and the others half grey.
    for (auto& btn : ClassifyBtnList)
        if (btn && btn->Text_ClassifyName)
            btn->Text_ClassifyName->color = btn->Text_ClassifyName->text == className
                                                ? Engine::UI::Color{1, 1, 1, 1}
                                                : Engine::UI::Color{0.5f, 0.5f, 0.5f, 1};
}

// ---- Showcase ------------------------------------------------------------------------------------

void GameDataContainer_Showcase::CreateContext() {
    // This image sits on the section's own object, so the height Fill gives it is the one
    // HomePanel::ResizeContent stacks by.
    ShowcaseBase = GetObject()->GetComponent<Image>();
    ShowcaseContainer = Part("Grid");
    ContentSizeFitter = PartComponent<Engine::UI::ContentSizeFitter>("Grid");
    RunFill(this, "Showcase", &GameDataContainer_Showcase::Fill);
}

// Makes one showcase item and returns it, or null when the template or its view component is
// missing. The caller sets GameData itself for a configured item.
Home_ClassifyContent* GameDataContainer_Showcase::AddItem(const Json& store, const std::string& condition) {
    auto* copy = Copy("ItemTemplate", ShowcaseContainer.Get(),
                      "Showcase:" + std::to_string(Render::JSON::IntGet(store, "id")));
    auto* view = copy ? copy->GetComponent<Home_ClassifyContent>() : nullptr;
    if (!view) return nullptr;
    view->ClassifyCondition = condition;
    view->ApplyStore(store);
    // The item's LoadSpriteFromRemote reads both flags to decide on price and platform icons, so
    // they must be set before its Start runs that.
    view->ShowPlatform = true;
    view->ShowPrice = true;
    ShowcaseCovers.emplace_back(view);
    return view;
}

Engine::Task<void> GameDataContainer_Showcase::Fill() {
    R<GameDataContainer_Showcase> self(this);
    std::vector<long long> ids;
    std::optional<Json> condition;
    // The index into GameDatas is also the index into the raw entry: a condition at position 3 is
    // read from "list.3.condition". The two lists must keep the same order.
    for (std::size_t i = 0; i < GameDatas.size(); ++i) {
        // Tested as a substring, unlike in the category section, so a type that merely contains
        // "default" counts as an id item.
        if (GameDatas[i].type.find("default") != std::string::npos)
            ids.push_back(GameDatas[i].id);
        else
            condition = Render::JSON::JObjectGet(OriginalJObject, "list." + std::to_string(i) + ".condition");
    }
    Engine::Console::Log(OriginalJObject.dump());
    const Json list = Render::JSON::JArrayGet(co_await MobileRequest::FindStore(ids), "data.findStore.list");
    if (!self) co_return;
    Engine::Console::Log("ShowcaseNormalCount : " + std::to_string(list.size()));
    Engine::Console::Log("data.findStore.list:   " + list.dump());
    // Each store goes with the item of its id; a store of no item or without texts is left out.
    std::vector<bool> used(ShowcaseGameDatas.list.size(), false);
    for (const auto& store : list) {
        if (!L::HasStoreInfo(store)) continue;
        const int id = Render::JSON::IntGet(store, "id");
        for (std::size_t j = 0; j < ShowcaseGameDatas.list.size(); ++j) {
            const UI_GameData& item = ShowcaseGameDatas.list[j];
            if (used[j] || item.type.find("default") == std::string::npos || item.id != id) continue;
            // Marked before the view is made, so an item whose copy fails is not offered to a
            // later store of the same id.
            used[j] = true;
            if (auto* view = AddItem(store, item.type)) view->GameData = item;
            break;
        }
    }
    if (condition) {
        const Json more = Render::JSON::JArrayGet(co_await MobileRequest::FindStore_Condition(*condition),
                                                  "data.findStore.list");
        if (!self) co_return;
        Engine::Console::Log("ShowcaseConditionCount : " + std::to_string(more.size()));
        Engine::Console::Log("ShowcaseCondition data.findStore.list:   " + more.dump());
        for (const auto& store : more)
            if (L::HasStoreInfo(store)) AddItem(store, "condition");
        // A condition that finds no store hides the whole section. The steps after it still run,
        // which is why the routine below is started only on an active object.
        if (more.empty()) {
            Engine::Console::Log("ShowcaseConditionCount = 0, hide " + GetObject()->Name());
            GetObject()->SetActive(false);
        }
    }
    // The height comes from the number of items made, and has to be set before ResizeContent,
    // which reads it to place the sections below.
    if (ShowcaseBase) ShowcaseBase->Transform().sizeDelta = {0, L::ShowcaseHeight(static_cast<int>(ShowcaseCovers.size()))};
    if (HomePanel* home = HomePanel::Singleton()) home->ResizeContent();
    if (GetObject()->ActiveInHierarchy())
        StartRoutine([self]() -> Engine::Task<void> { co_await self->DelayChildSection(); });
}

// Turns the grid's size fitter off after 0.1 s and on again 0.1 s later. Section and fitter are
// tested after both waits, as either can be gone by then.
Engine::Task<void> GameDataContainer_Showcase::DelayChildSection() {
    R<GameDataContainer_Showcase> self(this);
    co_await Engine::WaitForSecondsRealtime(0.1);
    if (!self || !ContentSizeFitter) co_return;
    ContentSizeFitter->SetEnabled(false);
    co_await Engine::WaitForSecondsRealtime(0.1);
    if (self && ContentSizeFitter) ContentSizeFitter->SetEnabled(true);
}

// ---- News ----------------------------------------------------------------------------------------

void GameDataContainer_Log::CreateContext() {
    LogContainer = Part("Rows");
    CategoryBtnContainer = Part("Categories");
    Text_Description = PartComponent<Label>("Text_Description");
    RunFill(this, "News", &GameDataContainer_Log::Fill);
}

// Makes the category buttons, asks for the articles of all categories in one request and builds a
// row per article. Rows follow the order of the reply, not that of the configuration.
Engine::Task<void> GameDataContainer_Log::Fill() {
    R<GameDataContainer_Log> self(this);
    const std::time_t now = std::time(nullptr);
    char local[32], utc[32];
    std::tm tl{}, tu{};
    // The _r forms write into the caller's structs, so the two results don't share a buffer. The
    // text is 19 characters and a terminator, well within 32.
    localtime_r(&now, &tl);
    gmtime_r(&now, &tu);
    std::strftime(local, sizeof local, "%m/%d/%Y %H:%M:%S", &tl);
    std::strftime(utc, sizeof utc, "%m/%d/%Y %H:%M:%S", &tu);
    Engine::Console::Log(std::string(local) + " " + utc);
    std::vector<std::string> uuids;
    for (const auto& category : LogData.list) {
        MakeButton(Part("BtnTemplate"), CategoryBtnContainer.Get(), category.name, [self](const std::string& n) {
            if (self) self->ShowTargetCategory(n);
        });
        for (const auto& article : category.list) {
            Engine::Console::Log(article.uuid);
            // An article without a uuid can't be asked for and gets no row from this request.
            if (!article.uuid.empty()) uuids.push_back(article.uuid);
        }
    }
    const Json reply = co_await MobileRequest::FindArticle(uuids);
    if (!self) co_return;
    for (const auto& article : ArticleContentData::ListFromJson(Render::JSON::JArrayGet(reply, "data.findArticle.list"))) {
        Engine::Object* row = Copy("RowTemplate", LogContainer.Get(), "Article:" + article.uuid);
        auto* content = row ? row->GetComponent<Home_ArticleContent>() : nullptr;
        if (!content) continue;
        // ApplyContent reads this record, so it is stored first.
        content->ArticleContentData = article;
        content->ApplyContent();
        LogContents.emplace_back(content);
    }
    // Gives each row the name of the category that lists its uuid. An article listed under two
    // categories ends up with the later one.
    for (const auto& category : LogData.list)
        for (const auto& article : category.list)
            for (auto& row : LogContents)
                if (row && row->ArticleContentData.uuid == article.uuid) row->Category = category.name;
    // Counts live rows only, so a lost row leaves no gap in the colour sequence.
    int p = 0;
    for (auto& row : LogContents) {
        if (!row) continue;
        row->GetObject()->SetActive(true);
        if (row->Background) row->Background->color = L::NewsRowColor(p);
        ++p;
    }
}

// Shows the rows of one category and colours them by their place among the shown ones. With rows
// of categories A, B, A, choosing A passes 0 and 1 to NewsRowColor for the first and third row,
// where Fill passed 0 and 2.
void GameDataContainer_Log::ShowTargetCategory(const std::string& targetCategory) {
    int n = 0;
    for (auto& row : LogContents) {
        if (!row) continue;
        const bool shown = row->Category == targetCategory;
        row->GetObject()->SetActive(shown);
        if (!shown) continue;
        row->ApplyContent();
        // Must follow ApplyContent, which writes the article's own category into the same label.
        if (row->Text_Category) row->Text_Category->SetText(targetCategory);
        if (row->Background) row->Background->color = L::NewsRowColor(n);
        ++n;
    }
}

}  // namespace AppScripts
