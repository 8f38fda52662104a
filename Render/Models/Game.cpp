/*
 * Keeps the data of the running story in one static record and finds the way through its scenes, a
 * flat list tied into a tree by parent_uuid and ordered by seq. Building a Game replaces that
 * record for all instances, while the child index used by the subtree check belongs to the
 * instance. NextScene walks forward and upward directly on the list; CheckSceneInScene searches
 * downward through the index. Lookups return copies, with an empty record for no hit. Destroy
 * clears both the index and the shared data.
 */
#include "Render/Models/Game.h"

#include <algorithm>
#include <set>

#include "Engine/Core/ResetRegistry.h"
#include "Render/Structs/Constants.h"
#include "Render/Utils/LogLog.h"

namespace Render {

Root Game::staticData;
namespace {
const Engine::ResetEntry kReset{"Game", Engine::ResetRank::kProgramState, [] { Game::staticData = Root{}; }};
}  // namespace

Game::Game(Root data) { staticData = std::move(data); }

// The reference is to the shared record itself, so a change made through it is seen everywhere.
Root& Game::GetData() { return staticData; }

namespace {

// Returns a reference to the argument's own string or to a static empty one, so the argument must
// outlive its use.
const std::string& TextOf(const OptStr& text) {
    static const std::string empty;
    return text ? *text : empty;
}

// A scene without a type matches no type.
bool IsType(const Game::Scene& scene, const char* type) { return scene.type == type; }

}  // namespace

// Two absent uuids compare equal, so a search for none returns the first scene that has no uuid.
Game::Scene Game::FindSceneByUuid(const OptStr& uuid) const {
    if (staticData.scenes)
        for (const auto& scene : *staticData.scenes)
            if (scene.uuid == uuid) return scene;
    LogLog::Debug("FindSceneByUuid not found " + TextOf(uuid));
    return {};
}

namespace {

// Unlike FindSceneByUuid this returns the address inside the list, which NextScene needs to
// recognise a record it has met before. It holds only while the list is unchanged.
const Game::Scene* FindRecord(const std::vector<Game::Scene>* scenes, const OptStr& uuid) {
    if (scenes)
        for (const auto& scene : *scenes)
            if (scene.uuid == uuid) return &scene;
    return nullptr;
}

}  // namespace

// Looks for the scene at the next seq under the same parent and climbs one level when there is
// none. Say folder F at seq 0 holds A and B at 0 and 1, and C stands beside F at 1. After B,
// position 2 under F is empty, so the walk leaves F and finds C at position 1 of the top level.
Game::Scene Game::NextScene(const Scene& scene, bool runFolder) const {
    // The walk records every scene record it enters or leaves by identity, so a cyclic or
    // self-parented tree ends instead of being walked for ever. A folder without uuid has no
    // children: the scenes without parent are the top level, not its content.
    const auto* scenes = staticData.scenes ? &*staticData.scenes : nullptr;
    std::set<std::pair<const Scene*, bool>> visited;
    const Scene* record = nullptr;  // the record `current` stands for, when it is one
    Scene current = scene;
    // With runFolder false a folder passed in is stepped over; folders found later on the way are
    // entered all the same.
    bool enter = runFolder;
    for (;;) {
        const bool entering =
            enter && IsType(current, Constants::SCENE::FOLDER) && !IsBlank(current.uuid);
        // The flag is part of the key because a record may properly occur twice, once on entering
        // and once on leaving. The start scene is a copy without a record, so the first round is
        // not noted.
        if (record && !visited.emplace(record, entering).second) {
            LogLog::Debug("NextScene stopped: the scene tree loops at " + TextOf(current.uuid));
            return {};
        }
        const OptStr parent = entering ? current.uuid : current.parent_uuid;
        // Sibling seq values must run on from 0 without gaps: with 0, 1 and 3, nothing is found at
        // 2 after the second scene, and the walk climbs to the parent. An empty record with seq -1
        // gives position 0 of the top level, the start of the story.
        const int position = entering ? 0 : current.seq + 1;

        const Scene* found = nullptr;
        if (scenes)
            for (const auto& candidate : *scenes)
                if (candidate.seq == position && candidate.parent_uuid == parent) {
                    found = &candidate;
                    break;
                }
        if (found) {
            if (!IsType(*found, Constants::SCENE::FOLDER)) return *found;
            LogLog::Debug("NextScene Skip Folder");
            record = found;
            current = *found;
            enter = true;
            continue;
        }
        if (IsBlank(parent)) {
            LogLog::Debug("NextScene Not Found!");
            return {};
        }
        LogLog::Debug("not found next scene and not root yet, continue to find parent scene");
        // After entering an empty folder, parent is that folder's own uuid, so this finds the
        // folder again and the next round goes on behind it.
        const Scene* parentScene = FindRecord(scenes, parent);
        if (!parentScene) {
            LogLog::Debug("FindSceneByUuid not found " + TextOf(parent));
            LogLog::Debug("parent scene not found");
            return {};
        }
        // For an options scene at seq 2 whose branches X and Y hold scenes, the end of X has X as
        // parent and the options scene as grandparent. The walk goes on from the grandparent at
        // position 3, not at Y.
        const Scene* grandparent =
            parentScene->parent_uuid ? FindRecord(scenes, parentScene->parent_uuid) : nullptr;
        const bool branchContainer =
            grandparent && !IsBlank(grandparent->uuid) &&
            (IsType(*grandparent, Constants::SCENE::OPTIONS) || IsType(*grandparent, Constants::SCENE::IF));
        // Leaving a branch skips the other branches of its container.
        record = branchContainer ? grandparent : parentScene;
        current = *record;
        // Without this a folder just left would be entered again from its first child.
        enter = false;
    }
}

// The list is built once for a uuid and kept, even when empty, until Destroy; scenes changed in
// between do not show up in it. Later insertions into the map leave the returned reference valid.
const std::vector<OptStr>& Game::ChildrenOf(const OptStr& uuid) {
    auto it = sceneFolderDict.find(uuid);
    if (it != sceneFolderDict.end()) return it->second;
    std::vector<std::pair<int, OptStr>> children;
    if (staticData.scenes)
        for (const auto& scene : *staticData.scenes)
            if (scene.parent_uuid == uuid) children.emplace_back(scene.seq, scene.uuid);
    // The stable sort keeps children with equal seq in the order of the game data.
    std::stable_sort(children.begin(), children.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<OptStr> uuids;
    uuids.reserve(children.size());
    for (auto& child : children) uuids.push_back(std::move(child.second));
    return sceneFolderDict.emplace(uuid, std::move(uuids)).first->second;
}

// The top scene does not count as lying in itself, so passing the same scene twice gives false
// unless the tree loops back to it.
bool Game::CheckSceneInScene(const Scene& topScene, const Scene& checkScene) {
    // Depth first, children in seq order; a scene met twice means the tree loops.
    std::set<OptStr> visited{topScene.uuid};
    std::vector<OptStr> pending{topScene.uuid};
    while (!pending.empty()) {
        OptStr top = std::move(pending.back());
        pending.pop_back();
        const auto& children = ChildrenOf(top);
        for (const auto& child : children)
            if (child == checkScene.uuid) return true;
        // Pushed in reverse, so that the child with the lowest seq is on top of the stack and is
        // searched first.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            if (!visited.insert(*it).second) {
                LogLog::Debug("CheckSceneInScene stopped: the scene tree loops at " + TextOf(*it));
                continue;
            }
            pending.push_back(*it);
        }
    }
    return false;
}

Game::Scene Game::FindPluginByUuid(const OptStr& uuid) const {
    if (staticData.plugins)
        for (const auto& plugin : *staticData.plugins)
            if (plugin.id == uuid) return plugin;
    LogLog::Debug("FindPluginByUuid not found " + TextOf(uuid));
    return {};
}

// The config is stored as given, so it must carry the same id: later searches compare the id
// inside the record, not the one passed here. A replacement keeps its place in the list.
Game::Scene Game::AddPlugin(const OptStr& id, const Scene& pluginConfig) {
    if (!staticData.plugins) staticData.plugins = MakeList<Scene>();
    auto& plugins = *staticData.plugins;
    auto it = std::find_if(plugins.begin(), plugins.end(), [&](const Scene& p) { return p.id == id; });
    if (it != plugins.end())
        *it = pluginConfig;
    else
        plugins.push_back(pluginConfig);
    return pluginConfig;
}

void Game::Destroy() {
    sceneFolderDict.clear();
    staticData = Root{};
}

}  // namespace Render
