/*
 * Turns the platform's store JSON into plain records. Small helpers read one key each and answer a
 * missing key or a non-object with an empty value, so the FromJson methods need no checks of their
 * own and can be nested on nodes that may be null. Lists go through one template that calls the
 * record's own FromJson. Two functions work on the result side: one finds the store id that a
 * game's records share, the other looks for that id in a checkout reply.
 */
#include "AppScripts/StoreRecords.h"

#include "Render/Utils/JSON.h"

namespace AppScripts {

namespace {

using Engine::Json;
using Render::JSON;

// A null value reads as empty text, like an absent key; other values go through JSON::ToText.
std::string Text(const Json& j, const char* key) {
    if (!j.is_object()) return {};
    auto it = j.find(key);
    return it == j.end() || it->is_null() ? std::string() : JSON::ToText(*it);
}

int Int(const Json& j, const char* key) { return j.is_object() && j.contains(key) ? JSON::IntGet(j, key) : 0; }

// Returns a copy, null when the key is absent, so calls can be chained: Node(Node(reply, "data"),
// "x") is null when "data" is absent.
Json Node(const Json& j, const char* key) {
    if (!j.is_object()) return Json();
    auto it = j.find(key);
    return it == j.end() ? Json() : *it;
}

// A null element becomes an empty string instead of being skipped, so positions match the JSON
// array.
std::vector<std::string> Texts(const Json& j, const char* key) {
    std::vector<std::string> out;
    const Json list = Node(j, key);
    if (list.is_array())
        for (const auto& v : list) out.push_back(v.is_null() ? std::string() : JSON::ToText(v));
    return out;
}

// Anything but an array gives an empty list. An entry that isn't an object still adds a record
// with default fields, so the result is as long as the array.
template <class T>
std::vector<T> List(const Json& list) {
    std::vector<T> out;
    if (list.is_array())
        for (const auto& entry : list) out.push_back(T::FromJson(entry));
    return out;
}

// The braces fill Head by position: the order here must follow the order of its fields.
Head HeadFrom(const Json& j) { return {Text(j, "show"), Text(j, "type"), Text(j, "value")}; }

}  // namespace

StoreInfoData StoreInfoData::FromJson(const Json& j) {
    StoreInfoData d;
    d.name = Text(j, "name");
    d.brief = Text(j, "brief");
    d.cover = Text(j, "cover");
    d.labels = Texts(j, "labels");
    d.language = Text(j, "language");
    d.screenshots = Texts(j, "screenshots");
    d.introduction = Text(j, "introduction");
    d.uuid = Text(j, "uuid");
    return d;
}

StoreInfo StoreInfo::FromJson(const Json& j) {
    StoreInfo s;
    s.id = Int(j, "id");
    s.uuid = Text(j, "uuid");
    s.store_id = Int(j, "store_id");
    s.language = Text(j, "language");
    s.name = Text(j, "name");
    s.brief = Text(j, "brief");
    s.introduction = Text(j, "introduction");
    s.labels = Texts(j, "labels");
    s.data = StoreInfoData::FromJson(Node(j, "data"));
    s.created_at = Text(j, "created_at");
    s.updated_at = Text(j, "updated_at");
    return s;
}

std::vector<StoreInfo> StoreInfo::ListFromJson(const Json& list) { return List<StoreInfo>(list); }

// The first record sets the id and the others must agree: 7, 7 gives 7, while 7, 9 and 7, 0 give
// 0. A record without a store_id has 0, so it makes the whole answer 0.
int StoreInfo::CommonStoreId(const std::vector<StoreInfo>& infos) {
    if (infos.empty()) return 0;
    const int id = infos.front().store_id;
    for (const auto& info : infos)
        if (info.store_id != id) return 0;
    return id;
}

// Id 0 is refused first, because Int also gives 0 for an entry without a store_id and such an
// entry would then match. One matching entry is enough, wherever it stands in the list.
bool CheckoutNamesStore(const Json& reply, int storeId) {
    if (storeId == 0) return false;
    const Json order = Node(Node(reply, "data"), "addCartCheckout");
    const Json entries = Node(order, "cart_checkout_store");
    if (!entries.is_array()) return false;
    for (const auto& entry : entries)
        if (Int(entry, "store_id") == storeId) return true;
    return false;
}

StorePrice StorePrice::FromJson(const Json& j) {
    StorePrice p;
    p.id = Int(j, "id");
    p.uuid = Text(j, "uuid");
    p.store_id = Int(j, "store_id");
    p.country = Text(j, "country");
    p.korvcent = Int(j, "korvcent");
    p.created_at = Text(j, "created_at");
    p.updated_at = Text(j, "updated_at");
    return p;
}

std::vector<StorePrice> StorePrice::ListFromJson(const Json& list) { return List<StorePrice>(list); }

StoreTag StoreTag::FromJson(const Json& j) {
    StoreTag t;
    t.id = Int(j, "id");
    t.name = Text(j, "name");
    t.scope = Node(j, "scope");
    t.category = Node(j, "category");
    t.created_at = Text(j, "created_at");
    t.updated_at = Text(j, "updated_at");
    return t;
}

std::vector<StoreTag> StoreTag::ListFromJson(const Json& list) { return List<StoreTag>(list); }

StoreStats StoreStats::FromJson(const Json& j) {
    // Filled by position, so these five reads must keep the order of the fields in StoreStats.
    return {Int(j, "like_count"), Int(j, "comment_count"), Int(j, "vote1_count"), Int(j, "order1_count"),
            Int(j, "wishlist_count")};
}

OfficialApp OfficialApp::FromJson(const Json& j) {
    return {Text(j, "crc"), Text(j, "hash"), Text(j, "url"), Text(j, "created_at"), Text(j, "updated_at")};
}

StoreAssetBundleUrlData StoreAssetBundleUrlData::FromJson(const Json& j) {
    StoreAssetBundleUrlData d;
    d.id = Int(j, "id");
    d.uuid = Text(j, "uuid");
    d.os = Text(j, "os");
    // TrialApp is another name for OfficialApp, so both editions share one reader; an absent
    // edition leaves its url empty.
    d.trial_app = TrialApp::FromJson(Node(j, "trial_app"));
    d.official_app = OfficialApp::FromJson(Node(j, "official_app"));
    return d;
}

Author Author::FromJson(const Json& j) {
    Author a;
    a.uuid = Text(j, "uuid");
    const Json profile = Node(j, "profile");
    a.profile.head = HeadFrom(Node(profile, "head"));
    a.profile.nickname = HeadFrom(Node(profile, "nickname"));
    const Json metadata = Node(j, "metadata");
    if (metadata.is_array())
        for (const auto& m : metadata) a.metadata.push_back({Text(m, "name"), Text(m, "show"), Text(m, "type"), Text(m, "value")});
    return a;
}

}  // namespace AppScripts
