#pragma once
// The host component of the story player's scene "Render": it takes the game bundle the store front
// hands over, starts the story when the scene starts, forwards every frame to App, saves the system
// database on pause, resume and quit, and ends the story (back to "Mobile" or quitting). It also
// draws the hidden version overlay.
#include <memory>
#include <optional>
#include <string>

#include "Engine/Core/Json.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Ref.h"

namespace Engine {
class AssetBundle;
namespace UI {
class Canvas;
class Image;
class Label;
}  // namespace UI
}  // namespace Engine

namespace Render {

class App;

class RenderScene : public Engine::ComponentOf<RenderScene> {
public:
    // Settings of the host scene (content/settings.json, section "RenderScene").
    std::string version = "0.0.0";
    std::string updatedAt;
    std::string buildTime;
    Engine::Ref<Engine::UI::Canvas> loading;
    // The loading bar: a horizontally filled image whose fill amount is the bar's value.
    Engine::Ref<Engine::UI::Image> loadingBar;
    Engine::Ref<Engine::UI::Label> loadingText;
    std::string platform;

    bool debugMode = false;
    std::string keydownStr;
    float debugModeButtonCooler = 0.5f;
    float debugModeButtonCount = 0;

    static std::string assetBundleLocalPath;
    static std::shared_ptr<App> app;
    static std::shared_ptr<Engine::AssetBundle> bundle;
    static std::optional<Engine::Json> gameData;
    static std::optional<Engine::Json> options;
    static bool playing;
    static bool isPlatform;

    // The launch hand-over from the store front; ignored while a story plays.
    static void Init(const Engine::Json& o, const Engine::Json& game, std::shared_ptr<Engine::AssetBundle> ab,
                     bool playByPlatform);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnGUI(const Engine::GuiEvent& event) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    void RunApp();
    void SetLoadingProgress(float progress);
    void ShowDebug();
    void OnLowMemory() override;

    // The overlay's text.
    std::string DebugText() const;
    // "12.35%" for 0.12345.
    static std::string ProgressText(float progress);

    // The statics back to their start values (tests).
    static void ResetStatics();

private:
    void OnStoryExit();
    void ShowLoading(bool show);
    // Back to the store front: bundle, App and assets released, "Mobile" loaded, windowed.
    static void ReturnToStoreFront();
    static void SaveSystemDb();
};

}  // namespace Render
