/*
 * Finds the reference size a scene's layout was designed for and fits that shape to a display. The
 * scene file is parsed and its object tree searched for a usable CanvasScaler; an unreadable file
 * or a scene without one gives no size, and the caller chooses its own.
 */
#include "Engine/Runtime/WindowShape.h"

#include <algorithm>
#include <cmath>

#include "Engine/IO/Files.h"

namespace Engine::WindowShape {
namespace {

std::optional<WindowSize> FromCanvasScaler(const Json& c) {
    if (!c.is_object() || c.value("type", "") != "CanvasScaler") return std::nullopt;
    if (c.value("uiScaleMode", "") != "ScaleWithScreenSize") return std::nullopt;
    auto it = c.find("referenceResolution");
    if (it == c.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
        return std::nullopt;
    const double w = (*it)[0].get<double>(), h = (*it)[1].get<double>();
    // Written as a negated test so that NaN fails too. The upper bound keeps the rounded values
    // within int.
    if (!(w >= 1 && h >= 1 && w <= 1e6 && h <= 1e6)) return std::nullopt;
    return WindowSize{static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h))};
}

std::optional<WindowSize> Search(const Json& objects, int depth) {
    if (!objects.is_array() || depth > 256) return std::nullopt;
    // Depth first: an object's own components come before its children, and the first match wins.
    for (const Json& o : objects) {
        if (!o.is_object()) continue;
        if (auto comps = o.find("components"); comps != o.end() && comps->is_array())
            for (const Json& c : *comps)
                if (auto r = FromCanvasScaler(c)) return r;
        if (auto children = o.find("children"); children != o.end())
            if (auto r = Search(*children, depth + 1)) return r;
    }
    return std::nullopt;
}

}  // namespace

std::optional<WindowSize> LayoutReference(const Json& scene) {
    if (!scene.is_object()) return std::nullopt;
    auto it = scene.find("objects");
    return it == scene.end() ? std::nullopt : Search(*it, 0);
}

std::optional<WindowSize> LayoutReferenceOfFile(const std::string& path) {
    auto text = Files::ReadText(path);
    if (!text) return std::nullopt;
    Json scene = Json::parse(*text, nullptr, false);
    if (scene.is_discarded()) return std::nullopt;
    return LayoutReference(scene);
}

WindowSize Fit(WindowSize reference, int usableWidth, int usableHeight) {
    const double rw = std::max(reference.width, 1), rh = std::max(reference.height, 1);
    // Starts from the full allowed height and shrinks only if the width is too large. For 1920 x
    // 1080 on a usable 1000 x 1000, before the share is applied, the width would be 1778, so it
    // becomes 1000 and the height 562.5.
    double h = std::max(usableHeight, 1) * kDisplayShare;
    double w = h * rw / rh;
    const double maxW = std::max(usableWidth, 1) * kDisplayShare;
    if (w > maxW) {
        w = maxW;
        h = w * rh / rw;
    }
    return {std::max(1, static_cast<int>(std::lround(w))), std::max(1, static_cast<int>(std::lround(h)))};
}

}  // namespace Engine::WindowShape
