/*
 * Translates between key codes and text in both directions. One table of names, built on first
 * use, serves KeyName for output and KeyFromName for parsing. Parsing is more lenient than
 * printing: it ignores ASCII case and accepts short aliases and single characters, which go
 * through KeyForCharacter. What KeyName gives for a listed key reads back as that same key.
 */
#include "Engine/Core/KeyCode.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

#include "Engine/Core/Ascii.h"

namespace Engine {
namespace {

// Both lookups scan this list from the front, so if a code or name were listed twice, the first
// entry would win.
const std::vector<std::pair<KeyCode, std::string>>& Names() {
    static const std::vector<std::pair<KeyCode, std::string>> names = [] {
        std::vector<std::pair<KeyCode, std::string>> n = {
            {KeyCode::Backspace, "Backspace"}, {KeyCode::Tab, "Tab"}, {KeyCode::Return, "Return"},
            {KeyCode::Pause, "Pause"}, {KeyCode::Escape, "Escape"}, {KeyCode::Space, "Space"},
            {KeyCode::Quote, "Quote"}, {KeyCode::Comma, "Comma"}, {KeyCode::Minus, "Minus"},
            {KeyCode::Period, "Period"}, {KeyCode::Slash, "Slash"}, {KeyCode::Semicolon, "Semicolon"},
            {KeyCode::Equals, "Equals"}, {KeyCode::LeftBracket, "LeftBracket"},
            {KeyCode::Backslash, "Backslash"}, {KeyCode::RightBracket, "RightBracket"},
            {KeyCode::BackQuote, "BackQuote"}, {KeyCode::Delete, "Delete"},
            {KeyCode::KeypadPeriod, "KeypadPeriod"}, {KeyCode::KeypadDivide, "KeypadDivide"},
            {KeyCode::KeypadMultiply, "KeypadMultiply"}, {KeyCode::KeypadMinus, "KeypadMinus"},
            {KeyCode::KeypadPlus, "KeypadPlus"}, {KeyCode::KeypadEnter, "KeypadEnter"},
            {KeyCode::KeypadEquals, "KeypadEquals"}, {KeyCode::UpArrow, "UpArrow"},
            {KeyCode::DownArrow, "DownArrow"}, {KeyCode::RightArrow, "RightArrow"},
            {KeyCode::LeftArrow, "LeftArrow"}, {KeyCode::Insert, "Insert"}, {KeyCode::Home, "Home"},
            {KeyCode::End, "End"}, {KeyCode::PageUp, "PageUp"}, {KeyCode::PageDown, "PageDown"},
            {KeyCode::RightShift, "RightShift"}, {KeyCode::LeftShift, "LeftShift"},
            {KeyCode::RightControl, "RightControl"}, {KeyCode::LeftControl, "LeftControl"},
            {KeyCode::RightAlt, "RightAlt"}, {KeyCode::LeftAlt, "LeftAlt"},
            {KeyCode::Mouse0, "Mouse0"}, {KeyCode::Mouse1, "Mouse1"}, {KeyCode::Mouse2, "Mouse2"},
        };
        // Counts up from the first code of each run, so the enum must keep Alpha0 to Alpha9,
        // Keypad0 to Keypad9, A to Z and F1 to F12 consecutive; a gap would attach names to the
        // wrong keys.
        for (int i = 0; i < 10; i++) {
            n.emplace_back(static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + i), "Alpha" + std::to_string(i));
            n.emplace_back(static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad0) + i), "Keypad" + std::to_string(i));
        }
        for (int i = 0; i < 26; i++)
            n.emplace_back(static_cast<KeyCode>(static_cast<int>(KeyCode::A) + i), std::string(1, char('A' + i)));
        for (int i = 0; i < 12; i++)
            n.emplace_back(static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + i), "F" + std::to_string(i + 1));
        return n;
    }();
    return names;
}


}  // namespace

std::string KeyName(KeyCode key) {
    for (auto& [k, name] : Names())
        if (k == key) return name;
    // A key absent from the table, such as KeyCode::None, yields an empty string.
    return {};
}

std::optional<KeyCode> KeyFromName(std::string_view name) {
    if (name.size() == 1) {
        // Single characters go first, so "7" means Alpha7; the keypad digit needs its full name,
        // "Keypad7". A character without a key, such as "+", falls through to the scans.
        KeyCode k = KeyForCharacter(static_cast<unsigned char>(name[0]));
        if (k != KeyCode::None) return k;
    }
    std::string lower = Ascii::Lower(name);
    // Aliases must be written in lower case, since they are compared with the lowered input. A
    // modifier without a side picks the left key: "shift" gives LeftShift.
    static const std::vector<std::pair<std::string, KeyCode>> aliases = {
        {"esc", KeyCode::Escape}, {"enter", KeyCode::Return}, {"ctrl", KeyCode::LeftControl},
        {"lctrl", KeyCode::LeftControl}, {"leftctrl", KeyCode::LeftControl}, {"rctrl", KeyCode::RightControl},
        {"rightctrl", KeyCode::RightControl}, {"shift", KeyCode::LeftShift}, {"alt", KeyCode::LeftAlt},
        {"up", KeyCode::UpArrow}, {"down", KeyCode::DownArrow}, {"left", KeyCode::LeftArrow},
        {"right", KeyCode::RightArrow}, {"del", KeyCode::Delete},
    };
    for (auto& [alias, k] : aliases)
        if (alias == lower) return k;
    for (auto& [k, keyName] : Names())
        if (Ascii::Lower(keyName) == lower) return k;
    return std::nullopt;
}

KeyCode KeyForCharacter(char32_t c) {
    // Both cases map to one key: 'c' and 'C' each give A + 2.
    if (c >= 'a' && c <= 'z') return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + int(c - 'a'));
    if (c >= 'A' && c <= 'Z') return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + int(c - 'A'));
    if (c >= '0' && c <= '9') return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + int(c - '0'));
    if (c == ' ') return KeyCode::Space;
    return KeyCode::None;
}

}  // namespace Engine
