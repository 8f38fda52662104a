#pragma once
// The screen of the store page of one game, shown through the screen manager.
#include "AppScripts/Panel.h"
#include "Engine/Core/Json.h"
#include "Engine/Scene/Ref.h"

namespace AppScripts {

class StorePanel : public Engine::ComponentOf<StorePanel, Panel> {
public:
    Engine::Ref<Panel> LastPanel;

    // Shows the page of one store ("data.findStore.list" entry); its back button returns to
    // `lastPanel`. False when the scene has no store page.
    static bool OpenStore(const Engine::Json& store, Panel* lastPanel);
    // The store id of the game shown; 0 before one is shown.
    int StoreId() const { return storeId_; }

private:
    int storeId_ = 0;
};

}  // namespace AppScripts
