#pragma once
// Drives every running HttpRequest on one libcurl multi handle, on the main thread, and applies
// their stall rules. The first request that starts adds a poll to the frame's platform-events
// phase, and the poll removes itself when nothing runs any more; tests may call Poll directly instead of running frames.
#include <cstddef>
#include <memory>

namespace Engine::Net {

class HttpRequest;

class HttpClient {
public:
    // Moves the transfers on without blocking, then runs the completions of the requests that ended,
    // oldest first. While the network is forced offline, running requests fail.
    static void Poll();
    // Requests sent and not yet completed.
    static std::size_t ActiveCount();
    // Aborts every running request and runs their completions (shutdown, tests).
    static void AbortAll();

private:
    friend class HttpRequest;
    static void Add(std::shared_ptr<HttpRequest> request);
    static bool Attach(void* easy);  // adds a curl easy handle to the multi handle
    static void Detach(void* easy);
};

}  // namespace Engine::Net
