// Text entry: key sequences against the caret and selection, clipboard, focus passing, submit and
// the error line, on a live scene with the virtual clock.
#include <gtest/gtest.h>

#include "Engine/UI/Button.h"
#include "Engine/UI/InputCaret.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/TextEdit.h"
#include "tests/Engine/UI/UITestScene.h"

using namespace Engine;
using namespace Engine::UI;

namespace {

// One frame of input: typed text, or a key with the modifiers held around it (pressed and released
// within the frame, so only the events' order tells the modifiers).
struct Stroke {
    // The builders below fill this struct by position, so the members must stay in the order text,
    // key, shift, ctrl.
    std::string text;
    KeyCode key = KeyCode::None;
    bool shift = false, ctrl = false;
};
Stroke T(std::string text) { return {std::move(text)}; }
Stroke K(KeyCode k) { return {{}, k}; }
Stroke S(KeyCode k) { return {{}, k, true}; }
Stroke C(KeyCode k) { return {{}, k, false, true}; }

struct Field {
    InputField* field;
    Label* label;
    Object* object;
};

// The label sits on a child object of the 300 x 40 box, and the field is pointed at it by hand.
// Positions count from the canvas centre with y upwards: the tests reach a field at y 100 by
// clicking screen (400, 400), and one at y 0 by clicking (400, 300).
Field MakeField(Object* parent, const std::string& name, float x, float y) {
    auto* o = UITest::Scene::Box(parent, name, x, y, 300, 40);
    auto* label = Object::Create("Text", o)->AddComponent<Label>();
    auto* f = o->AddComponent<InputField>();
    f->textComponent = label;
    return {f, label, o};
}

// The whole stroke is queued before the step, so its events reach the fields in one frame. The
// listed fields then get their Update in list order, which matters when one field hands the focus
// to another.
void Feed(UITest::Scene& scene, const std::vector<InputField*>& fields, const Stroke& s) {
    if (!s.text.empty()) Input::QueueText(s.text);
    if (s.key != KeyCode::None) {
        if (s.shift) Input::QueueKey(KeyCode::LeftShift, true);
        if (s.ctrl) Input::QueueKey(KeyCode::RightControl, true);
        Input::QueueKey(s.key, true);
        Input::QueueKey(s.key, false);
        if (s.ctrl) Input::QueueKey(KeyCode::RightControl, false);
        if (s.shift) Input::QueueKey(KeyCode::LeftShift, false);
    }
    scene.Step();
    for (InputField* f : fields) f->Update();
}

using K_ = KeyCode;

}  // namespace

TEST(InputField, KeySequencesEditAtTheCaret) {
    struct Case {
        const char* why;
        std::vector<Stroke> strokes;
        std::string text;
        // Both count code points from the start of the text and are equal when nothing is
        // selected. After "abcd", Shift+Left twice leaves the anchor at 4 and the caret at 2;
        // typing X then replaces "cd", giving "abX" with both at 3.
        int caret, anchor;
        // 0 means no limit. With a limit of 4 and the "d" of "abcd" selected, typing "XY" first
        // drops the "d", which frees one place: X enters, Y is cut and the text is "abcX".
        int limit = 0;
    };
    const std::vector<Case> cases = {
        {"typing appends", {T("abc")}, "abc", 3, 3},
        {"typing goes in at the caret", {T("ac"), K(K_::LeftArrow), T("b")}, "abc", 2, 2},
        {"Home then type puts it first", {T("bc"), K(K_::Home), T("a")}, "abc", 1, 1},
        {"End after Home goes back", {T("ab"), K(K_::Home), K(K_::End), T("c")}, "abc", 3, 3},
        {"Backspace removes before the caret", {T("abxc"), K(K_::LeftArrow), K(K_::Backspace)}, "abc", 2, 2},
        {"Delete removes after the caret", {T("abxc"), K(K_::LeftArrow), K(K_::LeftArrow), K(K_::Delete)}, "abc", 2, 2},
        {"Backspace at the start and Delete at the end do nothing",
         {T("ab"), K(K_::Delete), K(K_::Home), K(K_::Backspace)}, "ab", 0, 0},
        {"Left stops at 0, Right at the end", {T("a"), K(K_::LeftArrow), K(K_::LeftArrow), K(K_::RightArrow),
                                               K(K_::RightArrow)}, "a", 1, 1},
        {"Shift+Left selects backwards", {T("abcd"), S(K_::LeftArrow), S(K_::LeftArrow)}, "abcd", 2, 4},
        {"Shift+Home selects to the start", {T("abcd"), K(K_::LeftArrow), S(K_::Home)}, "abcd", 0, 3},
        {"typing replaces the selection", {T("abcd"), S(K_::LeftArrow), S(K_::LeftArrow), T("X")}, "abX", 3, 3},
        {"Backspace removes the selection only", {T("abcd"), K(K_::Home), S(K_::RightArrow), K(K_::Backspace)},
         "bcd", 0, 0},
        {"Left collapses a selection to its start", {T("abcd"), S(K_::LeftArrow), S(K_::LeftArrow),
                                                     K(K_::LeftArrow)}, "abcd", 2, 2},
        {"Right collapses a selection to its end", {T("abcd"), K(K_::Home), S(K_::End), K(K_::RightArrow)},
         "abcd", 4, 4},
        {"Ctrl+A selects all, typing replaces it", {T("abcd"), C(K_::A), T("z")}, "z", 1, 1},
        {"A without Ctrl is only a key", {T("ab"), K(K_::A)}, "ab", 2, 2},
        {"code points, not bytes", {T("äöü"), K(K_::LeftArrow), K(K_::Backspace)}, "äü", 1, 1},
        {"control characters and line breaks never enter", {T("a\tb\nc\r")}, "abc", 3, 3},
        {"the limit cuts typing", {T("abcdef")}, "abcd", 4, 4, 4},
        {"at the limit a selection can still be replaced", {T("abcd"), S(K_::LeftArrow), T("XY")}, "abcX", 4, 4, 4},
    };
    for (const auto& c : cases) {
        UITest::Scene scene;
        auto* canvas = UITest::Scene::Canvas("c");
        Field f = MakeField(canvas, "field", 0, 0);
        f.field->characterLimit = c.limit;
        scene.Click(400, 300);
        // ASSERT leaves the whole test, so the table stops here instead of feeding keys to a field
        // that has no focus.
        ASSERT_TRUE(f.field->IsFocused()) << c.why;
        for (const auto& s : c.strokes) Feed(scene, {f.field}, s);
        EXPECT_EQ(f.field->Text(), c.text) << c.why;
        EXPECT_EQ(f.field->CaretPosition(), c.caret) << c.why;
        EXPECT_EQ(f.field->SelectionAnchor(), c.anchor) << c.why;
        EXPECT_EQ(f.label->text, c.text) << c.why;
    }
}

TEST(InputField, ClipboardCopiesAndCutsPlainTextOnlyAndPastesOneLine) {
    UITest::Scene scene;
    auto* canvas = UITest::Scene::Canvas("c");
    Field plain = MakeField(canvas, "plain", 0, 100);
    Field secret = MakeField(canvas, "secret", 0, -100);
    secret.field->contentType = InputField::ContentType::Password;
    secret.field->characterLimit = 8;
    // Both fields are updated on each stroke, though one has the focus. The password field must
    // ignore what is typed into the plain one, or its text after the paste would not be exactly
    // "password".
    std::vector<InputField*> both{plain.field, secret.field};

    scene.Click(400, 400);
    ASSERT_TRUE(plain.field->IsFocused());
    Feed(scene, both, T("hello world"));
    Feed(scene, both, K(K_::Home));
    for (int i = 0; i < 6; ++i) Feed(scene, both, S(K_::RightArrow));  // "hello "
    // The cut leaves the caret at 0, where the selection began, so the End that follows is needed
    // for the paste to land after "world".
    Feed(scene, both, C(K_::X));
    EXPECT_EQ(Input::ClipboardText(), "hello ");
    EXPECT_EQ(plain.field->Text(), "world");
    Feed(scene, both, K(K_::End));
    Feed(scene, both, C(K_::V));
    EXPECT_EQ(plain.field->Text(), "worldhello ");
    Feed(scene, both, C(K_::A));
    Feed(scene, both, C(K_::C));
    EXPECT_EQ(Input::ClipboardText(), "worldhello ");

    // A password field neither copies nor cuts; a paste drops the line breaks and keeps the limit.
    scene.Click(400, 200);
    ASSERT_TRUE(secret.field->IsFocused());
    // Without its line breaks this is "password-and-more", and the limit of 8 keeps "password".
    // The clipboard text differs from both the field's text and its mask, so a copy or cut that
    // went through would show in the clipboard check below.
    Input::SetClipboardText("pass\r\nword-and-more");
    Feed(scene, both, C(K_::V));
    EXPECT_EQ(secret.field->Text(), "password");
    EXPECT_EQ(secret.label->text, "********");
    // Selecting all gives the copy and the cut something to act on; with no selection an unchanged
    // clipboard would prove nothing.
    Feed(scene, both, C(K_::A));
    Feed(scene, both, C(K_::C));
    Feed(scene, both, C(K_::X));
    EXPECT_EQ(Input::ClipboardText(), "pass\r\nword-and-more");
    EXPECT_EQ(secret.field->Text(), "password");
    Json dump;
    secret.field->WriteDumpFields(dump);
    EXPECT_EQ(dump["text"], "********");
    // The whole dump is searched, so the plain text may not turn up under another key either.
    EXPECT_EQ(dump.dump().find("password"), std::string::npos);
}

TEST(InputField, TabPassesTheFocusInScreenOrderAndReturnPressesTheSubmitButton) {
    UITest::Scene scene;
    auto* canvas = UITest::Scene::Canvas("c");
    // Built out of screen order: the tree order must not decide.
    Field third = MakeField(canvas, "third", 0, -100);
    Field first = MakeField(canvas, "first", 0, 100);
    Field second = MakeField(canvas, "second", 0, 0);
    // This field lies between first (y 100) and second (y 0), so the first Tab has to pass over an
    // inactive field.
    Field hidden = MakeField(canvas, "hidden", 0, 50);
    hidden.object->SetActive(false);
    auto* error = Object::Create("error", canvas)->AddComponent<Label>();
    auto* button = UITest::Scene::Box(canvas, "button", 0, -200, 100, 40)->AddComponent<Button>();
    int presses = 0;
    std::string textAtPress;
    // The text is read inside the listener, which shows that the typed text is already in the
    // field at the moment the button fires.
    button->onClick.AddListener([&] {
        ++presses;
        textAtPress = third.field->Text();
    });
    third.field->submitButton = button;
    for (Field* f : {&first, &second, &third}) f->field->errorLabel = error;
    // In this order first hands the focus to second before second has its own Update in the same
    // frame, and third does the same to first on the wrap. One Tab must still move the focus by
    // one field, so the field it reaches may not act on that Tab again.
    std::vector<InputField*> all{third.field, first.field, second.field};

    scene.Click(400, 400);
    ASSERT_TRUE(first.field->IsFocused());
    Feed(scene, all, T("me"));
    Feed(scene, all, K(K_::Tab));
    EXPECT_TRUE(second.field->IsFocused());
    EXPECT_FALSE(first.field->IsFocused());
    Feed(scene, all, K(K_::Tab));
    EXPECT_TRUE(third.field->IsFocused());
    Feed(scene, all, K(K_::Tab));  // wraps round
    EXPECT_TRUE(first.field->IsFocused());
    // Tab selects the text of the field it reaches: typing replaces it.
    EXPECT_EQ(first.field->SelectionAnchor(), 0);
    EXPECT_EQ(first.field->CaretPosition(), 2);
    Feed(scene, all, S(K_::Tab));
    EXPECT_TRUE(third.field->IsFocused());
    EXPECT_EQ(EventSystem::CurrentSelectedGameObject(), third.object);

    // An edit clears the error line; Return in the last field presses its button once.
    error->text = "Fail to login.";
    Feed(scene, all, T("secret"));
    EXPECT_EQ(error->text, "");
    Feed(scene, all, K(K_::Return));
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(textAtPress, "secret");
    EXPECT_FALSE(third.field->IsFocused());
    // Text set by the code is no user edit.
    error->text = "Fail to login.";
    third.field->SetText("other");
    EXPECT_EQ(error->text, "Fail to login.");
}

TEST(InputField, FocusedFieldDrawsABlinkingCaret) {
    UITest::Scene scene;
    auto* canvas = UITest::Scene::Canvas("c");
    Field f = MakeField(canvas, "field", 0, 0);
    // The caret component does not exist until the field is focused; it then appears on the
    // label's object, not on the field's own.
    EXPECT_EQ(f.label->GetObject()->GetComponent<InputCaret>(), nullptr);
    scene.Click(400, 300);
    auto* caret = f.label->GetObject()->GetComponent<InputCaret>();
    ASSERT_NE(caret, nullptr);
    EXPECT_FALSE(caret->raycastTarget);
    LayoutRect rect{0, 0, 300, 40};
    // The same mesh goes into each build and its vertex count falls from 8 to 4 to 0, so BuildMesh
    // has to replace the old contents rather than add to them. A quad takes four vertices.
    UIMesh mesh;
    EXPECT_TRUE(f.field->CaretShown());
    caret->BuildMesh(rect, 1, mesh);
    EXPECT_EQ(mesh.vertices.size(), 8u);  // caret and focus line
    // Half a blink later the caret is hidden, the focus line stays; a key shows it again.
    for (int i = 0; i < 60; ++i) scene.Step();
    EXPECT_FALSE(f.field->CaretShown());
    caret->BuildMesh(rect, 1, mesh);
    EXPECT_EQ(mesh.vertices.size(), 4u);
    Feed(scene, {f.field}, T("ab"));
    EXPECT_TRUE(f.field->CaretShown());
    // The caret stands after the text, left of where it stood before the last character.
    Text::TextLayout layout = f.label->LayoutIn(300, 40);
    // The index names a gap between characters: for "ab", 0 is before the "a", 1 between the two
    // and 2 after the "b".
    float end = InputCaret::PlaceOf(layout, 2).x, mid = InputCaret::PlaceOf(layout, 1).x;
    EXPECT_GT(end, mid);
    EXPECT_GT(mid, InputCaret::PlaceOf(layout, 0).x);
    // Unfocused: nothing drawn.
    f.field->DeactivateInputField();
    caret->BuildMesh(rect, 1, mesh);
    EXPECT_TRUE(mesh.vertices.empty());
}
