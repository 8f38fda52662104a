#pragma once
// Reads skeleton data from its atlas text, page images and skeleton file (the binary form when the
// file name contains ".skel" and does not end in ".json"; JSON otherwise). Versions read: FORMATS.md beside this file. Every loader
// throws SkeletonError with a message naming the file for data it cannot read or does not support;
// an attachment whose region the atlas lacks is left out with an error line.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/Task.h"
#include "Engine/Skeletal/Atlas.h"
#include "Engine/Skeletal/SkeletonData.h"

namespace Engine::Skeletal {

// An editor version: "3.8.99" is 3.8. Data written for an older version ("3.8-from-4.0.62") counts
// as that older version.
struct FormatVersion {
    int major = 0, minor = 0;
    static std::optional<FormatVersion> Parse(const std::string& text);
};

class SkeletonLoader {
public:
    static bool JsonSupports(const FormatVersion& v);
    static bool BinarySupports(const FormatVersion& v);
    // "JSON 3.8, 4.0, 4.1, 4.2; binary 3.8": for messages.
    static const char* SupportedText();

    static bool IsBinaryName(const std::string& fileName);
    // `scale` multiplies every length (the player reads with 0.01).
    static std::shared_ptr<SkeletonData> Load(const std::string& fileName, const std::vector<std::uint8_t>& bytes,
                                              std::shared_ptr<const Atlas> atlas, float scale = 1);
    // Load on a worker thread: the task completes on the main thread, in the queue phase, with the
    // data or the loader's error. The atlas is only read meanwhile. On the real clock the caller's
    // frame goes on at once; on a fixed step (deterministic runs) it waits for the worker, so the data
    // arrives at the same frame every run. Loads whose worker still runs are counted (tests wait for
    // them, then run the main queue once more).
    static Task<std::shared_ptr<SkeletonData>> LoadAsync(std::string fileName, std::vector<std::uint8_t> bytes,
                                                         std::shared_ptr<const Atlas> atlas, float scale = 1);
    static int RunningLoads();
    // The atlas first, then the skeleton over it.
    static std::shared_ptr<SkeletonData> Load(const std::string& atlasName, const std::string& atlasText,
                                              const std::vector<AtlasPageImage>& pages, const std::string& fileName,
                                              const std::vector<std::uint8_t>& bytes, float scale = 1);
};

}  // namespace Engine::Skeletal
