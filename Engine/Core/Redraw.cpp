/*
 * Keeps one flag that Request sets and Take reads and clears, so several requests before a Take
 * count once.
 */
#include "Engine/Core/Redraw.h"

#include "Engine/Core/ResetRegistry.h"

namespace Engine::Redraw {
namespace {
bool gRequested = false;
const ResetEntry kReset{"Redraw", ResetRank::kServices + 5, [] { gRequested = false; }};
}  // namespace

void Request() { gRequested = true; }

bool Take() {
    bool r = gRequested;
    gRequested = false;
    return r;
}

}  // namespace Engine::Redraw
