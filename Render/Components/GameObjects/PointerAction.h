#pragma once
// Moved to Render/Components/EventHandlers/.
#include "Render/Components/EventHandlers/PointerAction.h"
