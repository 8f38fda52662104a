#pragma once
// Effects on live game objects: records from JSON, a clock for the engine's tweens, and a parent
// box of a chosen size to place an element in.
#include <memory>
#include <string>

#include "Engine/Tween/TweenManager.h"
#include "Engine/UI/Canvas.h"
#include "Render/Components/Effects/Animation.h"
#include "tests/Render/Components/GameObjects/ElementFixture.h"

namespace EffectTests {

using namespace ElementTests;
using Render::Components::Animation;

class EffectTest : public ElementTest {
protected:
    static Effect Fx(const std::string& json) { return FromJson<Effect>(Json::parse(json)); }
    static List<Effect> Fxs(const std::string& jsonArray) {
        auto list = MakeList<Effect>();
        for (const Json& j : Json::parse(jsonArray)) list->push_back(FromJson<Effect>(j));
        return list;
    }

    // Plays the engine's tweens for `seconds`, in frames of 10 ms.
    void Play(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 0.01) Engine::TweenManager::Default().Update(0.01f);
    }

    // A canvas with a w x h box in it, its pivot at `pivot`; the element's container moves into it.
    Engine::Object* Parent(const std::shared_ptr<ZoGameObject>& el, float w, float h,
                           Engine::Vector2 pivot = {0.5f, 0.5f}) {
        Engine::Object* canvas = Engine::Object::Create("Canvas");
        canvas->AddComponent<Engine::UI::Canvas>();
        Engine::Object* box = Engine::Object::Create("Box", canvas);
        box->Transform().sizeDelta = {w, h};
        box->Transform().pivot = pivot;
        el->GetGameObject()->SetParent(box);
        return box;
    }

    std::shared_ptr<Animation> Animate(const std::shared_ptr<ZoGameObject>& el, const std::string& effects,
                                       JsonMap variable = nullptr) {
        auto a = std::make_shared<Animation>(el, Fxs(effects), std::move(variable));
        a->Prepare();
        return a;
    }
};

}  // namespace EffectTests
