/*
 * Opens a zip archive through libzip, indexes its entry names once and reads entries whole on
 * request. LoadFromFile and LoadFromMemory each fill an Archive and pass it to Open, whose
 * constructor call builds the lookup maps. Reads turn a path into a zip index through Find and
 * FindPath, which expect mutex_ to be held; the other lookups and the cache helpers lock it
 * themselves. The mutex is not recursive, so those must not be called under the lock. After Unload
 * the maps and the archive are gone, and every path counts as absent.
 */
#include "Engine/IO/AssetBundle.h"

#include <sys/stat.h>
#include <zip.h>

#include <fmt/format.h>

#include "Engine/Core/Ascii.h"
#include "Engine/Core/Console.h"
#include "Engine/IO/Files.h"

namespace Engine {

// Owns the open zip handle together with the memory it may read from. The destructor body runs
// before the members are destroyed, so the handle is closed while `bytes` still exists.
// zip_discard closes without writing anything back.
struct AssetBundle::Archive {
    zip_t* zip = nullptr;
    std::vector<std::uint8_t> bytes;  // backing store of an archive opened from memory

    ~Archive() {
        if (zip) zip_discard(zip);
    }
};

namespace {

// An entry is read whole into memory; the sizes an archive states are not trusted beyond this.
constexpr zip_uint64_t kMaxEntrySize = zip_uint64_t(1) << 30;

std::string ZipErrorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    // The text belongs to the error object, so it is copied before zip_error_fini frees it.
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

}  // namespace

AssetBundle::AssetBundle(std::string name, std::unique_ptr<Archive> archive)
    : name_(std::move(name)), archive_(std::move(archive)) {
    zip_int64_t count = zip_get_num_entries(archive_->zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* raw = zip_get_name(archive_->zip, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        if (!raw) continue;
        // Copied because the name belongs to the archive. Leading "./" and "/" are then cut, so
        // "./Assets/a.png" and "/Assets/a.png" both become "Assets/a.png".
        std::string path = raw;
        while (path.starts_with("./")) path.erase(0, 2);
        while (path.starts_with("/")) path.erase(0, 1);
        if (path.empty() || path.back() == '/') continue;  // folder entries
        // When two entries end up with the same path the first one wins, and names_ lists it once.
        if (!entries_.emplace(path, i).second) continue;
        // Of paths that differ only in case, the first takes the lower-case slot; the others are
        // still found by their exact spelling.
        lowerCase_.emplace(Ascii::Lower(path), path);
        names_.push_back(path);
    }
}

// Defined here because unique_ptr needs the complete Archive type to delete it.
AssetBundle::~AssetBundle() = default;

std::shared_ptr<AssetBundle> AssetBundle::Open(std::unique_ptr<Archive> archive, const std::string& name) {
    // The constructor is private, which rules out make_shared.
    return std::shared_ptr<AssetBundle>(new AssetBundle(name, std::move(archive)));
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& path) {
    // libzip reads an empty file as an empty archive; a bundle file is never empty.
    struct stat st {};
    // If stat fails, the code goes on to zip_open, which reports the reason.
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0) {
        Console::Error(fmt::format("AssetBundle: cannot open {0}: empty file", path));
        return nullptr;
    }
    // No strict consistency check: other zip writers' local and central headers may differ harmlessly;
    // every entry is still CRC-checked when it is read.
    int code = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_RDONLY, &code);
    if (!zip) {
        Console::Error(fmt::format("AssetBundle: cannot open {0}: {1}", path, ZipErrorText(code)));
        return nullptr;
    }
    auto archive = std::make_unique<Archive>();
    archive->zip = zip;
    return Open(std::move(archive), path);
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::vector<std::uint8_t> bytes, const std::string& name) {
    if (bytes.empty()) {
        Console::Error(fmt::format("AssetBundle: cannot open {0}: no bytes", name));
        return nullptr;
    }
    auto archive = std::make_unique<Archive>();
    // Moved to its final place before the source is created, since libzip keeps a pointer to the
    // buffer and, with the 0 flag, does not free it. Later moves of the unique_ptr leave the
    // Archive, and so the buffer, where it is.
    archive->bytes = std::move(bytes);
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(archive->bytes.data(), archive->bytes.size(), 0, &error);
    if (source) {
        archive->zip = zip_open_from_source(source, ZIP_RDONLY, &error);
        // Opening takes over the source only on success; after a failure it still has to be freed
        // here.
        if (!archive->zip) zip_source_free(source);
    }
    // Covers both failures, creating the source and opening it, as both write to the same error
    // object.
    if (!archive->zip) {
        Console::Error(fmt::format("AssetBundle: cannot open {0}: {1}", name, zip_error_strerror(&error)));
        zip_error_fini(&error);
        return nullptr;
    }
    zip_error_fini(&error);
    return Open(std::move(archive), name);
}

bool AssetBundle::IsLoaded() const {
    std::lock_guard lock(mutex_);
    return archive_ != nullptr;
}

// The result points into one of the maps and is valid only until Unload clears them, so callers
// use or copy it under the lock. An exact match comes first: with "A.png" and "a.PNG" stored,
// "a.PNG" finds the second, while "a.png" finds whichever came first in the archive.
const std::string* AssetBundle::FindPath(const std::string& assetPath) const {
    if (!archive_) return nullptr;
    if (auto it = entries_.find(assetPath); it != entries_.end()) return &it->first;
    auto lower = lowerCase_.find(Ascii::Lower(assetPath));
    return lower == lowerCase_.end() ? nullptr : &lower->second;
}

std::int64_t AssetBundle::Find(const std::string& assetPath) const {
    const std::string* path = FindPath(assetPath);
    // at() cannot throw here: each value in lowerCase_ is also a key of entries_.
    return path ? entries_.at(*path) : -1;
}

std::string AssetBundle::Resolve(const std::string& assetPath) const {
    std::lock_guard lock(mutex_);
    const std::string* path = FindPath(assetPath);
    // Returns a copy, which stays usable after the lock is gone. Empty can stand for "not found"
    // because the constructor never stores an empty path.
    return path ? *path : std::string();
}

bool AssetBundle::Has(const std::string& assetPath) const {
    std::lock_guard lock(mutex_);
    return Find(assetPath) >= 0;
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::lock_guard lock(mutex_);
    return archive_ ? names_ : std::vector<std::string>();
}

std::optional<std::uint64_t> AssetBundle::Size(const std::string& assetPath) const {
    std::lock_guard lock(mutex_);
    std::int64_t index = Find(assetPath);
    if (index < 0) return std::nullopt;
    zip_stat_t st;
    zip_stat_init(&st);
    // libzip marks which fields it filled in; without the size flag st.size would mean nothing.
    if (zip_stat_index(archive_->zip, static_cast<zip_uint64_t>(index), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
        return std::nullopt;
    return st.size;
}

std::optional<std::vector<std::uint8_t>> AssetBundle::GetBytes(const std::string& assetPath) const {
    std::lock_guard lock(mutex_);
    std::int64_t index = Find(assetPath);
    if (index < 0) return std::nullopt;
    auto fail = [&]() -> std::optional<std::vector<std::uint8_t>> {
        Console::Error(fmt::format("AssetBundle: cannot read {0} from {1}: {2}", assetPath, name_,
                                   zip_strerror(archive_->zip)));
        return std::nullopt;
    };
    zip_stat_t st;
    zip_stat_init(&st);
    auto uindex = static_cast<zip_uint64_t>(index);
    if (zip_stat_index(archive_->zip, uindex, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) return fail();
    // Checked before the allocation below, which takes its size from the archive's own statement.
    if (st.size > kMaxEntrySize) {
        Console::Error(fmt::format("AssetBundle: {0} in {1} is too large ({2} bytes)", assetPath, name_, st.size));
        return std::nullopt;
    }
    zip_file_t* file = zip_fopen_index(archive_->zip, uindex, 0);
    if (!file) return fail();
    std::vector<std::uint8_t> out;
    try {
        out.resize(static_cast<std::size_t>(st.size));
    } catch (const std::bad_alloc&) {
        // The file handle has no owning object, so each way out from here on has to close it.
        zip_fclose(file);
        Console::Error(fmt::format("AssetBundle: not enough memory for {0} in {1}", assetPath, name_));
        return std::nullopt;
    }
    // An empty entry skips this read but still goes through the end check below.
    zip_int64_t got = out.empty() ? 0 : zip_fread(file, out.data(), out.size());
    // A complete entry reads to its stated size and no further.
    std::uint8_t extra;
    // For a stated size of 10, a short entry gives fewer than 10 bytes and fails the first test; a
    // longer one yields an extra byte and fails the second. A read error returns -1 and fails as
    // well.
    bool ok = got == static_cast<zip_int64_t>(out.size()) && zip_fread(file, &extra, 1) == 0;
    zip_fclose(file);
    if (!ok) return fail();
    return out;
}

std::optional<std::string> AssetBundle::GetText(const std::string& assetPath) const {
    auto bytes = GetBytes(assetPath);
    if (!bytes) return std::nullopt;
    return Files::BytesToText(*bytes);
}

std::shared_ptr<BundleAsset> AssetBundle::FindLoaded(const std::string& key) {
    std::lock_guard lock(mutex_);
    auto it = loaded_.find(key);
    return it == loaded_.end() ? nullptr : it->second;
}

std::shared_ptr<BundleAsset> AssetBundle::Remember(const std::string& key, std::shared_ptr<BundleAsset> asset) {
    std::lock_guard lock(mutex_);
    // After Unload the object goes back to its maker uncached; storing it would leave it in a
    // cache that Unload has already emptied.
    if (!archive_) return asset;
    // Cached runs `make` without the lock, so two threads may build the same asset. emplace keeps
    // the first, and the second caller gets that one in place of its own.
    return loaded_.emplace(key, std::move(asset)).first->second;
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    std::map<std::string, std::shared_ptr<BundleAsset>> loaded;
    {
        std::lock_guard lock(mutex_);
        archive_.reset();
        entries_.clear();
        lowerCase_.clear();
        names_.clear();
        // Taken out under the lock but released after it, so ReleaseAsset and the destructors of
        // objects last held here may call back into the bundle without a deadlock. A second Unload
        // finds an empty cache and releases nothing, even when the first was called with false.
        loaded.swap(loaded_);
    }
    if (unloadAllLoadedObjects)
        for (auto& [key, asset] : loaded) asset->ReleaseAsset();
}

}  // namespace Engine
