#pragma once
// One running game-bundle download: its file name ("Trial_" or nothing + store id + ".ab") and the
// web request the screens read for the progress.
#include <memory>
#include <string>

namespace Engine::Net {
class HttpRequest;
}

namespace AppScripts {

struct DownloadRequest {
    std::string Key;
    std::shared_ptr<Engine::Net::HttpRequest> Request;

    DownloadRequest(std::string key, std::shared_ptr<Engine::Net::HttpRequest> request)
        : Key(std::move(key)), Request(std::move(request)) {}
};

}  // namespace AppScripts
