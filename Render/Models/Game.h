#pragma once
// The game data of the running story and navigation through its scene tree.
#include <map>
#include <string>
#include <vector>

#include "Render/Structs/Root.h"

namespace Render {

class Game {
public:
    using App = GameApp;
    using Scene = GameScene;
    using Animation = GameAnimation;
    using Store = GameStore;

    // The game data of the running story, read by every part of the player.
    static Root staticData;

    explicit Game(Root data);

    static Root& GetData();

    // The first scene of the game data with this uuid; an empty scene record when none has it.
    Scene FindSceneByUuid(const OptStr& uuid) const;
    // The scene that follows `scene`, entering folders; an empty scene record at the end.
    // The first scene of a story is NextScene of an empty record with seq -1.
    Scene NextScene(const Scene& scene, bool runFolder = true) const;
    // Whether checkScene lies in the subtree below topScene.
    bool CheckSceneInScene(const Scene& topScene, const Scene& checkScene);
    // The first plugin scene with this id; an empty scene record when none has it.
    Scene FindPluginByUuid(const OptStr& uuid) const;
    // Replaces the plugin scene with this id, or appends it; returns pluginConfig.
    Scene AddPlugin(const OptStr& id, const Scene& pluginConfig);
    void Destroy();

private:
    const std::vector<OptStr>& ChildrenOf(const OptStr& uuid);

    // Scene uuid to its children's uuids by seq, filled on first use.
    std::map<OptStr, std::vector<OptStr>> sceneFolderDict;
};

}  // namespace Render
