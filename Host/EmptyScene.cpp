/*
 * Adds up frame time and releases unused assets once the sum passes kInterval, then starts again
 * from zero.
 */
#include "Host/EmptyScene.h"

#include "Engine/Core/Time.h"
#include "Host/UnusedAssets.h"

namespace Render {

void EmptyScene::Update() {
    deltaTime += Engine::Time::DeltaTime();
    if (deltaTime > kInterval) {
        UnusedAssets::Release();
        deltaTime = 0;
    }
}

}  // namespace Render
