/*
 * Carries one HTTP request from its checks to its completion. Send lists the request with
 * HttpClient and calls Start, which validates it, opens any target file and sets up a curl handle.
 * While HttpClient::Poll runs curl, AddHeaderLine and AddBody take in the response; to refuse it
 * they set a flag and make curl stop, and Finish turns flags, curl code and status into the
 * result. FailNow is the common way to fail, and DeliverCompletion runs the waiting callbacks
 * later, from Poll.
 */
#include "Engine/Net/HttpRequest.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

#include "Engine/Core/Application.h"
#include "Engine/Core/Ascii.h"
#include "Engine/Core/Async.h"
#include "Engine/Core/Console.h"
#include "Engine/IO/Files.h"
#include "Engine/Net/CurlLibrary.h"
#include "Engine/Net/HttpClient.h"
#include "Engine/Net/UrlRule.h"

namespace Engine::Net {
namespace {

// Around header lines, names and values.
constexpr std::string_view kHeaderSpace = " \t\r\n";

// RFC 9110 token characters.
bool IsHeaderName(std::string_view name) {
    if (name.empty()) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        return std::isalnum(u) || std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
    });
}

// No line breaks or NULs: a value must not start another header.
bool IsHeaderValue(std::string_view value) {
    // The explicit length keeps the NUL in the search set; a plain literal would end before it.
    return value.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

// Why a URL is not fetched, or none when it is an http or https URL.
std::optional<std::string> CheckUrl(const std::string& url) {
    const Curl::Api& curl = Curl::Functions();
    CURLU* u = curl.curl_url();
    if (!u) return "Out of memory";
    std::optional<std::string> problem;
    // The flag lets the parser accept schemes curl does not know, so that such a URL gets the
    // scheme message below instead of passing as malformed.
    if (curl.curl_url_set(u, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) {
        problem = "Malformed URL";
    } else {
        char* scheme = nullptr;
        char* host = nullptr;
        if (curl.curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK || !scheme) {
            problem = "Malformed URL";
        } else if (std::string_view s(scheme); s != "http" && s != "https") {
            problem = fmt::format("Unsupported URL scheme \"{0}\": only http and https are fetched", s);
        } else if (curl.curl_url_get(u, CURLUPART_HOST, &host, 0) != CURLUE_OK || !host || !*host) {
            problem = "Malformed URL";
        }
        curl.curl_free(scheme);
        curl.curl_free(host);
    }
    curl.curl_url_cleanup(u);
    return problem;
}

// Loopback never goes through a proxy, whatever the environment says.
std::string NoProxyList() {
    // CURLOPT_NOPROXY replaces what curl would read from the environment, so the user's own list
    // is added here. The first non-empty variable wins: when no_proxy is set, NO_PROXY is not
    // read.
    std::string list = "localhost,127.0.0.1,::1";
    for (const char* name : {"no_proxy", "NO_PROXY"}) {
        if (const char* v = std::getenv(name); v && *v) return list + "," + v;
    }
    return list;
}

using SteadyClock = std::chrono::steady_clock;

constexpr const char* kRuleText = "only https, or plain http to a loopback host";

double Seconds(SteadyClock::duration d) { return std::chrono::duration<double>(d).count(); }

// A member of the "Http" section when it is a non-negative number.
void ReadSetting(const Json& section, const char* key, double& into) {
    auto it = section.find(key);
    // A missing, negative or non-numeric setting leaves the default in place; 0 is accepted and
    // turns its check off in CheckStall.
    if (it != section.end() && it->is_number() && it->get<double>() >= 0) into = it->get<double>();
}

HttpFailure FileFailure(int err) {
    return err == ENOSPC || err == EDQUOT ? HttpFailure::DiskFull : HttpFailure::FileWrite;
}

HttpFailure FailureOf(CURLcode code, std::uint64_t received) {
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT: return HttpFailure::TimedOut;
        case CURLE_PARTIAL_FILE: return HttpFailure::CutOff;
        // The same receive error means a cut-off body once body bytes were kept, but a failed
        // connection when there were none.
        case CURLE_RECV_ERROR: return received > 0 ? HttpFailure::CutOff : HttpFailure::Connect;
        default: return HttpFailure::Connect;
    }
}

}  // namespace

StallRule StallRule::FromSettings(const Json& settings) {
    StallRule rule;
    auto section = settings.is_object() ? settings.find("Http") : settings.end();
    if (!settings.is_object() || section == settings.end() || !section->is_object()) return rule;
    ReadSetting(*section, "stallSeconds", rule.stallSeconds);
    ReadSetting(*section, "lowSpeedBytesPerSecond", rule.lowSpeedBytesPerSecond);
    ReadSetting(*section, "lowSpeedSeconds", rule.lowSpeedSeconds);
    return rule;
}

bool HeaderNameLess::operator()(std::string_view a, std::string_view b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(Ascii::Lower(x)) < static_cast<unsigned char>(Ascii::Lower(y));
    });
}

// What lives as long as the transfer: the curl handle, its header list and the file being written.
// Destroying it is how a transfer is stopped. The order matters: the easy handle leaves the multi
// handle before it is cleaned up, and the header list goes after it because curl uses the list
// without copying. The file member is destroyed last, which removes an uncommitted temporary file.
struct HttpRequest::Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    bool attached = false;
    Files::AtomicFileWriter file;

    ~Transfer() {
        const Curl::Api& curl = Curl::Functions();
        if (attached) HttpClient::Detach(easy);
        if (easy) curl.curl_easy_cleanup(easy);
        if (headers) curl.curl_slist_free_all(headers);
    }
};

HttpRequest::HttpRequest(HttpMethod method, std::string url) : method_(method), url_(std::move(url)) {}
HttpRequest::~HttpRequest() = default;

std::shared_ptr<HttpRequest> HttpRequest::Get(std::string url) {
    return std::shared_ptr<HttpRequest>(new HttpRequest(HttpMethod::Get, std::move(url)));
}

std::shared_ptr<HttpRequest> HttpRequest::Post(std::string url, std::string body) {
    std::shared_ptr<HttpRequest> r(new HttpRequest(HttpMethod::Post, std::move(url)));
    r->requestBody_ = std::move(body);
    return r;
}

std::shared_ptr<HttpRequest> HttpRequest::Download(std::string url, std::string filePath) {
    std::shared_ptr<HttpRequest> r(new HttpRequest(HttpMethod::Get, std::move(url)));
    r->filePath_ = std::move(filePath);
    r->maxBody_ = kDefaultMaxFileBody;
    return r;
}

void HttpRequest::SetHeader(const std::string& name, const std::string& value) {
    auto [it, added] = requestHeaders_.insert_or_assign(name, value);
    // A repeated name changes the value but keeps its first place and spelling, since
    // insert_or_assign leaves the existing key alone.
    if (added) headerOrder_.push_back(it->first);
}

// Zero, negative and NaN all mean no timeout.
void HttpRequest::SetTimeout(double seconds) { timeoutSeconds_ = seconds > 0 ? seconds : 0; }
void HttpRequest::SetMaxBodyBytes(std::uint64_t bytes) { maxBody_ = bytes; }

void HttpRequest::OnComplete(std::function<void(HttpRequest&)> callback) {
    if (!callback) return;
    // Also the path for a callback added from inside a completion: the list has been moved out by
    // then, so one pushed onto callbacks_ would not be run.
    if (delivered_) callback(*this);
    else callbacks_.push_back(std::move(callback));
}

void HttpRequest::Send() {
    if (sent_) return;
    sent_ = true;
    // Listed before Start, so a request that fails at once still gets its completion from a Poll
    // and not from inside Send.
    HttpClient::Add(shared_from_this());
    Start();
}

Task<void> HttpRequest::SendAsync() {
    auto self = shared_from_this();  // alive until the caller resumes
    if (delivered_) co_return;
    TaskCompletionSource<void> done;
    OnComplete([done](HttpRequest&) mutable { done.TrySetResult(); });
    Send();
    co_await done.GetTask();
}

void HttpRequest::Abort() {
    if (!sent_ || IsDone()) return;
    FailNow(HttpResult::ConnectionError, "Request aborted");
}

std::optional<std::string> HttpRequest::GetResponseHeader(std::string_view name) const {
    auto it = responseHeaders_.find(name);
    if (it == responseHeaders_.end()) return std::nullopt;
    return it->second;
}

float HttpRequest::DownloadProgress() const {
    if (result_ == HttpResult::Success) return 1.0f;
    if (expected_ <= 0) return 0.0f;
    // Rounded down to thousandths and held below 1, which is kept for success: 2 of 3 bytes give
    // 0.666, and 3 of 3 give 0.999 until Finish has set the result.
    const double share = std::floor(static_cast<double>(received_) * 1000.0 / static_cast<double>(expected_)) / 1000.0;
    return static_cast<float>(std::min(share, 0.999));
}

// Sets the result but runs no callback; Poll does that. Arguments read from transfer_, such as the
// file's error number, are evaluated before the reset, so callers may pass them. It must not be
// called from a curl callback, since it frees the handle curl is working on. The response code and
// headers stay.
void HttpRequest::FailNow(HttpResult result, std::string error, HttpFailure failure) {
    transfer_.reset();  // stops the transfer and drops a partial download
    body_.clear();
    result_ = result;
    error_ = std::move(error);
    failure_ = failure;
}

void HttpRequest::CheckStall(SteadyClock::time_point now) {
    if (!stall_ || IsDone() || !transfer_) return;
    const StallRule& rule = *stall_;
    // The clock starts in Start and arriving header or body data restarts it, so connecting and
    // waiting for the server count as silence.
    if (rule.stallSeconds > 0 && Seconds(now - lastByte_) >= rule.stallSeconds)
        return FailNow(HttpResult::ConnectionError,
                       fmt::format("Transfer stalled: no data for {0} s", rule.stallSeconds), HttpFailure::Stalled);
    if (rule.lowSpeedBytesPerSecond <= 0 || rule.lowSpeedSeconds <= 0) return;
    // Speed is judged once per window, not at each poll. With 100 bytes/s for 10 s, the first poll
    // after 10 s needs 1000 new bytes: 999 fail, 1000 open the next window.
    if (Seconds(now - windowStart_) < rule.lowSpeedSeconds) return;
    if (static_cast<double>(wireBytes_ - windowBytes_) < rule.lowSpeedBytesPerSecond * rule.lowSpeedSeconds)
        return FailNow(HttpResult::ConnectionError,
                       fmt::format("Transfer too slow: under {0} bytes/s for {1} s", rule.lowSpeedBytesPerSecond,
                                   rule.lowSpeedSeconds),
                       HttpFailure::Stalled);
    windowStart_ = now;
    windowBytes_ = wireBytes_;
}

// A redirect's target, from the Location of a 3xx response of the current address, under the
// transport rule. Checked before curl follows it, so a refused target is never contacted.
bool HttpRequest::RedirectAllowed(std::string_view location) {
    const Curl::Api& curl = Curl::Functions();
    char* current = nullptr;
    curl.curl_easy_getinfo(transfer_->easy, CURLINFO_EFFECTIVE_URL, &current);
    bool allowed = false;
    if (CURLU* u = curl.curl_url()) {
        char* target = nullptr;
        const std::string ref(location);
        // Setting a relative reference on a handle that already holds a URL resolves it, so "/b"
        // becomes a full address on the current host. A step that fails leaves allowed false, so
        // an unreadable target is refused.
        if (current && curl.curl_url_set(u, CURLUPART_URL, current, 0) == CURLUE_OK &&
            curl.curl_url_set(u, CURLUPART_URL, ref.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK &&
            curl.curl_url_get(u, CURLUPART_URL, &target, 0) == CURLUE_OK && target)
            allowed = MayRedirect(url_, target);
        curl.curl_free(target);
        curl.curl_url_cleanup(u);
    }
    if (!allowed) redirectRefused_ = true;
    return allowed;
}

// Early returns go through FailNow, so the caller learns of them by the completion. Load comes
// first because CheckUrl needs its table, and the checks come before the transfer and its file are
// created.
void HttpRequest::Start() {
    std::string missing;
    const Curl::Api* api = Curl::Load(&missing);
    if (!api) return FailNow(HttpResult::ConnectionError, missing);
    const Curl::Api& curl = *api;
    if (auto problem = CheckUrl(url_)) return FailNow(HttpResult::ConnectionError, *problem);
    if (secureOnly_ && !IsSecureOrLoopback(url_))
        return FailNow(HttpResult::ConnectionError, fmt::format("Address refused: {0}", kRuleText),
                       HttpFailure::NotAllowed);
    for (const auto& [name, value] : requestHeaders_) {
        if (!IsHeaderName(name) || !IsHeaderValue(value))
            return FailNow(HttpResult::ConnectionError, "Invalid request header \"" + name + "\"");
    }
    if (Application::InternetReachability() == NetworkReachability::NotReachable)
        return FailNow(HttpResult::ConnectionError, "Network is not reachable", HttpFailure::Offline);

    transfer_ = std::make_unique<Transfer>();
    Transfer& t = *transfer_;
    // Opened before curl starts, so an unwritable target costs no traffic.
    if (!filePath_.empty() && !t.file.Open(filePath_))
        return FailNow(HttpResult::DataProcessingError, "Cannot write the file " + filePath_, FileFailure(t.file.LastError()));
    t.easy = curl.curl_easy_init();
    if (!t.easy) return FailNow(HttpResult::ConnectionError, "Out of memory");
    CURL* e = t.easy;

    curl.curl_easy_setopt(e, CURLOPT_URL, url_.c_str());
    // Poll reads this pointer back to find the request; the client's list keeps the request alive
    // meanwhile.
    curl.curl_easy_setopt(e, CURLOPT_PRIVATE, this);
    curl.curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl.curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl.curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl.curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, followRedirects_ ? 1L : 0L);
    curl.curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(kMaxRedirects));
    curl.curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl.curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    const std::string noProxy = NoProxyList();
    curl.curl_easy_setopt(e, CURLOPT_NOPROXY, noProxy.c_str());
    // Rounded up, because 0 ms would mean no timeout to curl: 0.0004 s becomes 1 ms.
    if (timeoutSeconds_ > 0)
        curl.curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(std::ceil(timeoutSeconds_ * 1000.0)));
    // Lets curl refuse early when the server announces a larger size; AddBody counts what really
    // arrives, for responses without a length.
    if (maxBody_ > 0) curl.curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBody_));
    if (stall_ && stall_->stallSeconds > 0)
        curl.curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(std::ceil(stall_->stallSeconds * 1000.0)));
    lastByte_ = windowStart_ = SteadyClock::now();

    if (method_ == HttpMethod::Post) {
        curl.curl_easy_setopt(e, CURLOPT_POST, 1L);
        // Not copied by curl, unlike string options such as the URL: requestBody_ must stay
        // unchanged until the transfer ends.
        curl.curl_easy_setopt(e, CURLOPT_POSTFIELDS, requestBody_.data());
        curl.curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(requestBody_.size()));
        // A name with nothing after the colon removes the header; otherwise curl may send "Expect:
        // 100-continue" with larger bodies and wait for the server's go-ahead.
        t.headers = curl.curl_slist_append(t.headers, "Expect:");
    } else {
        curl.curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    }
    for (const auto& name : headerOrder_) {
        const std::string& value = requestHeaders_.find(name)->second;
        // "Name;" is how curl sends a header with an empty value.
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        t.headers = curl.curl_slist_append(t.headers, line.c_str());
    }
    if (t.headers) curl.curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);

    curl.curl_easy_setopt(e, CURLOPT_WRITEDATA, this);
    // The unary plus turns the lambda into a plain function pointer, which a variadic call needs.
    // Returning a count other than n makes curl stop with an error, whose real cause Finish takes
    // from the flags.
    curl.curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, +[](char* p, size_t, size_t n, void* self) -> size_t {
        return static_cast<HttpRequest*>(self)->AddBody(p, n) ? n : 0;
    });
    curl.curl_easy_setopt(e, CURLOPT_HEADERDATA, this);
    curl.curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, +[](char* p, size_t, size_t n, void* self) -> size_t {
        return static_cast<HttpRequest*>(self)->AddHeaderLine(std::string_view(p, n)) ? n : 0;
    });
    // curl calls the progress function only with this off. The function supplies the total for
    // DownloadProgress and skips the 0 that stands for an unknown size.
    curl.curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl.curl_easy_setopt(e, CURLOPT_XFERINFODATA, this);
    curl.curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION,
                     +[](void* self, curl_off_t total, curl_off_t, curl_off_t, curl_off_t) -> int {
                         if (total > 0) static_cast<HttpRequest*>(self)->expected_ = total;
                         return 0;
                     });

    if (!HttpClient::Attach(e)) return FailNow(HttpResult::ConnectionError, "Cannot start the request");
    // Set only after success: Transfer's destructor must not detach a handle that was never added.
    t.attached = true;
}

bool HttpRequest::AddBody(const char* data, std::size_t size) {
    lastByte_ = SteadyClock::now();
    wireBytes_ += size;
    // Checked before storing, so no byte past the limit is kept: with a limit of 10 and 8
    // received, 2 more pass and 3 are refused.
    if (maxBody_ > 0 && received_ + size > maxBody_) {
        overLimit_ = true;
        return false;
    }
    if (!filePath_.empty()) {
        if (!transfer_->file.Write(data, size)) {
            writeFailed_ = true;
            return false;
        }
    } else {
        body_.append(data, size);
    }
    received_ += size;
    return true;
}

bool HttpRequest::AddHeaderLine(std::string_view line) {
    lastByte_ = SteadyClock::now();
    wireBytes_ += line.size();
    line = Ascii::Trim(line, kHeaderSpace);
    if (line.empty()) return true;
    if (line.size() >= 5 && line.substr(0, 5) == "HTTP/") {
        // A new response (redirect, 100 Continue): only the last one's headers count.
        statusLine_ = std::string(line);
        responseHeaders_.clear();
        body_.clear();
        // wireBytes_ is left alone: CheckStall subtracts an earlier reading from it and needs it
        // to keep growing.
        received_ = 0;
        expected_ = -1;
        return true;
    }
    auto colon = line.find(':');
    if (colon == std::string_view::npos) return true;
    std::string name(Ascii::Trim(line.substr(0, colon), kHeaderSpace));
    std::string value(Ascii::Trim(line.substr(colon + 1), kHeaderSpace));
    // "HTTP/1.1 302 Found": a redirect curl is about to follow.
    const bool redirect = statusLine_.size() > 9 && statusLine_.find(" 3") == statusLine_.find(' ');
    // redirect compares the first space with the first " 3": both are at position 8 in the
    // example, while "HTTP/1.1 200 OK" has no " 3". Returning false makes curl stop before it acts
    // on the Location.
    if (secureOnly_ && followRedirects_ && redirect && Ascii::EqualsIgnoringCase(name, "Location") &&
        !RedirectAllowed(value))
        return false;
    auto [it, inserted] = responseHeaders_.try_emplace(name, value);
    // Repeated headers are joined in order of arrival: values a and b read back as "a, b".
    if (!inserted) it->second += ", " + value;
    return true;
}

void HttpRequest::Finish(int curlCode) {
    if (IsDone()) return;
    const Curl::Api& curl = Curl::Functions();
    long status = 0;
    curl.curl_easy_getinfo(transfer_->easy, CURLINFO_RESPONSE_CODE, &status);
    responseCode_ = status;
    const auto code = static_cast<CURLcode>(curlCode);

    // The flags come before the curl code: a stop asked for by a callback arrives as a general
    // curl error, which would otherwise be reported as a connection failure.
    if (overLimit_ || code == CURLE_FILESIZE_EXCEEDED)
        return FailNow(HttpResult::ConnectionError, fmt::format("Response body exceeds the limit of {0} bytes", maxBody_),
                       HttpFailure::TooLarge);
    if (writeFailed_)
        return FailNow(HttpResult::DataProcessingError, "Cannot write the file " + filePath_,
                       FileFailure(transfer_->file.LastError()));
    if (redirectRefused_)
        return FailNow(HttpResult::ConnectionError,
                       fmt::format("Redirect refused: {0}, never from https to http", kRuleText), HttpFailure::NotAllowed);
    if (code != CURLE_OK) return FailNow(HttpResult::ConnectionError, curl.curl_easy_strerror(code), FailureOf(code, received_));
    if (status >= 400) {
        std::string line = statusLine_.empty() ? fmt::format("HTTP {0}", status) : statusLine_;
        // FailNow would clear body_, so an in-memory error response sets its fields by hand and
        // keeps the server's body for the caller.
        if (filePath_.empty()) {
            transfer_.reset();
            result_ = HttpResult::ProtocolError;
            error_ = std::move(line);
            failure_ = HttpFailure::Status;
            return;
        }
        return FailNow(HttpResult::ProtocolError, std::move(line), HttpFailure::Status);  // an error page is no download
    }
    // Commit must come before the reset, which would discard the file; success is set only once
    // the file is in place.
    if (!filePath_.empty() && !transfer_->file.Commit())
        return FailNow(HttpResult::DataProcessingError, "Cannot write the file " + filePath_,
                       FileFailure(transfer_->file.LastError()));
    transfer_.reset();
    result_ = HttpResult::Success;
}

void HttpRequest::DeliverCompletion() {
    if (delivered_ || !IsDone()) return;
    // Set before the callbacks run, so a nested call returns at once.
    delivered_ = true;
    auto callbacks = std::move(callbacks_);
    callbacks_.clear();
    for (auto& cb : callbacks) {
        // One failing completion must not keep the others (or other requests') from running.
        try {
            cb(*this);
        } catch (const std::exception& e) {
            Console::Error(fmt::format("HTTP completion of {0} failed: {1}", url_, e.what()));
        }
    }
}

}  // namespace Engine::Net
