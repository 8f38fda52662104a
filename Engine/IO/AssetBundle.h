#pragma once
// A game bundle: a zip archive whose entries are assets by path
// ("Assets/AssetBundleResources/game.json", ...). Opened from a file or from bytes in memory;
// a missing or unreadable archive opens as none, with a console line.
//
// Objects made from entries (textures, sprites, clips) are cached in the bundle through
// LoadAsset, so one path gives one object; Unload(true) releases every such object even while
// others still hold it (ReleaseAsset), Unload(false) only forgets them.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Engine {

// An object loaded from a bundle that the bundle can release on Unload(true).
class BundleAsset {
public:
    virtual ~BundleAsset() = default;
    // Frees what the object holds; it stays a valid, empty object.
    virtual void ReleaseAsset() = 0;
};

class AssetBundle : public std::enable_shared_from_this<AssetBundle> {
public:
    static std::shared_ptr<AssetBundle> LoadFromFile(const std::string& path);
    static std::shared_ptr<AssetBundle> LoadFromMemory(std::vector<std::uint8_t> bytes, const std::string& name = "memory");

    ~AssetBundle();
    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;

    const std::string& Name() const { return name_; }
    bool IsLoaded() const;

    // Asset paths match exactly, or else ignoring ASCII letter case. Folders are not assets.
    // Names come in archive order.
    bool Has(const std::string& assetPath) const;
    std::vector<std::string> GetAllAssetNames() const;
    // The entry's size as the archive states it (GetBytes reads no more than that); none when absent.
    std::optional<std::uint64_t> Size(const std::string& assetPath) const;
    // Entry bytes; none when absent, unreadable, larger than 1 GiB, or after Unload.
    std::optional<std::vector<std::uint8_t>> GetBytes(const std::string& assetPath) const;
    // Entry text without a leading UTF-8 byte-order mark.
    std::optional<std::string> GetText(const std::string& assetPath) const;

    // The cached object of type T for the path, else `make(bytes)` of the entry, cached when not
    // null. None when the entry is absent or `make` gives none.
    template <class T>
    std::shared_ptr<T> LoadAsset(const std::string& assetPath,
                                 const std::function<std::shared_ptr<T>(const std::vector<std::uint8_t>&)>& make) {
        return Cached<T>(assetPath, [&](const std::string& entry) -> std::shared_ptr<T> {
            auto bytes = GetBytes(entry);
            return bytes ? make(*bytes) : nullptr;
        });
    }
    // The same for an object built from other objects of the entry (a sprite over its texture):
    // `make()` runs without reading the entry. None when the entry is absent.
    template <class T>
    std::shared_ptr<T> LoadDerivedAsset(const std::string& assetPath, const std::function<std::shared_ptr<T>()>& make) {
        return Cached<T>(assetPath, [&](const std::string&) { return make(); });
    }

    // Closes the archive. With `unloadAllLoadedObjects`, every object made through LoadAsset is
    // released as well; otherwise those objects live on with their holders.
    void Unload(bool unloadAllLoadedObjects);

private:
    struct Archive;
    template <class T, class Make>
    std::shared_ptr<T> Cached(const std::string& assetPath, const Make& make) {
        static_assert(std::is_base_of_v<BundleAsset, T>);
        const std::string entry = Resolve(assetPath);
        if (entry.empty()) return nullptr;
        const std::string key = std::string(typeid(T).name()) + '\n' + entry;
        if (auto cached = std::dynamic_pointer_cast<T>(FindLoaded(key))) return cached;
        std::shared_ptr<T> made = make(entry);
        if (!made) return nullptr;
        return std::dynamic_pointer_cast<T>(Remember(key, made));
    }

    AssetBundle(std::string name, std::unique_ptr<Archive> archive);
    // The entry's own path, or none; its zip index, or -1. Caller holds mutex_.
    const std::string* FindPath(const std::string& assetPath) const;
    std::int64_t Find(const std::string& assetPath) const;
    // The entry's own path, or empty when there is none.
    std::string Resolve(const std::string& assetPath) const;
    std::shared_ptr<BundleAsset> FindLoaded(const std::string& key);
    // The object kept under key: an earlier one when there is one, else `asset`.
    std::shared_ptr<BundleAsset> Remember(const std::string& key, std::shared_ptr<BundleAsset> asset);
    static std::shared_ptr<AssetBundle> Open(std::unique_ptr<Archive> archive, const std::string& name);

    std::string name_;
    mutable std::mutex mutex_;
    std::unique_ptr<Archive> archive_;
    std::vector<std::string> names_;                    // asset paths in archive order
    std::map<std::string, std::int64_t> entries_;       // asset path -> zip index
    std::map<std::string, std::string> lowerCase_;      // lower-cased path -> asset path
    std::map<std::string, std::shared_ptr<BundleAsset>> loaded_;
};

}  // namespace Engine
