#include "Host/UnusedAssets.h"

#include "Engine/UI/UISystem.h"

namespace Render::UnusedAssets {

namespace {
int gReleases = 0;
}

void Release() {
    // Everything else is reference counted and goes when its last holder does.
    if (auto* renderer = Engine::UI::UISystem::GetRenderer()) renderer->ReleaseCachedTextures();
    gReleases++;
}

int ReleaseCount() { return gReleases; }

}  // namespace Render::UnusedAssets
