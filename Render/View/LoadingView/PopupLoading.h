#pragma once
// The host scene's busy indicator: three squares that bounce from the last to the first every
// `repeatTime` seconds while it is shown. Hiding it stops the repetition and the tweens at once,
// and a bounce still waiting to start never shows the popup again.
#include <memory>
#include <vector>

#include "Engine/Core/Task.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Ref.h"

namespace Engine::UI {
class RawImage;
}

namespace Render {

class PopupLoading : public Engine::ComponentOf<PopupLoading> {
public:
    Engine::Ref<Engine::UI::RawImage> Square1;
    Engine::Ref<Engine::UI::RawImage> Square2;
    Engine::Ref<Engine::UI::RawImage> Square3;
    std::vector<Engine::Ref<Engine::UI::RawImage>> squares;
    float repeatTime = 1;
    float bounceTime = 0.1f;
    float bounceWidth = 50;
    bool _display = false;

    // A live popup of the loaded scenes (found among active objects, squares gathered); none when
    // there is none.
    static PopupLoading* Singleton();

    void Display(bool display);
    // One bounce: hide, wait 0.1 s, show and start the square tweens (only while still shown).
    Engine::Task<void> Animate();

private:
    Engine::Task<void> Repeat(unsigned run);
    void StartBounce();
    void KillTweens();

    static Engine::Ref<PopupLoading> _singleton;
    unsigned run_ = 0;  // changes at every Display: older waits find themselves stale
};

}  // namespace Render
