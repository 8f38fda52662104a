#pragma once
// The stand-alone player set up headless for a benchmark: the content folder given by
// KORV_CONTENT_DIR (else content/ of the working folder), a fresh data folder, the real frame loop.
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "Engine/Core/Application.h"
#include "Engine/Core/Console.h"
#include "Engine/Core/ResetRegistry.h"
#include "Engine/Core/Screen.h"
#include "Engine/Core/Time.h"
#include "Engine/IO/Files.h"
#include "Engine/Runtime/MainLoop.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/UI/UISystem.h"
#include "Host/HostComponents.h"
#include "Host/RenderScene.h"
#include "Render/App/App.h"
#include "Render/Scenes/ZoScene/ZoScene.h"

namespace PlayerBench {

class Player {
public:
    explicit Player(const std::string& contentDir = "") {
        const char* env = std::getenv("KORV_CONTENT_DIR");
        Engine::Files::SetContentPath(!contentDir.empty() ? contentDir : env ? env : "content");
        data_ = std::filesystem::temp_directory_path() / ("korvanta-bench-" + std::to_string(::getpid()));
        Engine::Files::SetDataPath(data_.string());
        Engine::Console::SetQuiet(true);
        Engine::Application::SetHeadless(true);
        Engine::Screen::SetSize(1920, 1080);
        Engine::Time::SetFixedStep(33);
        Engine::UI::UISystem::Install();
        Engine::TweenManager::ResetDefault();
        Render::RegisterHostComponents();
        loop_.emplace(Engine::MainLoop::Settings{});
    }
    ~Player() {
        loop_.reset();
        Engine::ResetAll();
        Engine::Console::SetQuiet(false);
        std::error_code ec;
        std::filesystem::remove_all(data_, ec);
    }
    bool Frame() { return loop_->Frame(); }
    // Loads "Render" and runs frames until the first scene mounted; false when it never does.
    bool StartAndMount(int maxFrames = 300) {
        if (!Engine::SceneManager::LoadScene("Render")) return false;
        for (int i = 0; i < maxFrames; i++) {
            Frame();
            auto& app = Render::RenderScene::app;
            if (app && app->sceneCanvas && app->sceneCanvas->isMounted) return true;
        }
        return false;
    }

private:
    std::filesystem::path data_;
    std::optional<Engine::MainLoop> loop_;
};

}  // namespace PlayerBench
