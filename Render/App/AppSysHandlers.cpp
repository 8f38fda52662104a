// App's handlers of the scene-model delegates that the system commands raise: CG replay, language
// change and screen mode (the exit delegate raises the host's Exit hook, see App::OnExit).
#include "Engine/Core/Screen.h"
#include "Render/App/App.h"
#include "Render/Models/AbstractBaseScene.h"
#include "Render/Models/Db/Db.h"
#include "Render/Models/Plugin.h"
#include "Render/Scenes/ZoPlugin.h"
#include "Render/Scenes/ZoScene/ZoScene.h"
#include "Render/Utils/LogLog.h"
#include "Render/Utils/Number.h"

namespace Render {

void App::CgHandler(const std::string& key) {
    if (!model) return;
    const int n = Number::FromString(key);
    const List<GameScene>& cg = Game::staticData.cg;
    if (n <= 0 || !cg || n > static_cast<int>(cg->size())) return;
    // The replay's move would be refused: leave the CG state and the database as they are.
    if (dispatching) {
        LogLog::Debug("dispatching...prevent double dispatch");
        return;
    }
    isCgPlaying = true;
    currentCg = (*cg)[static_cast<std::size_t>(n - 1)];
    InstallDb(*model, true);
    DispatchPayload payload;
    payload.to = currentCg.uuid;
    payload.stopAllPlugin = true;
    Dispatcher(DispatchArgs(DispatchAction::Next, payload));
}

// Type 2 is a full-screen window of the current size; every other type leaves the window as it is.
void App::ScreenHandler(int type, int, int) {
    if (type != 2) return;
    Engine::Screen::SetResolution(Engine::Screen::Width(), Engine::Screen::Height(),
                                  Engine::FullScreenMode::FullScreenWindow);
}

void App::LanguageHandler(const std::string& action, const std::string& code) {
    if (action != "change") return;
    Db::SetLanguage(code, code);
    for (const auto& p : std::vector<std::shared_ptr<ZoPlugin>>(plugins)) {
        if (!p) continue;
        if (p->model) p->SetProps(p->model->Props(), p->model->Parameters, p->model->Job.t);
        p->needRenderAll = true;
        p->RerenderAll(true);
    }
    for (const auto& s : std::vector<std::shared_ptr<ZoScene>>(scenes)) {
        if (!s) continue;
        s->needRenderAll = true;
        s->RerenderAll(true);
    }
    CheckIfPopupSignAd();
}

}  // namespace Render
