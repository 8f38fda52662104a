// Media elements that the next scene takes over from the leaving one.
#include "tests/Render/App/PlayerFixture.h"

#include "Render/Components/GameObjects/IElementCollection.h"
#include "Render/Components/GameObjects/ZoGameObject.h"
#include "Render/Scenes/ZoScene/ZoScene.h"

namespace PlayerTests {
namespace {

using Engine::Input;
using Engine::KeyCode;

// A live element of the leaving scene, of any type, with a hand-over key.
class FakeElement : public Render::ZoGameObject {
public:
    FakeElement(const std::string& type, const std::string& cid, const std::string& key) {
        zoType = type;
        _config._cid = cid;
        _config.type = type;
        _config.handoffKey = key;
    }
};

class AppHandoffTest : public PlayerTest {};

TEST_F(AppHandoffTest, OnlyActiveMediaRecordsWithTheSameTypeAndKeyTakeAnElementOver) {
    auto element = [](const char* cid, const char* type, const char* key, bool active = true) {
        return Json{{"_cid", cid}, {"type", type}, {"handoffKey", key}, {"isActive", active}};
    };
    Json next = ClickScene("s2", 1);
    next["elements"] = Json::array({element("a1", "animation", "k"), element("a2", "animation", "k"),
                                    element("v1", "video", ""), element("sp", "spine", "k2", false),
                                    element("im", "img", "k")});
    WriteBundle(Game(Json::array({ClickScene("s1", 0), next})));
    Start();
    Frames(2);
    auto* app = CurrentApp();
    ASSERT_NE(app, nullptr);
    auto leaving = app->sceneCanvas;
    ASSERT_EQ(leaving->GetId(), "s1");

    auto taken = std::make_shared<FakeElement>("animation", "g1", "k");
    std::vector<std::shared_ptr<FakeElement>> left = {
        std::make_shared<FakeElement>("video", "g2", ""),        // blank key
        std::make_shared<FakeElement>("spine", "g3", "k2"),      // its record is inactive
        std::make_shared<FakeElement>("animation", "g4", "x"),   // no record with that key
        std::make_shared<FakeElement>("img", "g5", "k"),         // not a media type
    };
    leaving->Elements->AddElement(taken);
    for (auto& e : left) leaving->Elements->AddElement(e);

    Input::QueueKey(KeyCode::Space, true);
    Frame();
    Input::QueueKey(KeyCode::Space, false);
    Frames(4);
    auto entered = app->sceneCanvas;
    ASSERT_EQ(entered->GetId(), "s2");

    EXPECT_FALSE(taken->IsDestroyed());
    EXPECT_EQ(taken->GetScene(), entered.get());
    EXPECT_EQ(entered->Elements->GetElement("a1"), taken);  // it now carries the record that took it
    EXPECT_EQ(leaving->Elements->GetElement("g1"), nullptr);
    for (auto& e : left) EXPECT_TRUE(e->IsDestroyed()) << e->GetId();
}

}  // namespace
}  // namespace PlayerTests
