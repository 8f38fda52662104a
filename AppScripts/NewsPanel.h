#pragma once
// The screen of the news, shown through the screen manager.
#include "AppScripts/Panel.h"

namespace AppScripts {

class NewsPanel : public Engine::ComponentOf<NewsPanel, Panel> {};

}  // namespace AppScripts
