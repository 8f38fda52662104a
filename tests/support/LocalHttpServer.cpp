/*
 * Accepts loopback connections on one thread and answers each on a worker thread of its own, which
 * reads a request, calls the handler and sends the response with the delays or holds it asks for.
 * Workers that wait do so on one condition variable, woken by Release or by the destructor's stop
 * flag. The handler runs on the worker threads, so calls to it can overlap.
 */
#include "tests/support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <stdexcept>

#include "Engine/Core/Ascii.h"

namespace NetTest {
namespace {

// Loops because send may take only part of the data. MSG_NOSIGNAL turns a closed peer into a false
// result instead of a SIGPIPE that would end the test process.
bool SendAll(int fd, const char* p, std::size_t n) {
    while (n > 0) {
        ssize_t k = ::send(fd, p, n, MSG_NOSIGNAL);
        if (k <= 0) return false;
        p += k;
        n -= static_cast<std::size_t>(k);
    }
    return true;
}

// Reads one request; false when the peer sent none.
bool ReadRequest(int fd, ServerRequest& req) {
    std::string data;
    char buf[4096];
    std::size_t headerEnd;
    // The blank line that ends the headers may arrive split over several reads, so the whole text
    // so far is searched each time.
    while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) return false;
        data.append(buf, static_cast<std::size_t>(n));
    }
    std::size_t lineEnd = data.find("\r\n");
    std::string line = data.substr(0, lineEnd);
    auto sp1 = line.find(' ');
    auto sp2 = line.find(' ', sp1 + 1);
    req.method = line.substr(0, sp1);
    // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so the target is the 2 characters from 4:
    // "/a".
    req.target = line.substr(sp1 + 1, sp2 - sp1 - 1);
    std::size_t pos = lineEnd + 2;
    while (pos < headerEnd) {
        std::size_t e = data.find("\r\n", pos);
        std::string h = data.substr(pos, e - pos);
        auto colon = h.find(':');
        if (colon != std::string::npos) {
            std::string value = h.substr(colon + 1);
            value.erase(0, value.find_first_not_of(' '));
            // Lower-cased names let the content-length lookup below work for any spelling; a
            // repeated header keeps its last value.
            req.headers[Engine::Ascii::Lower(h.substr(0, colon))] = value;
        }
        pos = e + 2;
    }
    // The reads above may already have taken in part of the body; the loop below fetches only what
    // is left.
    req.body = data.substr(headerEnd + 4);
    std::size_t want = 0;
    if (auto it = req.headers.find("content-length"); it != req.headers.end()) want = std::stoul(it->second);
    while (req.body.size() < want) {
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) return false;
        req.body.append(buf, static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

LocalHttpServer::LocalHttpServer(Handler handler) : handler_(std::move(handler)) {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int one = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, which getsockname reads back below, so servers can
    // run side by side.
    addr.sin_port = 0;
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listenFd_, 16) != 0)
        throw std::runtime_error("test server: cannot listen on 127.0.0.1");
    socklen_t len = sizeof addr;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // Started last, since the loop uses the listening socket at once.
    acceptThread_ = std::thread([this] { AcceptLoop(); });
}

LocalHttpServer::~LocalHttpServer() {
    // The flag must be set before Release wakes the waiting workers, or they would go on sending.
    // The accept thread is joined before the workers because it is the one that adds to workers_.
    stop_ = true;
    Release();
    acceptThread_.join();
    for (auto& w : workers_) w.join();
    ::close(listenFd_);
}

std::string LocalHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LocalHttpServer::Release() {
    std::lock_guard lock(mutex_);
    released_ = true;
    cv_.notify_all();
}

bool LocalHttpServer::Wait(int ms) {
    std::unique_lock lock(mutex_);
    // Release also wakes this wait, but the predicate looks only at stop_, so a delay is not cut
    // short by it.
    cv_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stop_.load(); });
    return !stop_;
}

void LocalHttpServer::AcceptLoop() {
    while (!stop_) {
        pollfd p{listenFd_, POLLIN, 0};
        // The 20 ms limit lets the loop notice stop_ when no client connects.
        if (::poll(&p, 1, 20) <= 0) continue;
        int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        workers_.emplace_back([this, fd] {
            Serve(fd);
            ::close(fd);
        });
    }
}

void LocalHttpServer::Serve(int fd) {
    ServerRequest req;
    if (!ReadRequest(fd, req)) return;
    // Counted once the request is fully read, before the handler and any delay.
    ++requests_;
    ServerResponse res = handler_(req);
    if (res.delayMs > 0 && !Wait(res.delayMs)) return;

    std::string head = "HTTP/1.1 " + std::to_string(res.status) + " " + res.reason + "\r\n";
    for (auto& [k, v] : res.headers) head += k + ": " + v + "\r\n";
    // With a 5-byte body, an announced length of 10 is sent as 10 and the client misses 5 bytes;
    // the default 0 gives 5.
    if (res.contentLength)
        head += "Content-Length: " + std::to_string(std::max(res.announcedLength, res.body.size())) + "\r\n";
    head += "Connection: close\r\n\r\n";
    if (!SendAll(fd, head.data(), head.size())) return;

    // A trickled body goes out whole this way, without regard to holdAfter.
    if (res.trickleMs > 0) {
        for (char c : res.body)
            if (!SendAll(fd, &c, 1) || !Wait(res.trickleMs)) return;
        ::shutdown(fd, SHUT_WR);
        return;
    }
    // The default holdAfter is the largest size_t, so the whole body goes out here and nothing
    // waits. released_ is never reset, so after one Release later responses are not held either.
    std::size_t first = std::min(res.holdAfter, res.body.size());
    if (!SendAll(fd, res.body.data(), first)) return;
    if (first < res.body.size()) {
        std::unique_lock lock(mutex_);
        cv_.wait(lock, [this] { return released_ || stop_.load(); });
        if (stop_) return;
        // Sending can block, and Release and the other workers need the mutex.
        lock.unlock();
        SendAll(fd, res.body.data() + first, res.body.size() - first);
    }
    ::shutdown(fd, SHUT_WR);
}

}  // namespace NetTest
