// The store front's API client against the platform double: documents, token renewal, re-sends,
// the configuration header, sign-in storage and the plain GETs.
#include "tests/AppScripts/StoreFixture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>

#include "Engine/IO/Credentials.h"
#include "Engine/IO/Files.h"
#include "tests/support/LocalHttpServer.h"

namespace StoreTests {
namespace {

using AppScripts::MobileRequest;

// The usual test hands StartDouble its replies, runs a client call to its end with Run and then
// reads the requests the double recorded. A call is thus judged by what it sent as well as by what
// it returned.
class MobileRequestTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        KORV_REQUIRE_PLATFORM_DOUBLE();
    }
    // Several requests can be on record for one operation, so the newest is taken. With none on
    // record the result is a null document, because back() on an empty list is undefined.
    Json LastRequestFor(const std::string& field) const {
        auto all = double_->RequestsFor(field);
        return all.empty() ? Json() : all.back();
    }
};

// Every fixed document is one the platform's schema accepts: with no fixture data each operation
// gets a null result, which only the sign-in operations refuse.
TEST_F(MobileRequestTest, EveryDocumentIsAcceptedByTheSchema) {
    StartDouble(Json::object());
    // A token 10 seconds old is far below the hour, so no renewal mixes into the requests counted
    // below.
    SignedIn("tk", "rt", 10);
    // SetStorePlayTime takes only a number, so the uuid of the play time is put into the
    // preferences beforehand.
    Engine::Preferences::SetString("StorePlayTimeUUID", "11111111-1111-1111-1111-111111111111");
    using Op = std::function<Engine::Task<Json>()>;
    const std::string uuid = "11111111-1111-1111-1111-111111111111";
    // A list of pairs and not a map, because one field may stand in several rows: findStore has
    // three, each building its variables another way. The lambdas delay the call, so no request
    // starts before its row is reached.
    const std::vector<std::pair<std::string, Op>> ops = {
        {"firebaseSendEmailVerification", [] { return MobileRequest::FirebaseSendEmailVerification("zh-TW"); }},
        {"firebaseSendPasswordResetEmail", [] { return MobileRequest::FirebaseSendPasswordResetEmail("a@b.co", "en"); }},
        {"setUserCountry", [] { return MobileRequest::SetUserCountry("TW"); }},
        {"setUserRegister", [] { return MobileRequest::SetUserRegister("x", "en"); }},
        {"me", [] { return MobileRequest::QueryMe("player"); }},
        {"setUser", [uuid] { return MobileRequest::SetUser(uuid, "nick", "https://cdn.test/a.png"); }},
        {"getConfig", [] { return MobileRequest::GetConfig(); }},
        {"findStore", [] { return MobileRequest::FindStore({1, 2}); }},
        {"findStore", [] { return MobileRequest::FindStore_Condition({{"labels", "x"}}); }},
        {"findStore", [] { return MobileRequest::FindStoreByKeywords({"demo"}); }},
        {"findStoreAssetBundleUrl", [] { return MobileRequest::FindStoreAssetBundleUrl(3, "android"); }},
        {"findCartStore", [uuid] { return MobileRequest::FindCartStore(uuid); }},
        {"findCartStore", [uuid] { return MobileRequest::FindCartStore(uuid, 1); }},
        {"addCartStore", [] { return MobileRequest::AddCartStore(3); }},
        {"delCartStore", [uuid] { return MobileRequest::DelCartStore(uuid); }},
        {"addCartCheckout", [uuid] { return MobileRequest::AddCartCheckOut({uuid}); }},
        {"findStoreOrder", [uuid] { return MobileRequest::FindStoreOrder(uuid, 1); }},
        {"addWishlist", [] { return MobileRequest::AddWishList(3); }},
        {"delWishlist", [uuid] { return MobileRequest::DelWishList(uuid); }},
        {"addStoreComment", [] { return MobileRequest::AddStoreComment(3, 1, "good"); }},
        {"setStoreComment", [uuid] { return MobileRequest::SetStoreComment(uuid, -1, "bad"); }},
        {"findStoreComment", [] { return MobileRequest::FindStoreComment(3); }},
        {"findArticle", [uuid] { return MobileRequest::FindArticle({uuid}); }},
        {"findArticle", [] { return MobileRequest::FindArticleByKeyWords({"news"}); }},
        {"findClassify", [] { return MobileRequest::FindCalssify("x/price/recharge"); }},
        {"findPaymentProvider", [] { return MobileRequest::FindPaymentProvider(0); }},
        {"preRechargeAccount", [] { return MobileRequest::preRechargeAccount("USD", 100); }},
        {"findPaymentMethod", [] { return MobileRequest::FindPaymentMethod("android"); }},
        {"getStoreConfig", [] { return MobileRequest::GetStoreConfig(3, "render"); }},
        {"addStorePlayTime", [] { return MobileRequest::AddStorePlayTime(3, "trial"); }},
        {"setStorePlayTime", [] { return MobileRequest::SetStorePlayTime(1); }},
    };
    for (const auto& [field, op] : ops) {
        // The double's record grows over the whole loop, so each row is measured against the count
        // just before it. The second findStore row, for example, starts at 1 and must end at 2.
        const auto before = double_->RequestsFor(field).size();
        Outcome out = Run(op());
        EXPECT_FALSE(out.failed) << field << ": " << out.error;
        EXPECT_EQ(double_->RequestsFor(field).size(), before + 1) << field;
    }
    // The sign-in operations stand apart because a null result makes them fail. That the double
    // holds one request for each shows that the failure came from the empty reply and not from a
    // document that was never sent.
    for (const auto& [field, op] : std::vector<std::pair<std::string, Op>>{
             {"firebaseLogin", [] { return MobileRequest::FirebaseLogin("a@b.co", "secret1", "zh-TW"); }},
             {"firebaseSignup", [] { return MobileRequest::FirebaseSignUp("a@b.co", "secret1", "en"); }},
             {"firebaseSignin", [] { return MobileRequest::FirebaseSignin("a@b.co", "secret1", "en", 3); }}}) {
        Outcome out = Run(op());
        EXPECT_EQ(out.error, "No sign-in in the reply") << field;
        EXPECT_EQ(double_->RequestsFor(field).size(), 1u) << field;
    }
    EXPECT_EQ(Engine::Credentials::Get("token"), "tk") << "a refused sign-in keeps the stored token";
}

TEST_F(MobileRequestTest, VariablesAreSentAsTheOperationsDefineThem) {
    StartDouble(Json::object());
    SignedIn("tk", "rt", 10);
    Run(MobileRequest::FindStore({}));
    Run(MobileRequest::FindStoreComment(9));
    Run(MobileRequest::SetUser("u-1", "Nick", "https://cdn.test/a.png"));
    Run(MobileRequest::FirebaseSignUp("a@b.co", "secret1", "ja"));
    const Json find = LastRequestFor("findStore")["body"]["variables"];
    // The whole object is compared, so an extra variable would fail too. An empty id list still
    // goes out as an empty array, and the platform key is added although the caller passes none.
    EXPECT_EQ(find, Json({{"platform_key", "korvanta"}, {"id", Json::array()}}));
    EXPECT_EQ(LastRequestFor("findStoreComment")["body"]["variables"], Json({{"store_id", 9}}));
    const Json setUser = LastRequestFor("setUser")["body"]["variables"];
    EXPECT_EQ(setUser["uuid"], "u-1");
    // The caller gives a bare "Nick"; the client wraps it in an object with its visibility and
    // type. The picture address goes under "head" in the same profile, with the type "img".
    EXPECT_EQ(setUser["profile"]["nickname"], Json({{"show", "always"}, {"type", "string"}, {"value", "Nick"}}));
    EXPECT_EQ(setUser["profile"]["head"]["type"], "img");
    const Json signup = LastRequestFor("firebaseSignup")["body"]["variables"];
    // The third argument of the sign-up, the language, travels inside the registration data and
    // not as a variable of its own.
    EXPECT_EQ(signup["register"], Json({{"type", "korvanta-engine"}, {"meta", {{"lang", "ja"}}}}));
}

// Token age: over an hour renews first (the request then carries the new token); an hour exactly
// does not; a device with no refresh token sends what it has.
TEST_F(MobileRequestTest, AStaleTokenIsRenewedBeforeTheRequest) {
    const Json fixture = {{"operations",
                           {{"firebaseRefreshToken", {{"data", {{"access_token", "new"}, {"refresh_token", "rt2"}}}}},
                            {"me", {{"data", {{"uuid", "u-1"}}}}}}}};
    // The age is in seconds. Traced: 3601 with "rt" gives one renewal and then "Bearer new"; 3600
    // with "rt" gives none and "Bearer old"; 3601 with an empty refresh token also gives none and
    // sends "Bearer old".
    struct Case {
        std::int64_t age;
        std::string refreshToken;
        bool renewed;
        const char* why;
    };
    const Case cases[] = {
        {3600, "rt", false, "exactly an hour is fresh"},
        {3601, "rt", true, "over an hour is stale"},
        {3601, "", false, "nothing can renew it"},
    };
    for (const auto& c : cases) {
        // Each case has a double of its own, so its counts start at zero: the third case expects
        // no renewal right after the second one counted 1.
        StartDouble(fixture);
        SignedIn("old", c.refreshToken, c.age);
        Outcome out = Run(MobileRequest::QueryMe("player"));
        ASSERT_FALSE(out.failed) << c.why << ": " << out.error;
        const auto refreshes = double_->RequestsFor("firebaseRefreshToken");
        ASSERT_EQ(refreshes.size(), c.renewed ? 1u : 0u) << c.why;
        const Json me = LastRequestFor("me");
        EXPECT_EQ(TestSupport::PlatformDouble::Header(me, "Authorization"), c.renewed ? "Bearer new" : "Bearer old")
            << c.why;
        if (c.renewed) {
            // The renewal carries no Authorization header, as the token it would name is the stale
            // one. The refresh token goes as a variable instead.
            EXPECT_EQ(TestSupport::PlatformDouble::Header(refreshes[0], "Authorization"), "");
            EXPECT_EQ(refreshes[0]["body"]["variables"], Json({{"refreshToken", "rt"}}));
            // The reply replaces the refresh token as well as the access token, and the timestamp
            // moves to the present. If it stayed behind, the next request would find the new token
            // stale and renew again.
            EXPECT_EQ(Engine::Credentials::Get("refreshToken"), "rt2");
            EXPECT_EQ(Engine::Preferences::GetInt("tokenTimestamp"), kNow);
        }
        // The flag is static and outlives the request, so it must be down again whether or not a
        // renewal took place.
        EXPECT_FALSE(MobileRequest::RefreshingToken) << c.why;
    }
}

// The operations of a device nobody signed in on yet skip the age test, and a refusal of the
// renewal fails the request unsent, leaves the stored tokens and lets the next request renew.
TEST_F(MobileRequestTest, FreshInstallsAndRefusedRenewals) {
    // The refusal answers one request only ("times" is 1), after which the next entry takes over:
    // the first renewal fails and the second succeeds.
    StartDouble({{"operations",
                  {{"firebaseRefreshToken", Json::array({{{"error", "TOKEN_EXPIRED"}, {"times", 1}},
                                                         {{"data", {{"access_token", "new"}, {"refresh_token", "r2"}}}}})},
                   {"getConfig", {{"data", {{"env", "dev"}}}}},
                   {"me", {{"data", {{"uuid", "u-1"}}}}}}}});
    SignedIn("old", "rt", kNow);  // timestamp 0: never signed in
    // With the timestamp at 0 the token's age is the whole of kNow, far over an hour. The two
    // calls below must go out all the same, and without a renewal, which would also use up the
    // single refusal meant for the next part.
    Engine::Credentials::Delete("refreshToken");
    EXPECT_FALSE(Run(MobileRequest::GetConfig()).failed);
    EXPECT_FALSE(Run(MobileRequest::FirebaseSendPasswordResetEmail("a@b.co", "en")).failed);
    EXPECT_EQ(double_->RequestsFor("firebaseRefreshToken").size(), 0u);

    SignedIn("old", "rt", 7200);
    Outcome refused = Run(MobileRequest::QueryMe("player"));
    EXPECT_EQ(refused.error, "TOKEN_EXPIRED");
    // The request is held back entirely and not sent with the old token, so the error the caller
    // sees is that of the renewal.
    EXPECT_EQ(double_->RequestsFor("me").size(), 0u);
    EXPECT_EQ(Engine::Credentials::Get("token"), "old");
    EXPECT_EQ(Engine::Credentials::Get("refreshToken"), "rt");
    EXPECT_FALSE(MobileRequest::RefreshingToken);
    // This second try draws the good renewal reply. It can only get that far because the refusal
    // left "rt" in the store and took the flag down.
    EXPECT_FALSE(Run(MobileRequest::QueryMe("player")).failed);
    EXPECT_EQ(TestSupport::PlatformDouble::Header(LastRequestFor("me"), "Authorization"), "Bearer new");
}

// A status of 500 sends a query again; a mutation that reached the server is never sent twice.
TEST_F(MobileRequestTest, OnlyQueriesAreSentAgainAfterTheServerFailed) {
    // Both operations have a good reply waiting behind the failure. If the mutation were sent
    // again it would succeed, and both the expected failure and the count of 1 below would show
    // it.
    StartDouble({{"operations",
                  {{"findStore", Json::array({{{"status", 500}, {"body", "down"}, {"times", 1}}, {{"data", {{"list", Json::array()}}}}})},
                   {"addCartStore", Json::array({{{"status", 500}, {"body", "down"}, {"times", 1}}, {{"data", {{"uuid", "c-1"}}}}})}}}});
    SignedIn("tk", "rt", 10);
    EXPECT_FALSE(Run(MobileRequest::FindStore({1})).failed);
    // The failed query and its one repetition make 2.
    EXPECT_EQ(double_->RequestsFor("findStore").size(), 2u);
    Outcome purchase = Run(MobileRequest::AddCartStore(1));
    EXPECT_TRUE(purchase.failed);
    EXPECT_EQ(double_->RequestsFor("addCartStore").size(), 1u);

    // A mutation that never reached a server goes out again, up to the bound.
    StartDouble(Json::object(), 2, {{"developmentGraphqlUrl", "http://127.0.0.1:1/graphql"}});
    TestSupport::ConsoleCapture console;
    EXPECT_TRUE(Run(MobileRequest::AddCartStore(1)).failed);
    // These requests go to port 1 of the loopback host and not to the double, which therefore has
    // nothing to count. Each failed connection logs a line with the address, so the attempts are
    // counted in the console.
    int attempts = 0;
    for (const auto& line : console.Lines())
        if (line.find("Couldn't connect to server, URL:http://127.0.0.1:1/graphql") != std::string::npos) ++attempts;
    // Three is the first attempt and two more, the bound for a mutation that no server took.
    EXPECT_EQ(attempts, 3);
}

TEST_F(MobileRequestTest, TheConfigurationQueryNamesItsWebDomain) {
    StartDouble({{"operations", {{"getConfig", {{"data", {{"env", "dev"}}}}}}}});
    Run(MobileRequest::GetConfig());
    EXPECT_EQ(TestSupport::PlatformDouble::Header(LastRequestFor("getConfig"), "Referer"), "korvanta.test");
    StartDouble({{"operations", {{"getConfig", {{"data", {{"env", "dev"}}}}}}}}, 2, {{"developmentWebDomain", "127.0.0.1"}});
    Run(MobileRequest::GetConfig());
    EXPECT_EQ(TestSupport::PlatformDouble::Header(LastRequestFor("getConfig"), "Referer"), "127.0.0.1");
}

// A sign-in stores the tokens encrypted, sends the verification mail with the new token when the
// address is unverified and shrugs off its failure; no secret reaches the console.
TEST_F(MobileRequestTest, ASignInStoresTheSessionAndLogsNoSecret) {
    // The access token lies at the top of the reply but the refresh token under "firebase", so the
    // client has to gather the session from two places. The false email_verified is what sets off
    // the verification mail.
    const Json user = {{"uuid", "u-1"}, {"token", "tok-123"}, {"email_verified", false},
                       {"firebase", {{"refreshToken", "ref-456"}}}, {"auth", {{"password", "hash"}}}};
    StartDouble({{"operations",
                  {{"firebaseLogin", {{"data", user}}}, {"firebaseSendEmailVerification", {{"error", "MAIL_DOWN"}}}}}});
    // The capture is in place before the call, so the lines written during the sign-in and the
    // mail are searched as well.
    TestSupport::ConsoleCapture console;
    Outcome out = Run(MobileRequest::FirebaseLogin("a@b.co", "pass-789", "zh-TW"));
    ASSERT_FALSE(out.failed) << out.error;
    EXPECT_EQ((*out.result)["uuid"], "u-1");
    EXPECT_EQ(Engine::Credentials::Get("token"), "tok-123");
    EXPECT_EQ(Engine::Credentials::Get("refreshToken"), "ref-456");
    // The user is kept as JSON text in the credentials, so it is parsed again before a field is
    // compared.
    EXPECT_EQ(Engine::Json::parse(Engine::Credentials::Get("user"))["uuid"], "u-1");
    EXPECT_EQ(Engine::Preferences::GetInt("tokenTimestamp"), kNow);
    const Json mail = LastRequestFor("firebaseSendEmailVerification");
    EXPECT_EQ(TestSupport::PlatformDouble::Header(mail, "Authorization"), "Bearer tok-123");
    EXPECT_TRUE(console.Contains("FirebaseLogin Done"));
    for (const auto& line : console.Lines())
        for (const char* secret : {"tok-123", "ref-456", "pass-789"})
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
    // The search covers every regular file below the data directory and not just the credentials,
    // so a secret that slipped into the preferences or another file in plain text is found too.
    for (const auto& entry : fs::recursive_directory_iterator(data_.Path())) {
        if (!entry.is_regular_file()) continue;
        const std::string text = TestSupport::ReadFile(entry.path());
        for (const char* secret : {"tok-123", "ref-456", "pass-789"})
            EXPECT_EQ(text.find(secret), std::string::npos) << entry.path();
    }
}

TEST_F(MobileRequestTest, GameDocumentsAndTheCountryList) {
    TestSupport::WriteFile(static_.Path() / "game.json", "{\"version\":3}");
    TestSupport::WriteFile(static_.Path() / "static" / "json" / "restcountries.v2.all.json",
                           "[{\"name\":\"Japan\",\"nativeName\":\"日本\",\"alpha2Code\":\"JP\"}]");
    StartDouble(Json::object());
    auto game = [this](const std::string& path) {
        // The result is an optional document, so the task is driven by hand and read directly
        // instead of through Run and its Outcome.
        auto task = MobileRequest::GetGameJson(double_->Url(path), Json{{"X-Test", "1"}});
        FramesUntil([&] { return task.IsCompleted(); });
        return task.Result();
    };
    EXPECT_EQ(game("//game.json"), Json({{"version", 3}}));
    // A document the server doesn't have is an empty result and not an error, unlike the country
    // list below, whose call fails.
    EXPECT_EQ(game("/missing.json"), std::nullopt);
    Outcome countries = Run(MobileRequest::GetCountryList());
    ASSERT_FALSE(countries.failed) << countries.error;
    EXPECT_EQ((*countries.result)[0]["alpha2Code"], "JP");

    // The file changes between two calls and the second must notice: valid JSON that isn't a list
    // is refused, and the good list fetched before doesn't stand in for it.
    TestSupport::WriteFile(static_.Path() / "static" / "json" / "restcountries.v2.all.json", "{\"not\":\"a list\"}");
    EXPECT_TRUE(Run(MobileRequest::GetCountryList()).failed);

    // A picture that fails to arrive or to decode completes with no sprite instead of never.
    TestSupport::ConsoleCapture console;
    // One path for each kind of failure: the first has no file behind it, while the second arrives
    // whole but is JSON and no picture.
    for (const char* path : {"/missing.png", "//game.json"}) {
        auto sprite = AppScripts::CommonUtilities::LoadSpriteFromRemoteAsync(double_->Url(path));
        FramesUntil([&] { return sprite.IsCompleted(); });
        // Completion is asserted before the result is read, so a task that never ends fails here
        // with its path.
        ASSERT_TRUE(sprite.IsCompleted()) << path;
        EXPECT_EQ(sprite.Result(), nullptr) << path;
    }
    EXPECT_TRUE(console.Contains("Load from remote url=" + double_->Url("//game.json") + " failed"));
}

// The content network's GETs under its rules: documents nested past the bound or unreadable,
// stalled transfers (the bound shortened through "Http"), and addresses that are not https.
TEST_F(MobileRequestTest, ContentGetsKeepToTheDepthTransportAndStallRules) {
    // The brackets balance, so the text is well-formed JSON and only its depth of 300000, against
    // a bound of 512, can be the reason for refusing it. The server's handler reads this string by
    // reference, so it is declared first and outlives the server.
    const std::string deep = std::string(300000, '[') + std::string(300000, ']');
    NetTest::LocalHttpServer content([&](const NetTest::ServerRequest& r) {
        NetTest::ServerResponse out;
        // The first part of the path chooses the body. A test can therefore give the same client
        // call another document just by changing the base address.
        if (r.target == "/deep//game.json" || r.target == "/deep/static/json/restcountries.v2.all.json") out.body = deep;
        else if (r.target == "/html//game.json" || r.target == "/html/static/json/restcountries.v2.all.json")
            out.body = "<html>captive portal</html>";
        else if (r.target == "/held.png") {
            // The body has 4000 bytes but stops after 100, so the client sees a transfer that
            // began and then went quiet, not a refused or missing one.
            out.body = std::string(4000, 'p');
            out.holdAfter = 100;
        } else out = {404, "Not Found", {}, ""};
        return out;
    });
    StartDouble(Json::object());
    // The settings are read back after StartDouble and kept as one document. The countries helper
    // rewrites the file from the same object, so the shortened stall bound stays in it.
    Json settings = Json::parse(TestSupport::ReadFile(content_.Path() / "settings.json"));
    settings["Http"] = {{"stallSeconds", 0.4}};
    TestSupport::WriteFile(content_.Path() / "settings.json", settings.dump());
    auto game = [this](const std::string& url) {
        auto task = MobileRequest::GetGameJson(url);
        FramesUntil([&] { return task.IsCompleted(); });
        return task.Result();
    };
    // The order matters: the new address is written first and the settings reset afterwards, so
    // the call that follows reads the new file and not the values held from before.
    auto countries = [&](const std::string& base) {
        settings["MobileRequest"]["contentNetworkUrl"] = base;
        TestSupport::WriteFile(content_.Path() / "settings.json", settings.dump());
        AppScripts::MobileRequestSettings::Reset();
        return Run(MobileRequest::GetCountryList());
    };

    TestSupport::ConsoleCapture console;
    // Treated as missing, so a launch goes on: the player never reads it.
    EXPECT_EQ(game(content.Url("/deep//game.json")), std::nullopt);
    EXPECT_TRUE(console.Contains("The game document is unreadable (nested deeper than 512 levels)"));
    // A page of markup served in place of the document counts as missing too, just like one nested
    // too deep.
    EXPECT_EQ(game(content.Url("/html//game.json")), std::nullopt);
    // Plain http to a named host is refused, while the same scheme to a loopback host, as the
    // time-out test below uses, is let through.
    EXPECT_EQ(game("http://cdn.korvanta.example//game.json"), std::nullopt);
    EXPECT_TRUE(console.Contains("Address refused: only https, or plain http to a loopback host, URL:http://cdn.korvanta.example//game.json"));

    // The same bodies that count as a missing game document are a failure here, because the
    // country list has no empty result to fall back on.
    const Outcome nested = countries(content.Url("/deep"));
    EXPECT_TRUE(nested.failed);
    EXPECT_TRUE(console.Contains("The country list is unreadable: nested deeper than 512 levels"));
    EXPECT_TRUE(countries(content.Url("/html")).failed);
    EXPECT_TRUE(countries("http://cdn.korvanta.example").failed);  // the setting itself is refused

    auto sprite = AppScripts::CommonUtilities::LoadSpriteFromRemoteAsync(content.Url("/held.png"));
    FramesUntil([&] { return sprite.IsCompleted(); });
    ASSERT_TRUE(sprite.IsCompleted());
    EXPECT_EQ(sprite.Result(), nullptr);
    EXPECT_TRUE(console.Contains("Transfer stalled: no data for 0.4 s, URL:" + content.Url("/held.png")));
    // Lets the held picture go, so the server has no response pending when it is destroyed at the
    // end of the test.
    content.Release();
}

// A document that never arrives gives up after 5 s instead of waiting for ever: a listener that
// takes the connection and never answers.
TEST_F(MobileRequestTest, AGameDocumentThatNeverArrivesTimesOut) {
    // A bare socket does what is needed here: once it listens, the system completes the connection
    // by itself, and as accept is never called no answer ever comes.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in address{};
    // The port stays 0 from the initialisation, so bind picks a free one. Only getsockname tells
    // which, and ntohs turns it into host byte order for the address.
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 4), 0);
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "//game.json";
    const auto started = std::chrono::steady_clock::now();
    auto task = MobileRequest::GetGameJson(url, std::nullopt);
    // The listener stays open until the task has ended. Closing it sooner would break the
    // connection and end the wait before the time limit does.
    FramesUntil([&] { return task.IsCompleted(); });
    const auto waited = std::chrono::steady_clock::now() - started;
    ::close(listener);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), std::nullopt);
    // The lower limit shows that the call really waited and didn't fail at once. The upper one
    // leaves room for a slow machine, yet a second attempt of 5 s would reach 10 s and fail.
    EXPECT_GE(waited, std::chrono::milliseconds(4500));
    EXPECT_LT(waited, std::chrono::seconds(10));
}

}  // namespace
}  // namespace StoreTests
