/*
 * Picks the JSON or binary reader from the file name and runs it either on the caller's thread or
 * on a worker. LoadAsync wraps the same Load: the worker catches its result or error and posts it
 * to the main queue, which completes the awaited task. The only state shared between loads is an
 * atomic count of running workers.
 */
#include "Engine/Skeletal/SkeletonLoader.h"

#include <atomic>
#include <cctype>
#include <exception>
#include <thread>

#include "Engine/Core/MainQueue.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/TaskCompletionSource.h"

#include "Engine/Skeletal/SkeletonBinary.h"
#include "Engine/Skeletal/SkeletonJson.h"

namespace Engine::Skeletal {

std::optional<FormatVersion> FormatVersion::Parse(const std::string& text) {
    FormatVersion v;
    std::size_t i = 0;
    auto number = [&](int& out) {
        std::size_t start = i;
        long long value = 0;
        // At most six digits are taken, which keeps the value within int. A seventh digit stays
        // unread and fails the separator check that follows, so the whole text is rejected.
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && i - start < 6)
            value = value * 10 + (text[i++] - '0');
        out = static_cast<int>(value);
        return i > start;
    };
    if (!number(v.major) || i >= text.size() || text[i] != '.') return std::nullopt;
    ++i;
    if (!number(v.minor)) return std::nullopt;
    // The minor number must end the text or be followed by '.' or '-': "3.8-from-4.0.62" stops at
    // the dash and gives 3.8, while "3.8x" gives nothing.
    if (i < text.size() && text[i] != '.' && text[i] != '-') return std::nullopt;
    return v;
}

bool SkeletonLoader::JsonSupports(const FormatVersion& v) {
    return (v.major == 3 && v.minor == 8) || (v.major == 4 && v.minor <= 2);
}

bool SkeletonLoader::BinarySupports(const FormatVersion& v) { return v.major == 3 && v.minor == 8; }

const char* SkeletonLoader::SupportedText() { return "JSON 3.8, 4.0, 4.1, 4.2; binary 3.8"; }

bool SkeletonLoader::IsBinaryName(const std::string& fileName) {
    // The ending wins over ".skel": "hero.skel.json" is JSON, "hero.skel.bytes" is binary. The
    // comparison is case-sensitive.
    const bool json = fileName.size() >= 5 && fileName.compare(fileName.size() - 5, 5, ".json") == 0;
    return !json && fileName.find(".skel") != std::string::npos;
}

std::shared_ptr<SkeletonData> SkeletonLoader::Load(const std::string& fileName, const std::vector<std::uint8_t>& bytes,
                                                   std::shared_ptr<const Atlas> atlas, float scale) {
    if (IsBinaryName(fileName)) return SkeletonBinary::Read(bytes, fileName, std::move(atlas), scale);
    return SkeletonJson::Read(std::string(bytes.begin(), bytes.end()), fileName, std::move(atlas), scale);
}

namespace {
std::atomic<int> running{0};
}  // namespace

int SkeletonLoader::RunningLoads() { return running.load(); }

Task<std::shared_ptr<SkeletonData>> SkeletonLoader::LoadAsync(std::string fileName, std::vector<std::uint8_t> bytes,
                                                              std::shared_ptr<const Atlas> atlas, float scale) {
    TaskCompletionSource<std::shared_ptr<SkeletonData>> done;
    // Counted before the thread starts, so the load already shows in RunningLoads when the worker
    // begins.
    ++running;
    // The worker owns its inputs by move, because once detached it must not depend on this
    // coroutine's parameters.
    std::thread worker([done, fileName = std::move(fileName), bytes = std::move(bytes), atlas = std::move(atlas), scale]() mutable {
        std::shared_ptr<SkeletonData> data;
        std::exception_ptr error;
        try {
            data = Load(fileName, bytes, atlas, scale);
        } catch (...) {
            // An exception leaving a thread function would end the program, so it is carried to
            // the main thread instead.
            error = std::current_exception();
        }
        // The atlas and its pages are let go on the main thread, where their textures live.
        Post([done, data = std::move(data), error, atlas = std::move(atlas)]() mutable {
            if (error) done.SetException(error);
            else done.SetResult(std::move(data));
        });
        // Counted down here, so a queue cleared before the arrival ran leaves no load counted.
        --running;
    });
    // On the virtual clock the data arrives at the same frame every run: the frame waits for it.
    if (Time::IsFixedStep()) worker.join();
    else worker.detach();
    co_return co_await done.GetTask();
}

std::shared_ptr<SkeletonData> SkeletonLoader::Load(const std::string& atlasName, const std::string& atlasText,
                                                   const std::vector<AtlasPageImage>& pages,
                                                   const std::string& fileName, const std::vector<std::uint8_t>& bytes,
                                                   float scale) {
    // An error from Atlas::Create leaves here before any skeleton data is read.
    return Load(fileName, bytes, Atlas::Create(atlasText, pages, atlasName), scale);
}

}  // namespace Engine::Skeletal
