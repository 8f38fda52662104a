/*
 * Builds the home page from a configuration reply and keeps its sections stacked. Start or the
 * first Singleton call leads to Init, which launches Build as a detached coroutine; Build waits
 * for the server configuration, requests the page entries and passes them one by one to
 * AddSection. AddSection picks the kind, has Make copy the template, hands over the data and then
 * calls CreateContext, from which the section fills itself. ResizeContent runs once after sorting
 * and again when a section reports a new height. The user's picture is loaded last, so it doesn't
 * hold up the sections.
 */
#include "AppScripts/HomePanel.h"

#include <algorithm>

#include <fmt/format.h>

#include "AppScripts/CommonUtilities.h"
#include "AppScripts/LoginPanel.h"
#include "AppScripts/MobileRequest.h"
#include "AppScripts/PanelManager.h"
#include "AppScripts/ProfilePanel.h"
#include "Engine/Core/Console.h"
#include "Engine/Core/ResetRegistry.h"
#include "Render/Utils/JSON.h"

namespace AppScripts {

using Engine::Json;
namespace L = HomeLayout;

// Shared by all panels and set by the first Init; it keeps Singleton from starting a build once
// some panel has started one. The per-panel guard is building_.
bool HomePanel::Inited = false;

namespace {
Engine::Ref<HomePanel> singleton;
// Registers ResetState with the reset registry, so the static state here can be cleared from
// outside.
const Engine::ResetEntry kReset{"HomePanel", Engine::ResetRank::kProgram, &HomePanel::ResetState};
}  // namespace

// Searches the scene again whenever the remembered panel is gone. If an earlier panel was already
// built, Inited is still set and the newly found one is built by its own Start instead.
HomePanel* HomePanel::Singleton() {
    if (!singleton) {
        singleton = Engine::Object::FindObjectOfType<HomePanel>(true);
        if (singleton && !Inited) singleton->Init();
    }
    return singleton.Get();
}

void HomePanel::ResetState() {
    Inited = false;
    singleton = {};
}

// The panel records itself before Init, so that sections calling Singleton during the build get it
// without a search. Init does nothing if Singleton already started this panel.
void HomePanel::Start() {
    singleton = this;
    Init();
    if (UserBalance && CommonUtilities::korvantaUser)
        UserBalance->SetText(fmt::format("{}", CommonUtilities::korvantaUser->Balance));
}

// building_ is set before the coroutine starts and is not cleared afterwards, so a build that
// failed is not tried again on the same panel.
void HomePanel::Init() {
    if (building_) return;
    building_ = true;
    Inited = true;
    [](Engine::Ref<HomePanel> self) -> Engine::Task<void> {
        try {
            co_await self->Build();
        } catch (const std::exception& e) {
            Engine::Console::Error(std::string("Home page build failed: ") + e.what());
        }
    }(Engine::Ref<HomePanel>(this)).Detach();
}

// Each wait is followed by a test of `self`, because the screen can be closed while a request is
// under way; members must not be touched before that test.
Engine::Task<void> HomePanel::Build() {
    Engine::Ref<HomePanel> self(this);
    // The namespace comes from the server configuration: a stored session can show this screen
    // before it has arrived.
    std::function<bool()> alive = [self] { return static_cast<bool>(self); };
    if (!co_await LoginPanel::WhenConfigured(std::move(alive))) co_return;
    const std::string ns = CommonUtilities::ENV.Platform.classifyDomain + "/configuration/pages/index";
    Engine::Console::Log(ns);
    const Json reply = co_await MobileRequest::FindCalssify(ns);
    if (!self) co_return;
    Engine::Console::Log(reply.dump());
    const Json config = Render::JSON::JObjectGet(reply, "data.findClassify.list[0].value");
    const Json entries = Render::JSON::JArrayGet(config, "list");
    Engine::Console::Log(config.dump());
    // config is const, so subscripting can't add a missing key; hence the test before the lookup.
    Engine::Console::Log(config.contains("seo") ? config["seo"].dump() : std::string("null"));
    Engine::Console::Log(std::to_string(entries.size()));
    // All entries are parsed before the first section is made. AddSection takes references into
    // this vector, and growing it in between could move the elements.
    for (const auto& entry : entries) LoadedSectionDatas.push_back(GameDataRoot::FromJson(entry));
    for (std::size_t i = 0; i < entries.size() && self; ++i) AddSection(entries[i], LoadedSectionDatas[i]);
    if (!self) co_return;
    // A handle whose section is gone sorts as 0. Sort orders 2, 0, 2 put the second entry first
    // and keep the other two in configuration order.
    std::stable_sort(GameDataContainers.begin(), GameDataContainers.end(), [](const auto& a, const auto& b) {
        return (a ? a->sortOrder : 0) < (b ? b->sortOrder : 0);
    });
    ResizeContent();

    PanelManager* manager = PanelManager::Singleton();
    const std::string avatar = manager && manager->ProfilePanel ? manager->ProfilePanel->ProfileAvatarUrl : "";
    // An empty address is a normal case and ends quietly; a non-empty one that isn't a web address
    // is logged.
    if (!L::IsWebUrl(avatar)) {
        if (!avatar.empty()) Engine::Console::Error("Not an http or https picture: " + avatar);
        co_return;
    }
    auto sprite = co_await CommonUtilities::LoadSpriteFromRemoteAsync(avatar);
    if (!self || !ProfilePicture) co_return;
    ProfilePicture->sprite = sprite;
    ProfilePicture->color = {1, 1, 1, 1};
}

// Copies the template into the container and lists the new section for sorting and stacking. It
// returns null when the template, the container or the component is missing, and AddSection then
// skips the entry.
template <class T>
T* HomePanel::Make(const R<Engine::Object>& prefab, const GameDataRoot& root) {
    if (!prefab || !SectionContainer) {
        Engine::Console::Error("Home page without the template of section " + root.key);
        return nullptr;
    }
    Engine::Object* o = Engine::Instantiate(*prefab, SectionContainer.Get());
    o->SetName(root.key.empty() ? prefab->Name() : root.key);
    o->SetActive(true);
    T* section = o->GetComponent<T>();
    if (!section) return nullptr;
    section->sortOrder = root.sortOrder;
    GameDataContainers.emplace_back(section);
    return section;
}

// In each case the data must be complete before CreateContext, since that starts the fill that
// reads it.
void HomePanel::AddSection(const Json& entry, const GameDataRoot& root) {
    Engine::Console::Log(root.key);
    const L::SectionFlags flags{ShowCarouselSection, ShowClassifySection, ShowLogSection, ShowShowcaseSection,
                                ShowBannerSection};
    switch (L::KindOf(root.key, flags)) {
        case L::SectionKind::Carousel:
            if (auto* c = Make<GameDataContainer_Carousel>(GDC_Carousel_Prefab, root)) {
                c->GameDatas = root.list;
                c->CreateContext();
            }
            break;
        case L::SectionKind::Showcase:
            if (auto* c = Make<GameDataContainer_Showcase>(GDC_Showcase_Prefab, root)) {
                c->ShowcaseGameDatas = root;
                for (std::size_t i = 0; i < c->ShowcaseGameDatas.list.size(); ++i) {
                    auto& item = c->ShowcaseGameDatas.list[i];
                    // Just the exact type "condition" is parsed into forms here; the section's
                    // Fill takes the raw condition from OriginalJObject, which is why the entry is
                    // stored as well.
                    if (item.type != "condition") continue;
                    item.conditionJson = Render::JSON::JObjectGet(entry, "list." + std::to_string(i) + ".condition");
                    Engine::Console::Log(item.conditionJson.dump());
                    item.ReadConditionForms(item.conditionJson);
                }
                c->OriginalJObject = entry;
                c->GameDatas = root.list;
                if (auto* label = c->GetObject()->FindChild("Text_Label"))
                    if (auto* l = label->GetComponent<Label>()) l->SetText(root.name);
                c->CreateContext();
            }
            break;
        case L::SectionKind::Classify:
            if (auto* c = Make<GameDataContainer_Classify>(GDC_Classify_Prefab, root)) {
                // Categories nest a second list, so the entry is parsed again into its own type.
                // The condition of item 0 in category 1 is found at "list.1.list.0.condition".
                c->ClassifyGameDatas = GameDataRoot_Classify::FromJson(entry);
                auto& cats = c->ClassifyGameDatas.list;
                for (std::size_t i = 0; i < cats.size(); ++i)
                    for (std::size_t j = 0; j < cats[i].list.size(); ++j) {
                        auto& item = cats[i].list[j];
                        if (item.type != "condition") continue;
                        const Json condition = Render::JSON::JObjectGet(
                            entry, "list." + std::to_string(i) + ".list." + std::to_string(j) + ".condition");
                        Engine::Console::Log("FOUND CLASSIFY CONDTION " + condition.dump());
                        const std::string created = item.ReadConditionForms(condition);
                        if (!created.empty()) Engine::Console::Log(created);
                    }
                c->OriginalJObject = entry;
                if (auto* l = c->GetObject()->FindChild("Text_Label"))
                    if (auto* label = l->GetComponent<Label>()) label->SetText(c->ClassifyGameDatas.name);
                c->CreateContext();
            }
            break;
        case L::SectionKind::Log:
            if (auto* c = Make<GameDataContainer_Log>(GDC_Log_Prefab, root)) {
                c->LogData = GameDataRoot_Log::FromJson(entry);
                if (auto* l = c->GetObject()->FindChild("Text_Label"))
                    if (auto* label = l->GetComponent<Label>()) label->SetText(c->LogData.name);
                c->CreateContext();
            }
            break;
        case L::SectionKind::Banner:
            if (auto* c = Make<GameDataContainer_Banner>(GDC_Banner_Prefab, root)) {
                c->GameDatas = root.list;
                c->CreateContext();
            }
            break;
        case L::SectionKind::None:
            break;
    }
}

// `live` and `heights` are filled together, so index i means the same section in both and
// destroyed ones take no space. Moving each to the last place in turn makes the sibling order
// equal the list order.
void HomePanel::ResizeContent() {
    std::vector<float> heights;
    std::vector<GameDataContainer*> live;
    for (auto& ref : GameDataContainers)
        if (ref) {
            live.push_back(ref.Get());
            heights.push_back(ref->GetRectTransform().sizeDelta.y);
        }
    const std::vector<float> ys = L::StackY(heights);
    for (std::size_t i = 0; i < live.size(); ++i) {
        live[i]->GetObject()->SetAsLastSibling();
        live[i]->GetRectTransform().anchoredPosition = {0, ys[i]};
    }
    if (SectionContainer) SectionContainer->Transform().sizeDelta = {0, L::StackHeight(heights)};
}

}  // namespace AppScripts
