/*
 * Feeds queued key, mouse and text events into the input state and checks what a frame then
 * reports. Queued events take effect at the next BeginFrame, which also drops the pressed and
 * released marks of the frame before. The same events are kept as an ordered list for the GUI.
 * State is static, so the fixture resets it around each test.
 */
#include <gtest/gtest.h>

#include "Engine/Core/Input.h"
#include "Engine/Core/KeyCode.h"
#include "Engine/Core/Screen.h"

namespace {

using Engine::Input;
using Engine::KeyCode;

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        // The GUI positions depend on the screen height, so a size left by another test would
        // change the expected values.
        Engine::Screen::Reset();
    }
    void TearDown() override { Input::Reset(); }
};

TEST_F(InputTest, DownAndUpHoldForExactlyOneFrame) {
    Input::QueueKey(KeyCode::Space, true);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::AnyKeyDown());

    Input::QueueKey(KeyCode::Space, true);  // key repeat: held, not pressed again
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));

    Input::QueueKey(KeyCode::Space, false);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    // Nothing was queued, so this frame only shows that the release mark expires by itself.
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::AnyKey());

    // A press and release inside one frame shows both marks.
    Input::QueueMouseMove({10, 20});
    Input::QueueMouseButton(0, true);
    Input::QueueMouseButton(0, false);
    // Both events are applied in one go: the button ends up released, yet neither mark is lost, so
    // a quick click between two frames is still seen.
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::MousePosition(), (Engine::Vector2{10, 20}));
}

TEST_F(InputTest, GuiEventsKeepArrivalOrderWithTopLeftPositions) {
    Input::QueueMouseMove({100, 1000});  // bottom-left origin on a 1080-pixel screen
    Input::QueueMouseButton(0, true);
    Input::QueueKey(KeyCode::D, true);
    Input::QueueText("dé");
    // The list gets five events: move, button, key, and one for each of the two characters. The y
    // position is flipped: 1080 - 1000 = 80.
    Input::BeginFrame();
    const auto& e = Input::FrameEvents();
    ASSERT_EQ(e.size(), 5u);
    EXPECT_EQ(e[0].type, Engine::GuiEventType::MouseMove);
    EXPECT_EQ(e[1].type, Engine::GuiEventType::MouseDown);
    EXPECT_EQ(e[1].mousePosition, (Engine::Vector2{100, 80}));
    EXPECT_EQ(e[2].keyCode, KeyCode::D);
    EXPECT_EQ(e[3].character, U'd');
    EXPECT_EQ(e[4].character, U'é');
    // Typed characters come as events of their own without a key code, so the D key and the letter
    // 'd' are separate entries.
    EXPECT_EQ(e[4].keyCode, KeyCode::None);
    EXPECT_EQ(Input::InputString(), "dé");
}

TEST(KeyCodeTest, NamesBothWays) {
    struct Case {
        const char* name;
        KeyCode key;
    };
    // Lookup ignores case and takes short aliases as well as full names, while KeyName below gives
    // back one fixed spelling: "lctrl" leads to LeftControl, which is named "LeftControl".
    for (Case c : {Case{"space", KeyCode::Space}, Case{"Escape", KeyCode::Escape}, Case{"esc", KeyCode::Escape},
                   Case{"z", KeyCode::Z}, Case{"D", KeyCode::D}, Case{"lctrl", KeyCode::LeftControl},
                   Case{"RightControl", KeyCode::RightControl}, Case{"enter", KeyCode::Return},
                   Case{"1", KeyCode::Alpha1}, Case{"f12", KeyCode::F12}}) {
        auto k = Engine::KeyFromName(c.name);
        ASSERT_TRUE(k.has_value()) << c.name;
        EXPECT_EQ(*k, c.key) << c.name;
    }
    EXPECT_FALSE(Engine::KeyFromName("nokey").has_value());
    EXPECT_EQ(Engine::KeyName(KeyCode::D), "D");
    EXPECT_EQ(Engine::KeyName(KeyCode::LeftControl), "LeftControl");
}

}  // namespace
