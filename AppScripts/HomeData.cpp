/*
 * Turns the home page's JSON into plain records and computes where its sections go. The readers
 * share small helpers that ignore a field of the wrong type, so one bad value does not cost the
 * whole record; the condition readers are stricter and reject the condition as a whole. The layout
 * functions work on their arguments alone, while the language lookups read the setting kept in
 * CommonUtilities. Covers are loaded through CommonUtilities too, from the address in its ENV.
 */
#include "AppScripts/HomeData.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "AppScripts/CommonUtilities.h"
#include "Engine/Core/Ascii.h"
#include "Render/Utils/JSON.h"

namespace AppScripts {

namespace {

using Engine::Json;

// Leaves `out` untouched when the key is absent or not a text, so the record's initial value
// stands.
void Text(const Json& j, const char* key, std::string& out) {
    auto it = j.find(key);
    if (it != j.end() && it->is_string()) out = it->get<std::string>();
}

void Int(const Json& j, const char* key, int& out) {
    auto it = j.find(key);
    if (it != j.end() && it->is_number()) out = Render::JSON::IntGet(j, key);
}

template <class Fn>
void EachObject(const Json& j, const char* key, Fn&& fn) {
    // Entries that are not objects are dropped, so positions in the result can differ from
    // positions in the JSON.
    if (!j.is_object()) return;
    auto it = j.find(key);
    if (it == j.end() || !it->is_array()) return;
    for (const auto& e : *it)
        if (e.is_object()) fn(e);
}

// The terms of a condition, each read by `term`; none when any of them does not read.
template <class Condition, class Term>
std::optional<Condition> ReadCondition(const Json& j, Term term) {
    if (!j.is_object()) return std::nullopt;
    Condition c;
    Text(j, "logicalOp", c.logicalOp);
    auto it = j.find("list");
    // A condition without terms is valid, so an absent or null list succeeds with an empty one.
    if (it == j.end() || it->is_null()) return c;
    if (!it->is_array()) return std::nullopt;
    for (const auto& e : *it) {
        if (!e.is_object()) return std::nullopt;
        auto detail = term(e);
        // One unreadable term rejects everything, because a condition with a term left out would
        // mean something else.
        if (!detail) return std::nullopt;
        Text(e, "op", detail->op);
        Text(e, "field", detail->field);
        Text(e, "logicalOp", detail->logicalOp);
        c.list.push_back(std::move(*detail));
    }
    return c;
}

}  // namespace

std::optional<Condition_INT> Condition_INT::FromJson(const Json& j) {
    return ReadCondition<Condition_INT>(j, [](const Json& e) -> std::optional<ConditionDetail_INT> {
        ConditionDetail_INT d;
        auto it = e.find("operand");
        // A null or absent operand keeps 0 and does not fail, so it gives no reason to try the
        // text-list form.
        if (it == e.end() || it->is_null()) return d;
        if (!it->is_number_integer()) return std::nullopt;
        d.operand = Render::JSON::IntGet(e, "operand");
        return d;
    });
}

std::optional<Condition_stringArr> Condition_stringArr::FromJson(const Json& j) {
    return ReadCondition<Condition_stringArr>(j, [](const Json& e) -> std::optional<ConditionDetail_stringArr> {
        ConditionDetail_stringArr d;
        auto it = e.find("operand");
        if (it == e.end() || it->is_null()) return d;
        if (!it->is_array()) return std::nullopt;
        for (const auto& v : *it) {
            if (!v.is_string()) return std::nullopt;
            d.operand.push_back(v.get<std::string>());
        }
        return d;
    });
}

// The order decides unclear cases: with no terms, or only null operands, both forms would read and
// the integer one wins. An operand of ["rpg"] fails as an integer and is taken as a text list; a
// mix of 5 and ["rpg"] in one condition fits neither.
std::string UI_GameData::ReadConditionForms(const Json& condition) {
    if (auto c = Condition_INT::FromJson(condition)) {
        conditionInt = std::move(c);
        return "CREATED CONDITION_INT";
    }
    if (auto c = Condition_stringArr::FromJson(condition)) {
        conditionArr = std::move(c);
        return "CREATED CONDITION_stringArr";
    }
    return "";
}

// Cover and condition fields keep their initial values here; ReadConditionForms fills the typed
// forms in a separate call.
UI_GameData UI_GameData::FromJson(const Json& j) {
    UI_GameData d;
    if (!j.is_object()) return d;
    EachObject(j, "t", [&](const Json& e) {
        LanguageValue v;
        Text(e, "key", v.key);
        Text(e, "lang", v.lang);
        Text(e, "value", v.value);
        d.t.push_back(std::move(v));
    });
    Int(j, "id", d.id);
    Text(j, "src", d.src);
    Text(j, "_cid", d._cid);
    Text(j, "path", d.path);
    Text(j, "type", d.type);
    Text(j, "uuid", d.uuid);
    Text(j, "orderField", d.orderField);
    return d;
}

std::vector<UI_GameData> UI_GameData::ListFromJson(const Json& list) {
    std::vector<UI_GameData> out;
    // Unlike EachObject, this keeps an entry that is not an object as a default record, so indexes
    // still match the JSON.
    if (list.is_array())
        for (const auto& e : list) out.push_back(FromJson(e));
    return out;
}

std::string UI_GameData::GetCDNPath() const {
    // The first entry with exactly the language setting wins, even if its value is empty; `src` is
    // used only when no entry matches.
    for (const auto& v : t)
        if (v.lang == CommonUtilities::_lang) return v.value;
    return src;
}

GameDataRoot GameDataRoot::FromJson(const Json& j) {
    GameDataRoot r;
    if (!j.is_object()) return r;
    Text(j, "key", r.key);
    Text(j, "id", r.id);
    Int(j, "sortOrder", r.sortOrder);
    Text(j, "resourceType", r.resourceType);
    Text(j, "name", r.name);
    if (auto it = j.find("list"); it != j.end()) r.list = UI_GameData::ListFromJson(*it);
    return r;
}

GameDataRoot_Classify GameDataRoot_Classify::FromJson(const Json& j) {
    GameDataRoot_Classify r;
    if (!j.is_object()) return r;
    Text(j, "key", r.key);
    Text(j, "id", r.id);
    Int(j, "sortOrder", r.sortOrder);
    Text(j, "resourceType", r.resourceType);
    Text(j, "name", r.name);
    // Each category carries its own item list, one level deeper than in GameDataRoot.
    EachObject(j, "list", [&](const Json& c) {
        ClassifyBtnData b;
        Text(c, "name", b.name);
        if (auto it = c.find("list"); it != c.end()) b.list = UI_GameData::ListFromJson(*it);
        r.list.push_back(std::move(b));
    });
    return r;
}

ArticleContentData ArticleContentData::FromJson(const Json& j) {
    ArticleContentData a;
    if (!j.is_object()) return a;
    Text(j, "uuid", a.uuid);
    Text(j, "category", a.category);
    Text(j, "headline", a.headline);
    Text(j, "text", a.text);
    Int(j, "state", a.state);
    Int(j, "broadcast_state", a.broadcast_state);
    Text(j, "broadcast_path", a.broadcast_path);
    Text(j, "published_at", a.published_at);
    Text(j, "created_at", a.created_at);
    Text(j, "updated_at", a.updated_at);
    return a;
}

std::vector<ArticleContentData> ArticleContentData::ListFromJson(const Json& list) {
    std::vector<ArticleContentData> out;
    if (list.is_array())
        for (const auto& e : list) out.push_back(FromJson(e));
    return out;
}

GameDataRoot_Log GameDataRoot_Log::FromJson(const Json& j) {
    GameDataRoot_Log r;
    if (!j.is_object()) return r;
    Text(j, "id", r.id);
    Text(j, "key", r.key);
    Text(j, "name", r.name);
    Int(j, "sortOrder", r.sortOrder);
    Text(j, "resourceType", r.resourceType);
    EachObject(j, "list", [&](const Json& c) {
        LogCategoryData d;
        Text(c, "_cid", d._cid);
        Text(c, "name", d.name);
        if (auto it = c.find("list"); it != c.end()) d.list = ArticleContentData::ListFromJson(*it);
        r.list.push_back(std::move(d));
    });
    return r;
}

namespace HomeLayout {

SectionKind KindOf(const std::string& key, const SectionFlags& flags) {
    // Words match anywhere in the key, so the order of the tests matters. "catalog_banner"
    // contains "log" and is a Log section when that flag is on; with the flag off, as by default,
    // the search goes on and finds Banner.
    auto has = [&](const char* word) { return key.find(word) != std::string::npos; };
    if (has("carousel") && flags.carousel) return SectionKind::Carousel;
    if (has("showcase") && flags.showcase) return SectionKind::Showcase;
    if (has("classify") && flags.classify) return SectionKind::Classify;
    if (has("log") && flags.log) return SectionKind::Log;
    if (has("banner") && flags.banner) return SectionKind::Banner;
    return SectionKind::None;
}

std::vector<float> StackY(const std::vector<float>& heights) {
    std::vector<float> ys;
    // Positions run downward as negative numbers. Heights 100, 200 and 50 give 0, -130 and -360,
    // each step adding the height above and the gap of 30.
    for (std::size_t i = 0; i < heights.size(); ++i)
        ys.push_back(i == 0 ? 0.f : -(std::abs(ys[i - 1]) + heights[i - 1] + kSectionGap));
    return ys;
}

float StackHeight(const std::vector<float>& heights) {
    // An empty stack must leave here, since back() needs an element. For 100, 200 and 50 the
    // result is |-360 - 50| = 410.
    if (heights.empty()) return 0;
    return std::abs(StackY(heights).back() - heights.back());
}

float ClassifyStripWidth(int items) {
    // Three items take 1512, which is 342 beyond the page; two take 1008 and fit, giving 0.
    const float w = items * kClassifyItemWidth;
    return w > kPageWidth ? w - kPageWidth : 0.f;
}

// Adding 1 before the integer division rounds an odd count up to a full row: 5 items make 3 rows,
// 1164 + 114 = 1278.
float ShowcaseHeight(int items) { return static_cast<float>((items + 1) / 2) * 388.f + 114.f; }

Engine::UI::Color NewsRowColor(int position) {
    return position % 2 == 1 ? Engine::UI::Color{1, 1, 1, 0.1f} : Engine::UI::Color{0, 0, 0, 1};
}

int WrapPage(int index, int pages) {
    if (pages <= 0) return 0;
    // Jumps to the opposite end and does not count the excess: with 4 pages, both 4 and 6 give 0,
    // and both -1 and -3 give 3.
    if (index >= pages) return 0;
    if (index < 0) return pages - 1;
    return index;
}

bool HasStoreInfo(const Json& store) {
    if (!store.is_object()) return false;
    auto it = store.find("store_info");
    // Only the first entry is checked to be an object; code that reads later entries has to test
    // them itself.
    return it != store.end() && it->is_array() && !it->empty() && it->front().is_object();
}

const Json* StoreById(const Json& list, int id) {
    if (!list.is_array()) return nullptr;
    // An entry with the right id but no store_info is passed over and the search continues. The
    // returned pointer refers into `list`, so it is valid only while that list lives unchanged.
    for (const auto& store : list)
        if (HasStoreInfo(store) && Render::JSON::IntGet(store, "id") == id) return &store;
    return nullptr;
}

Json StoreInfoByLanguage(const Json& store) {
    if (!HasStoreInfo(store)) return Json::object();
    // The key must exist for this lookup on a const object, which the check above ensures.
    const Json& infos = store["store_info"];
    const Json* chosen = &infos.front();
    // There is no break, so the last match wins, whereas GetFiltedStoryInfo takes the first.
    for (const auto& info : infos)
        if (info.is_object() && info.value("language", "") == CommonUtilities::_lang) chosen = &info;
    return *chosen;
}

std::string TextAt(const Json& j, std::string_view path) {
    const Json* v = Render::JSON::Select(j, path);
    return v && v->is_string() ? v->get<std::string>() : std::string();
}

bool IsWebUrl(const std::string& url) {
    return Engine::Ascii::StartsWithIgnoringCase(url, "http://") || Engine::Ascii::StartsWithIgnoringCase(url, "https://");
}

std::string ArticleUrl(const std::string& baseUrl, const std::string& uuid) {
    if (!IsWebUrl(baseUrl)) return "";
    std::string encoded;
    // The unsigned type matters: isalnum must not get a negative value, and a byte such as 0xC3
    // has to print as "%C3". A uuid of "a b/c" becomes "a%20b%2Fc", so its slash adds no path
    // segment.
    for (unsigned char c : uuid) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            encoded += static_cast<char>(c);
        } else {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            encoded += buf;
        }
    }
    return baseUrl + "/article/" + encoded;
}

}  // namespace HomeLayout

Engine::Task<std::shared_ptr<Engine::Sprite>> LoadCover(std::string path) {
    // Base and path are joined as they stand, so a slash between them has to come from one of the
    // two.
    co_return co_await CommonUtilities::LoadSpriteFromRemoteAsync(CommonUtilities::ENV.Platform.cdnBaseUrl + path);
}

}  // namespace AppScripts
