// The store front's helpers: size texts, login texts, settings, store-entry picks and records.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "AppScripts/CommonUtilities.h"
#include "AppScripts/MobileProductInfo.h"

namespace {

using AppScripts::CommonUtilities;

TEST(CommonUtilities, SizeSuffixPicksTheUnitBelowAThousandOfIt) {
    struct Case {
        std::int64_t value;
        int decimals;
        const char* text;
    };
    const Case cases[] = {
        {0, 1, "0.0 bytes"},
        {999, 1, "999.0 bytes"},
        {1000, 1, "1.0 KB"},   // 1000 bytes would show as 1000 or more: one unit up
        {1000, 2, "0.98 KB"},
        {1023, 0, "1 KB"},
        {1536, 1, "1.5 KB"},
        {-1536, 1, "-1.5 KB"},
        {11010048, 1, "10.5 MB"},  // 10.5 x 1048576
        {1048575, 1, "1.0 MB"},
        {1073741824LL * 1500, 2, "1.46 TB"},
        {INT64_MAX, 1, "8.0 EB"},
        {INT64_MIN, 1, "-8.0 EB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommonUtilities::SizeSuffix(c.value, c.decimals), c.text) << c.value << " n" << c.decimals;
    EXPECT_THROW(CommonUtilities::SizeSuffix(1, -1), std::out_of_range);
}

TEST(CommonUtilities, LoginTextsFallBackToTheDefaultLocaleThenToTheKey) {
    CommonUtilities::ResetState();
    EXPECT_EQ(CommonUtilities::GetLangConfigValue("INVALID_PASSWORD"),
              "Fail to login. Invalid account or wrong password.");
    EXPECT_EQ(CommonUtilities::GetLangConfigValue("no such key"), "no such key");
    EXPECT_EQ(CommonUtilities::GetLangConfigValue("title", "zh_tw"), "Korvanta");
    EXPECT_EQ(CommonUtilities::GetLangConfigValue("signinButtonText", "zh_tw"), "登入");
    EXPECT_EQ(CommonUtilities::GetLangConfigValue("signinButtonText", "ZH_TW"), "登入");
    EXPECT_EQ(CommonUtilities::GetLangConfigValue("signinButtonText", "zh-TW"), "Login") << "not a locale name";
    CommonUtilities::SetLang("zh-TW");
    EXPECT_EQ(CommonUtilities::GetLang(), "zh_tw");
    EXPECT_EQ(CommonUtilities::GetLangConfigValue("signinButtonText"), "登入");
    CommonUtilities::SetLang(std::nullopt);
    EXPECT_EQ(CommonUtilities::GetLang(), "default");
    CommonUtilities::SetCountry("TW");
    EXPECT_EQ(CommonUtilities::GetCountry(), "tw");
    CommonUtilities::ResetState();
}

// Which keys each locale holds: the translations may be ours, the key sets are fixed.
TEST(CommonUtilities, EveryLocaleHoldsItsKeySet) {
    const auto& config = CommonUtilities::LangConfig();
    ASSERT_EQ(config.size(), 16u);
    const auto& all = config.at(Render::ELocaleType::Default);
    ASSERT_EQ(all.size(), 17u);
    auto count = [&](Render::ELocaleType l) { return config.at(l).size(); };
    using L = Render::ELocaleType;
    for (L l : {L::ES_ES, L::FR_FR, L::JA_JP, L::KO_KR, L::PT_BR, L::RU_RU, L::TH_TH}) EXPECT_EQ(count(l), 13u);
    EXPECT_EQ(count(L::DE_DE), 14u);
    for (L l : {L::TR_TR, L::VI_VN, L::ZH_CN, L::ZH_TW}) EXPECT_EQ(count(l), 16u);
    for (L l : {L::EN_US, L::IT_IT, L::PL_PL}) EXPECT_EQ(count(l), 0u);
    for (const auto& [locale, texts] : config) {
        EXPECT_EQ(texts.count("title"), locale == L::Default ? 1u : 0u);
        for (const auto& [key, text] : texts) EXPECT_TRUE(all.count(key)) << key;
    }
    for (L l : {L::DE_DE, L::ZH_CN, L::ZH_TW}) EXPECT_EQ(config.at(l).at("errMsg/emailNotExist"), "Email not exist.");
}

struct Info {
    std::string language;
    int id;
};
struct Price {
    std::string country;
    int id;
};

TEST(CommonUtilities, StoreEntriesOfTheSettingOrTheFirst) {
    CommonUtilities::ResetState();
    const std::vector<Info> infos = {{"en", 1}, {"default", 2}, {"default", 3}};
    EXPECT_EQ(CommonUtilities::GetFiltedStoryInfo(infos).id, 2) << "the first of the same language";
    EXPECT_EQ(CommonUtilities::GetFiltedStoryInfo(std::vector<Info>{{"en", 4}, {"ja", 5}}).id, 4);
    CommonUtilities::SetCountry("TW");
    EXPECT_EQ(CommonUtilities::GetFiltedStorePrice(std::vector<Price>{{"us", 1}, {"tw", 2}}).id, 2);
    CommonUtilities::ResetState();
    EXPECT_EQ(CommonUtilities::Base64Encode("Korvanta ✓"), "S29ydmFudGEg4pyT");
}

TEST(MobileProductInfo, TheOfficialEditionOfAStoreEntry) {
    const Engine::Json stores = Engine::Json::parse(R"([{"id": 1}, {
        "id": 42, "uuid": "s-42",
        "store_info": [{"name": "Demo", "data": {"cover": "covers/42.png"}}],
        "game_pack": {"official_app": {"web": "games/42/web"}, "trial_app": {"web": "games/42/trial"}}}])");
    AppScripts::MobileProductInfo info(stores, 1, "https://cdn.test");
    EXPECT_EQ(info.type, "official_app");
    EXPECT_EQ(info.id, 42);
    EXPECT_EQ(info.uuid, "s-42");
    EXPECT_EQ(info.name, "Demo");
    EXPECT_EQ(info.cover, "https://cdn.test/covers/42.png");
    EXPECT_EQ(info.gameJsonPath, "https://cdn.test/games/42/web/game.json");
    EXPECT_EQ(info.store["uuid"], "s-42");
    EXPECT_THROW(AppScripts::MobileProductInfo(stores, 2, ""), std::out_of_range);
}

}  // namespace
