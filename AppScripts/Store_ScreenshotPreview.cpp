/*
 * Loads a thumbnail's picture in a detached coroutine and lets the first sibling press its button
 * once its own load is done.
 */
#include "AppScripts/Store_ScreenshotPreview.h"

#include "AppScripts/CommonUtilities.h"
#include "Engine/Scene/CloneMap.h"
#include "Engine/Scene/Object.h"

namespace AppScripts {

void Store_ScreenshotPreview::Start() {
    // The lambda captures nothing: a coroutine's parameters live in its frame, while captures
    // would end with the temporary lambda.
    [](Engine::Ref<Store_ScreenshotPreview> self, std::string url) -> Engine::Task<void> {
        auto sprite = co_await CommonUtilities::LoadSpriteFromRemoteAsync(url);
        // The thumbnail may be gone after the wait.
        if (!self) co_return;
        if (self->Img) self->Img->sprite = sprite;
        Engine::Object* o = self->GetObject();
        if (o && o->GetSiblingIndex() == 0 && self->Btn) self->Btn->Press();
    }(Engine::Ref<Store_ScreenshotPreview>(this), CommonUtilities::ENV.Platform.cdnBaseUrl + ScreenshotPath).Detach();
}

void Store_ScreenshotPreview::OnDestroy() {
    if (Btn) Btn->onClick.RemoveAllListeners();
}

void Store_ScreenshotPreview::RemapReferences(const Engine::CloneMap& map) {
    Img = map.Remap(Img.Get());
    Btn = map.Remap(Btn.Get());
}

}  // namespace AppScripts
