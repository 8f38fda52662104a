#pragma once
// The screen of the cart and the collection, shown through the screen manager.
#include "AppScripts/Panel.h"

namespace AppScripts {

class CartPanel : public Engine::ComponentOf<CartPanel, Panel> {};

}  // namespace AppScripts
