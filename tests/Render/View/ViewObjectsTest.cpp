/*
 * Exercises the pooled view objects: how ViewObjectManager builds its pools, hands items out and
 * takes them back, and what a view resets on its return. The manager comes into being on first
 * use, with a pool and a storage object per kind; Get takes the item that has waited longest, and
 * Recycle resets it, hides it and moves it back under its storage. Other tests take a view from
 * its pool and check how it shows, hides, scrolls, sorts or draws its outline. The pool counts
 * hold only for a manager that starts fresh in the test.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "Engine/Scene/Object.h"
#include "Render/View/ViewObjects/ViewObjectFactory.h"
#include "Render/View/ViewObjects/ViewObjectManager.h"
#include "Render/View/ViewObjects/ZoBackgroundViewObject.h"
#include "Render/View/ViewObjects/ZoButtonViewObject.h"
#include "Render/View/ViewObjects/ZoComponentViewObject.h"
#include "Render/View/ViewObjects/ZoImageViewObject.h"
#include "Render/View/ViewObjects/ZoSceneViewObject.h"
#include "Render/View/ViewObjects/ZoTextViewObject.h"
#include "tests/Engine/Scene/SceneFixture.h"
#include "tests/support/TestSupport.h"

using namespace Render;

namespace {

// A kind whose preparation fails.
class BrokenViewObject : public ViewObject {
public:
    // The factory test below expects the container to carry this name.
    static constexpr const char* kClassName = "BrokenViewObject";
    int prepares = 0;

protected:
    void OnPrepare() override {
        ++prepares;
        throw std::runtime_error("no pieces");
    }
};

class ViewObjectsTest : public SceneTests::SceneTest {
protected:
    static Engine::Object* ManagerObject() { return ViewObjectManager::Singleton().GetObject(); }
    // View objects parked under the storages of the manager.
    static int StoredCount() {
        int n = 0;
        for (const auto& storage : ManagerObject()->Children()) n += static_cast<int>(storage->ChildCount());
        return n;
    }
    template <class T>
    static int Usable() {
        return ViewObjectManager::GetPool<T>()->UsableCount();
    }
};

TEST_F(ViewObjectsTest, FirstGetBuildsTheManagerAndEveryPool) {
    // Nothing may have made the manager yet; otherwise the counts below would include items used
    // elsewhere.
    EXPECT_EQ(Engine::Object::FindObjectOfType<ViewObjectManager>(true), nullptr);
    ZoTextViewObject* text = ViewObjectManager::Get<ZoTextViewObject>();
    ASSERT_NE(text, nullptr);

    Engine::Object* manager = ManagerObject();
    EXPECT_EQ(manager->Name(), "ViewObjectManager");
    ASSERT_NE(manager->GetComponent<Engine::UI::CanvasGroup>(), nullptr);
    EXPECT_EQ(manager->GetComponent<Engine::UI::CanvasGroup>()->alpha, 0);
    // The first Get builds 25 texts, 25 images, 4 buttons, 1 background, 20 components and 4
    // scenes, 79 in all. The count is read before the pool for BrokenViewObject is asked for
    // below.
    EXPECT_EQ(StoredCount(), 79);  // the item taken stays under its storage until its user moves it
    EXPECT_EQ(text->GetContainer()->Parent()->Name(), "ZoTextViewObject-Storage");
    EXPECT_FALSE(text->Visible());

    EXPECT_EQ(Usable<ZoTextViewObject>(), 24);
    EXPECT_EQ(Usable<ZoImageViewObject>(), 25);
    EXPECT_EQ(Usable<ZoButtonViewObject>(), 4);
    EXPECT_EQ(Usable<ZoBackgroundViewObject>(), 1);
    EXPECT_EQ(Usable<ZoComponentViewObject>(), 20);
    EXPECT_EQ(Usable<ZoSceneViewObject>(), 4);
    // Any other kind gets a pool of 4 on first use.
    EXPECT_EQ(Usable<BrokenViewObject>(), 4);
}

TEST_F(ViewObjectsTest, AnEmptyPoolGrowsByEight) {
    std::vector<ZoTextViewObject*> taken;
    // The first 25 calls empty the pool and the 26th adds 8, which gives 25 + 8 = 33 items under
    // the storage and 33 - 26 = 7 still waiting.
    for (int i = 0; i < 26; ++i) taken.push_back(ViewObjectManager::Get<ZoTextViewObject>());
    EXPECT_EQ(Usable<ZoTextViewObject>(), 7);
    EXPECT_EQ(ViewObjectManager::Singleton().GetStorage<ZoTextViewObject>()->ChildCount(), 33u);
    // std::unique only finds equal neighbours, so the pointers are sorted first; an unchanged end
    // means no item was handed out twice.
    std::sort(taken.begin(), taken.end());
    EXPECT_EQ(std::unique(taken.begin(), taken.end()), taken.end());
}

TEST_F(ViewObjectsTest, RecyclingTwiceIsRefusedOnce) {
    auto* image = ViewObjectManager::Get<ZoImageViewObject>();
    // One of 25 images is out, so this is 24. The first Recycle makes it 25 and the second must
    // only log, since an item queued twice could go to two users.
    const int before = Usable<ZoImageViewObject>();
    TestSupport::ConsoleCapture console;
    ViewObjectManager::Recycle(image);
    ViewObjectManager::Recycle(image);
    EXPECT_EQ(Usable<ZoImageViewObject>(), before + 1);
    EXPECT_EQ(std::count_if(console.Lines().begin(), console.Lines().end(),
                            [](const std::string& l) { return l.find("Duplicate item in pool.") != std::string::npos; }),
              1);
}

TEST_F(ViewObjectsTest, RecycledTextComesBackReset) {
    auto* text = ViewObjectManager::Get<ZoTextViewObject>();
    Engine::Object* stage = Engine::Object::Create("Stage");
    text->SetTitle("scene_el_1");
    // Moving the text out of its storage first lets the parent check after Recycle prove that it
    // is moved back.
    text->GetContainer()->SetParent(stage);
    text->SetVisible(true);
    text->SetContent("Hello");
    text->EnableScroll(true);
    text->GetCanvasGroup()->alpha = 0.3f;
    text->GetCanvasGroup()->ignoreParentGroups = true;
    text->GetUIBackground()->color = {1, 0, 0, 1};
    text->GetUIContent()->GetObject()->Transform().anchoredPosition = {0, 40};
    text->GetRectTrans()->localScale = {2, 2, 1};
    EXPECT_TRUE(text->GetMask()->Enabled());
    EXPECT_TRUE(text->GetScroll()->Enabled());

    ViewObjectManager::Recycle(text);
    EXPECT_FALSE(text->Visible());
    // The title stays in the name with a suffix; the next SetTitle replaces the whole name.
    EXPECT_EQ(text->GetContainer()->Name(), "scene_el_1(Recycled)");
    EXPECT_EQ(text->GetContainer()->Parent(), ViewObjectManager::Singleton().GetStorage<ZoTextViewObject>());
    EXPECT_EQ(text->GetUIContent()->text, "");
    EXPECT_FALSE(text->GetMask()->Enabled());
    EXPECT_FALSE(text->GetScroll()->Enabled());
    EXPECT_EQ(text->GetCanvasGroup()->alpha, 1);
    EXPECT_FALSE(text->GetCanvasGroup()->ignoreParentGroups);
    EXPECT_EQ(text->GetUIBackground()->color, ZoTextViewObject::kBackgroundColor);
    EXPECT_EQ(text->GetUIContent()->GetObject()->Transform().anchoredPosition, (Engine::Vector2{0, 0}));
    EXPECT_EQ(text->GetRectTrans()->localScale, (Engine::Vector3{1, 1, 1}));

    // First in, first out: the recycled item comes back after the 24 still waiting.
    for (int i = 0; i < 24; ++i) EXPECT_NE(ViewObjectManager::Get<ZoTextViewObject>(), text);
    ZoTextViewObject* again = ViewObjectManager::Get<ZoTextViewObject>();
    EXPECT_EQ(again, text);
    again->SetTitle("scene_el_2");
    EXPECT_EQ(again->GetContainer()->Name(), "scene_el_2");
}

TEST_F(ViewObjectsTest, TextBuildsItsPiecesAndHidesWithoutDeactivating) {
    auto* text = ViewObjectManager::Get<ZoTextViewObject>();
    Engine::Object* child = text->GetContainer()->FindChild("Text");
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(text->GetUIContent()->GetObject(), child);
    EXPECT_EQ(text->GetScroll()->GetObject(), child);
    // The scroll moves the object it sits on: its content is the same child that carries the text,
    // while the mask sits on the container around it.
    EXPECT_EQ(text->GetScroll()->content.Get(), child);
    EXPECT_FALSE(text->GetScroll()->horizontal);
    EXPECT_TRUE(text->GetScroll()->vertical);
    EXPECT_EQ(text->GetScroll()->scrollSensitivity, 100);
    EXPECT_EQ(text->GetOutline()->GetObject(), child);
    EXPECT_EQ(text->GetMask()->GetObject(), text->GetContainer());

    text->SetVisible(true);
    EXPECT_TRUE(text->GetUIBackground()->Enabled());
    EXPECT_TRUE(text->GetUIContent()->Enabled());
    text->SetVisible(false);
    // Hiding a text turns off its graphics but leaves the object active, so ActiveSelf does not
    // tell whether it is shown.
    EXPECT_TRUE(text->GetContainer()->ActiveSelf());
    EXPECT_FALSE(text->GetUIBackground()->Enabled());
    EXPECT_FALSE(text->GetUIContent()->Enabled());

    text->EnableClick(false);
    EXPECT_FALSE(text->GetCanvasGroup()->blocksRaycasts);

    // The component kind hides by deactivating its object.
    auto* component = ViewObjectManager::Get<ZoComponentViewObject>();
    component->SetVisible(true);
    EXPECT_TRUE(component->GetContainer()->ActiveSelf());
    component->SetVisible(false);
    EXPECT_FALSE(component->GetContainer()->ActiveSelf());
}

TEST_F(ViewObjectsTest, OutlineWidths) {
    auto* text = ViewObjectManager::Get<ZoTextViewObject>();
    Engine::UI::Outline* outline = text->GetOutline();
    text->SetOutline({1, 0, 0, 1}, 2);
    EXPECT_TRUE(outline->Enabled());
    EXPECT_EQ(outline->effectDistance, (Engine::Vector2{2, 2}));
    EXPECT_EQ(outline->effectColor, (Engine::UI::Color{1, 0, 0, 1}));
    // A negative width is ignored whole, colour included, so the outline keeps the red set before;
    // 0 is the value that turns it off.
    text->SetOutline({0, 1, 0, 1}, -1);  // changes nothing
    EXPECT_TRUE(outline->Enabled());
    EXPECT_EQ(outline->effectColor, (Engine::UI::Color{1, 0, 0, 1}));
    text->SetOutline({0, 1, 0, 1}, 0);
    EXPECT_FALSE(outline->Enabled());
}

TEST_F(ViewObjectsTest, ScrolledTextStaysBetweenItsEnds) {
    auto* text = ViewObjectManager::Get<ZoTextViewObject>();
    text->GetRectTrans()->sizeDelta = {200, 100};
    Engine::RectTransform& content = text->GetUIContent()->GetObject()->Transform();
    // The text is 300 high in a view of 100, so it may move by half the difference, (300 - 100) /
    // 2 = 100, either way from the centre.
    content.sizeDelta = {200, 300};
    struct Case {
        float y, expected;
    };
    for (Case c : {Case{-150, -100}, Case{-100, -100}, Case{150, 100}, Case{30, 30}}) {
        content.anchoredPosition = {0, c.y};
        // The position is read from the content and corrected in place; the expected values do not
        // depend on the argument.
        text->OnValueChange({0, 0});
        EXPECT_EQ(content.anchoredPosition.y, c.expected) << c.y;
    }
    // Text shorter than the view is pinned to the top.
    content.sizeDelta = {200, 40};
    // With 40 in a view of 100 the top lies at (100 - 40) / 2 = 30, so the -10 set here is moved
    // there.
    content.anchoredPosition = {0, -10};
    text->OnValueChange({0, 0});
    EXPECT_EQ(content.anchoredPosition, (Engine::Vector2{0, 30}));
}

TEST_F(ViewObjectsTest, ImageAndButtonResets) {
    auto* image = ViewObjectManager::Get<ZoImageViewObject>();
    auto sprite = Engine::Sprite::FromTexture(Engine::Texture::Create(2, 2));
    image->SetImage(sprite);
    EXPECT_EQ(image->GetUIImage()->sprite, sprite);
    EXPECT_EQ(image->GetUIImage()->overrideSprite, sprite);
    image->GetUIImage()->color = {0, 0, 0, 0.5f};
    image->GetCanvasGroup()->alpha = 0;
    // SetImage fills both sprite and overrideSprite, so a reset has to clear both, or the next
    // user would get the old picture.
    image->ResetView();
    EXPECT_EQ(image->GetUIImage()->sprite, nullptr);
    EXPECT_EQ(image->GetUIImage()->overrideSprite, nullptr);
    EXPECT_EQ(image->GetUIImage()->color, Engine::UI::Color::White());
    EXPECT_EQ(image->GetCanvasGroup()->alpha, 1);

    auto* button = ViewObjectManager::Get<ZoButtonViewObject>();
    int clicks = 0;
    button->GetUIButton()->onClick.AddListener([&] { ++clicks; });
    button->GetUIButton()->targetGraphic = button->GetUIImage();
    button->SetVisible(false);
    EXPECT_FALSE(button->GetUIButton()->Enabled());
    EXPECT_FALSE(button->GetUIImage()->Enabled());
    // Listeners and the target graphic belong to the user who set them; a pooled button that kept
    // them would carry them over to the next one.
    button->ResetView();
    button->GetUIButton()->Press();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->GetUIButton()->targetGraphic.Alive());
}

TEST_F(ViewObjectsTest, SceneViewSortingAndShow) {
    // The canvas is made before the scene view is taken, so that there is one for GetParentCanvas
    // to find.
    Engine::Object::Create("SceneCanvas")->AddComponent<Engine::UI::Canvas>();
    auto* scene = ViewObjectManager::Get<ZoSceneViewObject>();
    ASSERT_NE(ZoSceneViewObject::GetParentCanvas(), nullptr);
    EXPECT_EQ(ZoSceneViewObject::GetParentCanvas()->GetObject()->Name(), "SceneCanvas");
    ASSERT_NE(scene->GetSubGo(), nullptr);
    EXPECT_EQ(scene->GetSubGo()->Name(), "Canvas");

    // The order is capped at 32767, the largest signed 16-bit number, rather than wrapped: 40000
    // would turn into -25536.
    scene->SetSortingOrder(40000);
    EXPECT_EQ(scene->GetCanvas()->sortingOrder, 32767);
    scene->SetSortingOrder(5);
    EXPECT_EQ(scene->GetCanvas()->sortingOrder, 5);
    EXPECT_TRUE(scene->GetCanvas()->overrideSorting);

    scene->SetVisible(true);
    EXPECT_TRUE(scene->GetCanvas()->Enabled());
    EXPECT_TRUE(scene->GetUIButton()->Enabled());
    EXPECT_TRUE(scene->GetUIImage()->Enabled());
    scene->ResetView();
    EXPECT_EQ(scene->GetCanvas()->sortingOrder, 0);
    EXPECT_TRUE(scene->Visible());  // a reset does not hide or reactivate
}

TEST_F(ViewObjectsTest, ASecondManagerRemovesItself) {
    ViewObjectManager& first = ViewObjectManager::Singleton();
    Engine::Ref<Engine::Object> other(Engine::Object::Create("Another"));
    other->AddComponent<ViewObjectManager>();
    // The check comes after a frame, which gives the new manager the chance to remove itself
    // together with its object.
    Frame();
    EXPECT_FALSE(other.Alive());
    EXPECT_EQ(&ViewObjectManager::Singleton(), &first);
    EXPECT_EQ(Engine::Object::FindObjectsOfType<ViewObjectManager>(true).size(), 1u);
}

TEST_F(ViewObjectsTest, AFailedPreparationIsLoggedAndCountsAsDone) {
    TestSupport::ConsoleCapture console;
    BrokenViewObject* view = ViewObjectFactory<BrokenViewObject>::Create("");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetContainer()->Name(), "BrokenViewObject");
    EXPECT_TRUE(view->IsPrepared());
    EXPECT_TRUE(console.Contains("Preparing view object failed : no pieces"));
    // A failed preparation is not tried again: this second call does not reach OnPrepare, so the
    // count stays at 1 and nothing is thrown.
    view->Prepare();
    EXPECT_EQ(view->prepares, 1);
    EXPECT_FALSE(view->Visible());
}

}  // namespace
