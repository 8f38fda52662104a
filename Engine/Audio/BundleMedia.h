#pragma once
// Media objects of bundle entries: one object per path, and an error line when the entry is
// missing or can't be decoded.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Console.h"
#include "Engine/IO/AssetBundle.h"

namespace Engine {

// `decode(bytes)` gives a Result of the object; `kind` names it in the line.
template <class T, class Decode>
std::shared_ptr<T> LoadBundleMedia(AssetBundle& bundle, const std::string& assetPath, const char* kind,
                                   const Decode& decode) {
    auto made = bundle.LoadAsset<T>(assetPath, [&](const std::vector<std::uint8_t>& bytes) -> std::shared_ptr<T> {
        auto object = decode(bytes);
        if (object) return std::move(*object);
        Console::Error(std::string(kind) + " " + assetPath + " of bundle " + bundle.Name() + ": " + object.Error());
        return nullptr;
    });
    if (!made && !bundle.Has(assetPath))
        Console::Error(std::string(kind) + " " + assetPath + " is not in bundle " + bundle.Name());
    return made;
}

}  // namespace Engine
