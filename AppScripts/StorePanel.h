#pragma once
// The screen of the store page of one game, shown through the screen manager.
#include "AppScripts/Panel.h"

namespace AppScripts {

class StorePanel : public Engine::ComponentOf<StorePanel, Panel> {};

}  // namespace AppScripts
