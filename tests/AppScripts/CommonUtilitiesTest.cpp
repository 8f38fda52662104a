// The store front's helpers: size texts, login texts, settings, store-entry picks and records.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "AppScripts/CommonUtilities.h"
#include "AppScripts/MobileProductInfo.h"
#include "Engine/Core/Time.h"
#include "Engine/IO/Files.h"
#include "Engine/Net/HttpClient.h"
#include "Engine/Net/HttpRequest.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TestSupport.h"

namespace {

using AppScripts::CommonUtilities;

// A size is divided by 1024 per unit, but the unit moves up as soon as the rounded number would
// reach 1000, not 1024. So 1000 bytes become 1000 / 1024 = 0.977 KB, shown as 1.0 with one decimal
// and 0.98 with two.
TEST(CommonUtilities, SizeSuffixPicksTheUnitBelowAThousandOfIt) {
    struct Case {
        std::int64_t value;
        int decimals;
        const char* text;
    };
    // The last rows are the edges of the type. INT64_MAX is just under 2^63, which is 8 x 2^60 and
    // so 8.0 EB. INT64_MIN has no positive counterpart in 64 bits, so its sign can't simply be
    // flipped before dividing.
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
    // A negative count of decimals is refused with an exception, not read as zero.
    EXPECT_THROW(CommonUtilities::SizeSuffix(1, -1), std::out_of_range);
}

TEST(CommonUtilities, LoginTextsFallBackToTheDefaultLocaleThenToTheKey) {
    // Language and country are static state shared by the tests, so the test starts from a reset
    // and ends with one. Without the last reset a later test could run in a changed language.
    CommonUtilities::ResetState();
    EXPECT_EQ(CommonUtilities::GetLangConfigValue("INVALID_PASSWORD"),
              "Fail to login. Invalid account or wrong password.");
    // A key found in no locale comes back as its own text, so a screen shows the key and not an
    // empty label.
    EXPECT_EQ(CommonUtilities::GetLangConfigValue("no such key"), "no such key");
    // zh_tw has no "title", so the default locale supplies it.
    EXPECT_EQ(CommonUtilities::GetLangConfigValue("title", "zh_tw"), "Korvanta");
    EXPECT_EQ(CommonUtilities::GetLangConfigValue("signinButtonText", "zh_tw"), "登入");
    EXPECT_EQ(CommonUtilities::GetLangConfigValue("signinButtonText", "ZH_TW"), "登入");
    // The locale argument is matched without regard to letter case, but its dash is not turned
    // into an underscore, so "zh-TW" falls back to the default text. SetLang below does turn the
    // dash, which is why the same spelling works there.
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
    // The groups checked below add up to this number: the default, seven locales with 13 keys, one
    // with 14, four with 16 and three empty ones. A new locale needs this count and one of the
    // groups changed.
    ASSERT_EQ(config.size(), 16u);
    const auto& all = config.at(Render::ELocaleType::Default);
    ASSERT_EQ(all.size(), 17u);
    auto count = [&](Render::ELocaleType l) { return config.at(l).size(); };
    using L = Render::ELocaleType;
    for (L l : {L::ES_ES, L::FR_FR, L::JA_JP, L::KO_KR, L::PT_BR, L::RU_RU, L::TH_TH}) EXPECT_EQ(count(l), 13u);
    EXPECT_EQ(count(L::DE_DE), 14u);
    for (L l : {L::TR_TR, L::VI_VN, L::ZH_CN, L::ZH_TW}) EXPECT_EQ(count(l), 16u);
    for (L l : {L::EN_US, L::IT_IT, L::PL_PL}) EXPECT_EQ(count(l), 0u);
    // Each locale's keys must be a subset of the default's, or the fallback could end at a key
    // without a text. With "title" held by the default alone, 16 is the most another locale can
    // hold.
    for (const auto& [locale, texts] : config) {
        EXPECT_EQ(texts.count("title"), locale == L::Default ? 1u : 0u);
        for (const auto& [key, text] : texts) EXPECT_TRUE(all.count(key)) << key;
    }
    // These three carry the English text under this key themselves, so it is found without a
    // fallback.
    for (L l : {L::DE_DE, L::ZH_CN, L::ZH_TW}) EXPECT_EQ(config.at(l).at("errMsg/emailNotExist"), "Email not exist.");
}

// The pickers are called with any entry type that has the member they compare: language here,
// country in Price. The id only tells which entry was picked.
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
    // After the reset the language is "default", so entries 2 and 3 both match and the earlier one
    // wins.
    EXPECT_EQ(CommonUtilities::GetFiltedStoryInfo(infos).id, 2) << "the first of the same language";
    // No entry is in the default language, so the first of the list is taken whatever its
    // language.
    EXPECT_EQ(CommonUtilities::GetFiltedStoryInfo(std::vector<Info>{{"en", 4}, {"ja", 5}}).id, 4);
    // The country is stored in lower case, which is what lets "TW" match the entry "tw".
    CommonUtilities::SetCountry("TW");
    EXPECT_EQ(CommonUtilities::GetFiltedStorePrice(std::vector<Price>{{"us", 1}, {"tw", 2}}).id, 2);
    CommonUtilities::ResetState();
    // The input is encoded as UTF-8 bytes: nine for "Korvanta " and three for the check mark.
    // Twelve bytes give sixteen characters and no padding.
    EXPECT_EQ(CommonUtilities::Base64Encode("Korvanta ✓"), "S29ydmFudGEg4pyT");
}

TEST(MobileProductInfo, TheOfficialEditionOfAStoreEntry) {
    // The first entry has nothing but an id, so a mix-up of position and id shows at once. The
    // trial path next to the official one proves which edition is read.
    const Engine::Json stores = Engine::Json::parse(R"([{"id": 1}, {
        "id": 42, "uuid": "s-42",
        "store_info": [{"name": "Demo", "data": {"cover": "covers/42.png"}}],
        "game_pack": {"official_app": {"web": "games/42/web"}, "trial_app": {"web": "games/42/trial"}}}])");
    // The second argument is a position in the array, not a store id: 1 picks the entry whose id
    // is 42.
    AppScripts::MobileProductInfo info(stores, 1, "https://cdn.test");
    EXPECT_EQ(info.type, "official_app");
    EXPECT_EQ(info.id, 42);
    EXPECT_EQ(info.uuid, "s-42");
    EXPECT_EQ(info.name, "Demo");
    EXPECT_EQ(info.cover, "https://cdn.test/covers/42.png");
    // The official edition names a folder; the base address goes before it and game.json after it.
    EXPECT_EQ(info.gameJsonPath, "https://cdn.test/games/42/web/game.json");
    EXPECT_EQ(info.store["uuid"], "s-42");
    // Two entries make 1 the last valid position, so 2 must throw.
    EXPECT_THROW(AppScripts::MobileProductInfo(stores, 2, ""), std::out_of_range);
}

// A screen polls every frame; the console gets a line at most once a second of the clock and once
// per whole percent, and the last line when the download ends.
TEST(BundleDownloads, ProgressLinesAreThrottledAndEndWithTheLast) {
    // The body is sent slowly so that the download spans many polls. A reply that came at once
    // would leave no progress to throttle.
    NetTest::LocalHttpServer server([](const NetTest::ServerRequest&) {
        NetTest::ServerResponse out;
        out.body = std::string(300, 'b');
        out.trickleMs = 4;
        return out;
    });
    Engine::Time::Reset();
    // With a fixed step the engine clock moves by frames, not by real time, so the line limit
    // below is measured on the clock the throttle uses.
    Engine::Time::SetFixedStep(10);
    auto request = Engine::Net::HttpRequest::Get(server.Url("/7.ab"));
    request->Send();
    TestSupport::ConsoleCapture console;
    int frames = 0;
    // The deadline runs on real time, so a stalled download fails the test instead of hanging it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!request->IsDone() && std::chrono::steady_clock::now() < deadline) {
        Engine::Net::HttpClient::Poll();
        Engine::Time::BeginFrame();
        ++frames;
        // to_string writes six decimals, so texts such as 0.070000 and 0.120000 sort in the same
        // order as their numbers. The comparison of lines below rests on that.
        CommonUtilities::LogDownloadProgress(request, std::to_string(request->DownloadProgress()));
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(request->Succeeded());
    CommonUtilities::LogDownloadProgress(request, "again");  // the last line is said once
    const auto& lines = console.Lines();
    ASSERT_GE(lines.size(), 2u);
    // One line a second, plus two: the first line, which needs no wait, and the last, which comes
    // when the download ends.
    EXPECT_LE(static_cast<double>(lines.size()), Engine::Time::UnscaledTimeSinceStart() + 2) << frames << " frames";
    EXPECT_NE(lines.back().find("Download Progress : 1.0"), std::string::npos) << lines.back();
    // Strictly less also rejects a repeated line. The loop stops before the last line, which is
    // checked on its own above.
    for (std::size_t i = 1; i + 1 < lines.size(); ++i) EXPECT_LT(lines[i - 1], lines[i]) << "one line per percent";
    Engine::Time::Reset();
}

// Files a killed download left in "AssetBundles" go when the store front starts; bundles stay.
TEST(BundleDownloads, LeftoversOfKilledDownloadsAreRemoved) {
    TestSupport::TempDir dir;
    Engine::Files::SetDataPath(dir.Str());
    // A child that has ended and been waited for yields a process id that no longer belongs to a
    // running process. Without waitpid the child would stay a zombie and still hold its id.
    pid_t gone = ::fork();
    ASSERT_GE(gone, 0);
    // _exit leaves the child at once, without running the exit handlers or flushing the buffers it
    // copied from the test process.
    if (gone == 0) ::_exit(0);
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
    const auto folder = std::filesystem::path(CommonUtilities::AssetBundlesFolder());
    std::filesystem::create_directories(folder);
    for (const std::string& name : {".7.ab.part.tmp-" + std::to_string(gone) + "-0", std::string("7.ab.part"),
                                   std::string("7.ab"), std::string("Trial_8.ab")})
        TestSupport::WriteFile(folder / name, "bytes");
    CommonUtilities::RemoveDownloadLeftovers();
    std::set<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(folder)) left.insert(e.path().filename().string());
    EXPECT_EQ(left, (std::set<std::string>{"7.ab", "Trial_8.ab"}));
    // The data path is static too, and the folder it names goes away with the TempDir at the end
    // of the test.
    Engine::Files::SetDataPath("");
}

}  // namespace
