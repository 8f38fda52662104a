#include "Engine/UI/Browser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <fstream>
#include <thread>

#include "Engine/Core/Application.h"
#include "Engine/Core/Ascii.h"
#include "Engine/Core/Console.h"

extern char** environ;

namespace Engine::UI {

bool Browser::IsOpenable(const std::string& url) {
    std::size_t rest = 0;
    if (Ascii::StartsWithIgnoringCase(url, "https://")) rest = 8;
    else if (Ascii::StartsWithIgnoringCase(url, "http://")) rest = 7;
    else return false;
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7f) return false;
    }
    // A host must follow the scheme.
    return rest < url.size() && url[rest] != '/' && url[rest] != '?' && url[rest] != '#';
}

bool Browser::Record(const std::string& file, const std::string& url) {
    std::ofstream out(file, std::ios::app | std::ios::binary);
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
    std::string prog = "xdg-open";
    std::string arg = url;
    char* argv[] = {prog.data(), arg.data(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, prog.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        Console::Error("The browser could not be started");
        return false;
    }
    // Reap the helper without blocking the caller.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

}  // namespace Engine::UI
