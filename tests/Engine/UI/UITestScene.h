#pragma once
// A live scene with a screen of a given size, and helpers to build canvases and boxes and to feed
// the pointer, one frame at a time. The clock is virtual: each frame advances it by kFrameMs.
#include "Engine/Core/Input.h"
#include "Engine/Core/ResetRegistry.h"
#include "Engine/Core/Screen.h"
#include "Engine/Core/Time.h"
#include "Engine/Scene/Object.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Gui.h"
#include "Engine/UI/Image.h"

namespace UITest {

class Scene {
public:
    static constexpr double kFrameMs = 10;

    explicit Scene(int width = 800, int height = 600) {
        Engine::ResetAll();
        Engine::Time::SetFixedStep(kFrameMs);
        Engine::Screen::SetSize(width, height);
        Engine::SceneManager::SetActiveScene(Engine::SceneManager::GetOrCreateScene("ui-test"));
    }
    ~Scene() { Engine::ResetAll(); }

    static Engine::Object* Canvas(const std::string& name, int order = 0, Engine::Object* parent = nullptr) {
        auto* o = Engine::Object::Create(name, parent);
        auto* c = o->AddComponent<Engine::UI::Canvas>();
        c->SetSortingOrder(order);
        if (parent) c->overrideSorting = true;
        return o;
    }
    // A box of w x h whose centre is (x, y) from its parent's centre, with an image of that colour.
    static Engine::Object* Box(Engine::Object* parent, const std::string& name, float x, float y, float w, float h,
                               Engine::UI::Color color = {1, 1, 1, 1}) {
        auto* o = Engine::Object::Create(name, parent);
        o->Transform().anchoredPosition = {x, y};
        o->Transform().sizeDelta = {w, h};
        o->AddComponent<Engine::UI::Image>()->color = color;
        return o;
    }

    // One frame: pointer at (x, y) (bottom-left origin), button 0 state, then the event system.
    void Frame(float x, float y, std::optional<bool> button = std::nullopt) {
        Engine::Input::QueueMouseMove({x, y});
        if (button) Engine::Input::QueueMouseButton(0, *button);
        Step();
    }
    void Step() {
        Engine::Time::BeginFrame();
        Engine::Input::BeginFrame();
        Engine::UI::EventSystem::Process();
    }
    void Click(float x, float y) {
        Frame(x, y, true);
        Frame(x, y, false);
    }
};

}  // namespace UITest
