#pragma once
// A group ("group"): a component over the definition the element factory builds from its members.
// Its first render runs as "component"; the type becomes "group" after construction.
#include "Render/Components/GameObjects/ZoComponent.h"

namespace Render {

class ZoGroup : public ZoComponent {
public:
    ZoGroup(ZoScene* scene, const Element& config) : ZoComponent(scene, config) { zoType = "group"; }
};

}  // namespace Render
