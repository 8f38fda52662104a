#pragma once
// The screen of the store search, shown through the screen manager.
#include "AppScripts/Panel.h"

namespace AppScripts {

class SearchPanel : public Engine::ComponentOf<SearchPanel, Panel> {};

}  // namespace AppScripts
