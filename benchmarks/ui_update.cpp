// A frame of UI work without drawing, headless: input state, the pointer event system (layout and
// raycast over every graphic) and the components' updates, on a tree of 200 UI objects.
// Target: under 0.5 ms per frame.
#include <benchmark/benchmark.h>

#include "Engine/Core/Input.h"
#include "Engine/Core/Screen.h"
#include "Engine/Core/Time.h"
#include "Engine/Scene/Object.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/CanvasScaler.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Label.h"

using namespace Engine;
using namespace Engine::UI;

namespace {

// 1 canvas, 9 panels of 21 children (images, buttons and labels), plus their own objects: 200 objects.
void BuildTree() {
    Object* canvas = Object::Create("Canvas");
    canvas->AddComponent<Canvas>();
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1920, 1080};
    int count = 1;
    for (int p = 0; p < 9; ++p) {
        Object* panel = Object::Create("Panel" + std::to_string(p), canvas);
        panel->Transform().anchoredPosition = {-800.0f + p * 200, 0};
        panel->Transform().sizeDelta = {180, 900};
        panel->AddComponent<CanvasGroup>();
        panel->AddComponent<Image>();
        ++count;
        for (int c = 0; c < 21 && count < 200; ++c, ++count) {
            Object* o = Object::Create("Item" + std::to_string(c), panel);
            o->Transform().anchoredPosition = {0, 400.0f - c * 40};
            o->Transform().sizeDelta = {160, 36};
            if (c % 3 == 0) {
                o->AddComponent<Image>();
                o->AddComponent<Button>();
            } else if (c % 3 == 1) {
                o->AddComponent<Label>()->text = "Item";
            } else {
                o->AddComponent<Image>()->raycastTarget = false;
            }
        }
    }
}

void BM_UiUpdate200(benchmark::State& state) {
    SceneManager::Reset();
    Screen::SetSize(1920, 1080);
    SceneManager::SetActiveScene(SceneManager::GetOrCreateScene("bench"));
    BuildTree();
    float x = 0;
    for (auto _ : state) {
        x = x > 1900 ? 0 : x + 7;
        Input::QueueMouseMove({x, 540});
        Time::BeginFrame();
        Input::BeginFrame();
        EventSystem::Process();
        SceneManager::RunUpdate();
        SceneManager::RunLateUpdate();
    }
    SceneManager::Reset();
}
BENCHMARK(BM_UiUpdate200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
