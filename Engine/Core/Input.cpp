/*
 * Turns queued raw input into per-frame state. The Queue methods only append; BeginFrame clears
 * the last frame's marks, then replays the queue in arrival order, updating the key sets, mouse,
 * scroll and typed text and building the GuiEvent list alongside. The polling methods read what it
 * left, so their answers change only at BeginFrame or Reset. The clipboard and the current GUI
 * event are separate state that neither of these touches.
 */
#include "Engine/Core/Input.h"

#include <set>

#include "Engine/Core/ResetRegistry.h"
#include "Engine/Core/Screen.h"

namespace Engine {
namespace {

struct Raw {
    enum Kind { Key, Button, Move, Scroll, Text } kind = Key;
    KeyCode key = KeyCode::None;
    int button = 0;
    bool down = false;
    Vector2 v;
    std::string text;
};

struct InputState {
    std::vector<Raw> queue;
    // A press and release between two frames leaves the key in both down and up but not in held,
    // so a quick tap is still seen.
    std::set<KeyCode> held, down, up;  // mouse buttons as Mouse0.. keys
    Vector2 mouse;
    Vector2 scroll;
    std::string typed;
    std::vector<GuiEvent> events;
};

struct Clipboard {
    std::string text;
    std::function<std::optional<std::string>()> get;
    std::function<bool(const std::string&)> set;
};

Clipboard& C() {
    static Clipboard c;
    return c;
}

// The backend belongs to the event layer that installed it (it removes it when it stops).
void ResetClipboard() { C().text.clear(); }

InputState& S() {
    static InputState s;
    return s;
}

// Relies on the mouse button key codes following Mouse0 consecutively.
KeyCode ButtonKey(int button) { return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button); }

// With a screen 600 high, y 100 from the bottom becomes 500 from the top.
Vector2 TopLeft(Vector2 bottomLeft) { return {bottomLeft.x, static_cast<float>(Screen::Height()) - bottomLeft.y}; }

// Decodes UTF-8, replacing malformed bytes with U+FFFD.
std::vector<char32_t> Decode(const std::string& s) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's top bits give the sequence length; a stray continuation byte, or 0xF8
        // and above, gives 0.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) {
            out.push_back(0xFFFD);
            i++;
            continue;
        }
        // The mask keeps the lead byte's payload bits, 0x1F for a two-byte sequence: C3 A9 starts
        // with 3, then 3 * 64 + 0x29 makes U+00E9.
        char32_t cp = len == 1 ? c : c & (0x7F >> len);
        bool ok = true;
        for (int k = 1; k < len; k++) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 2) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Only the lead byte is dropped, so decoding resumes at the very next byte: C3 41 gives
        // U+FFFD and then 'A'.
        if (!ok) {
            out.push_back(0xFFFD);
            i++;
            continue;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

const ResetEntry kReset{"Input", ResetRank::kServices, &Input::Reset};
// The clipboard text lies outside InputState, so Input::Reset does not clear it and it needs its
// own entry.
const ResetEntry kResetClipboard{"Clipboard", ResetRank::kServices, &ResetClipboard};

bool Held(const std::set<KeyCode>& held, KeyCode a, KeyCode b) { return held.count(a) || held.count(b); }

}  // namespace

bool Input::GetKey(KeyCode key) { return S().held.count(key) > 0; }
bool Input::GetKeyDown(KeyCode key) { return S().down.count(key) > 0; }
bool Input::GetKeyUp(KeyCode key) { return S().up.count(key) > 0; }
bool Input::GetMouseButton(int button) { return GetKey(ButtonKey(button)); }
bool Input::GetMouseButtonDown(int button) { return GetKeyDown(ButtonKey(button)); }
bool Input::GetMouseButtonUp(int button) { return GetKeyUp(ButtonKey(button)); }
bool Input::AnyKey() { return !S().held.empty(); }
bool Input::AnyKeyDown() { return !S().down.empty(); }
Vector2 Input::MousePosition() { return S().mouse; }
Vector2 Input::MouseScrollDelta() { return S().scroll; }
const std::string& Input::InputString() { return S().typed; }
const std::vector<GuiEvent>& Input::FrameEvents() { return S().events; }

void Input::QueueKey(KeyCode key, bool down) {
    Raw r;
    r.kind = Raw::Key;
    r.key = key;
    r.down = down;
    S().queue.push_back(std::move(r));
}

void Input::QueueMouseButton(int button, bool down) {
    Raw r;
    r.kind = Raw::Button;
    r.button = button;
    r.down = down;
    S().queue.push_back(std::move(r));
}

void Input::QueueMouseMove(Vector2 position) {
    Raw r;
    r.kind = Raw::Move;
    r.v = position;
    S().queue.push_back(std::move(r));
}

void Input::QueueScroll(Vector2 delta) {
    Raw r;
    r.kind = Raw::Scroll;
    r.v = delta;
    S().queue.push_back(std::move(r));
}

void Input::QueueText(const std::string& utf8) {
    Raw r;
    r.kind = Raw::Text;
    r.text = utf8;
    S().queue.push_back(std::move(r));
}

void Input::BeginFrame() {
    auto& s = S();
    s.down.clear();
    s.up.clear();
    s.scroll = {};
    s.typed.clear();
    s.events.clear();
    auto queue = std::move(s.queue);
    s.queue.clear();
    for (auto& r : queue) {
        GuiEvent e;
        // Position and modifiers are those left by the earlier events in the queue, before this
        // one is applied. With no other Shift held, the KeyDown of LeftShift itself has shift
        // false and its KeyUp has it true.
        e.mousePosition = TopLeft(s.mouse);
        e.shift = Held(s.held, KeyCode::LeftShift, KeyCode::RightShift);
        e.control = Held(s.held, KeyCode::LeftControl, KeyCode::RightControl);
        e.alt = Held(s.held, KeyCode::LeftAlt, KeyCode::RightAlt);
        switch (r.kind) {
        case Raw::Key:
            // None marks text characters in the event list, so a key without a code is dropped
            // whole.
            if (r.key == KeyCode::None) break;
            if (r.down) {
                if (!s.held.count(r.key)) s.down.insert(r.key);  // key repeat is not a new press
                s.held.insert(r.key);
            } else if (s.held.erase(r.key)) {
                s.up.insert(r.key);
            }
            // A key repeat, or the release of a key not held, still yields an event although it
            // sets no down or up mark.
            e.type = r.down ? GuiEventType::KeyDown : GuiEventType::KeyUp;
            e.keyCode = r.key;
            s.events.push_back(e);
            break;
        case Raw::Button: {
            KeyCode k = ButtonKey(r.button);
            if (r.down) {
                if (!s.held.count(k)) s.down.insert(k);
                s.held.insert(k);
            } else if (s.held.erase(k)) {
                s.up.insert(k);
            }
            e.type = r.down ? GuiEventType::MouseDown : GuiEventType::MouseUp;
            e.button = r.button;
            s.events.push_back(e);
            break;
        }
        case Raw::Move: {
            // The delta must be taken before the stored position is overwritten. Its y is flipped
            // for the event: a move from (10, 10) to (13, 14) gives (3, -4).
            Vector2 delta = r.v - s.mouse;
            s.mouse = r.v;
            e.type = s.held.count(KeyCode::Mouse0) ? GuiEventType::MouseDrag : GuiEventType::MouseMove;
            e.mousePosition = TopLeft(s.mouse);
            e.delta = {delta.x, -delta.y};
            s.events.push_back(e);
            break;
        }
        case Raw::Scroll:
            s.scroll += r.v;
            e.type = GuiEventType::ScrollWheel;
            e.delta = r.v;
            s.events.push_back(e);
            break;
        case Raw::Text:
            s.typed += r.text;
            // Each code point becomes its own event, with no matching KeyUp. Text does not touch
            // the key sets, so GetKeyDown and AnyKeyDown do not see it.
            for (char32_t c : Decode(r.text)) {
                GuiEvent t = e;
                t.type = GuiEventType::KeyDown;
                t.keyCode = KeyCode::None;
                t.character = c;
                s.events.push_back(t);
            }
            break;
        }
    }
}

// This also drops raw events still queued, and held keys vanish without an up mark.
void Input::Reset() { S() = InputState{}; }

std::string Input::ClipboardText() {
    auto& c = C();
    if (c.get)
        if (auto text = c.get()) return *text;
    return c.text;
}

void Input::SetClipboardText(const std::string& utf8) {
    auto& c = C();
    // The memory copy is kept even when a backend takes the text, so ClipboardText has something
    // to return if get later gives none.
    c.text = utf8;
    if (c.set) c.set(utf8);
}

void Input::SetClipboardBackend(std::function<std::optional<std::string>()> get,
                                std::function<bool(const std::string&)> set) {
    auto& c = C();
    c.get = std::move(get);
    c.set = std::move(set);
}

namespace {
// Not owned: the event must stay alive until another one or null is set.
const GuiEvent* gCurrentGuiEvent = nullptr;
}

const GuiEvent& CurrentGuiEvent() {
    static const GuiEvent layout{};
    return gCurrentGuiEvent ? *gCurrentGuiEvent : layout;
}

void SetCurrentGuiEvent(const GuiEvent* event) { gCurrentGuiEvent = event; }

}  // namespace Engine
