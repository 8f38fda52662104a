#pragma once
// A fade like FadeIn: the record's alpha values give the direction.
#include "Render/Components/Effects/FadeIn.h"

namespace Render::Components::Effects {

class FadeOut : public FadeIn {
public:
    std::string GetZoType() const override { return "fadeOut"; }
};

}  // namespace Render::Components::Effects
