#pragma once
// The external browser. Only http and https addresses are opened, through xdg-open started with an
// argument vector (no shell). With Application::BrowserLogPath() set (--browser-log), addresses are
// appended to that file instead.
#include <string>

namespace Engine::UI {

class Browser {
public:
    // True when the address was handed to the browser (or recorded).
    static bool OpenURL(const std::string& url);
    // An absolute http or https address with a host and no white space or control characters.
    static bool IsOpenable(const std::string& url);
    // Appends the address and a line end to a recorder file; false (with an error line) on failure.
    static bool Record(const std::string& file, const std::string& url);
};

}  // namespace Engine::UI
