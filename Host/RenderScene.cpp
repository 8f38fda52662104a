/*
 * Runs one story from hand-over to exit. Init() leaves the bundle and options in statics, which
 * need no component to exist yet; Start() shows the loading screen, opens a local bundle if
 * needed, and RunApp() creates App with callbacks into this component. While `playing` is set,
 * Update() drives App and a new hand-over is refused. The story ends through OnStoryExit(), which
 * saves and then quits or goes back to the store front, where App is destroyed first and the
 * bundle unloaded a frame later.
 */
#include "Host/RenderScene.h"

#include <chrono>
#include <clocale>
#include <cmath>
#include <exception>
#include <locale>

#include "Engine/Core/Application.h"
#include "Engine/Core/Console.h"
#include "Engine/Core/FrameHooks.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Invariant.h"
#include "Engine/Core/MainQueue.h"
#include "Engine/Core/ResetRegistry.h"
#include "Engine/Core/Screen.h"
#include "Engine/Core/Time.h"
#include "Engine/Graphics/Texture.h"
#include "Engine/IO/AssetBundle.h"
#include "Engine/IO/Files.h"
#include "Engine/IO/Preferences.h"
#include "Engine/Scene/Object.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Gui.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Label.h"
#include "Host/UnusedAssets.h"
#include "Render/App/App.h"
#include "Render/App/HostSettings.h"
#include "Render/Database/LocalDb.h"
#include "Render/Models/Game.h"
#include "Render/Utils/LogLog.h"
#include "Render/Utils/Stage.h"
#include "Render/View/Request/Request.h"

namespace Render {

namespace {
// Fixed leads of failure lines that scripts look for.
constexpr std::string_view kStoryNotStarted = "The story could not start: ";
constexpr std::string_view kSystemDbNotSaved = "The system database could not be saved: ";
}  // namespace

std::string RenderScene::assetBundleLocalPath = Engine::Files::Combine(Engine::Files::ContentPath(), "main.ab");
std::shared_ptr<App> RenderScene::app;
std::shared_ptr<Engine::AssetBundle> RenderScene::bundle;
std::optional<Engine::Json> RenderScene::gameData;
std::optional<Engine::Json> RenderScene::options;
bool RenderScene::playing = false;
bool RenderScene::isPlatform = false;

namespace {
const Engine::ResetEntry kReset{"RenderScene", Engine::ResetRank::kProgram, &RenderScene::ResetStatics};
}  // namespace

// Repeats the initial values of the definitions above; a static added there needs its line here
// too.
void RenderScene::ResetStatics() {
    assetBundleLocalPath = Engine::Files::Combine(Engine::Files::ContentPath(), "main.ab");
    app.reset();
    bundle.reset();
    gameData.reset();
    options.reset();
    playing = false;
    isPlatform = false;
}

void RenderScene::Init(const Engine::Json& o, const Engine::Json& game, std::shared_ptr<Engine::AssetBundle> ab,
                       bool playByPlatform) {
    if (playing) return;
    // The objects already loaded from the old bundle stay with their holders; handing over the bundle
    // that is already held keeps it open.
    if (bundle && bundle != ab) bundle->Unload(false);
    app.reset();
    options = o;
    gameData = game;
    bundle = std::move(ab);
    isPlatform = playByPlatform;
}

void RenderScene::Awake() {
    // Number text is read and written the same whatever the user's locale.
    std::setlocale(LC_ALL, "C");
    // setlocale covers C functions such as strtod and printf; this call covers the C++ streams
    // created from here on.
    std::locale::global(std::locale::classic());

    auto settings = HostSettings::Load();
    // The current value is passed as the fallback, so a key missing from the settings keeps what
    // the scene file set, or else the member's default such as "0.0.0".
    version = HostSettings::Text(settings, "RenderScene", "version", version);
    updatedAt = HostSettings::Text(settings, "RenderScene", "updatedAt", updatedAt);
    buildTime = HostSettings::Text(settings, "RenderScene", "buildTime", buildTime);
    platform = HostSettings::Text(settings, "RenderScene", "platform", platform);
    HostSettings::ApplyAppSettings(settings);
    Request::ApplyPlayerSettings(settings);

    if (auto* bar = loadingBar.Get()) {
        bar->type = Engine::UI::Image::Type::Filled;
        bar->fillMethod = Engine::UI::Image::FillMethod::Horizontal;
        bar->fillOrigin = 0;
    }
}

void RenderScene::Start() {
    // The engine raises OnLowMemory on this component while the scene is live.
    Engine::Application::SetTargetFrameRate(30);

    if (playing) return;

    ShowLoading(true);
    // The bar spans 70% of the screen: 1344 on a width of 1920.
    if (auto* bar = loadingBar.Get())
        bar->GetObject()->Transform().sizeDelta = {0.7f * static_cast<float>(Engine::Screen::Width()), 100.0f};

    assetBundleLocalPath = Engine::Files::Combine(Engine::Files::ContentPath(), "android.ab");
    // A bundle from Init() wins. In platform mode no local file is tried, and RunApp() reports the
    // missing bundle.
    if (!bundle && !isPlatform) bundle = Engine::AssetBundle::LoadFromFile(assetBundleLocalPath);
    RunApp();
}

void RenderScene::RunApp() {
    if (!bundle) {
        Engine::Console::Error("bundle and gameData are null");
        return;
    }
    // Set before App exists, so that Init() can't swap the bundle during the start; the failure
    // branch below takes it back.
    playing = true;

    // The callbacks hold a Ref instead of `this` and test it at each call, since App can outlive
    // the component.
    Engine::Ref<RenderScene> self(this);
    const bool started = RunStage(kStoryNotStarted, [&] {
        auto a = std::make_shared<App>(Config(1920, 1080, ""), bundle);
        a->BeforeInit = [] {};
        a->AfterInit = [self] {
            if (auto* s = self.Get()) s->SetLoadingProgress(1);
        };
        a->Mounted = [self] {
            if (auto* s = self.Get()) s->ShowLoading(false);
        };
        a->Exit = [self] {
            if (auto* s = self.Get()) s->OnStoryExit();
        };
        // Stored before Init() runs, so that the failure branch can find and destroy an App whose
        // Init() failed.
        app = a;
        App::platform = platform;
        a->Init();
    });
    if (!started) {
        // A story that can't start leaves nothing half-running behind.
        playing = false;
        // Moving empties the static first, so nothing reaches the App through it while Destroy()
        // runs. It is null here if the stage failed before storing it.
        if (auto a = std::move(app)) a->Destroy();
        app.reset();
        if (isPlatform) ReturnToStoreFront();
    }
}

void RenderScene::Update() {
    using Engine::Input;
    // Four presses in the lower left 100 by 100 corner, each within half a second of the one
    // before, arm the overlay; a fifth press anywhere within that time shows it. A later press
    // hides it again unless the cooler is still running with the count at 4.
    if (Input::AnyKeyDown()) {
        debugMode = false;
        if (debugModeButtonCooler > 0 && debugModeButtonCount == 4) {
            debugMode = true;
        } else {
            auto p = Input::MousePosition();  // bottom-left origin
            if (p.x <= 100 && p.y <= 100) {
                debugModeButtonCooler = 0.5f;
                debugModeButtonCount += 1;
            }
        }
    }
    if (debugModeButtonCooler > 0) debugModeButtonCooler -= Engine::Time::DeltaTime();
    else debugModeButtonCount = 0;

    if (playing && app) {
        // Escape or a right click opens or closes the menu.
        if (Input::GetKeyDown(Engine::KeyCode::Escape) || Input::GetMouseButtonDown(1)) app->OnKeypressEscape();
        // Escape may have ended the story.
        if (app) app->Update();
    }
}

void RenderScene::OnGUI(const Engine::GuiEvent& event) {
    using Engine::KeyCode;
    // Typing DEBUG also shows the overlay. Its five letters collect in keydownStr, and another key
    // clears them, so D, E, X, B, U, G does not match. The word may stand anywhere in the string:
    // BUDEBUG matches. Events without a key code are passed over and don't break the word.
    if (event.type == Engine::GuiEventType::KeyDown && event.keyCode != KeyCode::None) {
        const KeyCode k = event.keyCode;
        if (k == KeyCode::D || k == KeyCode::E || k == KeyCode::B || k == KeyCode::U || k == KeyCode::G) {
            keydownStr += Engine::KeyName(k);
        } else {
            debugMode = false;
            keydownStr.clear();
        }
        if (keydownStr.find("DEBUG") != std::string::npos) debugMode = true;
    }
    if (debugMode) ShowDebug();
}

std::string RenderScene::DebugText() const {
    std::string appUpdatedAt, appName;
    // Game::staticData is read only once App has a model; until then the two story lines stay
    // blank.
    if (app && app->model) {
        appUpdatedAt = Game::staticData.app.updated_at.value_or("");
        appName = Game::staticData.app.name.value_or("");
    }
    return "SYSTEM INFO\n\nCoreVersion: " + version + " (Platform: " + platform + ")\nCoreUpdateTime: " + updatedAt +
           "\nBuildTime: " + buildTime + "\nAppUpdateTime: " + appUpdatedAt + "\nAppName: " + appName + "\n";
}

void RenderScene::ShowDebug() {
    // ShowDebug() runs again for each GUI event while the overlay is on, so the one-pixel
    // background is made once and kept.
    static const std::shared_ptr<Engine::Texture> background =
        Engine::Texture::Create(1, 1, Engine::Color32::FromFloats(0, 0, 0, 0.7f));
    Engine::UI::GuiStyle style;
    style.background = background;
    style.alignment = Engine::Text::TextAnchor::UpperLeft;
    style.fontSize = 48;
    style.textColor = {33, 33, 33, 1};
    Engine::UI::Gui::Label({0, 0, 1400, 600}, DebugText(), style);
}

std::string RenderScene::ProgressText(float progress) {
    // Two decimals, ties to even.
    const double scaled = static_cast<double>(progress) * 100.0 * 100.0;
    // nearbyint follows the current rounding mode, by default to even: 0.03125 gives 312.5, so 312
    // and 3.12, while 0.09375 gives 937.5, so 938 and 9.38.
    const double rounded = std::nearbyint(scaled) / 100.0;
    return Engine::Invariant::FormatDouble(rounded) + "%";
}

void RenderScene::SetLoadingProgress(float progress) {
    if (auto* bar = loadingBar.Get()) bar->SetFillAmount(progress);
    if (auto* text = loadingText.Get()) text->SetText(ProgressText(progress));
}

void RenderScene::ShowLoading(bool show) {
    if (auto* canvas = loading.Get()) canvas->GetObject()->SetActive(show);
}

void RenderScene::SaveSystemDb() {
    // The stage's result is ignored, so quitting or leaving the story goes on after a failed save.
    RunStage(kSystemDbNotSaved, [] { Database::LocalDb::Singleton().Save("sys"); });
}

void RenderScene::OnApplicationPause(bool) {
    if (playing) SaveSystemDb();
}

void RenderScene::OnApplicationQuit() {
    Engine::Console::Log("Application ending after " +
                         Engine::Invariant::FormatFloat(static_cast<float>(Engine::Time::TimeSinceStart())) +
                         " seconds");
    if (app) app->FinishPendingWork();  // a save still waiting for its second half
    if (playing) SaveSystemDb();
    Render::Request::WaitForCacheWrites(std::chrono::milliseconds(2000));
}

void RenderScene::OnLowMemory() { UnusedAssets::Release(); }

void RenderScene::OnStoryExit() {
    SaveSystemDb();
    // From here Update() no longer drives App, although it lives until the teardown, and
    // OnApplicationQuit() does not save the database a second time.
    playing = false;
    if (!isPlatform) {
        Engine::Application::Quit();
        return;
    }
    // The exit command is still on the stack of the scene that runs it: tear down at the end of the
    // frame, once that code has returned.
    auto hook = std::make_shared<int>(0);
    *hook = Engine::FrameHooks::Add(Engine::FramePhase::LateUpdate, [hook] {
        // The id is known only after Add() returns, so the hook reads it through the shared int.
        // Removing itself makes it run once.
        Engine::FrameHooks::Remove(*hook);
        ReturnToStoreFront();
    });
}

void RenderScene::ReturnToStoreFront() {
    Request::assetBundle.reset();
    // `held` keeps the bundle open beyond this function, while the cleared static lets the next
    // Init() or Start() begin without one.
    auto held = std::move(bundle);
    bundle.reset();
    if (auto a = std::move(app)) a->Destroy();
    app.reset();
    UnusedAssets::Release();
    Engine::Preferences::SetInt("Platform.restore-view", 1);
    Engine::SceneManager::LoadScene("Mobile");
    // The size stays as it is; only the mode changes.
    Engine::Screen::SetResolution(Engine::Screen::Width(), Engine::Screen::Height(), Engine::FullScreenMode::Windowed);
    // What was loaded from the bundle is released once the player's objects are gone with "Render".
    if (held)
        Engine::MainQueue::PostNextFrame([held] {
            // Unlike the false in Init(), true also takes the objects loaded from the bundle,
            // hence the wait for the next frame. The release above ran before that, so cached
            // textures are released once more.
            held->Unload(true);
            UnusedAssets::Release();
        });
}

}  // namespace Render
