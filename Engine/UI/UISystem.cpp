/*
 * Connects a renderer, the frame phases and the script hooks through one shared state that Install
 * fills and Shutdown empties. The callbacks look the renderer up in that state when they run, so
 * one given through SetRenderer is used without installing again. Drawing goes to a recording
 * first, whose signature decides whether the real renderer is touched.
 */
#include "Engine/UI/UISystem.h"

#include <memory>
#include <vector>

#include "Engine/Core/Application.h"
#include "Engine/Core/Console.h"
#include "Engine/Core/FrameHooks.h"
#include "Engine/Core/Redraw.h"
#include "Engine/Core/ResetRegistry.h"
#include "Engine/Core/Screen.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/FrameRecord.h"
#include "Engine/UI/FrameRenderer.h"
#include "Engine/UI/HeadlessRenderer.h"
#include "Engine/UI/Layout.h"
#include "Engine/UI/LayoutRebuilder.h"
#include "Engine/UI/ScreenCapture.h"
#include "Engine/UI/TreeDump.h"
#include "Engine/UI/WindowRenderer.h"

namespace Engine::UI {

namespace {

struct State {
    // Set only for a renderer made by Install; renderer below is the one in use and may belong to
    // the caller.
    std::unique_ptr<Renderer> owned;
    Renderer* renderer = nullptr;
    bool installed = false;
    std::vector<int> hooks;
    int lowMemory = 0;
    // The frame is recorded first and drawn only when it differs from the one presented last.
    FrameRecord record;
    bool presented = false;
    std::uint64_t presentedSignature = 0;
};

State& S() {
    // Made on first use, so it does not depend on the order in which static objects are
    // initialised.
    static State s;
    return s;
}

void DrawIfChanged(Renderer& r) {
    auto& s = S();
    s.record.Reset(r);
    FrameRenderer::Draw(s.record);
    // Taken before the test, so a request is picked up whether or not the picture changed too.
    const bool asked = Redraw::Take();
    if (!asked && s.presented && s.record.Signature() == s.presentedSignature) return;
    s.record.Replay(r);
    r.EndFrame();
    s.presented = true;
    s.presentedSignature = s.record.Signature();
}

const ResetEntry kReset{"UISystem", ResetRank::kUi, &UISystem::Shutdown};

}  // namespace

UIOptions UISystem::DefaultOptions() {
    UIOptions o;
    o.headless = Application::IsHeadless();
    o.width = Screen::Width();
    o.height = Screen::Height();
    return o;
}

void UISystem::Install(const UIOptions& options) {
    auto& s = S();
    // The engine may have cleared the frame hooks since: start over.
    if (s.installed) Shutdown();
    s.installed = true;
    s.presented = false;
    RegisterComponents();
    // A renderer given before a first Install is kept. On a repeated Install, Shutdown has just
    // cleared it, so a new one is made.
    if (!s.renderer) {
        if (!options.headless) s.owned = WindowRenderer::Create(options.title, options.width, options.height);
        // Empty either because headless was asked for or because no window came back; only the
        // second case warns.
        if (!s.owned) {
            if (!options.headless) Console::Warning("No window could be made; drawing headless");
            s.owned = std::make_unique<HeadlessRenderer>(options.width, options.height);
        }
        s.renderer = s.owned.get();
    }
    Screen::SetSize(s.renderer->Width(), s.renderer->Height());
    Screen::SetResolutionHandler([](int w, int h, FullScreenMode mode) {
        Renderer* r = S().renderer;
        if (!r) return;
        r->SetFullScreenWindow(mode == FullScreenMode::FullScreenWindow);
        r->SetSize(w, h);
        // The size is read back from the renderer, which may not have taken exactly what was
        // asked.
        Screen::SetSize(r->Width(), r->Height());
        Redraw::Request();
    });
    s.hooks.push_back(FrameHooks::Add(FramePhase::Input, [] { EventSystem::Process(); }));
    s.hooks.push_back(FrameHooks::Add(FramePhase::LateUpdate, [] { LayoutRebuilder::RunAll(); }));
    s.hooks.push_back(FrameHooks::Add(FramePhase::Render, [] {
        Renderer* r = S().renderer;
        if (r && r->DrawsEveryFrame()) DrawIfChanged(*r);
        // Runs on frames 0, 600, 1200 and so on, whether or not the renderer draws every frame.
        if (Time::FrameCount() % 600 == 0) Layout::Prune();
    }));
    s.hooks.push_back(FrameHooks::Add(FramePhase::Shutdown, [] { UISystem::Shutdown(); }));
    s.lowMemory = Application::AddLowMemoryListener([] {
        if (Renderer* r = S().renderer) r->ReleaseCachedTextures();
        Layout::Prune();
    });
    FrameHooks::SetDumpHook([](const std::string& file) { return TreeDump::WriteFile(file); });
    FrameHooks::SetScreenshotHook([](const std::string& file) { return ScreenCapture::CaptureScreenshot(file); });
    FrameHooks::SetFindTargetHook([](const std::string& name) { return TreeDump::FindTarget(name); });
}

void UISystem::Shutdown() {
    auto& s = S();
    if (!s.installed) return;
    // Cleared first, so a further call returns at once; the shutdown phase, the reset entry and a
    // repeated Install can each lead here.
    s.installed = false;
    for (int id : s.hooks) FrameHooks::Remove(id);
    s.hooks.clear();
    if (s.lowMemory) Application::RemoveListener(s.lowMemory);
    s.lowMemory = 0;
    FrameHooks::SetDumpHook({});
    FrameHooks::SetScreenshotHook({});
    FrameHooks::SetFindTargetHook({});
    Screen::SetResolutionHandler({});
    EventSystem::Reset();
    // The plain pointer goes before the object it may point to is destroyed.
    s.renderer = nullptr;
    s.owned.reset();
}

bool UISystem::IsInstalled() { return S().installed; }
Renderer* UISystem::GetRenderer() { return S().renderer; }
void UISystem::SetRenderer(Renderer* renderer) {
    auto& s = S();
    // Passing the owned renderer back in keeps it; another one, or null, destroys it.
    if (renderer != s.owned.get()) s.owned.reset();
    s.renderer = renderer;
    // The new renderer has shown nothing yet, so the next frame must be drawn even if its
    // signature matches.
    s.presented = false;
}

}  // namespace Engine::UI
