/*
 * Checks a web address, then either appends it to the recorder file or starts the desktop's opener
 * with it. The private path first sets up a loopback listener and passes on that listener's
 * address, so the real one travels only in an HTTP reply. Detached threads serve the redirect and
 * wait for the helper process, so callers don't wait for either.
 */
#include "Engine/UI/Browser.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <sys/random.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <fstream>
#include <thread>

#include "Engine/Core/Application.h"
#include "Engine/Core/Ascii.h"
#include "Engine/Core/Console.h"

extern char** environ;

namespace Engine::UI {
namespace {

// True means only that the helper was launched; its exit status is collected and dropped. The
// argument strings are locals, which is enough because posix_spawnp is done with them when it
// returns.
bool Spawn(const std::string& url) {
    std::string prog = "xdg-open";
    std::string arg = url;
    char* argv[] = {prog.data(), arg.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp searches PATH and returns the error number itself instead of setting errno.
    int rc = posix_spawnp(&pid, prog.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        Console::Error("The browser could not be started");
        return false;
    }
    // Reap the helper without blocking the caller.
    std::thread([pid] {
        int status = 0;
        // An exited child stays a zombie until it is waited for.
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

// Gives up silently on the first error; the caller closes the connection either way.
void SendAll(int fd, const std::string& text) {
    std::size_t sent = 0;
    while (sent < text.size()) {
        // send may take only part of the text, hence the loop. MSG_NOSIGNAL turns a closed peer
        // into an error return; otherwise SIGPIPE would by default end the whole process.
        ssize_t n = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<std::size_t>(n);
    }
}

// The request line's target of one request on `fd` ("" when none came within a few seconds).
std::string ReadTarget(int fd) {
    std::string data;
    char buf[2048];
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Only the first line matters, so reading stops at the first line end. The size and time
    // limits keep a silent or endless client from holding up the listener, which serves one
    // connection at a time.
    while (data.find("\r\n") == std::string::npos && data.size() < 8192 && std::chrono::steady_clock::now() < deadline) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 200) <= 0) continue;
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) break;
        data.append(buf, static_cast<std::size_t>(n));
    }
    // For "GET /ab HTTP/1.1" the spaces are at 3 and 7, which gives "/ab". With no space at all,
    // first + 1 wraps to 0, and the next line discards the result.
    const auto first = data.find(' '), second = data.find(' ', first + 1);
    if (first == std::string::npos || second == std::string::npos) return {};
    return data.substr(first + 1, second - first - 1);
}

// Answers requests on the listener until the redirect has been given once or time runs out.
void ServeRedirect(int listener, const std::string& path, const std::string& url) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(Browser::kRedirectSeconds);
    bool answered = false;
    while (!answered && std::chrono::steady_clock::now() < deadline) {
        pollfd p{listener, POLLIN, 0};
        // Waiting in slices of 250 ms lets the loop look at the deadline even when nobody
        // connects.
        if (::poll(&p, 1, 250) <= 0) continue;
        int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        const std::string target = ReadTarget(fd);
        // The whole target must match, query included. Any other request, such as one for an icon,
        // gets a 404 and leaves the redirect unused.
        if (target == path) {
            SendAll(fd, "HTTP/1.1 302 Found\r\nLocation: " + url +
                            "\r\nCache-Control: no-store\r\nReferrer-Policy: no-referrer\r\n"
                            "Content-Length: 0\r\nConnection: close\r\n\r\n");
            answered = true;
        } else {
            SendAll(fd, "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        }
        ::shutdown(fd, SHUT_WR);
        ::close(fd);
    }
    ::close(listener);
}

}  // namespace

bool Browser::IsOpenable(const std::string& url) {
    std::size_t rest = 0;
    if (Ascii::StartsWithIgnoringCase(url, "https://")) rest = 8;
    else if (Ascii::StartsWithIgnoringCase(url, "http://")) rest = 7;
    else return false;
    for (unsigned char c : url) {
        // Refusing control characters also keeps line breaks out of the Location header that
        // ServeRedirect builds from the address. Bytes from 0x80 up pass, as in UTF-8 text.
        if (c <= 0x20 || c == 0x7f) return false;
    }
    // A host must follow the scheme.
    return rest < url.size() && url[rest] != '/' && url[rest] != '?' && url[rest] != '#';
}

bool Browser::Record(const std::string& file, const std::string& url) {
    std::ofstream out(file, std::ios::app | std::ios::binary);
    // A failed open leaves the stream in a failed state, so the check after the write covers that
    // case too.
    out << url << '\n';
    if (!out) {
        Console::Error("Recorder write failed: " + file);
        return false;
    }
    return true;
}

bool Browser::OpenURL(const std::string& url) {
    if (!IsOpenable(url)) {
        Console::Warning("Refused to open a non-web address in the browser");
        return false;
    }
    const std::string& log = Application::BrowserLogPath();
    if (!log.empty()) return Record(log, url);
    return Spawn(url);
}

bool Browser::OpenPrivateURL(const std::string& url) {
    if (!IsOpenable(url)) {
        Console::Warning("Refused to open a non-web address in the browser");
        return false;
    }
    const std::string& log = Application::BrowserLogPath();
    if (!log.empty()) return Record(log, url);
    const std::string local = OneTimeRedirect(url);
    // There is no fallback to Spawn(url), which would put the real address in the helper's
    // arguments.
    if (local.empty()) {
        Console::Error("The page could not be handed to the browser privately");
        return false;
    }
    return Spawn(local);
}

std::string Browser::OneTimeRedirect(const std::string& url) {
    unsigned char secret[16];
    // Fewer bytes than asked for counts as failure, so the path is never built from a partly
    // filled buffer.
    if (::getrandom(secret, sizeof secret, 0) != static_cast<ssize_t>(sizeof secret)) return {};
    std::string path = "/";
    for (unsigned char b : secret) {
        static constexpr char kHex[] = "0123456789abcdef";
        // High half first: byte 0x3f adds "3f", and 16 bytes make 32 digits.
        path += kHex[b >> 4];
        path += kHex[b & 15];
    }
    int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener < 0) return {};
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    // Binds to loopback only, so other machines can't connect. The port is left at 0, which lets
    // the system pick a free one; getsockname then writes it into addr.
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof addr;
    if (::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listener, 4) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &length) != 0) {
        ::close(listener);
        return {};
    }
    // The socket is already listening, so a browser that connects before the thread runs waits in
    // the queue. The thread gets its own copies of both strings.
    std::thread(ServeRedirect, listener, path, url).detach();
    return "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + path;
}

}  // namespace Engine::UI
