/*
 * Shows the manager's store panel and fills it from one store's JSON object, section by section.
 * Nothing is shown or changed when the manager, its panel or the object is lacking.
 */
#include "AppScripts/PanelManager.h"
#include "AppScripts/RecordFields.h"
#include "AppScripts/StorePanel.h"

namespace AppScripts {

bool StorePanel::OpenStore(const Engine::Json& store, Panel* lastPanel) {
    PanelManager* manager = PanelManager::Singleton();
    if (!manager || !manager->StorePanel || !store.is_object()) return false;
    StorePanel* page = manager->StorePanel.Get();
    // An absent key yields a null Json, so its section is still applied, with an empty list or
    // default record.
    const auto field = [&store](const char* key) {
        auto it = store.find(key);
        return it == store.end() ? Engine::Json() : *it;
    };
    manager->ShowPanel(page);
    page->ApplyAuthor(Author::FromJson(field("author")));
    page->ApplyStoreInfo(StoreInfo::ListFromJson(field("store_info")), RecordFields::Number<int>(store, "id"));
    page->ApplyStorePrices(StorePrice::ListFromJson(field("store_price")));
    page->ApplyStoreStats(StoreStats::FromJson(field("store_stats")));
    page->ApplyTags(StoreTag::ListFromJson(field("tags")));
    page->LastPanel = lastPanel;
    return true;
}

}  // namespace AppScripts
