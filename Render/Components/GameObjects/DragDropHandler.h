#pragma once
// Moved to Render/Components/EventHandlers/.
#include "Render/Components/EventHandlers/DragDropHandler.h"
