#pragma once
// How a draw's colours combine with what is already there, in straight-alpha terms (backends apply
// the same on premultiplied colours).
namespace Engine::UI {

enum class BlendMode {
    Normal,    // src * a + dst * (1 - a)
    Additive,  // src * a + dst
    Multiply,  // src * dst + dst * (1 - a)
    Screen,    // brightens; backends without it draw it additively
};

}  // namespace Engine::UI
