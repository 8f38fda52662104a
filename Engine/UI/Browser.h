#pragma once
// The external browser. Only http and https addresses are opened, through xdg-open started with an
// argument vector (no shell). With Application::BrowserLogPath() set (--browser-log), addresses are
// appended to that file instead. An address that carries a secret (a token in its query) is opened
// privately: the browser gets a one-time loopback address that answers once with a redirect to the
// real page and then closes, so the secret never reaches another process's arguments.
#include <string>

namespace Engine::UI {

class Browser {
public:
    // True when the address was handed to the browser (or recorded).
    static bool OpenURL(const std::string& url);
    // The same through a one-time loopback redirect; the recorder still gets the real address.
    static bool OpenPrivateURL(const std::string& url);
    // Starts the one-time redirect to `url` and returns its address
    // (http://127.0.0.1:PORT/<32 random hex digits>), or "" when no listener could be made. It
    // answers the first request for its path with a 302 to `url` (others with 404) and closes then,
    // or after kRedirectSeconds without one.
    static std::string OneTimeRedirect(const std::string& url);
    static constexpr int kRedirectSeconds = 120;
    // An absolute http or https address with a host and no white space or control characters.
    static bool IsOpenable(const std::string& url);
    // Appends the address and a line end to a recorder file; false (with an error line) on failure.
    static bool Record(const std::string& file, const std::string& url);
};

}  // namespace Engine::UI
