#pragma once
// Writes small zip archives for bundle tests.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include <zip.h>

#include <gtest/gtest.h>

namespace ZipFixture {

struct Entry {
    std::string name;
    std::string data;  // a name ending in "/" is a folder
};

// Entries are stored uncompressed so a test can find and damage them.
inline void WriteZip(const std::string& path, const std::vector<Entry>& entries) {
    int err = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(zip, nullptr);
    for (const auto& e : entries) {
        if (e.name.back() == '/') {
            zip_dir_add(zip, e.name.c_str(), ZIP_FL_ENC_UTF_8);
            continue;
        }
        zip_source_t* src = zip_source_buffer(zip, e.data.data(), e.data.size(), 0);
        zip_int64_t index = zip_file_add(zip, e.name.c_str(), src, ZIP_FL_ENC_UTF_8);
        ASSERT_GE(index, 0);
        zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }
    ASSERT_EQ(zip_close(zip), 0);
}

// The bytes of the zip archive of `entries`.
inline std::string ZipBytes(const std::vector<Entry>& entries) {
    static int serial = 0;
    const auto path = std::filesystem::temp_directory_path() /
                      ("korv-zip-" + std::to_string(::getpid()) + "-" + std::to_string(serial++) + ".zip");
    WriteZip(path.string(), entries);
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    return bytes;
}

// A game bundle (a game.json and a filler entry) as a content server serves it: `size` bytes long
// when that is above the archive's own few hundred.
inline std::string BundleBytes(std::size_t size = 1000) {
    auto make = [](std::size_t filler) {
        return ZipBytes({{"Assets/AssetBundleResources/game.json", "{}"},
                         {"Assets/AssetBundleResources/fill.bin", std::string(filler, 'x')}});
    };
    const std::size_t overhead = make(0).size();
    return make(size > overhead ? size - overhead : 0);
}

}  // namespace ZipFixture
