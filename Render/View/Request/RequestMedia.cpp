// The loaders of audio clips, skeleton data and video clips.
#include <exception>
#include <optional>
#include <stdexcept>

#include <fmt/format.h>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioDecoder.h"
#include "Engine/Core/Async.h"
#include "Engine/Core/Console.h"
#include "Engine/Graphics/Texture.h"
#include "Engine/IO/AssetBundle.h"
#include "Engine/IO/Files.h"
#include "Engine/Net/HttpRequest.h"
#include "Engine/Skeletal/SkeletonLoader.h"
#include "Engine/Video/VideoClip.h"
#include "Render/Utils/LogLog.h"
#include "Render/View/Request/Request.h"
#include "Render/View/Request/RequestDelivery.h"

namespace Render {

namespace {

// The pause between two looks at a running request, so a finished download may be noticed up to
// about 100 ms late.
constexpr double kPollMilliseconds = 100;
// Raw sample bytes carry no rate of their own, so clips built from them get this one: 44100
// samples last one second.
constexpr int kRawRate = 44100;

// The extension (from the last ".") names MP3; only the log line reads it, the format comes from
// the content.
bool NamedMp3(const std::string& name) {
    // The search for "mp3" starts at the last dot: "a.mp3" matches, "mp3/a.ogg" doesn't. Case
    // counts, so "a.MP3" doesn't match either.
    const std::size_t dot = name.rfind('.');
    return dot != std::string::npos && name.find("mp3", dot) != std::string::npos;
}

void LogUndecodable(const std::string& name, const std::string& error) {
    if (NamedMp3(name))
        LogLog::Error("loadMp3AsAudioClip fail:" + error);
    else
        Engine::Console::Error(fmt::format("Load from remote failed : {0}", error));
}

}  // namespace

// ---- Audio ---------------------------------------------------------------------------------------

std::shared_ptr<Engine::AudioClip> Request::ConvertBytesToClip(const std::string& name,
                                                               const std::vector<std::uint8_t>& bytes) {
    // Two bytes make one 16-bit sample and an odd last byte is dropped: 5 bytes give 2 samples, 0
    // or 1 byte gives no clip.
    const std::size_t count = bytes.size() / 2;
    if (count == 0) return nullptr;
    std::vector<float> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        // The low byte comes first: 0x00, 0x80 combine to 0x8000, which the signed cast turns into
        // -32768. Without the cast, negative samples would come out as large positive ones.
        const auto value = static_cast<std::int16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
        samples[i] = static_cast<float>(value) / 32767.0f;
    }
    auto clip = Engine::AudioClip::Create(name, static_cast<std::int64_t>(count), 1, kRawRate);
    if (clip) clip->SetData(samples, 0);
    return clip;
}

// The decoder tries first; what it rejects is read as raw 16-bit samples. The bytes are held in
// shared ownership because that fallback still needs them after the decoder had them.
std::shared_ptr<Engine::AudioClip> Request::ClipFromCacheBytes(const std::string& name,
                                                               std::vector<std::uint8_t> bytes) {
    auto shared = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
    auto clip = Engine::AudioDecoder::DecodeClip(shared, name);
    if (clip) return std::move(*clip);
    if (NamedMp3(name)) LogLog::Error("loadMp3AsAudioClip fail:" + clip.Error());
    return ConvertBytesToClip(name, *shared);
}

// Tries the bundle, the cache and the network in that order. The url is taken by value because the
// coroutine may outlive the caller's string once it is suspended in the polling loop.
Engine::Task<std::shared_ptr<Engine::AudioClip>> Request::LoadAudioAsync(std::string url) {
    if (Render::IsBlank(url)) co_return nullptr;
    // Bundle mode is final: a missing bundle or asset doesn't fall through to the cache or the
    // network.
    if (useBundle) {
        // Full URLs too are bundle assets here.
        if (!assetBundle) co_return nullptr;
        co_return Engine::AudioClip::FromBundle(*assetBundle, GetAssetBundlePath(url));
    }
    const std::string cachePath = GetCacheFilePath(url);
    // A fresh cache file spares the download. One that can't be read or gives no clip falls
    // through to the request below.
    if (!cachePath.empty() && IsCacheFresh(cachePath)) {
        if (auto bytes = Engine::Files::ReadBytes(cachePath)) {
            if (auto clip = ClipFromCacheBytes(cachePath, std::move(*bytes))) co_return clip;
        }
    }
    // Tested after the cache, so such a url can still be served from a cached file but is never
    // requested.
    if (IsUnfilledTemplate(url)) co_return nullptr;

    // Full URLs are fetched as they are, relative ones below the resource base URL.
    auto request = Engine::Net::HttpRequest::Get(IsFullUrl(url) ? url : resourceBaseUrl + url);
    // The loop below gives up the thread between polls instead of blocking it until the request is
    // done.
    request->Send();
    while (!request->IsDone()) co_await Engine::Delay(kPollMilliseconds);
    if (!request->Succeeded()) {
        LogLog::Error(request->Error() + ", URL:" + request->Url());
        co_return nullptr;
    }
    // This name also decides, through NamedMp3, how a decoding failure is logged.
    const std::string name = cachePath.empty() ? url : cachePath;
    auto bytes = std::make_shared<const std::vector<std::uint8_t>>(request->Bytes());
    // Unlike cached bytes, downloaded ones are not tried as raw samples: what the decoder rejects
    // yields null.
    auto clip = Engine::AudioDecoder::DecodeClip(bytes, name);
    if (!clip) {
        // Not cached: a later load asks again instead of replaying what can't be read.
        LogUndecodable(name, clip.Error());
        co_return nullptr;
    }
    // An empty cachePath means no caching. The write comes after decoding, so only bytes the
    // decoder accepted are stored here.
    if (!cachePath.empty()) Engine::Files::WriteBytes(cachePath, *bytes);
    co_return std::move(*clip);
}

// Without a callback nothing is loaded and onFault, if given, is told at once. Otherwise the load
// runs detached. Failures that LoadAudioAsync answers with null reach the callback as a null clip;
// onFault gets exceptions only.
void Request::LoadAudioCallback(const std::string& url, AudioCallback callback, FaultCallback onFault) {
    if (!callback) {
        if (onFault) onFault(std::make_exception_ptr(CallbackNullException));
        return;
    }
    DeliverResult(LoadAudioAsync(url), std::move(callback), std::move(onFault)).Detach();
}

// ---- Skeletons -----------------------------------------------------------------------------------

Engine::Task<std::shared_ptr<Engine::Skeletal::SkeletonData>> Request::LoadSpineFromAssetBundleAsync(
    const std::string& url) {
    const AppMaterial* material = FindMaterial(url);
    const auto& files = material ? material->upload.meta.files : nullptr;
    // Three entries are the least that can hold a picture, an atlas text and a skeleton. Blank
    // entries count here too, so the checks after the loop are still needed.
    if (!files || files->size() < 3) co_return nullptr;
    // Declared outside the try block because the task is made inside it but awaited after it.
    std::optional<Engine::Task<std::shared_ptr<Engine::Skeletal::SkeletonData>>> load;
    try {
        if (!assetBundle) throw std::runtime_error("no game bundle is open");
        // Throws for a missing asset, which ends the whole load in the catch below.
        const auto bytesOf = [](const std::string& asset) {
            auto bytes = assetBundle->GetBytes(asset);
            if (!bytes) throw std::runtime_error(asset + " is not in the game bundle");
            return std::move(*bytes);
        };
        std::vector<Engine::Skeletal::AtlasPageImage> pages;
        std::optional<std::string> atlasText;
        std::string atlasName;
        std::optional<std::vector<std::uint8_t>> skeleton;
        std::string skeletonName;
        for (const AppMaterialUploadMetaFile& file : *files) {
            if (Render::IsBlank(file.path)) continue;
            const std::string& path = *file.path;
            const std::string asset = assetBundlePath + path;
            if (path.ends_with(".png")) {
                auto texture = Engine::Texture::FromBundle(*assetBundle, asset);
                if (!texture) throw std::runtime_error(asset + " is not a picture of the game bundle");
                // Pages, atlas and skeleton are named by the listed path; the bundle prefix serves
                // only to find the asset.
                pages.push_back({path, std::move(texture)});
            }
            // With several .txt files the last one wins.
            if (path.ends_with(".txt")) {
                atlasText = Engine::Files::BytesToText(bytesOf(asset));
                atlasName = path;
            }
            // The first .json counts, and only while no skeleton is held. A .bytes file replaces
            // it, so the two may be listed in either order.
            if (path.ends_with(".json") && !skeleton) {
                skeleton = bytesOf(asset);
                skeletonName = path;
            }
            if (path.ends_with(".bytes")) {
                // The compact byte form wins over JSON; the loader knows it by ".skel" in the name.
                skeleton = bytesOf(asset);
                // "hero.skel.bytes" keeps its name, while "hero.bytes" becomes "hero.bytes.skel".
                skeletonName = path.find(".skel") != std::string::npos ? path : path + ".skel";
            }
        }
        // Tested only after the loop, since the files may be listed in any order.
        if (!atlasText) throw std::runtime_error("the material lists no atlas text (.txt)");
        if (!skeleton) throw std::runtime_error("the material lists no skeleton file (.json or .bytes)");
        // The skeleton file, which may be large, is read off the main thread.
        load = Engine::Skeletal::SkeletonLoader::LoadAsync(
            skeletonName, std::move(*skeleton), Engine::Skeletal::Atlas::Create(*atlasText, pages, atlasName), 0.01f);
    } catch (const std::exception& e) {
        // The failure ends here as null, so DeliverResult hands the callback a null skeleton.
        Engine::Console::Error(fmt::format("Load skeleton {0} failed : {1}", url, e.what()));
        co_return nullptr;
    }
    std::string error;
    try {
        // Exceptions of the awaited load surface here, outside the first try block, and so need a
        // catch of their own.
        co_return co_await std::move(*load);
    } catch (const std::exception& e) {
        error = e.what();
    }
    Engine::Console::Error(fmt::format("Load skeleton {0} failed : {1}", url, error));
    co_return nullptr;
}

// A blank url is answered at once with null. For a full URL, or with bundle mode off, the callback
// is not called.
void Request::LoadSpineCallback(const std::string& url, SpineCallback callback) {
    if (!callback) return;
    if (Render::IsBlank(url)) {
        callback(nullptr);
        return;
    }
    // Skeletons come from the bundle only; they arrive in a later frame.
    if (IsFullUrl(url) || !useBundle) return;
    DeliverResult(LoadSpineFromAssetBundleAsync(url), std::move(callback), {}).Detach();
}

// ---- Video ---------------------------------------------------------------------------------------

Engine::Task<std::shared_ptr<Engine::VideoClip>> Request::LoadVideoFromAssetBundleAsync(const std::string& url) {
    if (Render::IsBlank(url) || !assetBundle) co_return nullptr;
    co_return Engine::VideoClip::FromBundle(*assetBundle, GetAssetBundlePath(url));
}

void Request::LoadVideoCallback(const std::string& url, VideoCallback callback) {
    if (!callback) return;
    if (Render::IsBlank(url)) {
        callback(nullptr);
        return;
    }
    // Videos come from the bundle only.
    if (IsFullUrl(url) || !useBundle) return;
    // The load has no co_await, so its result is taken on the spot and the callback runs before
    // this method returns. Adding a co_await there would undo that.
    callback(LoadVideoFromAssetBundleAsync(url).Result());
}

}  // namespace Render
