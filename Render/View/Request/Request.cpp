/*
 * Turns resource addresses into sprites and sprite-sheet frames and keeps downloaded pictures in a
 * disk cache. A sprite address is tried as blank, Base64, bundle asset, fresh cache file and
 * unfilled template, in that order, before it is downloaded; sheets follow a similar path without
 * the Base64 step and are then cut into frames. A downloaded sprite goes to the caller first and
 * is then queued for a background writer thread, while a sheet is written in place before it is
 * cut. Bundle, base URL and expiry age are static state read during each load, so they must be set
 * beforehand.
 */
#include "Render/View/Request/Request.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

#include <fmt/format.h>

#include "Engine/Core/Async.h"
#include "Engine/Core/Console.h"
#include "Engine/Core/ResetRegistry.h"
#include "Engine/Graphics/Sprite.h"
#include "Engine/Graphics/Texture.h"
#include "Engine/Graphics/TextureBudget.h"
#include "Engine/IO/AssetBundle.h"
#include "Engine/IO/Files.h"
#include "Engine/Net/HttpRequest.h"
#include "Engine/Text/FontTable.h"
#include "Render/Models/Game.h"
#include "Render/Utils/Base64.h"
#include "Render/Utils/Is.h"
#include "Render/Utils/LogLog.h"
#include "Render/View/Request/RequestDelivery.h"

namespace Render {

std::shared_ptr<void> Request::spineDefaultMaterial;
const std::invalid_argument Request::CallbackNullException("Callback is null.");
std::shared_ptr<Engine::AssetBundle> Request::assetBundle;
bool Request::useBundle = false;
std::string Request::resourceBaseUrl;
std::string Request::assetBundlePath = "Assets/AssetBundleResources";
int Request::expireDay = 7;
Request::SpritePtr Request::emptySprite;
bool Request::AppQuit = false;

namespace {
// The loader's source: no bundle, no resource server.
const Engine::ResetEntry kReset{"Request", Engine::ResetRank::kProgramState, [] {
    Request::useBundle = false;
    Request::assetBundle.reset();
    Request::resourceBaseUrl.clear();
}};

// A 1 x 1 grey-and-alpha PNG: one black pixel with alpha 127.
constexpr const char* kEmptySpritePng =
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAQAAAC1HAwCAAAAC0lEQVR42mNkqAcAAIUAgUW0RjgAAAAASUVORK5CYII=";

// Pause between two checks of a sheet download; a finished one may be noticed about this much
// later.
constexpr double kPollMilliseconds = 100;
// Longest cache file name; longer names keep a prefix, a hash of the whole name and the extension.
constexpr std::size_t kMaxCacheName = 120;
// Counts the dot: a dot and up to 15 more bytes are kept as the extension.
constexpr std::size_t kMaxKeptExtension = 16;

// One worker thread writes the cache files, from a short queue; writes beyond it are left out (the
// next load downloads again). Its state is never destroyed, so the thread never outlives it.
struct CacheWriter {
    // Counts waiting entries only: the one being written has already left the queue, so 17 files
    // can be pending at once.
    static constexpr std::size_t kMaxQueued = 16;
    // Guards queue, busy and started. It is released during the file write, so a slow disk does
    // not hold up callers that queue more.
    std::mutex mutex;
    std::condition_variable wake, idle;
    std::deque<std::pair<std::string, std::vector<std::uint8_t>>> queue;
    bool busy = false;
    bool started = false;

    void Run() {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return !queue.empty(); });
            auto [path, bytes] = std::move(queue.front());
            queue.pop_front();
            // Set before the lock is released; otherwise a waiter would see an empty queue and
            // return while this file is still being written.
            busy = true;
            lock.unlock();
            Engine::Files::WriteBytes(path, bytes);
            lock.lock();
            busy = false;
            if (queue.empty()) idle.notify_all();
        }
    }
};

CacheWriter& Writer() {
    static CacheWriter* writer = new CacheWriter;
    return *writer;
}

// 64-bit FNV-1a; the multiplication wraps on purpose. The value becomes part of long cache file
// names, so changing the function makes those existing files unfindable.
std::uint64_t Fnv1a(std::string_view text) {
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// The address a download fetches: relative addresses go below the resource base URL.
std::string DownloadUrl(const std::string& url) {
    // Joined without a separator: base "res" and address "a.png" give "resa.png", so one of the
    // two has to bring the slash.
    return Request::IsFullUrl(url) ? url : Request::resourceBaseUrl + url;
}

void LogRequestError(const Engine::Net::HttpRequest& request) {
    LogLog::Error(request.Error() + ", URL:" + request.Url());
}

// The sprite of a fresh, readable cache file; none otherwise (the caller downloads again).
Request::SpritePtr SpriteFromCache(const std::string& path) {
    // A stale file is neither read nor deleted here; a later successful save for the same address
    // replaces it.
    if (path.empty() || !Request::IsCacheFresh(path)) return nullptr;
    auto bytes = Engine::Files::ReadBytes(path);
    if (!bytes) return nullptr;
    std::string error;
    auto sprite = Request::SpriteFromImage(bytes->data(), bytes->size(), &error);
    if (!sprite) Engine::Console::Warning(fmt::format("Cache file {0} is not a picture: {1}", path, error));
    return sprite;
}

std::shared_ptr<Engine::Texture> TextureFromCache(const std::string& path) {
    if (path.empty() || !Request::IsCacheFresh(path)) return nullptr;
    auto bytes = Engine::Files::ReadBytes(path);
    if (!bytes) return nullptr;
    auto texture = Engine::Texture::Decode(*bytes);
    if (texture) return std::move(*texture);
    Engine::Console::Warning(fmt::format("Cache file {0} is not a picture: {1}", path, texture.Error()));
    return nullptr;
}

}  // namespace

// ---- Address rules -------------------------------------------------------------------------------

bool Request::IsFullUrl(const std::string& url) { return url.starts_with("http:") || url.starts_with("https:"); }

// Any one of the three characters is enough, in any position: "a}b" counts as unfilled.
bool Request::IsUnfilledTemplate(const std::string& url) { return url.find_first_of("${}") != std::string::npos; }

bool Request::IsBase64(const std::string& url) { return Is::IsBase64String(url); }

// Leading slashes are dropped so that "/a/b.png" and "a/b.png" name the same asset,
// "Assets/AssetBundleResources/a/b.png" with the default root.
std::string Request::GetAssetBundlePath(const std::string& url) {
    std::size_t start = url.find_first_not_of('/');
    return assetBundlePath + "/" + (start == std::string::npos ? std::string() : url.substr(start));
}

std::string Request::CacheFolder() { return Engine::Files::Combine(Engine::Files::DataPath(), "ResourceCache"); }

// Flattens the address into a single file name: "img/a:1.png" becomes "img_a-1.png", so no
// subfolders are needed.
std::string Request::GetCacheFilePath(const std::string& url) {
    std::string name = url;
    for (char& c : name)
        if (c == '/') c = '_';
    for (char& c : name)
        if (c == ':') c = '-';
    // "." and ".." would name folders, and a zero byte would end the path early in system calls.
    // The empty result tells callers to skip the cache for this address.
    if (name.empty() || name == "." || name == ".." || std::find(name.begin(), name.end(), '\0') != name.end()) return "";
    if (name.size() > kMaxCacheName) {
        std::string extension;
        std::size_t dot = name.rfind('.');
        if (dot != std::string::npos && dot > 0 && name.size() - dot <= kMaxKeptExtension) extension = name.substr(dot);
        const std::string hash = fmt::format("{:016x}", Fnv1a(name));
        // With ".png" this keeps 120 - 1 - 16 - 4 = 99 bytes. The longest kept extension still
        // leaves 87, so the unsigned subtraction can't wrap. The loop below looks at the first
        // byte to be dropped and steps back while it is a UTF-8 continuation byte.
        std::size_t keep = kMaxCacheName - 1 - hash.size() - extension.size();
        // Never cut a UTF-8 sequence in two.
        while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
        name = name.substr(0, keep) + "-" + hash + extension;
    }
    return Engine::Files::Combine(CacheFolder(), name);
}

bool Request::IsCacheFresh(const std::string& filePath) {
    auto written = Engine::Files::LastWriteTime(filePath);
    if (!written) return false;
    // The ratio makes the unit one day, with fractions: at expireDay 7 a file 6.9 days old is
    // fresh and one of exactly 7 days is not. A write time in the future gives a negative age and
    // counts as fresh.
    const std::chrono::duration<double, std::ratio<86400>> age = std::chrono::system_clock::now() - *written;
    return age.count() < expireDay;
}

// The first match wins. The pointer refers into the game data's own list, so use it at once and
// don't keep it across changes to that data.
const AppMaterial* Request::FindMaterial(const std::string& url) {
    const auto& materials = Game::GetData().appMaterials;
    if (!materials) return nullptr;
    for (const AppMaterial& material : *materials) {
        const OptStr& path = material.upload.path;
        // The blank test has to come first, because it guards the dereference of an optional path.
        if (!Render::IsBlank(path) && *path == url) return &material;
    }
    return nullptr;
}

// ---- Pictures ------------------------------------------------------------------------------------

Request::SpritePtr Request::SpriteFromImage(const std::uint8_t* data, std::size_t size, std::string* error) {
    auto texture = Engine::Texture::Decode(data, size);
    if (texture) return Engine::Sprite::FromTexture(*texture);
    if (error) *error = texture.Error();
    return nullptr;
}

Request::SpritePtr Request::GetEmptySprite() {
    // Builds the placeholder on first use and again if its texture has gone empty. Until then
    // callers share one object, which LoadSpriteCallback relies on to recognise a failed download
    // by pointer.
    if (!emptySprite || !emptySprite->GetTexture() || emptySprite->GetTexture()->Empty()) {
        const std::string png = Base64::Decode(kEmptySpritePng).value_or("");
        emptySprite = SpriteFromImage(reinterpret_cast<const std::uint8_t*>(png.data()), png.size());
    }
    return emptySprite;
}

// Contains no co_await, so the reference parameter is not used after the call and
// LoadSpriteCallback can take the result immediately. Adding a suspension would break both.
Engine::Task<Request::SpritePtr> Request::LoadSpriteFromBase64Async(const std::string& url) {
    if (Render::IsBlank(url)) co_return GetEmptySprite();
    // Stays as the logged reason when the text can't be decoded; the picture decoder overwrites it
    // when the bytes are no image.
    std::string error = "not Base64";
    SpritePtr sprite;
    if (auto bytes = Base64::Decode(url))
        sprite = SpriteFromImage(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size(), &error);
    if (!sprite) {
        Engine::Console::Error(fmt::format("Load from base64 failed : {0}", error));
        co_return GetEmptySprite();
    }
    co_return sprite;
}

Engine::Task<Request::SpritePtr> Request::LoadSpriteFromAssetBundleAsync(const std::string& url) {
    if (Render::IsBlank(url)) co_return GetEmptySprite();
    // A missing bundle gives null, not the placeholder, and LoadSpriteCallback passes that on, so
    // callbacks must cope with a null sprite.
    if (!assetBundle) co_return nullptr;
    co_return Engine::Sprite::FromBundle(*assetBundle, GetAssetBundlePath(url));
}

Engine::Task<Request::SpritePtr> Request::LoadSpriteFromFileAsync(const std::string& filePath) {
    if (Render::IsBlank(filePath)) co_return GetEmptySprite();
    auto bytes = Engine::Files::ReadBytes(filePath);
    co_return bytes ? SpriteFromImage(bytes->data(), bytes->size()) : nullptr;
}

void Request::LoadSpriteFromRemoteCallback(const std::string& url, SpriteCallback callback) {
    if (!callback) return;
    if (Render::IsBlank(url)) {
        callback(GetEmptySprite());
        return;
    }
    auto request = Engine::Net::HttpRequest::Get(DownloadUrl(url));
    // Each path through this handler calls the callback once; failed requests and unreadable
    // pictures are logged and deliver the placeholder.
    request->OnComplete([callback = std::move(callback)](Engine::Net::HttpRequest& r) {
        if (!r.Succeeded()) {
            LogRequestError(r);
            callback(GetEmptySprite());
            return;
        }
        std::string error;
        const std::string& body = r.Text();
        SpritePtr sprite = SpriteFromImage(reinterpret_cast<const std::uint8_t*>(body.data()), body.size(), &error);
        if (!sprite) {
            Engine::Console::Error(fmt::format("Load from remote failed : {0}", error));
            callback(GetEmptySprite());
            return;
        }
        callback(sprite);
    });
    request->Send();
}

void Request::ApplyPlayerSettings(const Engine::Json& settings) {
    std::size_t mb = Engine::TextureBudget::kDefaultLimitBytes >> 20;
    const auto section = settings.find("Player");
    if (section != settings.end() && section->is_object()) {
        const auto value = section->find("pictureBudgetMB");
        if (value != section->end()) {
            // The upper bound of 2^24 megabytes keeps the shift to bytes below 2^44. The type is
            // checked before the value is read, so text or a fraction ends in the error line.
            if (value->is_number_integer() && value->get<long long>() > 0 && value->get<long long>() < (1LL << 24))
                mb = value->get<std::size_t>();
            else
                LogLog::Error("Player.pictureBudgetMB is not a whole number of megabytes above 0: " + value->dump() +
                              "; 512 is used");
        }
    }
    // Runs even without a "Player" section, so applying settings that lack the value puts the
    // default limit back.
    Engine::TextureBudget::SetLimitBytes(mb << 20);
}

void Request::LoadSpriteCallback(const std::string& url, SpriteCallback callback) {
    if (!callback) return;
    if (Render::IsBlank(url)) {
        callback(GetEmptySprite());
        return;
    }
    if (IsBase64(url)) {
        callback(LoadSpriteFromBase64Async(url).Result());
        return;
    }
    // Full addresses skip the bundle even in bundle mode and go on to the cache and the download.
    if (!IsFullUrl(url) && useBundle) {
        callback(LoadSpriteFromAssetBundleAsync(url).Result());
        return;
    }
    const std::string cachePath = GetCacheFilePath(url);
    if (SpritePtr cached = SpriteFromCache(cachePath)) {
        callback(cached);
        return;
    }
    // Tested after the cache but before the download, so an address with an open placeholder is
    // never requested from the server.
    if (IsUnfilledTemplate(url)) {
        callback(GetEmptySprite());
        return;
    }
    LoadSpriteFromRemoteCallback(url, [cachePath, callback = std::move(callback)](SpritePtr sprite) {
        callback(sprite);
        // Keeps the placeholder of a failed download out of the cache, where it would pass as the
        // real picture until it expired. What is saved is the texture encoded again as PNG, not
        // the downloaded bytes.
        if (sprite && sprite != emptySprite && !cachePath.empty()) SaveSpriteToFileAsync(cachePath, sprite);
    });
}

// ---- Sprite sheets -------------------------------------------------------------------------------

std::vector<Request::SpritePtr> Request::CutFrames(const std::shared_ptr<Engine::Texture>& texture,
                                                    const GameAnimation& config) {
    std::vector<SpritePtr> sprites;
    if (!texture || texture->Empty()) return sprites;
    if (!config.frames || config.frames->empty()) {
        if (auto whole = Engine::Sprite::FromTexture(texture)) sprites.push_back(whole);
        return sprites;
    }
    // 64-bit: the bundle's numbers may be anywhere in the int range.
    const std::int64_t width = texture->Width(), height = texture->Height();
    for (const auto& [name, entry] : *config.frames) {
        const AnimationSize& f = entry.frame;
        // Turns the table's y, counted from the top, into one counted from the bottom: in a
        // texture 100 high, a frame with y 20 and h 40 gets y0 = 100 - 20 - 40 = 40 and y1 = 80.
        const std::int64_t x0 = f.x, y0 = height - f.y - f.h, x1 = x0 + f.w, y1 = y0 + f.h;
        const std::int64_t cx0 = std::max<std::int64_t>(x0, 0), cy0 = std::max<std::int64_t>(y0, 0);
        const std::int64_t cx1 = std::min(x1, width), cy1 = std::min(y1, height);
        // Also catches frames of zero or negative size. A frame with x 90 and w 30 in a texture
        // 100 wide passes and is cut to a width of 10.
        if (cx1 <= cx0 || cy1 <= cy0) {
            Engine::Console::Warning(fmt::format("Sprite sheet frame \"{0}\" lies outside the {1}x{2} texture: left out",
                                                 name, width, height));
            continue;
        }
        if (cx0 != x0 || cy0 != y0 || cx1 != x1 || cy1 != y1)
            Engine::Console::Warning(fmt::format("Sprite sheet frame \"{0}\" reaches outside the {1}x{2} texture: clipped",
                                                 name, width, height));
        const auto rect = [](std::int64_t v) { return static_cast<int>(v); };  // within the texture now
        sprites.push_back(Engine::Sprite::Create(
            texture, {rect(cx0), rect(cy0), rect(cx1 - cx0), rect(cy1 - cy0)}, 0.5f, 0.5f));
        sprites.back()->SetName(name);
    }
    return sprites;
}

// Takes both arguments by value because the coroutine may suspend during a download, after the
// caller's objects are gone.
Engine::Task<std::vector<Request::SpritePtr>> Request::LoadAnimationSpritesheetAsync(std::string url, GameAnimation config) {
    if (Render::IsBlank(url)) co_return CutFrames(Engine::Texture::Blank(), config);
    // Unlike single sprites, full addresses are looked up in the bundle too, and a missing texture
    // throws instead of falling back to a download.
    if (useBundle) {
        const std::string asset = GetAssetBundlePath(url);
        auto texture = assetBundle ? Engine::Texture::FromBundle(*assetBundle, asset) : nullptr;
        if (!texture) throw std::runtime_error("Sprite sheet texture not in the bundle: " + asset);
        co_return CutFrames(texture, config);
    }
    const std::string cachePath = GetCacheFilePath(url);
    if (auto cached = TextureFromCache(cachePath)) co_return CutFrames(cached, config);
    if (IsUnfilledTemplate(url)) co_return CutFrames(Engine::Texture::Blank(), config);

    auto request = Engine::Net::HttpRequest::Get(DownloadUrl(url));
    request->Send();
    while (!request->IsDone()) co_await Engine::Delay(kPollMilliseconds);
    // A failed request yields an empty list, whereas a body that arrives but is no picture throws
    // below.
    if (!request->Succeeded()) {
        LogRequestError(*request);
        co_return std::vector<SpritePtr>{};
    }
    const std::vector<std::uint8_t> bytes = request->Bytes();
    auto texture = Engine::Texture::Decode(bytes);
    if (!texture) throw std::runtime_error("Load from remote failed : " + texture.Error());
    // Placed after the decode so that an unreadable body is not cached. The original bytes are
    // written directly, without the worker's queue.
    if (!cachePath.empty()) Engine::Files::WriteBytes(cachePath, bytes);
    co_return CutFrames(*texture, config);
}

void Request::LoadAnimationSpritesheetCallback(const std::string& url, const GameAnimation& config,
                                               SpritesCallback callback, FaultCallback onFault) {
    if (!callback) {
        if (onFault) onFault(std::make_exception_ptr(CallbackNullException));
        return;
    }
    // When the address belongs to a material of the game data, that material's frame table
    // replaces the caller's. It is copied into the task, so the pointer is not needed once loading
    // is under way.
    const AppMaterial* material = FindMaterial(url);
    DeliverResult(LoadAnimationSpritesheetAsync(url, material ? material->upload.meta.config : config),
                  std::move(callback), std::move(onFault))
        .Detach();
}

// ---- Fonts ---------------------------------------------------------------------------------------

std::shared_ptr<Engine::Text::Font> Request::LoadFont(const std::string& fontName, FontCallback callback) {
    // The callback runs before the return and only for a font that was found; a caller relying on
    // it alone hears nothing about a missing one.
    if (Render::IsBlank(fontName)) return nullptr;
    auto font = Engine::Text::FontTable::Load(fontName);
    if (font && callback) callback(font);
    return font;
}

// ---- Cache writes --------------------------------------------------------------------------------

void Request::SaveSpriteToFileAsync(const std::string& filePath, const SpritePtr& sprite) {
    if (filePath.empty() || !sprite || !sprite->GetTexture()) return;
    // Encoding on the calling thread means the worker receives plain bytes and never touches the
    // texture.
    std::vector<std::uint8_t> png = sprite->GetTexture()->EncodeToPNG();
    if (png.empty()) return;
    SaveBytesToFileAsync(filePath, std::move(png));
}

void Request::SaveBytesToFileAsync(const std::string& filePath, std::vector<std::uint8_t> bytes) {
    if (filePath.empty()) return;
    CacheWriter& writer = Writer();
    std::lock_guard lock(writer.mutex);
    if (writer.queue.size() >= CacheWriter::kMaxQueued) return;
    if (!writer.started) {
        try {
            std::thread([&writer] { writer.Run(); }).detach();
        } catch (const std::system_error&) {
            return;  // no worker to be had: the write is left out
        }
        // Set only once the thread exists, so a failed start is tried again at the next save. The
        // lock held here keeps two callers from starting two workers.
        writer.started = true;
    }
    writer.queue.emplace_back(filePath, std::move(bytes));
    writer.wake.notify_one();
}

void Request::WaitForCacheWrites() {
    CacheWriter& writer = Writer();
    std::unique_lock lock(writer.mutex);
    // Both conditions are needed: the queue is already empty while the last file is being written.
    // With nothing ever queued this returns at once.
    writer.idle.wait(lock, [&writer] { return writer.queue.empty() && !writer.busy; });
}

bool Request::WaitForCacheWrites(std::chrono::milliseconds bound) {
    CacheWriter& writer = Writer();
    std::unique_lock lock(writer.mutex);
    // The lock is held again when the wait ends, so the result and the clearing below see the same
    // queue. False can also mean that only the write under way was unfinished.
    const bool done = writer.idle.wait_for(lock, bound, [&writer] { return writer.queue.empty() && !writer.busy; });
    // What has not started by then is dropped; a write under way finishes whole or leaves no file.
    writer.queue.clear();
    return done;
}

}  // namespace Render
