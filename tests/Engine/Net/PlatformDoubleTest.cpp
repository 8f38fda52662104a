// The client against the platform test double (tests/platform): GraphQL replies and content files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tests/support/ChildProcess.h"
#include "Polling.h"
#include "Engine/Core/Json.h"
#include "Engine/Net/HttpClient.h"
#include "Engine/Net/HttpRequest.h"
#include "tests/support/TestSupport.h"

using namespace Engine::Net;

namespace {

// Waits for ActiveCount() to reach 0 as well as for this request, so no transfer is left over to
// overlap the next one a test sends.
void RunUntilDone(const std::shared_ptr<HttpRequest>& r) {
    r->Send();
    NetTest::PollUntil([&] { return r->IsDone() && HttpClient::ActiveCount() == 0; });
    // PollUntil gives up after 20 s, so the state is asked again here. A failed ASSERT returns
    // from this helper only; the calling test goes on to its own checks.
    ASSERT_TRUE(r->IsDone()) << r->Url();
}

// gtest builds a new fixture object for each test, so each one has its own temporary folder and
// its own server process. SetUp fills base last, and a failure or skip before that keeps the test
// body from running.
class PlatformDoubleTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto platform = TestSupport::SourceDir() / "tests" / "platform";
        if (!NetTest::HasProgram("node") || !std::filesystem::exists(platform / "node_modules" / "graphql-http")) {
            // CI installs both through scripts/setup.sh; elsewhere the double may not be set up yet.
            if (std::getenv("CI")) FAIL() << "node or the double's npm packages are missing (scripts/setup.sh)";
            GTEST_SKIP() << "node or tests/platform/node_modules missing: run scripts/setup.sh";
        }
        // The outer static is the folder the double serves; the inner one is part of the URL path.
        std::filesystem::create_directories(dir.Path() / "static" / "static" / "json");
        TestSupport::WriteFile(dir.Path() / "static" / "game.json", "{\"version\":3}");
        TestSupport::WriteFile(dir.Path() / "static" / "static" / "json" / "restcountries.v2.all.json", "[]");
        // Lies one level above the served folder, so a request path that climbs out would find a
        // real file here, not a 404.
        TestSupport::WriteFile(dir.Path() / "secret.txt", "outside");
        server = std::make_unique<NetTest::ChildProcess>(std::vector<std::string>{
            "node", (platform / "server.js").string(), "--port", "0", "--static", (dir.Path() / "static").string()});
        ASSERT_TRUE(server->Started());
        const std::string line = server->WaitForLine("listening on ", 15000);
        ASSERT_FALSE(line.empty()) << "the double did not start";
        // The rest of the line becomes the prefix of the request URLs. The child is started with
        // port 0, so its address is known only from this output.
        base = line.substr(std::string("listening on ").size());
    }
    void TearDown() override { HttpClient::AbortAll(); }

    std::shared_ptr<HttpRequest> Graphql(const Engine::Json& body) {
        auto r = HttpRequest::Post(base + "/graphql", body.dump(2));
        r->SetHeader("Content-Type", "application/json");
        r->SetHeader("Accept", "application/json");
        r->SetHeader("Authorization", "Bearer tk");
        r->SetTimeout(5);
        return r;
    }

    TestSupport::TempDir dir;
    // Declared after dir and so destroyed before it: the process object goes first, then the
    // folder its --static option points to.
    std::unique_ptr<NetTest::ChildProcess> server;
    std::string base;
};

TEST_F(PlatformDoubleTest, AnswersGraphqlWithThePlatformReplyCode) {
    auto ok = Graphql({{"query", "query ($t: String!) { ping echo(text: $t) requestHeaders }"},
                       {"variables", {{"t", "ชื่อ 名前"}}}});
    RunUntilDone(ok);
    ASSERT_EQ(ok->Result(), HttpResult::Success) << ok->Error();
    auto reply = Engine::Json::parse(ok->Text());
    EXPECT_EQ(reply["code"], "0");
    EXPECT_EQ(reply["data"]["ping"], "pong");
    EXPECT_EQ(reply["data"]["echo"], "ชื่อ 名前");
    EXPECT_EQ(reply["data"]["requestHeaders"]["authorization"], "Bearer tk");

    // A resolver's error code, or "1" for any other error; the first error's message is kept.
    struct Case {
        std::string query;
        std::string code;
        std::string message;
    };
    const Case cases[] = {
        {"mutation { fail(message: \"nope\", code: \"42\") }", "42", "nope"},
        {"mutation { fail(message: \"plain\") }", "1", "plain"},
        {"{ nosuch }", "1", "Cannot query field \"nosuch\" on type \"Query\"."},
    };
    for (const auto& c : cases) {
        auto r = Graphql({{"query", c.query}, {"variables", Engine::Json::object()}});
        RunUntilDone(r);
        // A GraphQL error still counts as a successful transfer; the failure shows only in the
        // code and errors of the body.
        ASSERT_EQ(r->Result(), HttpResult::Success) << c.query;
        auto j = Engine::Json::parse(r->Text());
        EXPECT_EQ(j["code"], c.code) << c.query;
        EXPECT_EQ(j["errors"][0]["message"], c.message) << c.query;
    }
}

TEST_F(PlatformDoubleTest, ServesContentFilesFromItsFolderOnly) {
    struct Case {
        std::string path;
        long status;
        std::string body;
    };
    // %2e%2e decodes to .. and %2f to /, so both rows point at the secret.txt that SetUp wrote
    // above the served folder. They must get the same reply as missing.png, a file that was never
    // there.
    const Case cases[] = {
        {"//game.json", 200, "{\"version\":3}"},
        {"/static/json/restcountries.v2.all.json", 200, "[]"},
        {"/%2e%2e/secret.txt", 404, "not found"},
        {"/..%2fsecret.txt", 404, "not found"},
        {"/missing.png", 404, "not found"},
    };
    for (const auto& c : cases) {
        auto r = HttpRequest::Get(base + c.path);
        RunUntilDone(r);
        EXPECT_EQ(r->ResponseCode(), c.status) << c.path;
        EXPECT_EQ(r->Text(), c.body) << c.path;
    }
    auto json = HttpRequest::Get(base + "//game.json");
    RunUntilDone(json);
    EXPECT_EQ(json->GetResponseHeader("Content-Type"), "application/json; charset=utf-8");

    // Nothing in the test creates AssetBundles, so the download has to make the parent folder
    // itself before the file can be read back.
    const auto file = (dir.Path() / "AssetBundles" / "3.ab").string();
    auto download = HttpRequest::Download(base + "/game.json", file);
    RunUntilDone(download);
    EXPECT_EQ(download->Result(), HttpResult::Success);
    EXPECT_EQ(TestSupport::ReadFile(file), "{\"version\":3}");
}

}  // namespace
