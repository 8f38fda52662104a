#pragma once
// The shape of a program's window when the command line gives no size: the layout's own shape
// (the reference resolution of the start scene's first canvas that scales with the screen), its
// height fitted to the display's usable height.
#include <optional>

#include "Engine/Core/Json.h"

namespace Engine {

struct WindowSize {
    int width = 0, height = 0;
    bool operator==(const WindowSize&) const = default;
};

namespace WindowShape {

// Share of the usable display a fitted window takes (height, or width when the shape is too wide).
inline constexpr double kDisplayShare = 0.9;

// The reference resolution of the first canvas scaler of a scene file ({"objects": [...]}) that
// scales with the screen size, in tree order; none when there is none or it is not positive.
std::optional<WindowSize> LayoutReference(const Json& scene);
// The same from the scene file at `path`; none when it can't be read.
std::optional<WindowSize> LayoutReferenceOfFile(const std::string& path);

// A window of the reference's shape whose height is kDisplayShare of the usable height, narrowed
// (keeping the shape) when it would be wider than kDisplayShare of the usable width. At least 1 x 1.
WindowSize Fit(WindowSize reference, int usableWidth, int usableHeight);

}  // namespace WindowShape
}  // namespace Engine
