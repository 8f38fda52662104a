#pragma once
// The store records of one game as the platform API gives them ("data.findStore.list" entries and
// the bundle query's reply). Read from JSON by field name; absent keys keep the initial values.
// Plain values, copied freely.
#include <string>
#include <vector>

#include "Engine/Core/Json.h"

namespace AppScripts {

struct StoreInfoData {
    std::string name;
    std::string brief;
    std::string cover;
    std::vector<std::string> labels;
    std::string language;
    std::vector<std::string> screenshots;
    std::string introduction;
    std::string uuid;

    static StoreInfoData FromJson(const Engine::Json& j);
};

struct StoreInfo {
    int id = 0;
    std::string uuid;
    int store_id = 0;
    std::string language;
    std::string name;
    std::string brief;
    std::string introduction;
    std::vector<std::string> labels;
    StoreInfoData data;
    std::string created_at;
    std::string updated_at;

    static StoreInfo FromJson(const Engine::Json& j);
    static std::vector<StoreInfo> ListFromJson(const Engine::Json& list);
    // The store id every record of a game names; 0 (unknown) when there is none, one names none
    // or two differ.
    static int CommonStoreId(const std::vector<StoreInfo>& infos);
};

struct StorePrice {
    int id = 0;
    std::string uuid;
    int store_id = 0;
    std::string country;
    int korvcent = 0;
    std::string created_at;
    std::string updated_at;

    static StorePrice FromJson(const Engine::Json& j);
    static std::vector<StorePrice> ListFromJson(const Engine::Json& list);
};

struct StoreTag {
    int id = 0;
    std::string name;
    Engine::Json scope;
    Engine::Json category;
    std::string created_at;
    std::string updated_at;

    static StoreTag FromJson(const Engine::Json& j);
    static std::vector<StoreTag> ListFromJson(const Engine::Json& list);
};

struct StoreStats {
    int like_count = 0;
    int comment_count = 0;
    int vote1_count = 0;
    int order1_count = 0;
    int wishlist_count = 0;

    static StoreStats FromJson(const Engine::Json& j);
};

// One edition's bundle: only `url` is used to fetch it; `crc` and `hash`, when given, check it.
struct OfficialApp {
    std::string crc;
    std::string hash;
    std::string url;
    std::string created_at;
    std::string updated_at;

    static OfficialApp FromJson(const Engine::Json& j);
};
using TrialApp = OfficialApp;

struct StoreAssetBundleUrlData {
    int id = 0;
    std::string uuid;
    std::string os;
    TrialApp trial_app;
    OfficialApp official_app;

    static StoreAssetBundleUrlData FromJson(const Engine::Json& j);
};

// Whether a checkout reply ("data.addCartCheckout") records the purchase of `storeId`: an order
// whose checked-out entries name it. A null, empty or other order is no purchase.
bool CheckoutNamesStore(const Engine::Json& reply, int storeId);

struct Social {};

struct Head {
    std::string show;
    std::string type;
    std::string value;
};
using Nickname = Head;

struct Profile {
    Head head;
    Nickname nickname;
};

struct Metadata {
    std::string name;
    std::string show;
    std::string type;
    std::string value;
};

struct Author {
    std::string uuid;
    Social social;
    Profile profile;
    std::vector<Metadata> metadata;

    static Author FromJson(const Engine::Json& j);
};

}  // namespace AppScripts
