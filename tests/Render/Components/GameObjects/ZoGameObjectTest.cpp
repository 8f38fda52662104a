/*
 * Exercises the operations that elements inherit from ZoGameObject, together with the config
 * reading and the element collection they rely on. PlainElement supplies the smallest possible
 * container, so the results come from the base class and not from a particular kind of element.
 * Tests build it from a JSON record, call one operation and read the transform, canvas group or
 * lifecycle. The later tests follow pointer input and teardown, where the order of calls matters:
 * input must be enabled before a binding takes effect, and after Destroy guarded work does
 * nothing.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Render/Components/EventHandlers/PointerHandler.h"
#include "Render/Components/GameObjects/ZoElementConfig.h"
#include "Render/Components/GameObjects/ZoSprite.h"
#include "tests/Render/Components/GameObjects/ElementFixture.h"

namespace ElementTests {
namespace {

// A game object with a bare container, to test the base operations.
class PlainElement : public ZoGameObject {
public:
    // Type, config and scene are set before Init runs. Init is called from this constructor
    // because a virtual call made in the base constructor would not reach the Prepare override
    // below.
    PlainElement(ZoScene* scene, const Element& config, const std::string& type = "plain") {
        zoType = type;
        _config = config;
        SetScene(scene);
        Init();
    }
    // One object serves as both container and transform. The canvas group is added because the
    // input tests read and change its alpha and blocksRaycasts.
    void Prepare() override {
        Engine::Object* o = Engine::Object::Create("plain");
        o->AddComponent<Engine::UI::CanvasGroup>();
        _container = Engine::Ref<Engine::Object>(o);
        _rectTransform = _container;
    }
    using ZoGameObject::ApplyFlip;
    using ZoGameObject::Guard;
    // Null unless a test assigns children, so an element made here is no group by default. The
    // collection stays owned by the element.
    const IElementCollection* GetChildElements() const override { return children.get(); }
    std::shared_ptr<ElementCollection> children;
};

class GameObjectTest : public ElementTest {
protected:
    std::shared_ptr<PlainElement> Make(const std::string& json, const std::string& type = "plain") {
        return std::make_shared<PlainElement>(scene.get(), Record(json), type);
    }
};

TEST_F(GameObjectTest, ConfigDefaultsAndReadings) {
    // An absent field takes its default, while a present but unreadable one reads as zero or
    // false. So volume is 0.4 here, but "loud" gives 0 below, and repeat is -1 here, but "x" gives
    // 0.
    const ZoElementConfig none = ZoElementConfig::From(Record("{}"));
    EXPECT_EQ(none.id, "");
    EXPECT_EQ(none.repeat, -1);
    EXPECT_FLOAT_EQ(none.volume, 0.4f);
    EXPECT_TRUE(none.autoplay);
    EXPECT_TRUE(none.visible);
    EXPECT_FLOAT_EQ(none.alpha, 1);
    EXPECT_EQ(none.align, "left");
    EXPECT_FALSE(none.textureSource.has_value());

    const ZoElementConfig c = ZoElementConfig::From(Record(R"({
        "_cid": "e1", "delay": "250", "repeatDelay": "0.5", "repeat": "x", "volume": "loud", "autoplay": "yes",
        "x": "12.5", "y": "junk",
        "style": {"visible": "maybe", "alpha": "half", "width": "30", "flipX": " TRUE ", "textAlign": "center"}})"));
    EXPECT_EQ(c.id, "e1");
    // Delays are written in milliseconds and kept in seconds: 250 / 1000 = 0.25.
    EXPECT_FLOAT_EQ(c.delay, 0.25f);
    EXPECT_FLOAT_EQ(c.repeatDelay, 0);  // whole milliseconds only
    EXPECT_EQ(c.repeat, 0);
    EXPECT_FLOAT_EQ(c.volume, 0);
    EXPECT_FALSE(c.autoplay);
    EXPECT_FLOAT_EQ(c.x, 12.5f);
    EXPECT_FLOAT_EQ(c.y, 0);
    EXPECT_FALSE(c.visible);
    EXPECT_FLOAT_EQ(c.alpha, 0);
    EXPECT_FLOAT_EQ(c.width, 30);
    // Surrounding spaces and upper case are accepted in a flag.
    EXPECT_TRUE(c.flipX);
    EXPECT_EQ(c.align, "center");
}

TEST_F(GameObjectTest, IdsAndFormattedId) {
    auto anonymous = Make(R"({})");
    EXPECT_EQ(anonymous->GetId(), "");
    // An empty id keeps its place between the colons, after the type and before the scene's uuid.
    EXPECT_EQ(anonymous->GetFormattedId(), "plain::s1");
    auto named = Make(R"({"_cid": "hero", "handoffKey": "k"})", "img");
    EXPECT_EQ(named->GetFormattedId(), "img:hero:s1");
    EXPECT_EQ(named->GetHandoffKey(), "k");

    auto next = MakeScene(R"({"uuid": "s2"})");
    named->PostRender();
    // Handing over swaps the scene, renames the object with the new uuid and sets the lifecycle
    // back to the state before mounting; type and id stay.
    named->Handoff(next.get());
    EXPECT_EQ(named->GetScene(), next.get());
    EXPECT_EQ(named->_lifecycle, "beforeMount");
    EXPECT_EQ(named->GetGameObject()->Name(), "img:hero:s2");
}

TEST_F(GameObjectTest, PivotFromAnchor) {
    struct Case {
        const char* anchor;
        Engine::Vector2 pivot;
    };
    // The x value is carried over. A y of 0 or 1 is swapped, as the anchor counts from the top and
    // the pivot from the bottom, while 0.25 is taken as written. A null anchor acts like [0, 0].
    for (const Case& c : {Case{"[0.5, 0.5]", {0.5f, 0.5f}}, Case{"[0, 0]", {0, 1}}, Case{"[1, 1]", {1, 0}},
                          Case{"[0.2, 0.25]", {0.2f, 0.25f}}, Case{"null", {0, 1}}}) {
        auto obj = Make(std::string(R"({"anchor": )") + c.anchor + "}");
        EXPECT_EQ(obj->GetPivotFromAnchorConfig(), c.pivot) << c.anchor;
    }
}

TEST_F(GameObjectTest, AnchoredPositionUsesDesignSize) {
    // The origin moves from the top-left corner to the middle and y turns upward: (0 - 960, 540 -
    // 0). For the 800 by 600 design below, (100, 100) becomes (100 - 400, 300 - 100) = (-300,
    // 200).
    EXPECT_EQ(ZoGameObject::CalcAnchoredPosition(0, 0), Engine::Vector2(-960, 540));
    EXPECT_EQ(ZoGameObject::CalcAnchoredPosition(960, 540), Engine::Vector2(0, 0));
    App::config = Config(800, 600, "");
    EXPECT_EQ(ZoGameObject::CalcAnchoredPosition(100, 100), Engine::Vector2(-300, 200));
    App::config = Config(0, 0, "");
    // A design size of zero falls back to 1920 by 1080.
    EXPECT_EQ(ZoGameObject::CalcAnchoredPosition(0, 0), Engine::Vector2(-960, 540));
}

TEST_F(GameObjectTest, SetAngleTurnsClockwiseAndSkipsRepeats) {
    auto obj = Make("{}");
    Engine::RectTransform& rect = Rect(obj);
    rect.localRotation = 45;
    obj->SetAngle(0);  // the first render always applies
    EXPECT_FLOAT_EQ(rect.localRotation, 0);
    obj->PostRender();
    // The rotation is changed behind the element's back; that it stays at 45 shows that a repeated
    // angle is not written again.
    rect.localRotation = 45;
    obj->SetAngle(0);
    EXPECT_FLOAT_EQ(rect.localRotation, 45);
    obj->SetAngle(30);
    // A clockwise turn of 30 is stored as 360 - 30 = 330.
    EXPECT_FLOAT_EQ(rect.localRotation, 330);
}

TEST_F(GameObjectTest, FlipKeepsMagnitude) {
    auto obj = Make("{}");
    Engine::RectTransform& rect = Rect(obj);
    rect.localScale = {2, -3, 4};
    // The sign comes from the flag alone and the size from the absolute value, so -3 becomes 3
    // when flipY is false. Repeated calls therefore do not toggle the flip.
    obj->ApplyFlip(true, false);
    EXPECT_EQ(rect.localScale, Engine::Vector3(-2, 3, 4));
    obj->ApplyFlip(false, true);
    EXPECT_EQ(rect.localScale, Engine::Vector3(2, -3, 4));
}

TEST_F(GameObjectTest, CollectionKeepsFirstAndLooksIntoGroups) {
    ElementCollection top;
    auto first = Make(R"({"_cid": "a"})");
    auto second = Make(R"({"_cid": "a"})");
    top.AddElement(first);
    // A second element with the same id is ignored; the first one stays.
    top.AddElement(second);
    EXPECT_EQ(top.Count(), 1u);
    EXPECT_EQ(top.GetElement("a"), first);

    ElementCollection scene;
    auto group = Make(R"({"_cid": "g"})", "group");
    group->children = std::make_shared<ElementCollection>();
    auto member = Make(R"({"_cid": "m"})");
    auto shadowed = Make(R"({"_cid": "m"})");
    group->children->AddElement(member);
    scene.AddElement(group);
    scene.AddElement(shadowed);
    // Both the group's member and a top-level element are called "m", and the one in the group is
    // found. Once the group is removed, its member can no longer be reached and the other appears.
    EXPECT_EQ(scene.GetElementIncludeGroup("m"), member);
    EXPECT_EQ(scene.GetElementIncludeGroup("g"), group);
    EXPECT_EQ(scene.GetElementIncludeGroup("none"), nullptr);
    scene.RemoveElement(group);
    EXPECT_EQ(scene.GetElementIncludeGroup("m"), shadowed);
}

TEST_F(GameObjectTest, BindingNeedsInputAndHooksPointerEvents) {
    auto obj = Make(R"({"_cid": "b", "style": {"alpha": "0.8"}})");
    // Releasing the pointer restores the alpha read here, 0.8, so the config must be filled before
    // the pointer events.
    obj->elementConfig = ZoElementConfig::From(obj->_config);
    std::vector<std::string> log;
    obj->OnClick = MakePointerAction([&](Engine::UI::PointerEventData&) { log.push_back("click"); });
    // This call is dropped, not queued: the final log holds "click" once, from the binding made
    // after input was enabled.
    obj->Binding("click");  // no handler yet
    EXPECT_EQ(obj->pointerHandler.Get(), nullptr);

    obj->InputEnable();
    PointerHandler* handler = obj->pointerHandler.Get();
    ASSERT_NE(handler, nullptr);
    EXPECT_TRUE(obj->hasClickEvent);
    EXPECT_TRUE(obj->GetCanvasGroup()->blocksRaycasts);
    // The bare container has no graphic of its own, so a fully transparent image serves as the
    // raycast target.
    Engine::UI::Image* target = obj->GetGameObject()->GetComponent<Engine::UI::Image>();
    ASSERT_NE(target, nullptr);
    EXPECT_TRUE(target->raycastTarget);
    EXPECT_EQ(target->color, Engine::UI::Color::Clear());

    obj->InputEnable();  // refused: the handlers stay
    EXPECT_EQ(obj->pointerHandler.Get(), handler);

    obj->Binding("pause");
    obj->Binding("click");
    obj->OnClick = MakePointerAction([&](Engine::UI::PointerEventData&) { log.push_back("second"); });
    // Binding takes the OnClick set at that moment and adds it to the earlier one, so a single
    // click runs both in the order they were bound.
    obj->Binding("click");

    Engine::UI::CanvasGroup* group = obj->GetCanvasGroup();
    group->alpha = 0.5f;  // an effect changed it
    Engine::UI::PointerEventData e;
    handler->OnPointerDown(e);
    // Pressing dims the current alpha, 0.5 * 0.3 = 0.15. Releasing goes to the configured 0.8, not
    // back to the 0.5 that was there before the press.
    EXPECT_FLOAT_EQ(group->alpha, 0.15f);
    handler->OnPointerUp(e);
    EXPECT_FLOAT_EQ(group->alpha, 0.8f);
    handler->OnPointerClick(e);
    EXPECT_EQ(log, (std::vector<std::string>{"click", "second"}));
}

TEST_F(GameObjectTest, InputEnableMarksTheParent) {
    auto parent = Make(R"({"_cid": "card"})");
    // The child knows its parent by id, so the parent must be in the scene's collection to be
    // found.
    scene->Elements->AddElement(parent);
    auto child = Make(R"({"_cid": "label"})");
    child->parentId = "card";
    // Switched off first, so that finding it on afterwards proves the child's call reached the
    // parent.
    parent->GetCanvasGroup()->blocksRaycasts = false;
    child->InputEnable();
    EXPECT_TRUE(parent->hasClickEvent);
    EXPECT_TRUE(parent->GetCanvasGroup()->blocksRaycasts);
}

TEST_F(GameObjectTest, DestroyUnhooksAndSilencesPendingWork) {
    auto obj = Make(R"({"_cid": "d"})");
    obj->InputEnable();
    int calls = 0;
    obj->OnClick = MakePointerAction([&](Engine::UI::PointerEventData&) { ++calls; });
    obj->Binding("click");
    // The element drops its own reference on Destroy, so the handler is kept here to check that
    // its lists were emptied.
    PointerHandler* handler = obj->pointerHandler.Get();
    const std::weak_ptr<void> life = obj->LifeToken();

    obj->Destroy();
    EXPECT_EQ(obj->_lifecycle, "destroyed");
    EXPECT_TRUE(life.expired());
    EXPECT_EQ(handler->OnPointerClickHandler.Count(), 0u);
    EXPECT_EQ(handler->OnPointerDownHandler.Count(), 0u);
    EXPECT_EQ(obj->pointerHandler.Get(), nullptr);
    obj->Destroy();  // once only
    EXPECT_EQ(obj->_lifecycle, "destroyed");
}

TEST_F(GameObjectTest, WorkArrivingAfterDestroyDoesNothing) {
    auto obj = Make(R"({"_cid": "late"})");
    int calls = 0;
    // Both callbacks are wrapped while the element is alive. What counts is the moment they are
    // called: the first runs, the second finds the element destroyed and leaves the count at 1.
    auto before = obj->Guard([&] { ++calls; });
    auto after = obj->Guard([&] { ++calls; });
    before();
    EXPECT_EQ(calls, 1);
    obj->Destroy();
    after();  // a texture or timer that comes back once the element is gone
    EXPECT_EQ(calls, 1);
}

TEST_F(GameObjectTest, DestroyReturnsTheViewObject) {
    auto sprite = std::make_shared<ZoSprite>(scene.get(), Record(R"({"_cid": "p", "style": {"width": "10"}})"));
    // Taken before Destroy, because the element forgets its container then. The object itself
    // lives on in the pool, so its name can still be read.
    Engine::Object* container = sprite->GetGameObject();
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->Name(), "img:p:s1");
    sprite->Destroy();
    EXPECT_EQ(sprite->GetGameObject(), nullptr);  // the pooled object may serve another element now
    EXPECT_NE(container->Name().find("(Recycled)"), std::string::npos);
    sprite->Render(nullptr, false, false);  // a late re-render does nothing
    EXPECT_EQ(sprite->_lifecycle, "destroyed");
    EXPECT_EQ(sprite->GetUIImage(), nullptr);
}

TEST_F(GameObjectTest, PatchConfigMergesPresentFields) {
    auto obj = Make(R"({"_cid": "p", "text": "old", "x": "5", "style": {"width": "10", "alpha": "0.5"}})");
    // The style is merged field by field as well: width becomes 20, while alpha, absent from the
    // patch, stays 0.5. The parsed elementConfig is brought up to date too.
    obj->PatchConfig(Record(R"({"text": "new", "style": {"width": "20"}})"));
    EXPECT_EQ(obj->_config.text, "new");
    EXPECT_EQ(obj->_config.x, "5");
    EXPECT_FLOAT_EQ(obj->elementConfig.width, 20);
    EXPECT_FLOAT_EQ(obj->elementConfig.alpha, 0.5f);
    // GetConfig hands out a copy, so editing it leaves the element unchanged; changes have to go
    // through PatchConfig.
    Element copy = obj->GetConfig();
    copy.text = OptStr("changed");
    EXPECT_EQ(obj->_config.text, "new");
}

}  // namespace
}  // namespace ElementTests
