#pragma once
// What the store page shows of users' opinions: the rating computed from a game's counters, and
// the wish-list entries this app added, kept as the platform returned them in the string-array
// preference "SavedWishList" (it outlives the app).
#include <string>
#include <vector>

#include "Engine/Core/Json.h"

namespace AppScripts {

// One wish-list entry, from "data.addWishlist".
struct AddWishlistData {
    std::string uuid;
    long long store_id = 0;
    Engine::Json memo;
    std::string created_at;
    std::string updated_at;
    Engine::Json store;

    static AddWishlistData FromJson(const Engine::Json& j);
};

struct StoreRating {
    enum class Grade { Good, Normal, Bad };
    // Up to this many comments the rating shows "-".
    static constexpr long long kMinComments = 50;

    std::string text;
    Grade grade = Grade::Normal;

    // "-" (normal) for 50 comments or fewer; else 100 x thumbs up / comments with one decimal and
    // "%": good from 70, bad up to 40, normal between.
    static StoreRating Of(long long commentCount, long long thumbsUp);
    static StoreRating OfRate(double rate);
};

struct SavedWishList {
    static constexpr const char* kKey = "SavedWishList";

    // The saved entries in order, each store id once (the first); unreadable texts are skipped.
    static std::vector<AddWishlistData> Entries();
    // The first saved entry of that store id, or an entry with an empty uuid.
    static AddWishlistData Find(long long storeId);
    // Appends the entry's JSON text as the platform returned it.
    static void Append(const Engine::Json& node);
    // Removes every text whose entry has that uuid.
    static void Remove(const std::string& uuid);
};

}  // namespace AppScripts
