#pragma once
// Game objects on a live engine scene: a 1920 x 1080 design size, the built-in fonts, a scene whose
// elements hang under a container of its own, pictures as Base64 PNG addresses, and no downloads.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Engine/Core/Json.h"
#include "Engine/Core/MainQueue.h"
#include "Engine/Core/ResetRegistry.h"
#include "Engine/Core/Time.h"
#include "Engine/Graphics/Texture.h"
#include "Engine/IO/Files.h"
#include "Engine/Scene/Object.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Tween/TweenManager.h"
#include "Render/App/App.h"
#include "Render/Components/GameObjects/ElementCollection.h"
#include "Render/Components/GameObjects/ZoGameObject.h"
#include "Render/Models/I18n.h"
#include "Render/Models/Scene.h"
#include "Render/Scenes/ZoScene/ZoScene.h"
#include "Render/Structs/FieldTable.h"
#include "Render/Utils/Base64.h"
#include "Render/View/Request/Request.h"
#include "tests/support/TestSupport.h"

namespace ElementTests {

using Engine::Json;
using namespace Render;

class ElementTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ResetAll();
        Engine::Files::SetContentPath((TestSupport::SourceDir() / "content").string());
        App::config = Config(1920, 1080, "");
        // Relative addresses are bundle assets, and there is no bundle: nothing is downloaded.
        Request::useBundle = true;
        Engine::SceneManager::GetActiveScene();
        scene = MakeScene(R"({"uuid": "s1", "elements": []})");
    }
    void TearDown() override {
        scene.reset();
        Engine::ResetAll();
        Engine::Files::SetContentPath("");
    }

    // A scene over a model read from JSON, ready to take elements.
    static std::shared_ptr<ZoScene> MakeScene(const std::string& json) {
        auto model = std::make_shared<Models::Scene>(FromJson<GameScene>(Json::parse(json)));
        auto s = std::make_shared<ZoScene>(std::weak_ptr<App>(), model, DispatchPayload());
        if (model->Elements()) s->modelElements = *model->Elements();
        s->Elements = std::make_shared<ElementCollection>();
        s->HandoffElements = std::make_shared<ElementCollection>();
        s->subGameObject = Engine::Ref<Engine::Object>(Engine::Object::Create("sub-" + s->GetId()));
        return s;
    }

    static Element Record(const std::string& json) { return FromJson<Element>(Json::parse(json)); }

    // A picture address the loader decodes at once.
    static std::string Picture(int width, int height) {
        auto bytes = Engine::Texture(width, height, {200, 10, 10, 255}).EncodeToPNG();
        return Base64::Encode(std::string(bytes.begin(), bytes.end()));
    }

    static Engine::RectTransform& Rect(const std::shared_ptr<ZoGameObject>& obj) {
        return obj->GetGameObject()->Transform();
    }

    std::shared_ptr<ZoScene> scene;
    TestSupport::ConsoleCapture console;
};

}  // namespace ElementTests
