#pragma once
// Design size and resource base address of the player.
#include <string>
#include <utility>

namespace Render {

struct Config {
    int width = 0;
    int height = 0;
    std::string resourceBaseUrl;

    Config() = default;
    Config(int width, int height, std::string resourceBaseUrl)
        : width(width), height(height), resourceBaseUrl(std::move(resourceBaseUrl)) {}
};

}  // namespace Render
