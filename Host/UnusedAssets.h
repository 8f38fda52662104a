#pragma once
// Releasing assets that nothing references any more (the renderer's cached textures).
namespace Render::UnusedAssets {

void Release();
// How many releases ran since start (tests).
int ReleaseCount();

}  // namespace Render::UnusedAssets
