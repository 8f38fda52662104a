/*
 * Runs buttons, toggles, scroll views and input fields on simulated input, one virtual frame at a
 * time. The tests build boxes on a canvas in an 800 x 600 scene, queue pointer, wheel, text or key
 * events and let a step of the scene deliver them. Box positions count from the centre of the
 * parent but pointer positions from the bottom-left corner, so the middle of the canvas is clicked
 * at (400, 300). The scene's step runs the clock, the input and the event system, so an input
 * field's Update is called by hand after it.
 */
#include <gtest/gtest.h>

#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/Layout.h"
#include "Engine/UI/ScrollView.h"
#include "Engine/UI/Toggle.h"
#include "Engine/UI/ToggleGroup.h"
#include "tests/Engine/UI/UITestScene.h"

using namespace Engine;
using namespace Engine::UI;

TEST(Button, ClicksRunListenersOnlyWhileInteractable) {
    UITest::Scene scene(800, 600);
    auto* canvas = UITest::Scene::Canvas("c");
    auto* o = UITest::Scene::Box(canvas, "btn", 0, 0, 200, 100);
    auto* b = o->AddComponent<Button>();
    // A label child without a handler: its clicks reach the button.
    UITest::Scene::Box(o, "label", 0, 0, 100, 50);
    std::vector<int> runs;
    // The returned id is what RemoveListener takes below; listeners run in the order they were
    // added.
    int first = b->onClick.AddListener([&] { runs.push_back(1); });
    b->onClick.AddListener([&] { runs.push_back(2); });
    scene.Click(400, 300);
    EXPECT_EQ(runs, (std::vector<int>{1, 2}));

    b->onClick.RemoveListener(first);
    b->interactable = false;
    scene.Click(400, 300);
    b->interactable = true;
    // The button's own flag is back on, so this time the group alone has to block the click.
    o->AddComponent<CanvasGroup>()->interactable = false;
    scene.Click(400, 300);
    EXPECT_EQ(runs, (std::vector<int>{1, 2}));
    o->GetComponent<CanvasGroup>()->interactable = true;
    scene.Click(400, 300);
    EXPECT_EQ(runs, (std::vector<int>{1, 2, 2}));
    // With no drag handler under it, a press that moves is still a click.
    scene.Frame(400, 300, true);
    // No button state is queued here, so button 0 stays held while the pointer moves 50 px, still
    // inside the box, which spans x from 300 to 500.
    scene.Frame(450, 300);
    scene.Frame(450, 300, false);
    EXPECT_EQ(runs, (std::vector<int>{1, 2, 2, 2}));
    b->onClick.RemoveAllListeners();
    EXPECT_EQ(b->onClick.ListenerCount(), 0u);
}

TEST(Toggle, FlipsOnClickAndKeepsOneOnInAGroup) {
    UITest::Scene scene(800, 600);
    auto* canvas = UITest::Scene::Canvas("c");
    auto* group = canvas->AddComponent<ToggleGroup>();
    auto* ao = UITest::Scene::Box(canvas, "a", -100, 0, 100, 100);
    auto* bo = UITest::Scene::Box(canvas, "b", 100, 0, 100, 100);
    auto* check = UITest::Scene::Box(ao, "check", 0, 0, 20, 20);
    auto* a = ao->AddComponent<Toggle>();
    auto* b = bo->AddComponent<Toggle>();
    a->graphic = check->GetComponent<Image>();
    // Switched off before joining, so the group starts with a as its one toggle that is on.
    b->isOn = false;
    a->SetGroup(group);
    b->SetGroup(group);
    std::vector<std::string> changes;
    a->onValueChanged.AddListener([&](bool on) { changes.push_back(std::string("a=") + (on ? "on" : "off")); });
    b->onValueChanged.AddListener([&](bool on) { changes.push_back(std::string("b=") + (on ? "on" : "off")); });

    scene.Click(300, 300);  // a is the only one on: it stays on
    EXPECT_TRUE(a->isOn);
    scene.Click(500, 300);
    EXPECT_TRUE(b->isOn);
    EXPECT_FALSE(a->isOn);
    EXPECT_FALSE(check->GetComponent<Image>()->Enabled());
    // The first click left no entry, so a toggle that stays on reports nothing. In a switch the
    // old toggle reports going off before the new one reports going on.
    EXPECT_EQ(changes, (std::vector<std::string>{"a=off", "b=on"}));
    // Now the last toggle that is on may be clicked off, which the group refused for a above.
    group->allowSwitchOff = true;
    scene.Click(500, 300);
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST(ScrollView, DragMovesContentWithinTheViewportAndReports) {
    UITest::Scene scene(800, 600);
    auto* canvas = UITest::Scene::Canvas("c");
    auto* view = UITest::Scene::Box(canvas, "view", 0, 0, 200, 200);
    auto* content = Object::Create("content", view);
    content->Transform().sizeDelta = {200, 600};
    // With pivot and anchors at the top centre, an anchored y of 0 shows the top of the content. A
    // larger y moves it up, as far as 600 - 200 = 400 at the bottom.
    content->Transform().pivot = {0.5f, 1};
    content->Transform().anchorMin = content->Transform().anchorMax = {0.5f, 1};  // top aligned
    auto* sv = view->AddComponent<ScrollView>();
    sv->content = content;
    std::vector<float> values;
    sv->onValueChanged.AddListener([&](Vector2 p) { values.push_back(p.y); });
    EXPECT_NEAR(sv->NormalizedPosition().y, 1, 1e-4);  // at the top

    // Drag up by 150 (after the 10 px threshold, all movement counts): content moves up by 150.
    scene.Frame(400, 300, true);
    scene.Frame(400, 320);
    scene.Frame(400, 450);
    EXPECT_NEAR(content->Transform().anchoredPosition.y, 150, 1e-3);
    // The position runs from 1 at the top down to 0 at the bottom: 1 - 150 / 400 = 0.625.
    EXPECT_NEAR(sv->NormalizedPosition().y, 0.625f, 1e-4);
    // Far past the end: clamped so the content still covers the view.
    scene.Frame(400, 1200);
    scene.Frame(400, 1200, false);
    EXPECT_NEAR(content->Transform().anchoredPosition.y, 400, 1e-3);
    EXPECT_NEAR(sv->NormalizedPosition().y, 0, 1e-4);
    ASSERT_FALSE(values.empty());
    EXPECT_NEAR(values.back(), 0, 1e-4);
    // The wheel moves by the sensitivity; horizontal drags do nothing to a vertical view.
    sv->scrollSensitivity = 100;
    // A positive wheel step goes towards the top: 400 - 1 * 100 = 300. The next frame also brings
    // the pointer back over the view.
    Input::QueueScroll({0, 1});
    scene.Frame(400, 300);
    EXPECT_NEAR(content->Transform().anchoredPosition.y, 300, 1e-3);
    sv->SetVerticalNormalizedPosition(1);
    EXPECT_NEAR(content->Transform().anchoredPosition.y, 0, 1e-3);
}

TEST(InputField, TypesMasksAndSubmits) {
    UITest::Scene scene(800, 600);
    auto* canvas = UITest::Scene::Canvas("c");
    auto* fo = UITest::Scene::Box(canvas, "field", 0, 0, 300, 50);
    auto* textObj = Object::Create("text", fo);
    auto* label = textObj->AddComponent<Label>();
    auto* hint = Object::Create("hint", fo)->AddComponent<Label>();
    auto* f = fo->AddComponent<InputField>();
    f->textComponent = label;
    f->placeholder = hint;
    f->contentType = InputField::ContentType::Password;
    f->characterLimit = 6;
    std::vector<std::string> submitted, ended;
    f->onSubmit.AddListener([&](const std::string& t) { submitted.push_back(t); });
    f->onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });

    // This frame uses the text up, so it does not appear later when the field gains focus.
    Input::QueueText("ignored");  // not focused yet
    scene.Step();
    f->Update();
    EXPECT_EQ(f->Text(), "");
    scene.Click(400, 300);
    EXPECT_TRUE(f->IsFocused());
    EXPECT_EQ(EventSystem::CurrentSelectedGameObject(), fo);
    // The tab is dropped, and the ä counts as one character though UTF-8 gives it two bytes: four
    // characters, four stars.
    Input::QueueText("pä\tss");
    scene.Step();
    f->Update();
    EXPECT_EQ(f->Text(), "päss");
    EXPECT_EQ(label->text, "****");
    EXPECT_FALSE(hint->Enabled());
    // The deletion comes before the text of the same frame: "päss" becomes "päs", then "wor" fills
    // the limit of 6 and the "d" is left out.
    Input::QueueKey(KeyCode::Backspace, true);
    Input::QueueText("word");
    scene.Step();
    f->Update();
    // Past the limit nothing more goes in.
    EXPECT_EQ(f->Text(), "päswor");
    // Backspace is let go in a frame of its own, ahead of the one that presses Return.
    Input::QueueKey(KeyCode::Backspace, false);
    scene.Step();
    Input::QueueKey(KeyCode::Return, true);
    scene.Step();
    f->Update();
    EXPECT_EQ(submitted, (std::vector<std::string>{"päswor"}));
    EXPECT_EQ(ended, (std::vector<std::string>{"päswor"}));
    EXPECT_FALSE(f->IsFocused());
    // The dump never shows a password.
    Json dump;
    f->WriteDumpFields(dump);
    EXPECT_EQ(dump["text"], "******");
}
