#pragma once
// The base of every store-front screen: a component on the screen's root object, shown and hidden
// by activating that object. Screens live as long as the "Mobile" scene.
#include <string>
#include <vector>

#include "Engine/Scene/Component.h"
#include "Engine/Scene/Ref.h"

namespace AppScripts {

class Panel : public Engine::ComponentOf<Panel> {
public:
    // The bottom tab bar is visible while this screen is shown.
    bool ShowBotHUD = false;

    void Show();
    void Hide();
    // The screen's object name ("" without an object).
    std::string Name() const;
    virtual void BackToLastPanel() {}
    // Escape while this screen is shown: closes the topmost thing a click could close, else does
    // what the screen's back control does (here: presses its shown child "Button_Back"). False when
    // the screen has nothing to do.
    virtual bool OnEscape();
    // Hands an Escape press to the shown one of `panels`.
    static bool Escape(const std::vector<Engine::Ref<Panel>>& panels);
};

}  // namespace AppScripts
