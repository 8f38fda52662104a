#include <gtest/gtest.h>

#include "Render/Components/GameObjects/ZoComponent.h"
#include "Render/Components/GameObjects/ZoText.h"
#include "tests/Render/Components/GameObjects/ElementFixture.h"

namespace ElementTests {
namespace {

class ZoComponentTest : public ElementTest {
protected:
    void SetUp() override {
        ElementTest::SetUp();
        App::_cacheComp.clear();
        App::_cacheComp["card"] = FromJson<Component>(Json::parse(R"({
            "id": "card",
            "meta": {"editorConfig": {"width": 400, "height": 300}},
            "props": {"greet": {"type": "text", "default": "Hi"}},
            "elements": [
                {"_cid": "t", "type": "text", "text": "${greet}", "style": {"left": "100", "top": "50",
                 "fontSize": "20", "width": "100"}},
                {"_cid": "off", "type": "img", "isActive": "false"}],
            "data": {"jobs": [{"type": "element", "element": "t", "delay": "500", "payload": {"text": "Later"}}]}})"));
    }
    void TearDown() override {
        App::_cacheComp.clear();
        ElementTest::TearDown();
    }
    std::shared_ptr<ZoComponent> Place(const std::string& style) {
        return std::make_shared<ZoComponent>(
            scene.get(), Record(R"({"_cid": "c1", "type": "component", "from": "card", "x": "960", "y": "540",
                                    "anchor": [0.5, 0.5], "style": )" + style + "}"));
    }
    static void Advance(float seconds) { Engine::TweenManager::Default().Update(seconds); }
};

TEST_F(ZoComponentTest, ScalesFromEditorSizeAndPlacesChildrenInItsBox) {
    auto component = Place(R"({"width": "200", "height": "150"})");
    const Engine::RectTransform& box = Rect(component);
    EXPECT_EQ(box.sizeDelta, Engine::Vector2(400, 300));
    EXPECT_EQ(box.localScale, Engine::Vector3(0.5f, 0.5f, 1));
    EXPECT_EQ(box.anchoredPosition, Engine::Vector2(0, 0));

    ASSERT_EQ(component->_elements->Count(), 1u);  // the inactive record yields nothing
    auto child = component->_elements->GetElement("t");
    EXPECT_EQ(child->GetGameObject()->Parent(), component->GetGameObject());
    EXPECT_EQ(child->parentId, "c1");
    // (100, 50) from the box's top-left corner: the box centre is its origin.
    EXPECT_FLOAT_EQ(Rect(child).anchoredPosition.x, 100 - 200);
    EXPECT_EQ(child->parsedText, "Hi");  // the component's props, not the scene's

    auto unscaled = Place("{}");
    EXPECT_EQ(Rect(unscaled).localScale, Engine::Vector3(1, 1, 1));
    EXPECT_FLOAT_EQ(Rect(unscaled).sizeDelta.x, 0);
}

TEST_F(ZoComponentTest, RerenderKeepsChildrenAndRestartsJobs) {
    auto component = Place(R"({"width": "400", "height": "300"})");
    auto child = component->_elements->GetElement("t");
    component->PostRender();
    Advance(0.3f);
    component->Render(nullptr, false, false);  // drops the earlier timer
    EXPECT_EQ(component->_elements->GetElement("t"), child);
    EXPECT_EQ(component->_timers.size(), 1u);
    Advance(0.3f);
    EXPECT_EQ(child->parsedText, "Hi");
    Advance(0.3f);
    EXPECT_EQ(child->parsedText, "Later");
}

TEST_F(ZoComponentTest, DestroyStopsTimersAndChildren) {
    auto component = Place(R"({"width": "400", "height": "300"})");
    auto child = component->_elements->GetElement("t");
    component->Destroy();
    EXPECT_EQ(child->_lifecycle, "destroyed");
    EXPECT_TRUE(component->_timers.empty());
    Advance(1);
    EXPECT_EQ(child->parsedText, "Hi");
}

}  // namespace
}  // namespace ElementTests
