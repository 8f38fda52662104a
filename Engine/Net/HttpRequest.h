#pragma once
// One HTTP(S) request: GET into memory, GET streamed into a file, or POST of a raw body.
//
// Requests run on the main thread through HttpClient, which polls them once per frame. Only http and
// https URLs are fetched; TLS peers are always verified. A request that cannot start (another scheme,
// a malformed URL or header, the network forced offline) is done at once with a connection error, and
// a download whose file cannot be created with a data-processing error; its completion is still
// delivered by the next poll, never inside Send.
//
// Two rules callers switch on for requests to the content network: the stall rule (no byte for a
// while, or too few bytes a second for a while, ends the request, on top of a connect time-out),
// checked by each poll against the steady clock; and the transport rule (UrlRule.h) for the address
// and every redirect.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Engine/Core/Json.h"
#include "Engine/Core/Task.h"

namespace Engine::Net {

enum class HttpResult {
    InProgress,
    Success,              // a response with a status below 400
    ConnectionError,      // no complete response: refused, timed out, TLS failure, aborted, over the limit
    ProtocolError,        // a response with a status of 400 or more
    DataProcessingError,  // the response arrived but could not be stored (download file)
};

// Why a request failed, for callers that tell their user.
enum class HttpFailure {
    None,
    NotAllowed,  // the address or a redirect breaks the transport rule
    Offline,     // the network is forced off
    Connect,     // no connection, refused, TLS, malformed, aborted
    TimedOut,    // the whole-request or connect time-out
    Stalled,     // the stall rule
    CutOff,      // the connection ended before the whole body
    TooLarge,    // over the body limit
    Status,      // a status of 400 or more
    DiskFull,    // the download file: no space left
    FileWrite,   // the download file could not be written otherwise
};

// Values of 0 switch a part off.
struct StallRule {
    double stallSeconds = 20;              // no byte at all for this long; also the connect time-out
    double lowSpeedBytesPerSecond = 1024;  // fewer bytes a second than this ...
    double lowSpeedSeconds = 30;           // ... over a window this long
    // The "Http" section of a settings document; members that are missing or not non-negative
    // numbers keep the defaults above.
    static StallRule FromSettings(const Json& settings);
};

enum class HttpMethod { Get, Post };

// Header names compare without regard to letter case.
struct HeaderNameLess {
    bool operator()(std::string_view a, std::string_view b) const;
    using is_transparent = void;
};
using HttpHeaders = std::map<std::string, std::string, HeaderNameLess>;

class HttpRequest : public std::enable_shared_from_this<HttpRequest> {
public:
    // Largest response body kept in memory, and written to a file, unless SetMaxBodyBytes says otherwise.
    static constexpr std::uint64_t kDefaultMaxMemoryBody = 64ull << 20;
    static constexpr std::uint64_t kDefaultMaxFileBody = 8ull << 30;
    static constexpr int kMaxRedirects = 32;

    static std::shared_ptr<HttpRequest> Get(std::string url);
    // The body is sent as given (callers pass UTF-8 JSON text); set its Content-Type with SetHeader.
    static std::shared_ptr<HttpRequest> Post(std::string url, std::string body);
    // GET whose body goes to a temporary file beside `filePath`, renamed into place only when the
    // whole body of a successful response arrived; otherwise the old file is left as it was.
    static std::shared_ptr<HttpRequest> Download(std::string url, std::string filePath);

    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    // Set-up, before Send. Headers go out in the order first set; a later header of the same name
    // replaces the earlier one's value.
    void SetHeader(const std::string& name, const std::string& value);
    void SetTimeout(double seconds);  // whole request; 0 (the default) waits without limit
    // Redirects are followed (http and https only) unless switched off; a redirect not followed
    // is the response.
    void SetFollowRedirects(bool follow) { followRedirects_ = follow; }
    void SetMaxBodyBytes(std::uint64_t bytes);
    void SetStallRule(const StallRule& rule) { stall_ = rule; }
    // Only https, or plain http to a loopback host, for the address and every redirect, and no
    // redirect from https to http; a request that breaks it fails as NotAllowed.
    void SetSecureOnly(bool secureOnly) { secureOnly_ = secureOnly; }
    // Runs on the main thread once the request is done (after the fields below are final).
    void OnComplete(std::function<void(HttpRequest&)> callback);

    // Starts the request; later calls do nothing.
    void Send();
    // Sends when not yet sent and resumes once the request is done. HTTP and transport failures do
    // not throw: read Result().
    Task<void> SendAsync();
    // Ends a running request as a connection error ("Request aborted"); its completion still runs.
    void Abort();

    HttpMethod Method() const { return method_; }
    const std::string& Url() const { return url_; }
    const std::string& FilePath() const { return filePath_; }
    const HttpHeaders& RequestHeaders() const { return requestHeaders_; }
    bool IsSent() const { return sent_; }

    bool IsDone() const { return result_ != HttpResult::InProgress; }
    HttpResult Result() const { return result_; }
    bool Succeeded() const { return result_ == HttpResult::Success; }
    // The final response's status; 0 when no response arrived.
    long ResponseCode() const { return responseCode_; }
    // Why the request failed ("" on success): a transport error text, or the status line
    // ("HTTP/1.1 404 Not Found") of a protocol error.
    const std::string& Error() const { return error_; }
    HttpFailure Failure() const { return failure_; }

    // The body of an in-memory request (empty for downloads).
    const std::string& Text() const { return body_; }
    std::vector<std::uint8_t> Bytes() const { return {body_.begin(), body_.end()}; }
    // Headers of the final response (after redirects); repeated names are joined with ", ".
    const HttpHeaders& ResponseHeaders() const { return responseHeaders_; }
    std::optional<std::string> GetResponseHeader(std::string_view name) const;

    std::uint64_t DownloadedBytes() const { return received_; }
    // 0 to 1: the share of the announced length received, rounded down to a thousandth; 1 only
    // once the request succeeded, so a failed one keeps the share it reached; 0 while the length
    // is unknown.
    float DownloadProgress() const;

private:
    friend class HttpClient;
    struct Transfer;

    HttpRequest(HttpMethod method, std::string url);

    // Called by HttpClient.
    void Start();
    void Finish(int curlCode);
    void FailNow(HttpResult result, std::string error, HttpFailure failure = HttpFailure::Connect);
    // Ends the request under the stall rule when it has waited too long for data.
    void CheckStall(std::chrono::steady_clock::time_point now);
    bool RedirectAllowed(std::string_view location);
    void DeliverCompletion();

    bool AddBody(const char* data, std::size_t size);
    bool AddHeaderLine(std::string_view line);  // false ends the transfer

    HttpMethod method_;
    std::string url_;
    std::string requestBody_;
    std::string filePath_;
    HttpHeaders requestHeaders_;
    std::vector<std::string> headerOrder_;
    double timeoutSeconds_ = 0;
    bool followRedirects_ = true;
    std::uint64_t maxBody_ = kDefaultMaxMemoryBody;
    std::optional<StallRule> stall_;
    bool secureOnly_ = false;
    std::vector<std::function<void(HttpRequest&)>> callbacks_;

    bool sent_ = false;
    bool delivered_ = false;
    HttpResult result_ = HttpResult::InProgress;
    long responseCode_ = 0;
    std::string error_;
    HttpFailure failure_ = HttpFailure::None;
    std::string statusLine_;
    std::string body_;
    HttpHeaders responseHeaders_;
    std::uint64_t received_ = 0;
    std::int64_t expected_ = -1;
    bool overLimit_ = false;
    bool writeFailed_ = false;
    bool redirectRefused_ = false;
    // Stall rule: when a byte last came, and the low-speed window's start and byte count then.
    std::chrono::steady_clock::time_point lastByte_;
    std::chrono::steady_clock::time_point windowStart_;
    std::uint64_t wireBytes_ = 0;
    std::uint64_t windowBytes_ = 0;
    std::unique_ptr<Transfer> transfer_;
};

}  // namespace Engine::Net
