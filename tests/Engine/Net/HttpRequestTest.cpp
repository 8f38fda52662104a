/*
 * Runs HTTP requests against a local server and checks their results, error texts, progress, files
 * and callbacks. Route gives each target a fixed behaviour, such as a late, torn or redirected
 * reply, and a test picks one through the URL. Send starts a request, while progress and
 * completions registered beforehand come from later polling, so most tests poll until the state
 * they need appears. The client's running requests and the reachable flag are shared by the whole
 * process, so the fixture resets both after each test.
 */
#include "Engine/Net/HttpRequest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "tests/support/ChildProcess.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/FrameHooks.h"
#include "Engine/Core/Json.h"
#include "Engine/Net/HttpClient.h"
#include "tests/support/LocalHttpServer.h"
#include "Polling.h"
#include "tests/support/TestSupport.h"

using namespace Engine::Net;
using NetTest::LocalHttpServer;
using NetTest::ServerRequest;
using NetTest::ServerResponse;

namespace {

// The letters cycle from a to z, so index 26 is an a again. Lost or shifted data shows up in a
// comparison, which a body of equal bytes could hide.
std::string Pattern(std::size_t n) {
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>('a' + i % 26);
    return s;
}

// Targets with a number in them are parsed: "/bytes/1000" answers with 1000 bytes and
// "/status/404" with that status. A target not listed here gets a 404.
ServerResponse Route(const ServerRequest& req) {
    ServerResponse res;
    const std::string& t = req.target;
    if (t == "/hello") {
        res.headers = {{"Content-Type", "text/plain"}, {"X-Thing", "one"}, {"x-thing", "two"}};
        res.body = "hello";
    } else if (t == "/echo") {
        Engine::Json j;
        j["method"] = req.method;
        j["headers"] = req.headers;
        j["body"] = req.body;
        res.body = j.dump();
    } else if (t.rfind("/status/", 0) == 0) {
        // "/status/" is 8 characters long, so the rest of "/status/404" is "404". The rest must
        // start with a number, or stoi throws.
        res.status = std::stoi(t.substr(8));
        res.reason = res.status == 404 ? "Not Found" : res.status == 500 ? "Internal Server Error" : "Whatever";
        // HTTP allows no body in a 204 reply.
        if (res.status != 204) res.body = "status page";
    } else if (t == "/slow") {
        res.delayMs = 5000;
        res.body = "late";
    } else if (t == "/redirect") {
        res.status = 302;
        res.reason = "Found";
        res.headers = {{"Location", "/hello"}, {"X-Redirect", "yes"}};
    } else if (t == "/redirect-file") {
        res.status = 302;
        res.reason = "Found";
        res.headers = {{"Location", "file:///etc/passwd"}};
    } else if (t.rfind("/bytes/", 0) == 0) {
        res.body = Pattern(std::stoul(t.substr(7)));
    } else if (t.rfind("/stream/", 0) == 0) {
        res.body = Pattern(std::stoul(t.substr(8)));
        // The same bytes as under "/bytes/", but their number is not announced, so the client
        // cannot know the size in advance.
        res.contentLength = false;
    } else if (t == "/held") {
        res.body = Pattern(1000);
        // Half of the body goes out and the rest waits for the server's Release, which gives tests
        // a steady point in the middle of a transfer.
        res.holdAfter = 500;
    } else if (t == "/trickle") {
        res.body = Pattern(200);
        // 200 bytes at 10 ms each take about 2 s, a rate of roughly 100 bytes per second.
        res.trickleMs = 10;
    } else if (t == "/to-loopback") {
        res.status = 302;
        res.reason = "Found";
        res.headers = {{"Location", "/hello"}};
    } else if (t == "/to-elsewhere") {
        res.status = 302;
        res.reason = "Found";
        // This host lies in a block reserved for documentation, so a redirect followed by mistake
        // would reach no real server.
        res.headers = {{"Location", "http://192.0.2.1/hello"}};
    } else if (t == "/torn") {
        res.body = Pattern(100);
        // Only 100 of the 1000 announced bytes are sent, so the body ends 900 short.
        res.announcedLength = 1000;
    } else {
        res.status = 404;
        res.reason = "Not Found";
    }
    return res;
}

// Polls until the request is done and its completion ran.
void RunUntilDone(const std::shared_ptr<HttpRequest>& r, bool* completed = nullptr) {
    // IsDone alone is not enough to wait for: a request that fails inside Send is done before its
    // completion has run. The optional flag covers callbacks of the caller. The ASSERT below
    // returns from this helper only, so the calling test goes on after a failure here.
    NetTest::PollUntil([&] { return r->IsDone() && HttpClient::ActiveCount() == 0 && (!completed || *completed); });
    ASSERT_TRUE(r->IsDone()) << r->Url();
}

// Files in a folder, by name.
std::vector<std::string> Listing(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class HttpTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Application::SetInternetReachable(true); }
    void TearDown() override {
        // Runs before the server and dir members are destroyed, so no request goes on using a
        // stopped server or a folder that is going away.
        HttpClient::AbortAll();
        Engine::Application::SetInternetReachable(true);
    }
    LocalHttpServer server{Route};
    TestSupport::TempDir dir;
};

TEST_F(HttpTest, GetIntoMemoryCompletesFromTheFramePhase) {
    auto r = HttpRequest::Get(server.Url("/hello"));
    int calls = 0;
    r->OnComplete([&](HttpRequest& req) {
        ++calls;
        EXPECT_TRUE(req.IsDone());
    });
    r->Send();
    r->Send();  // once only
    EXPECT_FALSE(r->IsDone());
    EXPECT_EQ(r->DownloadProgress(), 0.0f);

    // The frame's platform-events phase drives the request; the hook goes once nothing runs.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Runs the frame hooks instead of calling HttpClient::Poll, which shows that Send alone ties
    // the request to the frame. The deadline keeps a completion that never comes from hanging the
    // test.
    while (calls == 0 && std::chrono::steady_clock::now() < deadline) {
        Engine::FrameHooks::Run(Engine::FramePhase::PlatformEvents);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(HttpClient::ActiveCount(), 0u);
    EXPECT_EQ(r->Result(), HttpResult::Success);
    EXPECT_EQ(r->ResponseCode(), 200);
    EXPECT_EQ(r->Error(), "");
    EXPECT_EQ(r->Text(), "hello");
    EXPECT_EQ(r->Bytes().size(), 5u);
    EXPECT_EQ(r->DownloadedBytes(), 5u);
    EXPECT_EQ(r->DownloadProgress(), 1.0f);
    EXPECT_EQ(r->GetResponseHeader("content-type"), "text/plain");
    // Route sends "X-Thing" and "x-thing" as two headers. Names are compared without regard to
    // case, and the values of repeated ones are joined in the order they came.
    EXPECT_EQ(r->GetResponseHeader("X-THING"), "one, two");
    EXPECT_EQ(r->GetResponseHeader("Content-Length"), "5");
    EXPECT_EQ(r->GetResponseHeader("X-Missing"), std::nullopt);

    // A callback added after completion runs at once.
    r->OnComplete([&](HttpRequest&) { ++calls; });
    EXPECT_EQ(calls, 2);
}

TEST_F(HttpTest, PostSendsTheRawBodyAndHeadersAndCanBeAwaited) {
    // Line breaks, quotes and characters of several bytes are mixed here, so that any trimming or
    // encoding anew on the way would change the body.
    const std::string body = "{\n  \"query\": \"{ ping }\",\n  \"variables\": {\"name\": \"ชื่อ 名前\"}\n}";
    auto r = HttpRequest::Post(server.Url("/echo"), body);
    r->SetHeader("X-Custom", "abc");
    r->SetHeader("Content-Type", "text/plain");
    r->SetHeader("content-type", "application/json");  // replaces the earlier one
    r->SetHeader("Accept", "application/json");
    r->SetHeader("Authorization", "Bearer t0k");
    r->SetTimeout(5);

    bool resumed = false;
    // The lambda is a temporary that is gone at the end of this statement, while the coroutine
    // lives on until the reply arrives. The request and the flag are therefore passed as
    // parameters, which the coroutine frame keeps, and not captured. The flag is a reference, so
    // resumed must outlive the task.
    auto task = [](std::shared_ptr<HttpRequest> req, bool& flag) -> Engine::Task<void> {
        co_await req->SendAsync();
        flag = true;
    }(r, resumed);
    EXPECT_FALSE(resumed);
    // Passing the flag makes the wait last until the coroutine has resumed, not just until the
    // request is done.
    RunUntilDone(r, &resumed);
    EXPECT_TRUE(task.IsCompleted());

    ASSERT_EQ(r->Result(), HttpResult::Success);
    auto echo = Engine::Json::parse(r->Text());
    EXPECT_EQ(echo["method"], "POST");
    EXPECT_EQ(echo["body"], body);  // byte for byte
    EXPECT_EQ(echo["headers"]["content-type"], "application/json");
    EXPECT_EQ(echo["headers"]["accept"], "application/json");
    EXPECT_EQ(echo["headers"]["authorization"], "Bearer t0k");
    EXPECT_EQ(echo["headers"]["x-custom"], "abc");
    // size() counts bytes, not characters: each Thai or Japanese character here takes three in
    // UTF-8.
    EXPECT_EQ(echo["headers"]["content-length"], std::to_string(body.size()));
    // libcurl can add "Expect: 100-continue" to a POST and then hold the body back until the
    // server agrees; these requests must go without it.
    EXPECT_FALSE(echo["headers"].contains("expect"));
}

TEST_F(HttpTest, StatusCodesMapToResults) {
    struct Case {
        std::string path;
        HttpResult result;
        long code;
        std::string error;
        std::string text;
    };
    // The border lies between 399 and 400: below it the result is Success with no error text, from
    // 400 on it is ProtocolError with the status line as the text. The body stays readable in
    // both. For the redirect, the code and body are those of the page it leads to.
    const Case cases[] = {
        {"/status/200", HttpResult::Success, 200, "", "status page"},
        {"/status/204", HttpResult::Success, 204, "", ""},
        {"/status/399", HttpResult::Success, 399, "", "status page"},
        {"/status/400", HttpResult::ProtocolError, 400, "HTTP/1.1 400 Whatever", "status page"},
        {"/status/404", HttpResult::ProtocolError, 404, "HTTP/1.1 404 Not Found", "status page"},
        {"/status/500", HttpResult::ProtocolError, 500, "HTTP/1.1 500 Internal Server Error", "status page"},
        {"/redirect", HttpResult::Success, 200, "", "hello"},
    };
    for (const auto& c : cases) {
        auto r = HttpRequest::Get(server.Url(c.path));
        r->Send();
        RunUntilDone(r);
        EXPECT_EQ(r->Result(), c.result) << c.path;
        EXPECT_EQ(r->ResponseCode(), c.code) << c.path;
        EXPECT_EQ(r->Error(), c.error) << c.path;
        EXPECT_EQ(r->Text(), c.text) << c.path;
    }
    // Headers are those of the final response of a redirect chain.
    auto r = HttpRequest::Get(server.Url("/redirect"));
    r->Send();
    RunUntilDone(r);
    EXPECT_EQ(r->GetResponseHeader("X-Redirect"), std::nullopt);
    EXPECT_EQ(r->GetResponseHeader("X-Thing"), "one, two");
}

TEST_F(HttpTest, TimeOutIsAConnectionErrorWithoutStatus) {
    auto r = HttpRequest::Get(server.Url("/slow"));
    // The server waits 5 s, so the 0.2 s run out first. No status line has arrived by then, which
    // is why the response code stays 0.
    r->SetTimeout(0.2);
    r->Send();
    RunUntilDone(r);
    EXPECT_EQ(r->Result(), HttpResult::ConnectionError);
    EXPECT_EQ(r->ResponseCode(), 0);
    // This is libcurl's own wording for a timeout, so the check depends on the library's text.
    EXPECT_EQ(r->Error(), "Timeout was reached");
    EXPECT_EQ(r->Text(), "");
}

TEST_F(HttpTest, RequestsThatCannotStartFailAtOnceAndCompleteOnTheNextPoll) {
    struct Case {
        std::string url;
        std::string error;
    };
    const std::string port = std::to_string(server.Port());
    // The malformed ones are an empty string, an address without a scheme, a scheme without a host
    // and a path with a raw space. The first case names the live server's port, so a request that
    // did go out would be counted at the end.
    const Case cases[] = {
        {"ftp://127.0.0.1:" + port + "/hello", "Unsupported URL scheme \"ftp\": only http and https are fetched"},
        {"file:///etc/passwd", "Unsupported URL scheme \"file\": only http and https are fetched"},
        {"", "Malformed URL"},
        {"127.0.0.1:" + port + "/hello", "Malformed URL"},
        {"http://", "Malformed URL"},
        {"http://127.0.0.1:" + port + "/he llo", "Malformed URL"},
    };
    for (const auto& c : cases) {
        auto r = HttpRequest::Get(c.url);
        bool completed = false;
        r->OnComplete([&](HttpRequest&) { completed = true; });
        r->Send();
        EXPECT_TRUE(r->IsDone()) << c.url;
        EXPECT_FALSE(completed) << c.url;  // never inside Send
        EXPECT_EQ(r->Result(), HttpResult::ConnectionError) << c.url;
        EXPECT_EQ(r->Error(), c.error) << c.url;
        // One poll has to be enough to deliver the completion of a request that never ran.
        HttpClient::Poll();
        EXPECT_TRUE(completed) << c.url;
    }

    // A header that would start another header line is refused, not sent.
    auto r = HttpRequest::Get(server.Url("/hello"));
    r->SetHeader("X-Name", "a\r\nX-Injected: 1");
    r->Send();
    EXPECT_EQ(r->Result(), HttpResult::ConnectionError);
    EXPECT_EQ(r->Error(), "Invalid request header \"X-Name\"");
    HttpClient::Poll();
    // The count covers the whole test: neither the bad addresses nor the bad header led to a
    // connection that the server answered.
    EXPECT_EQ(server.RequestCount(), 0);
}

TEST_F(HttpTest, RedirectToAnotherSchemeIsRefused) {
    auto r = HttpRequest::Get(server.Url("/redirect-file"));
    r->Send();
    RunUntilDone(r);
    EXPECT_EQ(r->Result(), HttpResult::ConnectionError);
    // Neither the local file's content nor a body from the redirect reply may reach the caller.
    EXPECT_EQ(r->Text(), "");
}

TEST_F(HttpTest, BodiesOverTheLimitAreRefused) {
    // With a Content-Length the request is refused before the body; without one, once it grows past.
    for (const std::string path : {"/bytes/1000", "/stream/1000"}) {
        auto r = HttpRequest::Get(server.Url(path));
        // One byte less than the body. The request further down sets exactly 1000 and succeeds, so
        // the limit itself is still allowed.
        r->SetMaxBodyBytes(999);
        r->Send();
        RunUntilDone(r);
        EXPECT_EQ(r->Result(), HttpResult::ConnectionError) << path;
        EXPECT_EQ(r->Error(), "Response body exceeds the limit of 999 bytes") << path;
        // What the unannounced stream delivered before it crossed the limit is not handed out
        // either.
        EXPECT_EQ(r->Text(), "") << path;
    }
    auto r = HttpRequest::Get(server.Url("/stream/1000"));
    r->SetMaxBodyBytes(1000);
    r->Send();
    RunUntilDone(r);
    EXPECT_EQ(r->Result(), HttpResult::Success);
    EXPECT_EQ(r->Text(), Pattern(1000));
}

TEST_F(HttpTest, DownloadAppearsOnlyWhenComplete) {
    auto path = (dir.Path() / "AssetBundles" / "7.ab").string();  // the folder is created
    auto r = HttpRequest::Download(server.Url("/held"), path);
    r->Send();
    // The server stops at exactly 500 bytes, so this count is a resting point that polling cannot
    // step over.
    ASSERT_TRUE(NetTest::PollUntil([&] { return r->DownloadedBytes() == 500; }));
    EXPECT_FALSE(r->IsDone());
    EXPECT_FLOAT_EQ(r->DownloadProgress(), 0.5f);
    EXPECT_FALSE(std::filesystem::exists(path));  // still under a temporary name

    server.Release();
    RunUntilDone(r);
    EXPECT_EQ(r->Result(), HttpResult::Success);
    EXPECT_EQ(r->DownloadProgress(), 1.0f);
    // The body of a download goes to its file, so the text stays empty even on success.
    EXPECT_EQ(r->Text(), "");
    EXPECT_EQ(r->GetResponseHeader("Content-Length"), "1000");
    EXPECT_EQ(TestSupport::ReadFile(path), Pattern(1000));
    EXPECT_EQ(Listing(dir.Path() / "AssetBundles"), std::vector<std::string>{"7.ab"});
}

TEST_F(HttpTest, FailedDownloadLeavesTheOldFileWhole) {
    const auto path = (dir.Path() / "old.ab").string();
    struct Case {
        std::string path;
        HttpResult result;
    };
    const Case cases[] = {
        {"/torn", HttpResult::ConnectionError},        // closed before the announced length
        {"/status/404", HttpResult::ProtocolError},    // an error page is not the file
        {"/slow", HttpResult::ConnectionError},        // timed out
        {"/stream/5000", HttpResult::ConnectionError},  // over the limit
    };
    for (const auto& c : cases) {
        // Written anew for each case, so that one case that damages the file does not make the
        // next ones fail too.
        TestSupport::WriteFile(path, "old bytes");
        auto r = HttpRequest::Download(server.Url(c.path), path);
        // The 0.3 s end "/slow", which waits 5 s, and the 4096 bytes below end "/stream/5000". The
        // other two cases fail by themselves.
        r->SetTimeout(0.3);
        r->SetMaxBodyBytes(4096);
        r->Send();
        RunUntilDone(r);
        EXPECT_EQ(r->Result(), c.result) << c.path;
        EXPECT_EQ(TestSupport::ReadFile(path), "old bytes") << c.path;
        EXPECT_EQ(Listing(dir.Path()), std::vector<std::string>{"old.ab"}) << c.path;  // no temporary left
    }

    // A file that cannot be created fails at once, before anything is fetched.
    TestSupport::WriteFile(dir.Path() / "plain", "x");
    // "plain" is a file, so no folder of that name can hold the download. An unchanged count shows
    // that the failure came before any request went out.
    const int served = server.RequestCount();
    auto r = HttpRequest::Download(server.Url("/bytes/10"), (dir.Path() / "plain" / "f.ab").string());
    r->Send();
    EXPECT_EQ(r->Result(), HttpResult::DataProcessingError);
    HttpClient::Poll();
    EXPECT_EQ(server.RequestCount(), served);
}

// The stall rule ends transfers that wait too long for data, whatever stage they wait in; the
// share received stays as it was, and a transfer that keeps moving is not touched.
TEST_F(HttpTest, StallRuleEndsTransfersThatStopOrCrawl) {
    struct Case {
        std::string path;
        StallRule rule;
        HttpFailure failure;
        std::string error;
        float progress;  // -1: whatever share arrived by then
        const char* why;
    };
    // A rule holds the longest silence, then a minimum rate and how long a transfer may stay under
    // it; zeros turn the rate check off. "/trickle" moves about 100 bytes per second, so 1000 per
    // second for 0.4 s ends it. With a byte every 10 ms it never comes near a silence of 0.3 s, so
    // the other rule lets it finish.
    const Case cases[] = {
        {"/held", {0.3, 0, 0}, HttpFailure::Stalled, "Transfer stalled: no data for 0.3 s", 0.5f, "half sent, then nothing"},
        {"/slow", {0.3, 0, 0}, HttpFailure::Stalled, "Transfer stalled: no data for 0.3 s", 0.0f, "no reply at all"},
        {"/trickle", {5, 1000, 0.4}, HttpFailure::Stalled, "Transfer too slow: under 1000 bytes/s for 0.4 s", -1,
         "a byte every 10 ms"},
        {"/trickle", {0.3, 0, 0}, HttpFailure::None, "", 1.0f, "slow but never silent for 0.3 s"},
        {"/bytes/5000", {}, HttpFailure::None, "", 1.0f, "the defaults leave a healthy transfer alone"},
    };
    for (const auto& c : cases) {
        auto r = HttpRequest::Download(server.Url(c.path), (dir.Path() / "f.ab").string());
        r->SetStallRule(c.rule);
        r->Send();
        RunUntilDone(r);
        EXPECT_EQ(r->Failure(), c.failure) << c.why;
        EXPECT_EQ(r->Error(), c.error) << c.why;
        EXPECT_EQ(r->Result(), c.failure == HttpFailure::None ? HttpResult::Success : HttpResult::ConnectionError) << c.why;
        // How much of "/trickle" arrives before the cut varies from run to run, so only the upper
        // bound can be checked there.
        if (c.progress >= 0) EXPECT_FLOAT_EQ(r->DownloadProgress(), c.progress) << c.why;
        else EXPECT_LT(r->DownloadProgress(), 1.0f) << c.why;
        EXPECT_EQ(std::filesystem::exists(dir.Path() / "f.ab"), c.failure == HttpFailure::None) << c.why;
        // A file left by a case that succeeded would spoil the existence check of the next one.
        std::filesystem::remove(dir.Path() / "f.ab");
        // The "/held" reply still waits in the server after its client has given up; this lets it
        // end.
        server.Release();
    }
}

TEST(StallRule, ReadFromTheHttpSettings) {
    struct Case {
        const char* settings;
        StallRule rule;
        const char* why;
    };
    // Each member falls back to its default on its own, so one bad value does not discard the
    // others. Zero is a valid setting and is kept, while a negative number or a text is not.
    const Case cases[] = {
        {R"({})", {20, 1024, 30}, "defaults when absent"},
        {R"({"Http": {"stallSeconds": 2}})", {2, 1024, 30}, "one member given"},
        {R"({"Http": {"stallSeconds": 1.5, "lowSpeedBytesPerSecond": 0, "lowSpeedSeconds": 4}})", {1.5, 0, 4}, "all"},
        {R"({"Http": {"stallSeconds": -1, "lowSpeedSeconds": "9"}})", {20, 1024, 30}, "negative or text: default"},
        {R"({"Http": 3})", {20, 1024, 30}, "not a section"},
    };
    for (const auto& c : cases) {
        const StallRule r = StallRule::FromSettings(Engine::Json::parse(c.settings));
        EXPECT_EQ(r.stallSeconds, c.rule.stallSeconds) << c.why;
        EXPECT_EQ(r.lowSpeedBytesPerSecond, c.rule.lowSpeedBytesPerSecond) << c.why;
        EXPECT_EQ(r.lowSpeedSeconds, c.rule.lowSpeedSeconds) << c.why;
    }
}

// Progress is the share received, never 1 before the request succeeded.
TEST_F(HttpTest, ProgressStaysBelowOneUntilSuccess) {
    auto torn = HttpRequest::Download(server.Url("/torn"), (dir.Path() / "t.ab").string());
    torn->Send();
    RunUntilDone(torn);
    // A connection closed early has its own failure kind, apart from Stalled, although the result
    // is ConnectionError for both.
    EXPECT_EQ(torn->Failure(), HttpFailure::CutOff);
    EXPECT_FLOAT_EQ(torn->DownloadProgress(), 0.1f);  // 100 of the 1000 announced

    auto held = HttpRequest::Download(server.Url("/held"), (dir.Path() / "h.ab").string());
    held->Send();
    ASSERT_TRUE(NetTest::PollUntil([&] { return held->DownloadedBytes() == 500; }));
    EXPECT_FLOAT_EQ(held->DownloadProgress(), 0.5f);
    server.Release();
    RunUntilDone(held);
    EXPECT_EQ(held->DownloadProgress(), 1.0f);
}

// Secure-only requests reach https or loopback http, and follow redirects only under that rule.
TEST_F(HttpTest, SecureOnlyRequestsKeepToTheTransportRule) {
    struct Case {
        std::string url;
        HttpFailure failure;
        std::string error;
    };
    // The first two start at the local server, which plain http may reach because it is a loopback
    // host. The second is refused at its redirect and the third at its own address, hence the two
    // different texts.
    const Case cases[] = {
        {server.Url("/to-loopback"), HttpFailure::None, ""},
        {server.Url("/to-elsewhere"), HttpFailure::NotAllowed,
         "Redirect refused: only https, or plain http to a loopback host, never from https to http"},
        {"http://192.0.2.1/bundle.ab", HttpFailure::NotAllowed,
         "Address refused: only https, or plain http to a loopback host"},
    };
    for (const auto& c : cases) {
        auto r = HttpRequest::Get(c.url);
        r->SetSecureOnly(true);
        r->Send();
        RunUntilDone(r);
        EXPECT_EQ(r->Failure(), c.failure) << c.url;
        EXPECT_EQ(r->Error(), c.error) << c.url;
        if (c.failure == HttpFailure::None) {
            EXPECT_EQ(r->Text(), "hello") << c.url;
        }
    }
}

TEST_F(HttpTest, ForcedOfflineFailsNewAndRunningRequests) {
    auto running = HttpRequest::Download(server.Url("/held"), (dir.Path() / "f.ab").string());
    running->Send();
    // Waits until half the body is there, so the switch to offline hits a transfer that is really
    // under way and has a partly written file.
    ASSERT_TRUE(NetTest::PollUntil([&] { return running->DownloadedBytes() == 500; }));

    Engine::Application::SetInternetReachable(false);
    auto fresh = HttpRequest::Get(server.Url("/hello"));
    fresh->Send();
    EXPECT_EQ(fresh->Result(), HttpResult::ConnectionError);
    EXPECT_EQ(fresh->Error(), "Network is not reachable");

    // The running request is judged after this poll, whereas the fresh one has already failed
    // within Send.
    HttpClient::Poll();
    EXPECT_EQ(running->Result(), HttpResult::ConnectionError);
    EXPECT_EQ(running->Error(), "Network is not reachable");
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "f.ab"));
    // The temporary file with the first 500 bytes has to go as well, not just the final name.
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
    EXPECT_EQ(HttpClient::ActiveCount(), 0u);
}

TEST_F(HttpTest, AbortEndsARunningRequestAndRunsItsCompletion) {
    auto r = HttpRequest::Get(server.Url("/slow"));
    bool completed = false;
    r->OnComplete([&](HttpRequest&) {
        completed = true;
        // A completion may start another request.
        HttpRequest::Get(server.Url("/hello"))->Send();
    });
    r->Send();
    // One poll before the abort, so that the client has worked on the request and it does not end
    // unstarted.
    HttpClient::Poll();
    r->Abort();
    // Abort sets the result at once; the completion waits for the next poll, as it does for
    // requests that cannot start.
    EXPECT_EQ(r->Result(), HttpResult::ConnectionError);
    EXPECT_EQ(r->Error(), "Request aborted");
    // The completion sends a new request from inside this poll, so the client must cope with
    // another request being added while it is finishing one. TearDown ends the one left over.
    HttpClient::Poll();
    EXPECT_TRUE(completed);
    EXPECT_EQ(HttpClient::ActiveCount(), 1u);  // the one the completion started
}

TEST_F(HttpTest, TlsPeersAreVerified) {
    if (!NetTest::HasProgram("openssl")) GTEST_SKIP() << "openssl is not installed";
    const auto key = (dir.Path() / "key.pem").string();
    const auto cert = (dir.Path() / "cert.pem").string();
    // The -nodes option leaves the key without a passphrase and -subj supplies the name, so
    // neither this command nor the server below stops to ask for input.
    const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -subj /CN=127.0.0.1 -days 1 -keyout " + key +
                             " -out " + cert + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(make.c_str()), 0);
    NetTest::ChildProcess tls({"openssl", "s_server", "-accept", "127.0.0.1:0", "-cert", cert, "-key", key, "-www"});
    ASSERT_TRUE(tls.Started());
    std::string line = tls.WaitForLine("ACCEPT ", 10000);
    ASSERT_FALSE(line.empty());
    const std::string port = line.substr(line.rfind(':') + 1);

    // A self-signed certificate is refused.
    auto r = HttpRequest::Get("https://127.0.0.1:" + port + "/");
    r->Send();
    RunUntilDone(r);
    EXPECT_EQ(r->Result(), HttpResult::ConnectionError);
    // The handshake fails before any HTTP is exchanged, so there is no status to report.
    EXPECT_EQ(r->ResponseCode(), 0);
    EXPECT_EQ(r->Error(), "SSL peer certificate or SSH remote key was not OK");
}

}  // namespace
