#pragma once
// The screen of the home page, shown through the screen manager.
#include "AppScripts/Panel.h"

namespace AppScripts {

class HomePanel : public Engine::ComponentOf<HomePanel, Panel> {};

}  // namespace AppScripts
