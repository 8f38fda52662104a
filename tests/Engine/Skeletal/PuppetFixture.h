#pragma once
// The test skeleton "puppet" from tests/fixtures/skeletal (made by make_puppet.py there): one
// atlas page, and the same skeleton as 3.8 JSON, 4.2 JSON and 3.8 binary.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "Engine/Core/MainQueue.h"
#include "Engine/Graphics/Texture.h"
#include "Engine/Skeletal/SkeletonLoader.h"
#include "tests/support/TestSupport.h"

namespace SkeletalTests {

inline std::string FixtureText(const std::string& name) {
    return TestSupport::ReadFile(TestSupport::SourceDir() / "tests/fixtures/skeletal" / name);
}

inline std::vector<std::uint8_t> FixtureBytes(const std::string& name) {
    std::string s = FixtureText(name);
    return {s.begin(), s.end()};
}

inline std::shared_ptr<Engine::Texture> PuppetPage() {
    auto tex = Engine::Texture::Decode(FixtureBytes("puppet.png")).ValueOr(nullptr);
    EXPECT_TRUE(tex);
    return tex;
}

inline std::shared_ptr<Engine::Skeletal::Atlas> PuppetAtlas() {
    return Engine::Skeletal::Atlas::Create(FixtureText("puppet.atlas.txt"), {{"upload/puppet.png", PuppetPage()}},
                                           "puppet.atlas.txt");
}

// "puppet.json", "puppet-4.json" or "puppet.skel.bytes", read at the player's scale.
inline std::shared_ptr<Engine::Skeletal::SkeletonData> LoadPuppet(const std::string& file, float scale = 0.01f) {
    return Engine::Skeletal::SkeletonLoader::Load(file, FixtureBytes(file), PuppetAtlas(), scale);
}

// Runs the main queue until the skeleton loads started on worker threads have arrived (10 s at most).
inline void WaitForLoads() {
    for (int i = 0; i < 10000 && Engine::Skeletal::SkeletonLoader::RunningLoads() > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(Engine::Skeletal::SkeletonLoader::RunningLoads(), 0);
    Engine::MainQueue::RunDue();
}

inline const std::vector<std::string> kPuppetFiles{"puppet.json", "puppet-4.json", "puppet.skel.bytes"};

// A skeleton of bones only, as 3.8 JSON; `extra` adds top-level members.
inline std::string MiniJson(const std::string& extra, const std::string& version = "3.8.99") {
    return R"({"skeleton":{"spine":")" + version + R"("},"bones":[{"name":"root"}])" + (extra.empty() ? "" : "," + extra) +
           "}";
}

}  // namespace SkeletalTests
