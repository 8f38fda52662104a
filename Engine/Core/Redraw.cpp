#include "Engine/Core/Redraw.h"

namespace Engine::Redraw {
namespace {
bool gRequested = false;
}

void Request() { gRequested = true; }

bool Take() {
    bool r = gRequested;
    gRequested = false;
    return r;
}

}  // namespace Engine::Redraw
