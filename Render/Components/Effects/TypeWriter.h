#pragma once
// The same as TypeWriter1, under the record name "typewriter".
#include "Render/Components/Effects/TypeWriter1.h"

namespace Render::Components::Effects {

class TypeWriter : public TypeWriter1 {};

}  // namespace Render::Components::Effects
