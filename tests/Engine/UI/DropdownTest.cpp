/*
 * Clicks through a dropdown in a small test scene and checks its list, caption, value and change
 * events, then loads one from scene text. `Fixture` builds the objects and wires the template,
 * caption and item label into the component before adding options. Opening copies the template to
 * a list placed directly under the canvas, together with a blocker that catches clicks elsewhere;
 * choosing an item or hitting the blocker closes both. Click positions have their origin at the
 * bottom left, while `Layout::ScreenRect` measures from the top left.
 */
#include <gtest/gtest.h>

#include "Engine/Scene/SceneFile.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/Layout.h"
#include "Engine/UI/RectMask.h"
#include "Engine/UI/UISystem.h"
#include "tests/Engine/UI/UITestScene.h"

using namespace Engine;
using namespace Engine::UI;

namespace {

// A 200 x 40 dropdown at the screen centre inside a mask of its own size; its template lists items
// of 40 below it, so the first item's centre is at y 260 (bottom-left origin), the next at 220, ...
struct Fixture {
    // Declared first because members are built in order, and the objects below are made within
    // this scene and parented to one another.
    UITest::Scene scene{800, 600};
    Object* canvas = UITest::Scene::Canvas("c");
    Object* mask = UITest::Scene::Box(canvas, "mask", 0, 0, 200, 40);
    Object* box = UITest::Scene::Box(mask, "Dropdown", 0, 0, 200, 40);
    Label* caption = Object::Create("Label", box)->AddComponent<Label>();
    // Its centre is 80 below the box and its height 120, so its top edge touches the bottom of the
    // box at y 280. It is a child of the masked box, so left in place its content would be
    // clipped.
    Object* templ = UITest::Scene::Box(box, "Template", 0, -80, 200, 120);
    Object* item = UITest::Scene::Box(templ, "Item", 0, -20, 200, 40);
    Label* itemLabel = Object::Create("Item Label", item)->AddComponent<Label>();
    Dropdown* dropdown = box->AddComponent<Dropdown>();
    std::vector<int> changes;

    Fixture() {
        mask->AddComponent<RectMask>();
        itemLabel->GetObject()->Transform().Stretch();
        // Anchored to the top edge of the template, so the offset of -20 puts the centre half an
        // item below that edge: 280 - 20 = 260.
        item->Transform().anchorMin = item->Transform().anchorMax = {0.5f, 1};
        // The template is a pattern to copy, not something to show or click.
        templ->SetActive(false);
        dropdown->templateObject = templ;
        dropdown->captionText = caption;
        dropdown->itemText = itemLabel;
        dropdown->AddOptions(std::vector<std::string>{"Taiwan", "Japan", "France"});
        // Added after the options, so `changes` holds just what happens once the setup is done.
        dropdown->onValueChanged.AddListener([this](int v) { changes.push_back(v); });
    }
    // Ends the frame after the click, so the checks that follow see the state after the frame,
    // with a closed list no longer found under the canvas.
    void Click(float x, float y) {
        scene.Click(x, y);
        SceneManager::EndOfFrame();
    }
};

}  // namespace

TEST(Dropdown, ClickOpensTheListAndAnItemChoosesItsOption) {
    Fixture f;
    EXPECT_EQ(f.caption->text, "Taiwan");
    f.Click(400, 300);
    ASSERT_TRUE(f.dropdown->IsExpanded());
    Object* list = f.dropdown->List();
    EXPECT_EQ(list->Name(), "Dropdown List");
    // Out from under the mask, at the template's place.
    EXPECT_EQ(list->Parent(), f.canvas);
    auto r = *Layout::ScreenRect(*list);
    EXPECT_NEAR(r.y, 320, 0.01);  // top-left origin: 600 - 280
    EXPECT_NEAR(r.height, 120, 0.01);
    Object* japan = list->FindChild("Item 1: Japan");
    ASSERT_NE(japan, nullptr);
    EXPECT_EQ(japan->FindChild("Item Label")->GetComponent<Label>()->text, "Japan");
    // The second item is centred at 220 and its top is at 240 from the bottom, so 600 - 240 = 360
    // from the top.
    EXPECT_NEAR(Layout::ScreenRect(*japan)->y, 360, 0.01);
    // The list still holds its copy of the pattern item, which must stay inactive or it would show
    // as an extra row.
    EXPECT_FALSE(list->FindChild("Item")->ActiveSelf());

    // The mask spans y 280 to 320, so this point on the "Japan" item lies well below it.
    f.Click(400, 220);  // outside the mask: the list is not clipped
    EXPECT_FALSE(f.dropdown->IsExpanded());
    EXPECT_EQ(f.canvas->FindChild("Dropdown List"), nullptr);
    EXPECT_EQ(f.canvas->FindChild("Blocker"), nullptr);
    EXPECT_EQ(f.dropdown->Value(), 1);
    EXPECT_EQ(f.dropdown->SelectedText(), "Japan");
    EXPECT_EQ(f.caption->text, "Japan");
    EXPECT_EQ(f.changes, (std::vector<int>{1}));
}

TEST(Dropdown, ClickingElsewhereClosesWithoutChoosing) {
    Fixture f;
    f.Click(400, 300);
    // The list spans x 300 to 500, so this hits neither an item nor the dropdown.
    f.Click(100, 100);
    EXPECT_FALSE(f.dropdown->IsExpanded());
    EXPECT_EQ(f.dropdown->Value(), 0);
    // Closed, the click under the blocker's place reaches nothing else either.
    f.Click(400, 300);
    f.Click(400, 300);  // on the open list's blocker: closes
    EXPECT_FALSE(f.dropdown->IsExpanded());
    EXPECT_TRUE(f.changes.empty());
    f.dropdown->interactable = false;
    f.Click(400, 300);
    EXPECT_FALSE(f.dropdown->IsExpanded());
}

TEST(Dropdown, OptionsReplaceAndValuesClamp) {
    Fixture f;
    // With three options the index 9 is clamped to 2, and the listener receives the clamped value.
    f.dropdown->SetValue(9);
    EXPECT_EQ(f.dropdown->Value(), 2);
    f.dropdown->ClearOptions();
    EXPECT_EQ(f.dropdown->Value(), 0);
    EXPECT_EQ(f.caption->text, "");
    EXPECT_EQ(f.dropdown->SelectedText(), "");
    f.dropdown->AddOptions(std::vector<std::string>{"Deutschland"});
    EXPECT_EQ(f.caption->text, "Deutschland");
    // Clearing moved the value from 2 to 0, yet no second change is reported: resetting the
    // options updates the caption without calling listeners.
    EXPECT_EQ(f.changes, (std::vector<int>{2}));
}

TEST(Dropdown, SceneFileNamesItsPartsAndOptions) {
    // Done before parsing, so that the type names in the text can be turned into components.
    UISystem::RegisterComponents();
    // The dropdown names its parts by path from the root, and those parts appear later in the text
    // than the component itself, so the paths can be resolved only once the tree exists. Options
    // may be plain strings or objects with a "text" field.
    const char* text = R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Dropdown", "components": [
            {"type": "Image"},
            {"type": "Dropdown", "template": "Canvas/Dropdown/Template", "captionText": "Canvas/Dropdown/Label",
             "itemText": "Canvas/Dropdown/Template/Item/Item Label", "options": ["a", {"text": "b"}, {"text": 3}], "value": 1}],
         "children": [{"name": "Label", "components": [{"type": "Label"}]},
                      {"name": "Template", "active": false, "children": [
                          {"name": "Item", "children": [{"name": "Item Label", "components": [{"type": "Label"}]}]}]}]}]}]})";
    auto scene = SceneFile::Parse("t", text);
    ASSERT_NE(scene, nullptr);
    Object* o = Object::FindInRoots(scene->RootObjects(), "Canvas/Dropdown", false);
    auto* d = o->GetComponent<Dropdown>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->options.size(), 3u);
    // A text that is not a string becomes empty, but the option is kept, so the indices of the
    // others do not shift.
    EXPECT_EQ(d->options[2].text, "");
    EXPECT_EQ(d->Value(), 1);
    EXPECT_EQ(d->SelectedText(), "b");
    EXPECT_EQ(o->FindChild("Label")->GetComponent<Label>()->text, "b");
    EXPECT_TRUE(d->templateObject.Alive());
    Json dump;
    d->WriteDumpFields(dump);
    // The dump gives the number of options, not their texts.
    EXPECT_EQ(dump, (Json{{"value", 1}, {"options", 3}, {"expanded", false}, {"interactable", true}}));
}
