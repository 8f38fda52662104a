#pragma once
// Languages, player settings and game-wide translations of a story.
#include "Render/Structs/I18nConfig.h"

namespace Render {

struct AppMetaLangConfig {
    OptStr code;
    OptStr desc;
    OptStr shortName;  // key "short"
    OptStr title;
    OptStr status;

    static const Fields::Table<AppMetaLangConfig>& Fields();
};

// A pixel offset for text set in one font.
struct AppMetaRenderTextOffset {
    int left = 0;
    int top = 0;

    static const Fields::Table<AppMetaRenderTextOffset>& Fields();
};

// Channel volumes from 0 to 1, each "0.6" when its key is absent from the object.
struct AppMetaRenderInitSysVolume {
    OptStr music;
    OptStr sound;
    OptStr voice;
    OptStr video;

    static const Fields::Table<AppMetaRenderInitSysVolume>& Fields();
};

struct AppMetaRender {
    AppMetaRenderInitSysVolume initSysVolume;
    Map<AppMetaRenderTextOffset> textOffset;  // font name to offset

    static const Fields::Table<AppMetaRender>& Fields();
};

struct AppMeta {
    List<std::string> languages;
    List<AppMetaLangConfig> langConfigList;
    OptStr logo;
    AppMetaRender render;
    List<I18nConfig> t;

    static const Fields::Table<AppMeta>& Fields();
};

}  // namespace Render
