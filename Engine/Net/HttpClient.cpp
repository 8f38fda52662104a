/*
 * Keeps the list of sent requests and moves them all on from one Poll. Add lists a request and
 * hooks Poll into the frame; Attach gives its curl handle to the shared multi handle, and Poll
 * hands each result curl reports to the request's Finish. Poll runs the completions last, after
 * the finished requests have left the list. Nothing here is locked, so all calls belong on one
 * thread.
 */
#include "Engine/Net/HttpClient.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "Engine/Core/Application.h"
#include "Engine/Core/FrameHooks.h"
#include "Engine/Core/ResetRegistry.h"
#include "Engine/Net/CurlLibrary.h"
#include "Engine/Net/HttpRequest.h"

namespace Engine::Net {
namespace {

struct ClientState {
    CURLM* multi = nullptr;  // made by the first Attach, once libcurl is loaded
    std::vector<std::shared_ptr<HttpRequest>> active;  // sent, completion not yet run; oldest first
    int hook = 0;
};

ClientState& C() {
    static auto* c = new ClientState();  // lives to the end of the process, past static destructors
    return *c;
}

const ResetEntry kReset{"HttpClient", ResetRank::kNetwork, &HttpClient::AbortAll};

}  // namespace

void HttpClient::Add(std::shared_ptr<HttpRequest> request) {
    auto& c = C();
    if (c.active.empty()) {
        FrameHooks::Remove(c.hook);  // in case the hooks were cleared while requests ran
        c.hook = FrameHooks::Add(FramePhase::PlatformEvents, [] { Poll(); });
    }
    c.active.push_back(std::move(request));
}

bool HttpClient::Attach(void* easy) {
    auto& c = C();
    // Needs a successful Curl::Load first, which HttpRequest::Start makes sure of.
    const Curl::Api& curl = Curl::Functions();
    if (!c.multi) c.multi = curl.curl_multi_init();
    return c.multi && curl.curl_multi_add_handle(c.multi, static_cast<CURL*>(easy)) == CURLM_OK;
}

void HttpClient::Detach(void* easy) { Curl::Functions().curl_multi_remove_handle(C().multi, static_cast<CURL*>(easy)); }

std::size_t HttpClient::ActiveCount() { return C().active.size(); }

void HttpClient::Poll() {
    auto& c = C();
    if (c.active.empty()) return;
    // Failing a request drops its transfer, so these handles are off the multi handle before curl
    // runs.
    if (Application::InternetReachability() == NetworkReachability::NotReachable) {
        for (auto& r : c.active)
            if (!r->IsDone()) r->FailNow(HttpResult::ConnectionError, "Network is not reachable", HttpFailure::Offline);
    }

    if (c.multi) {
        const Curl::Api& curl = Curl::Functions();
        int running = 0;
        curl.curl_multi_perform(c.multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl.curl_multi_info_read(c.multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            HttpRequest* r = nullptr;
            curl.curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &r);
            // The result is passed by value: Finish may remove the easy handle, after which msg is
            // no longer valid.
            if (r) r->Finish(msg->data.result);
        }
    }
    const auto now = std::chrono::steady_clock::now();
    // Checked after curl has run, so bytes that have just arrived still count.
    for (auto& r : c.active) r->CheckStall(now);

    // Completions may send new requests: take the finished ones out first.
    std::vector<std::shared_ptr<HttpRequest>> done;
    std::erase_if(c.active, [&](const std::shared_ptr<HttpRequest>& r) {
        if (!r->IsDone()) return false;
        done.push_back(r);
        return true;
    });
    // Must come before the deliveries: a completion that sends a request finds the list empty and
    // adds a new hook, which a removal after it would take away.
    if (c.active.empty() && c.hook) {
        FrameHooks::Remove(c.hook);
        c.hook = 0;
    }
    for (auto& r : done) r->DeliverCompletion();
}

void HttpClient::AbortAll() {
    // Abort ends the transfer but leaves the request listed; Poll then takes it off and runs its
    // completions.
    for (auto& r : std::vector(C().active)) r->Abort();
    Poll();
}

}  // namespace Engine::Net
