#pragma once
// The store's "render" configuration of a story, per distribution platform: in which languages the
// sign-in popup shows, and the advertisement overlay scene with its languages. Read from the reply
// of getStoreConfig by field name; a missing table stays null.
#include "Render/Structs/FieldTable.h"
#include "Render/Structs/GameScene.h"

namespace Render {

struct StoreRenderPlatform {
    OptStr platform;
    List<OptStr> supportLanguages;

    static const Fields::Table<StoreRenderPlatform>& Fields();
};

struct RenderAdvertisementPlatform {
    OptStr platform;
    List<OptStr> supportLanguages;
    GameScene scene;

    static const Fields::Table<RenderAdvertisementPlatform>& Fields();
};

struct StoreRender {
    Map<StoreRenderPlatform> sign;
    Map<RenderAdvertisementPlatform> advertisement;

    static const Fields::Table<StoreRender>& Fields();
    // The reply object read as a record; anything unreadable gives a record without tables.
    static StoreRender Read(const Engine::Json& json);
};

}  // namespace Render
