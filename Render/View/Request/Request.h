#pragma once
// The story player's resource loader: turns a resource address of the game data into a sprite, the
// frames of a sprite sheet, an audio clip, skeleton data, a video clip or a font and hands it to a
// callback. Sources: Base64 text inside the address, the game bundle, the resource cache in the
// persistent data folder, and a download.
//
// Callbacks run on the main thread: within the call when the result is at hand (blank address,
// Base64, bundle, fresh cache file, unfilled template), later when a download ends. Skeleton data
// is read on a worker thread and arrives in a later frame. A loader never
// keeps its caller alive: a callback that reaches back into an element must check that it lives.
#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Core/Json.h"
#include "Engine/Core/Task.h"
#include "Render/Structs/AppMaterial.h"

namespace Engine {
class AssetBundle;
class AudioClip;
class Sprite;
class Texture;
class VideoClip;
namespace Skeletal {
class SkeletonData;
}
namespace Text {
class Font;
}
}  // namespace Engine

namespace Render {

class Request {
public:
    using SpritePtr = std::shared_ptr<Engine::Sprite>;
    using SpriteCallback = std::function<void(SpritePtr)>;
    using SpritesCallback = std::function<void(std::vector<SpritePtr>)>;
    using AudioCallback = std::function<void(std::shared_ptr<Engine::AudioClip>)>;
    using SpineCallback = std::function<void(std::shared_ptr<Engine::Skeletal::SkeletonData>)>;
    using VideoCallback = std::function<void(std::shared_ptr<Engine::VideoClip>)>;
    using FontCallback = std::function<void(std::shared_ptr<Engine::Text::Font>)>;
    using FaultCallback = std::function<void(std::exception_ptr)>;

    Request() = default;

    // The skeletal graphic's default material, set once by App; opaque to the loader.
    static std::shared_ptr<void> spineDefaultMaterial;
    // Given to onFault when an operation gets no callback.
    static const std::invalid_argument CallbackNullException;
    // The open game bundle (none once the story ended).
    static std::shared_ptr<Engine::AssetBundle> assetBundle;
    // Bundle mode: relative addresses are bundle assets.
    static bool useBundle;
    // Put in front of relative addresses that are downloaded.
    static std::string resourceBaseUrl;
    static std::string assetBundlePath;  // "Assets/AssetBundleResources"
    // Age in days below which a cache file is fresh.
    static int expireDay;
    static SpritePtr emptySprite;
    // Read by the store front's picture loader; nothing here sets it.
    static bool AppQuit;

    // The "Player" section of the host settings: "pictureBudgetMB", the most decoded bundle pictures
    // held at once (a whole number above 0; 512 when absent; an error line and 512 otherwise).
    static void ApplyPlayerSettings(const Engine::Json& settings);

    // Operations the player calls.
    static void LoadSpriteCallback(const std::string& url, SpriteCallback callback);
    static void LoadAnimationSpritesheetCallback(const std::string& url, const GameAnimation& config,
                                                 SpritesCallback callback, FaultCallback onFault = {});
    static void LoadAudioCallback(const std::string& url, AudioCallback callback, FaultCallback onFault = {});
    static void LoadSpineCallback(const std::string& url, SpineCallback callback);
    static void LoadVideoCallback(const std::string& url, VideoCallback callback);
    // The built-in font of that name (none when absent), also given to the callback when there is one.
    static std::shared_ptr<Engine::Text::Font> LoadFont(const std::string& fontName, FontCallback callback = {});
    // The shared 1 x 1 placeholder sprite.
    static SpritePtr GetEmptySprite();

    // Building blocks. The tasks are complete on return unless they download.
    static Engine::Task<SpritePtr> LoadSpriteFromBase64Async(const std::string& url);
    static Engine::Task<SpritePtr> LoadSpriteFromAssetBundleAsync(const std::string& url);
    static Engine::Task<SpritePtr> LoadSpriteFromFileAsync(const std::string& filePath);
    // Downloads a picture; the callback runs when the download ends (the empty sprite on failure).
    static void LoadSpriteFromRemoteCallback(const std::string& url, SpriteCallback callback);
    static Engine::Task<std::vector<SpritePtr>> LoadAnimationSpritesheetAsync(std::string url, GameAnimation config);
    static Engine::Task<std::shared_ptr<Engine::AudioClip>> LoadAudioAsync(std::string url);
    static Engine::Task<std::shared_ptr<Engine::Skeletal::SkeletonData>> LoadSpineFromAssetBundleAsync(
        const std::string& url);
    static Engine::Task<std::shared_ptr<Engine::VideoClip>> LoadVideoFromAssetBundleAsync(const std::string& url);
    // Raw sound: signed 16-bit little-endian samples, one channel, 44,100 Hz, each divided by 32767;
    // an odd last byte is left out. None for fewer than two bytes.
    static std::shared_ptr<Engine::AudioClip> ConvertBytesToClip(const std::string& name,
                                                                 const std::vector<std::uint8_t>& bytes);
    // A clip of sound bytes whose format is found from the content; what no decoder reads is taken
    // as raw sound (ConvertBytesToClip). `name` is a file name, for the clip and the log.
    static std::shared_ptr<Engine::AudioClip> ClipFromCacheBytes(const std::string& name,
                                                                 std::vector<std::uint8_t> bytes);
    // Encodes the sprite's texture as PNG here, then writes the file on the cache worker.
    static void SaveSpriteToFileAsync(const std::string& filePath, const SpritePtr& sprite);
    // Queues the write for the one cache worker; left out when its short queue is full.
    static void SaveBytesToFileAsync(const std::string& filePath, std::vector<std::uint8_t> bytes);
    // Blocks until the worker has written everything queued (tests).
    static void WaitForCacheWrites();
    // At quit: waits at most `bound` for the queued writes, then drops those not started. True when
    // all were written.
    static bool WaitForCacheWrites(std::chrono::milliseconds bound);

    // Address rules.
    static bool IsFullUrl(const std::string& url);           // starts with "http:" or "https:"
    static bool IsUnfilledTemplate(const std::string& url);  // holds "$", "{" or "}"
    static bool IsBase64(const std::string& url);
    // The bundle asset of a sprite, sprite-sheet texture, audio or video address.
    static std::string GetAssetBundlePath(const std::string& url);
    // The folder of the resource cache (below the persistent data folder).
    static std::string CacheFolder();
    // The cache file of an address; empty when the address gives no usable file name.
    static std::string GetCacheFilePath(const std::string& url);
    // The file exists and was last written less than expireDay days ago.
    static bool IsCacheFresh(const std::string& filePath);
    // The material of the game data whose upload path is this address; null when none.
    static const AppMaterial* FindMaterial(const std::string& url);
    // The frames of a sheet: one sprite over the whole texture without a frame table, else one
    // per frame in table order (frame y counts from the top). Frames reaching outside the texture
    // are clipped to it, frames with nothing inside it left out, each with a warning.
    static std::vector<SpritePtr> CutFrames(const std::shared_ptr<Engine::Texture>& texture,
                                            const GameAnimation& config);
    // A sprite over the whole decoded PNG or JPEG image; none (with the reason) when it can't be read.
    static SpritePtr SpriteFromImage(const std::uint8_t* data, std::size_t size, std::string* error = nullptr);
};

}  // namespace Render
