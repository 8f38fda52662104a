#pragma once
// The editing state of a one-line text field: the text as code points, the caret (where the next
// character goes) and the selection anchor. The selection is the span between anchor and caret;
// with both equal nothing is selected. Every operation keeps the text within the character limit
// and to one line. Plain data: an input field holds one and feeds it keys.
#include <string>
#include <string_view>

namespace Engine::UI {

class TextEdit {
public:
    enum class Move { Left, Right, Home, End };

    // Most code points the text may hold; 0: no limit.
    int limit = 0;

    const std::u32string& Text() const { return text_; }
    int Caret() const { return caret_; }
    int Anchor() const { return anchor_; }
    bool HasSelection() const { return caret_ != anchor_; }
    int SelectionStart() const { return caret_ < anchor_ ? caret_ : anchor_; }
    int SelectionEnd() const { return caret_ < anchor_ ? anchor_ : caret_; }
    std::u32string SelectedText() const;

    // Replaces the text (cut to the limit) and puts the caret at its end.
    void Reset(std::u32string text);
    // Types or pastes at the caret, replacing the selection. Line breaks and other control characters
    // are dropped; what passes the limit is left out. True when the text changed.
    bool Insert(std::u32string_view typed);
    // Removes the selection, else the character before (Backspace) or after (Delete) the caret.
    bool Backspace();
    bool Delete();
    bool DeleteSelection();
    // Moves the caret; `extend` keeps the anchor (a selection grows), otherwise a selection collapses
    // to its start (Left, Home) or end (Right, End).
    void MoveCaret(Move move, bool extend);
    void SelectAll();
    // Both ends clamped to the text.
    void Select(int anchor, int caret);

private:
    int Length() const { return static_cast<int>(text_.size()); }

    std::u32string text_;
    int caret_ = 0, anchor_ = 0;
};

}  // namespace Engine::UI
