#pragma once
// One HTTP(S) request: GET into memory, GET streamed into a file, or POST of a raw body.
//
// Requests run on the main thread through HttpClient, which polls them once per frame. Only http and
// https URLs are fetched; TLS peers are always verified. A request that cannot start (another scheme,
// a malformed URL or header, the network forced offline) is done at once with a connection error, and
// a download whose file cannot be created with a data-processing error; its completion is still
// delivered by the next poll, never inside Send.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Engine/Core/Task.h"

namespace Engine::Net {

enum class HttpResult {
    InProgress,
    Success,              // a response with a status below 400
    ConnectionError,      // no complete response: refused, timed out, TLS failure, aborted, over the limit
    ProtocolError,        // a response with a status of 400 or more
    DataProcessingError,  // the response arrived but could not be stored (download file)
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

    // The body of an in-memory request (empty for downloads).
    const std::string& Text() const { return body_; }
    std::vector<std::uint8_t> Bytes() const { return {body_.begin(), body_.end()}; }
    // Headers of the final response (after redirects); repeated names are joined with ", ".
    const HttpHeaders& ResponseHeaders() const { return responseHeaders_; }
    std::optional<std::string> GetResponseHeader(std::string_view name) const;

    std::uint64_t DownloadedBytes() const { return received_; }
    // 0 to 1: the share of the announced length received so far, below 1 until done, 1 when done;
    // 0 while the length is unknown.
    float DownloadProgress() const;

private:
    friend class HttpClient;
    struct Transfer;

    HttpRequest(HttpMethod method, std::string url);

    // Called by HttpClient.
    void Start();
    void Finish(int curlCode);
    void FailNow(HttpResult result, std::string error);
    void DeliverCompletion();

    bool AddBody(const char* data, std::size_t size);
    void AddHeaderLine(std::string_view line);

    HttpMethod method_;
    std::string url_;
    std::string requestBody_;
    std::string filePath_;
    HttpHeaders requestHeaders_;
    std::vector<std::string> headerOrder_;
    double timeoutSeconds_ = 0;
    bool followRedirects_ = true;
    std::uint64_t maxBody_ = kDefaultMaxMemoryBody;
    std::vector<std::function<void(HttpRequest&)>> callbacks_;

    bool sent_ = false;
    bool delivered_ = false;
    HttpResult result_ = HttpResult::InProgress;
    long responseCode_ = 0;
    std::string error_;
    std::string statusLine_;
    std::string body_;
    HttpHeaders responseHeaders_;
    std::uint64_t received_ = 0;
    std::int64_t expected_ = -1;
    bool overLimit_ = false;
    bool writeFailed_ = false;
    std::unique_ptr<Transfer> transfer_;
};

}  // namespace Engine::Net
