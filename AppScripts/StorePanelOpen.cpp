#include "AppScripts/PanelManager.h"
#include "AppScripts/StorePanel.h"
#include "Render/Utils/JSON.h"

namespace AppScripts {

bool StorePanel::OpenStore(const Engine::Json& store, Panel* lastPanel) {
    PanelManager* manager = PanelManager::Singleton();
    if (!manager || !manager->StorePanel) return false;
    StorePanel* page = manager->StorePanel.Get();
    manager->ShowPanel(page);
    page->storeId_ = Render::JSON::IntGet(store, "id");
    page->LastPanel = lastPanel;
    return true;
}

}  // namespace AppScripts
