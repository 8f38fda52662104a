/*
 * Turns comment counters into a rating text with a grade, and keeps wish-list entries as JSON
 * texts in one string-array preference. Nothing is cached: each read parses the stored texts
 * again, and each change reads the whole array, edits it and writes it back.
 */
#include "AppScripts/StoreComments.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>

#include "AppScripts/RecordFields.h"
#include "Engine/IO/Preferences.h"

namespace AppScripts {

namespace {

using Engine::Json;

using RecordFields::Text;

// Parses with exceptions turned off, so a broken text gives nullopt instead of throwing.
std::optional<AddWishlistData> Read(const std::string& text) {
    Json j = Json::parse(text, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    return AddWishlistData::FromJson(j);
}

}  // namespace

AddWishlistData AddWishlistData::FromJson(const Json& j) {
    AddWishlistData d;
    if (!j.is_object()) return d;
    d.uuid = Text(j, "uuid");
    // A store_id that is missing or not an integer leaves 0.
    if (auto it = j.find("store_id"); it != j.end() && it->is_number_integer()) d.store_id = it->get<long long>();
    d.memo = j.value("memo", Json());
    d.created_at = Text(j, "created_at");
    d.updated_at = Text(j, "updated_at");
    d.store = j.value("store", Json());
    return d;
}

StoreRating StoreRating::Of(long long commentCount, long long thumbsUp) {
    if (commentCount <= kMinComments) return {"-", Grade::Normal};
    return OfRate(100.0 * static_cast<double>(thumbsUp) / static_cast<double>(commentCount));
}

// Grades the unrounded rate: 69.96 reads "70.0%" but is still Normal. From Of, 36 thumbs up in 51
// comments give "70.6%" and Good.
StoreRating StoreRating::OfRate(double rate) {
    const Grade grade = rate >= 70 ? Grade::Good : rate <= 40 ? Grade::Bad : Grade::Normal;
    return {fmt::format("{:.1f}%", rate), grade};
}

std::vector<AddWishlistData> SavedWishList::Entries() {
    std::vector<AddWishlistData> out;
    for (const auto& text : Engine::Preferences::GetStringArray(kKey)) {
        auto entry = Read(text);
        if (!entry) continue;
        const bool known = std::any_of(out.begin(), out.end(), [&](const auto& e) { return e.store_id == entry->store_id; });
        if (!known) out.push_back(*entry);
    }
    return out;
}

AddWishlistData SavedWishList::Find(long long storeId) {
    for (const auto& e : Entries())
        if (e.store_id == storeId) return e;
    return {};
}

// Does not look for duplicates; Entries drops them when reading.
void SavedWishList::Append(const Json& node) {
    auto texts = Engine::Preferences::GetStringArray(kKey);
    texts.push_back(node.dump());
    Engine::Preferences::SetStringArray(kKey, texts);
}

void SavedWishList::Remove(const std::string& uuid) {
    auto texts = Engine::Preferences::GetStringArray(kKey);
    // Texts that cannot be read are kept, since they match no uuid.
    std::erase_if(texts, [&](const std::string& text) {
        auto entry = Read(text);
        return entry && entry->uuid == uuid;
    });
    Engine::Preferences::SetStringArray(kKey, texts);
}

}  // namespace AppScripts
