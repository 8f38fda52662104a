#pragma once
// Checksums of a file's bytes, read in blocks: CRC-32 (the zip/PNG polynomial) and SHA-256 as
// lower-case hex. None when the file cannot be read.
#include <cstdint>
#include <optional>
#include <string>

namespace Engine::Checksum {

std::optional<std::uint32_t> FileCrc32(const std::string& path);
std::optional<std::string> FileSha256Hex(const std::string& path);

}  // namespace Engine::Checksum
