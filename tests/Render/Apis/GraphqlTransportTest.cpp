// The shared transport and the player's client against the platform test double.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "Engine/IO/Credentials.h"
#include "Render/Apis/ApiSettings.h"
#include "Render/Apis/GraphqlTransport.h"
#include "Render/Utils/JSON.h"
#include "tests/Render/Apis/ApiFixture.h"

using namespace ApiTests;
using Render::Apis::GraphqlTransport;
using Render::Apis::Request;

namespace {

// The node the double serves for getStoreConfig. The tests compare it whole with what the client
// returns, so a lost or added key shows up as a failure.
const Json kStoreConfig = {{"sign", {{"android", {{"platform", "android"}, {"supportLanguages", {"en"}}}}}}};

TEST(GraphqlTransportRules, EndpointsAreHttpsOrLoopbackHttp) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://api.example.org/graphql", true},
        {"HTTPS://api.example.org/graphql", true},
        {"http://127.0.0.1:8080/graphql", true},
        {"http://localhost/graphql", true},
        {"http://[::1]:9/graphql", true},
        {"http://api.example.org/graphql", false},          // plain http off the machine
        {"http://localhost.example.org/graphql", false},    // only the loopback names themselves
        {"http://127.0.0.1@evil.example.org/graphql", false},  // the host is what follows "@"
        {"ftp://127.0.0.1/graphql", false},
        {"https:///graphql", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(Render::Apis::IsAllowedEndpoint(c.url), c.allowed) << c.url;
}

// ReplyTest has two ways out: it returns the parsed reply, or it throws an ApiError whose text is
// the server's first error message, or empty when there is none. The code may be the string "0" or
// the number 0, but "00" is refused, so it is not compared as a number.
TEST(GraphqlTransportRules, ReplyTestPassesCodeZeroOnlyAndRedactsTheLoggedReply) {
    struct Case {
        const char* reply;
        bool passes;
        const char* message;
    };
    const Case cases[] = {
        {R"({"code":"0","data":{"a":1}})", true, ""},
        {R"({"code":0,"data":{"a":1}})", true, ""},
        {R"({"code":"1","errors":[{"message":"EMAIL_NOT_FOUND"}]})", false, "EMAIL_NOT_FOUND"},
        {R"({"data":{"a":1}})", false, ""},                      // no code, no errors: empty text
        {R"({"code":"00"})", false, ""},
        {R"([1,2])", false, ""},
    };
    for (const auto& c : cases) {
        // Both arms check c.passes, so a refusal that should have passed and a pass that should
        // have been refused are each reported.
        try {
            auto reply = GraphqlTransport::ReplyTest("https://x.example/graphql", c.reply);
            EXPECT_TRUE(c.passes) << c.reply;
            // The caller gets the whole reply, code included, and not just its data node.
            EXPECT_EQ(reply, Json::parse(c.reply));
        } catch (const Render::Apis::ApiError& e) {
            EXPECT_FALSE(c.passes) << c.reply;
            EXPECT_EQ(std::string(e.what()), c.message) << c.reply;
        }
    }

    // The capture starts after the table, so the single line expected below belongs to the next
    // reply alone.
    TestSupport::ConsoleCapture console;
    // The secrets sit at different depths and under both camelCase and snake_case keys, so
    // redaction has to walk the whole tree and know both spellings.
    EXPECT_THROW(GraphqlTransport::ReplyTest(
                     "https://x.example/graphql",
                     R"({"code":"7","data":{"firebaseLogin":{"token":"tk-secret","firebase":{"refreshToken":"rt-secret",
                        "idToken":"id-secret"}},"user":{"password":"pw-secret","access_token":"at","refresh_token":"rt"}}})"),
                 Render::Apis::ApiError);
    ASSERT_EQ(console.Lines().size(), 1u);
    const std::string& line = console.Lines()[0];
    EXPECT_NE(line.find("7, URL:https://x.example/graphql, response {"), std::string::npos) << line;
    // The two short values are searched with their quotes, because the bare letters "at" also
    // occur inside the key "data".
    for (const char* secret : {"tk-secret", "rt-secret", "id-secret", "pw-secret", "\"at\"", "\"rt\""})
        EXPECT_EQ(line.find(secret), std::string::npos) << secret << " in " << line;
    // The marker shows that the values were replaced, and not that the reply was left out of the
    // line.
    EXPECT_NE(line.find("[redacted]"), std::string::npos);
}

TEST(GraphqlTransportRules, ReplyNestingIsBoundedBeforeAnythingRecursesIntoIt) {
    // Wraps the inner text in that many arrays: nested(2, "1") gives [[1]].
    const auto nested = [](int depth, const char* inner) {
        return std::string(depth, '[') + inner + std::string(depth, ']');
    };
    const int bound = GraphqlTransport::kMaxReplyDepth;
    // At the bound the reply is read (and fails the test for lack of a code), past it it is refused
    // unread; a million levels would overflow the stack of the logging copy.
    for (int depth : {bound, bound + 1, 1000000}) {
        try {
            GraphqlTransport::ReplyTest("https://x.example/graphql", nested(depth, "1"));
            // An array carries no code, so ReplyTest has to throw at every one of these depths;
            // only the reason differs.
            ADD_FAILURE() << depth;
        } catch (const Render::Apis::ApiError& e) {
            // One comparison covers both sides of the bound. Past it, "nested deeper" must start
            // at index 18, right after the 18 characters of "Unreadable reply: "; at the bound the
            // phrase must not occur, so find gives npos.
            EXPECT_EQ(std::string(e.what()).find("nested deeper"), depth > bound ? 0u + std::string("Unreadable reply: ").size()
                                                                                 : std::string::npos)
                << depth << ": " << e.what();
        }
    }
    // Objects count as levels just as arrays do. The outer object is one level, the empty object
    // in the middle another, and bound - 2 arrays lie between them, which makes exactly the bound:
    // for a bound of 10, 1 + 8 + 1. The code is "0", so this reply passes.
    const std::string objects = R"({"code":"0","data":)" + std::string(bound - 2, '[') + "{}" + std::string(bound - 2, ']') + "}";
    EXPECT_NO_THROW(GraphqlTransport::ReplyTest("https://x.example/graphql", objects));
}

// FromJson does not fail on a bad setting: it drops or corrects the value and leaves a console
// line for a dropped endpoint.
TEST(GraphqlTransportRules, SettingsDropEndpointsThatBreakTheRule) {
    TestSupport::ConsoleCapture console;
    auto s = Render::Apis::ApiSettings::FromJson(Json::parse(R"({"Apis": {
        "defaultGraphqlUrl": "http://api.example.org/graphql",
        "urls": ["https://a.example/graphql", "http://b.example/graphql", "http://127.0.0.1:1/graphql"],
        "retryBound": -4, "clientTag": "tag"}})"));
    EXPECT_EQ(s.defaultGraphqlUrl, "");
    // The list closes up over a dropped entry, so the loopback address moves from index 2 to 1.
    // The console line checked below still uses the index from the file, urls[1], which is the one
    // a reader of the settings can look up.
    EXPECT_EQ(s.urls, (std::vector<std::string>{"https://a.example/graphql", "http://127.0.0.1:1/graphql"}));
    // A negative bound becomes 0, which means one send and no re-sends.
    EXPECT_EQ(s.retryBound, 0);
    EXPECT_EQ(s.clientTag, "tag");
    EXPECT_TRUE(console.Contains("Apis.defaultGraphqlUrl"));
    EXPECT_TRUE(console.Contains("Apis.urls[1]"));
    EXPECT_FALSE(console.Contains("b.example"));  // the line names the setting, not its value

    // The shipped settings: placeholders that reach no one, a bound and a tag.
    auto shipped = Render::Apis::ApiSettings::FromJson(
        Json::parse(TestSupport::ReadFile(TestSupport::SourceDir() / "content" / "settings.json")));
    // Refused endpoints would have been dropped by FromJson, so five left means that each of them
    // passed the rule. The same goes for the default endpoint, which would otherwise be empty.
    EXPECT_EQ(shipped.urls.size(), 5u);
    EXPECT_FALSE(shipped.defaultGraphqlUrl.empty());
    EXPECT_GT(shipped.retryBound, 0);
    EXPECT_FALSE(shipped.clientTag.empty());
}

// Gives the suite its own name; the set-up, the double and the frame loop come from ApiFixture.
class GraphqlTransportTest : public ApiFixture {};

TEST_F(GraphqlTransportTest, SteamUsesTheDefaultEndpointOtherPlatformsKeepOneDrawnFallback) {
    KORV_REQUIRE_PLATFORM_DOUBLE();
    const Json fixture = {{"operations", {{"getStoreConfig", {{"data", kStoreConfig}}}}}};
    for (const std::string platform : {"steam", "android"}) {
        SCOPED_TRACE(platform);
        // Runs once per platform on purpose. It replaces the double, so the request log starts
        // empty, and it resets Request, so the endpoint chosen for the previous platform is
        // forgotten.
        StartDouble(fixture);
        // Has to be set before the first request, because the platform decides which endpoint is
        // chosen and the choice then holds for the later requests.
        Render::App::platform = platform;
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Run(Request::GetStoreConfig(7, "render")).result, kStoreConfig);
        auto hits = Endpoints();
        ASSERT_EQ(hits.size(), 3u);
        // Three requests that collapse to one distinct query string all went to the same endpoint.
        EXPECT_EQ(std::set<std::string>(hits.begin(), hits.end()).size(), 1u) << "one endpoint for the run";
        if (platform == "steam") {
            EXPECT_EQ(hits[0], "e=default");
            // Steam draws nothing, so all five fallbacks stay in the list.
            EXPECT_EQ(Request::urls.size(), 5u);
        } else {
            // The draw may land on any of the five, so the test accepts each of them but not the
            // default.
            EXPECT_TRUE(std::regex_match(hits[0], std::regex("e=[1-5]"))) << hits[0];
            // The drawn endpoint is taken out of the list, 5 - 1 = 4, and the next check makes
            // sure that it is the one missing.
            EXPECT_EQ(Request::urls.size(), 4u);
            EXPECT_EQ(std::count(Request::urls.begin(), Request::urls.end(), Request::cureentAvailableGraphqlUrl()), 0);
        }
    }
}

TEST_F(GraphqlTransportTest, SendsTheIndentedBodyWithCallerHeadersFirstAndTheStoredBearerToken) {
    KORV_REQUIRE_PLATFORM_DOUBLE();
    StartDouble({{"operations", {{"getStoreConfig", {{"data", kStoreConfig}}}}}});
    ASSERT_TRUE(Engine::Credentials::Set("token", "tk-9"));

    EXPECT_EQ(Run(Request::GetStoreConfig(7, "render")).result, kStoreConfig);
    const Json body = {{"query", Request::kGetStoreConfig}, {"variables", {{"id", 7}, {"path", "render"}}}};
    // Goes straight to PostAsync, which takes its own address and headers, to see how caller
    // headers mix with the standard ones. The number 5 is deliberate: header values need not be
    // strings.
    Run(Request::PostAsync(double_->Url("/graphql?e=direct"), body, Json{{"X-Trace", "a"}, {"X-Count", 5}}));

    auto requests = double_->Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0]["body"], body);
    // Comparing the parsed body cannot show whitespace, so the indentation is checked through the
    // length: it must equal the size of the text that Stringify produces.
    EXPECT_EQ(TestSupport::PlatformDouble::Header(requests[0], "Content-Length"),
              std::to_string(Render::JSON::Stringify(body).size()))
        << "the body goes out as indented JSON";
    // The log keeps each header as a name and value pair in the order received; only the names
    // matter for the order check.
    std::vector<std::string> names;
    for (auto& h : requests[1]["headers"]) names.push_back(h[0].get<std::string>());
    const std::vector<std::string> order = {"X-Trace", "X-Count", "Content-Type", "Accept", "Authorization"};
    // The HTTP library may put headers of its own in front, so the comparison starts at the first
    // caller header and takes five names from there.
    auto first = std::find(names.begin(), names.end(), "X-Trace");
    ASSERT_NE(first, names.end());
    EXPECT_EQ(std::vector<std::string>(first, first + 5), order);
    EXPECT_EQ(TestSupport::PlatformDouble::Header(requests[1], "X-Count"), "5");
    EXPECT_EQ(TestSupport::PlatformDouble::Header(requests[1], "Accept"), "application/json");
    EXPECT_EQ(TestSupport::PlatformDouble::Header(requests[1], "Authorization"), "Bearer tk-9");

    // The token is read from the store for each request, so deleting it takes effect on the very
    // next one, without a reset.
    ASSERT_TRUE(Engine::Credentials::Delete("token"));
    Run(Request::GetStoreConfig(7, "render"));
    EXPECT_EQ(TestSupport::PlatformDouble::Header(double_->Requests().back(), "Authorization"), "");
}

// Each row gives the answers the double serves and the number of requests it must then have seen.
// An entry with "times" steps aside after that many answers and lets the next one take over.
TEST_F(GraphqlTransportTest, ResendsFailuresBelow200OrAbove400UpToTheBound) {
    KORV_REQUIRE_PLATFORM_DOUBLE();
    struct Case {
        const char* why;
        Json entries;
        std::string platform;
        std::size_t requests;
        const char* error;  // nullptr: success
    };
    const Json ok = {{"data", kStoreConfig}};
    const Json refusal = {{"code", "1"}, {"errors", {{{"message", "BAD_INPUT"}}}}};
    // With a bound of 2, a failing request is sent at most 1 + 2 = 3 times. Status 401 is above
    // 400 and is re-sent, while 400 itself is not: its body goes to the reply test, which supplies
    // the error text. Two 503 answers use up both re-sends, and the third request succeeds.
    const Case cases[] = {
        {"500 every time: the first send and two re-sends", Json::array({{{"status", 500}}}), "android", 3,
         "HTTP/1.1 500 Internal Server Error"},
        {"401 then success", Json::array({{{"status", 401}, {"times", 1}}, ok}), "android", 2, nullptr},
        {"two 503 then success, within the bound", Json::array({{{"status", 503}, {"times", 2}}, ok}), "android", 3,
         nullptr},
        {"400 goes to the reply test", Json::array({{{"status", 400}, {"body", refusal}}}), "android", 1, "BAD_INPUT"},
        {"steam never re-sends", Json::array({{{"status", 500}}}), "steam", 1, "HTTP/1.1 500 Internal Server Error"},
    };
    const Json body = {{"query", Request::kGetStoreConfig}, {"variables", {{"id", 1}}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        StartDouble({{"operations", {{"getStoreConfig", c.entries}}}}, 2);
        Render::App::platform = c.platform;
        // GraphqlApiAsync lets the failure through and returns the full reply, which is why the
        // node is fetched by its path below. GetStoreConfig would hide the error behind an empty
        // object.
        auto out = Run(Request::GraphqlApiAsync(body, std::nullopt));
        EXPECT_EQ(double_->Requests().size(), c.requests);
        EXPECT_EQ(out.failed, c.error != nullptr) << out.error;
        if (c.error) EXPECT_EQ(out.error, c.error);
        else EXPECT_EQ(Render::JSON::Get(*out.result, "data.getStoreConfig"), kStoreConfig);
    }

    // A dead endpoint: connection errors (status 0) use the bound up too (a fallback is left after
    // the draw, so re-sends are allowed); GetStoreConfig gives {}.
    WriteSettings({{"defaultGraphqlUrl", "http://127.0.0.1:1/graphql"},
                   {"urls", {"http://127.0.0.1:1/graphql", "http://127.0.0.1:1/graphql"}},
                   {"retryBound", 1}});
    // The last row left the platform at steam, where nothing is re-sent and the count below would
    // be 1.
    Render::App::platform = "android";
    TestSupport::ConsoleCapture console;
    EXPECT_EQ(Run(Request::GetStoreConfig(7, "render")).result, Json::object());
    int lines = 0;
    // No request reaches the double here, so attempts are counted by their console lines; each
    // match adds 1. The first send and one re-send make 2.
    for (auto& l : console.Lines()) lines += l.find(", URL:http://127.0.0.1:1/graphql") != std::string::npos;
    EXPECT_EQ(lines, 2);
}

TEST_F(GraphqlTransportTest, ARedirectAwayFromTheEndpointIsNotFollowed) {
    KORV_REQUIRE_PLATFORM_DOUBLE();
    // The second server would answer with a valid store config holding a "sign" key. Had the
    // redirect been followed, the result would differ from the empty object expected below.
    TestSupport::PlatformDouble elsewhere(Json{{"operations", {{"getStoreConfig", {{"data", {{"sign", Json::object()}}}}}}}});
    ASSERT_TRUE(elsewhere.Started());
    StartDouble({{"operations",
                  {{"getStoreConfig", {{"status", 307}, {"headers", {{"Location", elsewhere.Url("/graphql")}}}}}}}});
    EXPECT_EQ(Run(Request::GetStoreConfig(7, "render")).result, Json::object());
    // Status 307 lies between 200 and 400, so it is not re-sent either: one request in all.
    EXPECT_EQ(double_->Requests().size(), 1u);
    EXPECT_TRUE(elsewhere.Requests().empty()) << "the reply comes from the configured endpoint only";
}

TEST_F(GraphqlTransportTest, TheDoubleTakesVariablesAsTheClientsSendThem) {
    KORV_REQUIRE_PLATFORM_DOUBLE();
    StartDouble({{"operations",
                  {{"findStore", {{"when", {{"platform_key", "korvanta"}}}, {"data", {{"list", {{{"id", 3}}}}}}}}}}});
    // A single value for a list-typed variable, and a variable the document does not declare.
    const Json body = {{"query", "query ($id: [UInt!], $platform_key: [String!]) {\n"
                                 "  findStore(id: $id, platform_key: $platform_key) { list { id } }\n}"},
                       {"variables", {{"id", 3}, {"platform_key", "korvanta"}, {"uuid", "not-declared"}}}};
    auto out = Run(Request::GraphqlApiAsync(body, std::nullopt));
    ASSERT_FALSE(out.failed) << out.error;
    // The whole reply is compared, so the code "0" that the double adds around the data is part of
    // the expectation. The fatal check above comes first because a failed outcome has no result to
    // dereference.
    EXPECT_EQ(*out.result, Json({{"code", "0"}, {"data", {{"findStore", {{"list", {{{"id", 3}}}}}}}}}));
}

TEST_F(GraphqlTransportTest, ASlowReplyTimesOut) {
    KORV_REQUIRE_PLATFORM_DOUBLE();
    // The reply is held back for 7 seconds, longer than the client waits. The bound of 0 keeps it
    // to one attempt: re-sends would each wait again and could use up the 20 seconds after which
    // Run reports "(still running)" instead of the timeout.
    StartDouble({{"operations", {{"getStoreConfig", {{"delayMs", 7000}, {"data", kStoreConfig}}}}}}, 0);
    auto out = Run(Request::GraphqlApiAsync({{"query", Request::kGetStoreConfig}, {"variables", {{"id", 1}}}}, {}));
    ASSERT_TRUE(out.failed);
    EXPECT_NE(out.error.find("Timeout"), std::string::npos) << out.error;
}

TEST_F(GraphqlTransportTest, AReplyOverTheSizeBoundFailsWithoutBeingTested) {
    KORV_REQUIRE_PLATFORM_DOUBLE();
    // The filler alone is as long as the limit, so the JSON around it pushes the reply over. The
    // text is well formed and has code "0", so it would pass the reply test if it got that far;
    // the failure can only come from its size.
    const std::string huge = R"({"code":"0","data":{"getStoreConfig":")" +
                             std::string(GraphqlTransport::kMaxReplyBytes, 'x') + R"("}})";
    StartDouble({{"operations", {{"getStoreConfig", {{"status", 200}, {"body", huge}}}}}}, 0);
    auto out = Run(Request::GraphqlApiAsync({{"query", Request::kGetStoreConfig}, {"variables", {{"id", 1}}}}, {}));
    ASSERT_TRUE(out.failed);
    EXPECT_NE(out.error.find("exceeds the limit of " + std::to_string(GraphqlTransport::kMaxReplyBytes) + " bytes"),
              std::string::npos)
        << out.error;
}

TEST_F(GraphqlTransportTest, SignInStoresTokenAndUserAndAsksForVerificationWhenUnverified) {
    KORV_REQUIRE_PLATFORM_DOUBLE();
    // The false email_verified is what triggers the verification mail, and the null firebase node
    // must come back unchanged in the result and in the stored user.
    const Json user = {{"uuid", "u-1"}, {"token", "tk-1"}, {"email", "a@b.co"}, {"email_verified", false}, {"firebase", nullptr}};
    // The first login entry answers only the right password; the one without a condition catches
    // every other attempt. The mail operation always fails, to show that sign-in does not depend
    // on it.
    StartDouble({{"operations",
                  {{"firebaseLogin",
                    Json::array({{{"when", {{"password", "secret-1"}}}, {"data", user}}, {{"error", "INVALID_PASSWORD"}}})},
                   {"firebaseSendEmailVerification", {{"error", "MAIL_DOWN"}}}}}});

    auto wrong = Run(Request::FirebaseLogin("a@b.co", "nope-00", "en"));
    EXPECT_EQ(wrong.error, "INVALID_PASSWORD");
    // A refused sign-in must leave the store without a token, or later requests would carry one.
    EXPECT_EQ(Engine::Credentials::Get("token"), "");

    auto right = Run(Request::FirebaseLogin("a@b.co", "secret-1", "en"));
    ASSERT_FALSE(right.failed) << right.error;
    EXPECT_EQ(*right.result, user);
    EXPECT_EQ(Engine::Credentials::Get("token"), "tk-1");
    EXPECT_EQ(Json::parse(Engine::Credentials::Get("user")), user);
    // Sign-in starts the mail without waiting for it, so Run can return before it is sent. These
    // extra frames let the request go out and be answered before the log is read.
    Settle();
    auto mails = double_->RequestsFor("firebaseSendEmailVerification");
    ASSERT_EQ(mails.size(), 1u) << "one verification mail; its failure does not fail the sign-in";
    EXPECT_EQ(mails[0]["body"]["variables"], Json({{"lang", "en"}}));
    // Index 1 is the second login, the one that succeeded; index 0 was the wrong password.
    EXPECT_EQ(double_->RequestsFor("firebaseLogin")[1]["body"]["variables"],
              Json({{"email", "a@b.co"}, {"password", "secret-1"}, {"lang", "en"}}));
}

TEST_F(GraphqlTransportTest, SignInReplyWithoutATokenFailsAndStoresNothing) {
    KORV_REQUIRE_PLATFORM_DOUBLE();
    struct Case {
        const char* why;
        Json data;
    };
    // Both replies are successful as far as the transport can tell, so the failure has to come
    // from the sign-in step finding no token.
    const Case cases[] = {{"no node", nullptr}, {"a node without token", {{"uuid", "u-1"}, {"email_verified", true}}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        StartDouble({{"operations", {{"firebaseSignin", {{"data", c.data}}}}}});
        auto out = Run(Request::FirebaseSignin("a@b.co", "secret-1", "en", 7));
        EXPECT_TRUE(out.failed);
        // The user must be absent as well: storing it before checking the token would leave a
        // half-finished sign-in behind.
        EXPECT_FALSE(Engine::Credentials::Has("user"));
        EXPECT_FALSE(Engine::Credentials::Has("token"));
        // The registration type matches the clientTag that StartDouble writes into the settings;
        // the language and store id are the arguments of the call.
        EXPECT_EQ(double_->RequestsFor("firebaseSignin")[0]["body"]["variables"]["register"],
                  Json({{"type", "korvanta-engine"}, {"meta", {{"lang", "en"}, {"storeId", 7}}}}));
    }
}

TEST_F(GraphqlTransportTest, PlayTimeIsSentOnlyWithATokenAndKeepsItsUuid) {
    KORV_REQUIRE_PLATFORM_DOUBLE();
    StartDouble({{"operations", {{"addStorePlayTime", {{"data", {{"uuid", "pt-1"}}}}}}}});
    Render::App::platform = "android";

    // Without a token the call completes with an empty object and sends nothing, so the double's
    // log stays empty.
    EXPECT_EQ(Run(Request::AddStorePlayTime(7, "trial")).result, Json::object());
    EXPECT_TRUE(double_->Requests().empty());
    EXPECT_EQ(Run(Request::SetStorePlayTime(1)).result, Json::object()) << "no play-time uuid yet";
    EXPECT_TRUE(double_->Requests().empty());

    ASSERT_TRUE(Engine::Credentials::Set("token", "tk-2"));
    EXPECT_EQ(Run(Request::AddStorePlayTime(7, "trial")).result, Json({{"uuid", "pt-1"}}));
    // The uuid from the reply is kept in the preferences, so it outlives the call that fetched it.
    EXPECT_EQ(Engine::Preferences::GetString("StorePlayTimeUUID"), "pt-1");
    auto sent = double_->RequestsFor("addStorePlayTime");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(TestSupport::PlatformDouble::Header(sent[0], "Authorization"), "Bearer tk-2");
    const Json& v = sent[0]["body"]["variables"];
    EXPECT_EQ(v["store_id"], 7);
    EXPECT_EQ(v["type"], "trial");
    EXPECT_EQ(v["client"], "app");
    // Two different platforms are reported: the device is the one the engine runs on, while meta
    // carries App::platform, set to "android" above.
    EXPECT_EQ(v["device"], Engine::Application::Platform());
    EXPECT_EQ(v["meta"], Json({{"platform", "android"}}));
    // A new play time begins with no length, so its start and end are the same text: UTC with
    // seven fraction digits and a closing Z.
    EXPECT_EQ(v["started_at"], v["ended_at"]);
    EXPECT_TRUE(std::regex_match(v["started_at"].get<std::string>(),
                                 std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{7}Z)")))
        << v["started_at"];

    // A refused play time gives an empty object and keeps the uuid.
    StartDouble({{"operations", {{"addStorePlayTime", {{"error", "NOPE"}}}}}});
    // The token is still stored, so this call does reach the new double and is refused there,
    // unlike the first call of the test, which stopped before sending.
    EXPECT_EQ(Run(Request::AddStorePlayTime(7, "trial")).result, Json::object());
    EXPECT_EQ(Engine::Preferences::GetString("StorePlayTimeUUID"), "pt-1");
}

}  // namespace
