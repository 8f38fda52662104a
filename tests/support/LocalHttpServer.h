#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for the client tests: one thread per connection, one request
// per connection, answers from a handler. A response may hold back part of its body until the test
// releases it, or close early, or trickle, to show transfers in flight, broken and slow transfers.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace NetTest {

struct ServerRequest {
    std::string method;
    std::string target;
    std::map<std::string, std::string> headers;  // names lower-cased
    std::string body;
};

struct ServerResponse {
    int status = 200;
    std::string reason = "OK";
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    bool contentLength = true;      // else the body ends when the connection closes
    std::size_t announcedLength = 0;  // Content-Length to announce when above the body's size (torn body)
    std::size_t holdAfter = std::string::npos;  // send this many body bytes, then wait for Release()
    int delayMs = 0;                // before anything is sent
    int trickleMs = 0;              // the body goes a byte at a time, this many ms apart (a slow link)
};

class LocalHttpServer {
public:
    using Handler = std::function<ServerResponse(const ServerRequest&)>;
    explicit LocalHttpServer(Handler handler);
    ~LocalHttpServer();

    int Port() const { return port_; }
    std::string Url(const std::string& path) const;
    // Lets held-back bodies go on.
    void Release();
    int RequestCount() const { return requests_; }

private:
    void AcceptLoop();
    void Serve(int fd);
    bool Wait(int ms);  // false when stopping

    Handler handler_;
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::mutex mutex_;
    std::condition_variable cv_;
    bool released_ = false;
    std::thread acceptThread_;
    std::vector<std::thread> workers_;
};

}  // namespace NetTest
