#pragma once
// Shared pieces of the fuzz targets: a quiet console (lines still reach sinks) and the source tree
// for fixture files the targets need besides their input.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Core/Console.h"

namespace Fuzz {

inline void Quiet() {
    static const bool once = (Engine::Console::SetQuiet(true), true);
    (void)once;
}

inline std::string Text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// A file below the source tree; empty when unreadable.
std::string SourceFile(const std::string& relative);

}  // namespace Fuzz
