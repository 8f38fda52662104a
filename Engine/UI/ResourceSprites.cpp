/*
 * Loads PNG pictures from the content folder's Resources directory as sprites and shares them by
 * file path. Load checks the path, then looks for a live sprite in the cache, and only after that
 * reads and decodes the file. The cache holds weak pointers, so it keeps no sprite alive, and an
 * expired entry is overwritten by the next successful load.
 */
#include "Engine/UI/ResourceSprites.h"

#include <map>

#include "Engine/Core/Console.h"
#include "Engine/Core/ResetRegistry.h"
#include "Engine/Graphics/TextureBudget.h"
#include "Engine/IO/Files.h"

namespace Engine::UI {
namespace {

std::map<std::string, std::weak_ptr<Sprite>>& Cache() {
    static std::map<std::string, std::weak_ptr<Sprite>> cache;
    return cache;
}

const ResetEntry kReset{"ResourceSprites", ResetRank::kUi + 3, &ResourceSprites::Clear};

bool PlainPath(const std::string& path) {
    if (path.empty() || path.size() > 256) return false;
    std::size_t start = 0;
    // The bound includes path.size() so that a trailing slash yields one last empty part and is
    // refused: for "a/", start becomes 2, which equals the size. Without it "a/" would pass.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        for (char ch : part) {
            const bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
                            ch == '_' || ch == '-' || ch == '.';
            if (!ok) return false;
        }
        start = end + 1;
    }
    return true;
}

}  // namespace

std::shared_ptr<Sprite> ResourceSprites::Load(const std::string& path) {
    if (!PlainPath(path)) {
        Console::Error("Not a resource picture path: '" + path + "'");
        return nullptr;
    }
    const std::string file = Files::Combine(Files::Combine(Files::ContentPath(), "Resources"), path + ".png");
    auto& cache = Cache();
    if (auto it = cache.find(file); it != cache.end())
        if (auto kept = it->second.lock()) return kept;
    auto bytes = Files::ReadBytes(file);
    if (!bytes) {
        Console::Error("Resource picture missing: " + file);
        return nullptr;
    }
    auto texture = Texture::Decode(*bytes);
    if (!texture) {
        Console::Error("Resource picture unreadable: " + file + ": " + texture.Error());
        return nullptr;
    }
    // Counted in the picture budget: once a window has uploaded it, its pixels can go and are read
    // from the file again when needed.
    TextureBudget::Adopt(**texture, [file] { return Files::ReadBytes(file); });
    auto sprite = Sprite::FromTexture(*texture);
    if (!sprite) return nullptr;
    sprite->SetName(path);
    // Stored only once every step has succeeded, so a failed load leaves no new entry and the next
    // call tries the file again.
    cache[file] = sprite;
    return sprite;
}

void ResourceSprites::Clear() { Cache().clear(); }

}  // namespace Engine::UI
