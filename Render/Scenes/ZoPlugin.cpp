/*
 * Sets the type before Init, which reads it to delay a plugin's start.
 */
#include "Render/Scenes/ZoPlugin.h"

namespace Render {

void ZoPlugin::BeforeInit() {
    _type = "plugin";
    Init();
}

}  // namespace Render
