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

// `decode(bytes, error)` gives the object or none with the reason; `kind` names it in the line.
template <class T, class Decode>
std::shared_ptr<T> LoadBundleMedia(AssetBundle& bundle, const std::string& assetPath, const char* kind,
                                   const Decode& decode) {
    auto made = bundle.LoadAsset<T>(assetPath, [&](const std::vector<std::uint8_t>& bytes) -> std::shared_ptr<T> {
        std::string error;
        auto object = decode(bytes, &error);
        if (!object) Console::Error(std::string(kind) + " " + assetPath + " of bundle " + bundle.Name() + ": " + error);
        return object;
    });
    if (!made && !bundle.Has(assetPath))
        Console::Error(std::string(kind) + " " + assetPath + " is not in bundle " + bundle.Name());
    return made;
}

}  // namespace Engine
