/*
 * Hashes a whole file without holding it all in memory. Both public functions pass ForEachBlock a
 * lambda that folds one block at a time into a running state, and turn that state into a result
 * only if the file was read to its end.
 */
#include "Engine/IO/Checksum.h"

#include <sodium.h>

#include <array>
#include <fstream>
#include <vector>

namespace Engine::Checksum {

namespace {

// Entry i is what eight shift steps make of byte i, lowest bit first. For 128, seven plain shifts
// leave 1 and the eighth gives 0xEDB88320.
const std::array<std::uint32_t, 256>& CrcTable() {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    return table;
}

// Calls `block(data, size)` for each block of the file; false when it cannot be read to the end.
template <class Fn>
bool ForEachBlock(const std::string& path, Fn block) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::vector<char> buffer(1 << 16);
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        if (in.gcount() > 0) block(reinterpret_cast<const unsigned char*>(buffer.data()), static_cast<std::size_t>(in.gcount()));
    }
    // Reaching the end sets eof, while a read error stops the loop without it, so a hash of part
    // of a file is not returned.
    return in.eof();
}

}  // namespace

std::optional<std::uint32_t> FileCrc32(const std::string& path) {
    const auto& table = CrcTable();
    std::uint32_t crc = 0xFFFFFFFFu;
    const bool read = ForEachBlock(path, [&](const unsigned char* p, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) crc = table[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
    });
    if (!read) return std::nullopt;
    // An empty file calls no block, so the two inversions cancel and the result is 0.
    return crc ^ 0xFFFFFFFFu;
}

std::optional<std::string> FileSha256Hex(const std::string& path) {
    // sodium_init gives 1 when the library is already started, so only a negative value is a
    // failure.
    if (sodium_init() < 0) return std::nullopt;
    crypto_hash_sha256_state state;
    crypto_hash_sha256_init(&state);
    const bool read = ForEachBlock(path, [&](const unsigned char* p, std::size_t n) {
        crypto_hash_sha256_update(&state, p, n);
    });
    if (!read) return std::nullopt;
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256_final(&state, digest);
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned char b : digest) {
        out += hex[b >> 4];
        out += hex[b & 15];
    }
    return out;
}

}  // namespace Engine::Checksum
