/*
 * Edits a line of code points through a caret and an anchor that stay within 0..Length(). Insert,
 * Backspace and Delete each begin with DeleteSelection, so a selection is consumed before anything
 * else happens. Edits leave both ends equal, so nothing stays selected after them.
 */
#include "Engine/UI/TextEdit.h"

#include <algorithm>

namespace Engine::UI {

namespace {
bool Kept(char32_t c) { return c >= 0x20 && c != 0x7f && !(c >= 0x80 && c < 0xa0) && c != 0x2028 && c != 0x2029; }
}  // namespace

std::u32string TextEdit::SelectedText() const {
    return text_.substr(static_cast<std::size_t>(SelectionStart()),
                        static_cast<std::size_t>(SelectionEnd() - SelectionStart()));
}

void TextEdit::Reset(std::u32string text) {
    if (limit > 0 && static_cast<int>(text.size()) > limit) text.resize(static_cast<std::size_t>(limit));
    text_ = std::move(text);
    caret_ = anchor_ = Length();
}

bool TextEdit::Insert(std::u32string_view typed) {
    std::u32string add;
    for (char32_t c : typed)
        if (Kept(c)) add.push_back(c);
    // Removed before the room is counted, so replaced characters free their space: with limit 5
    // and three of five selected, three more fit.
    bool removed = DeleteSelection();
    if (limit > 0) {
        int room = std::max(0, limit - Length());
        if (static_cast<int>(add.size()) > room) add.resize(static_cast<std::size_t>(room));
    }
    // Input with nothing to keep still deletes the selection, which counts as a change.
    if (add.empty()) return removed;
    text_.insert(static_cast<std::size_t>(caret_), add);
    caret_ += static_cast<int>(add.size());
    anchor_ = caret_;
    return true;
}

bool TextEdit::DeleteSelection() {
    if (!HasSelection()) return false;
    int start = SelectionStart();
    text_.erase(static_cast<std::size_t>(start), static_cast<std::size_t>(SelectionEnd() - start));
    caret_ = anchor_ = start;
    return true;
}

bool TextEdit::Backspace() {
    if (DeleteSelection()) return true;
    if (caret_ == 0) return false;
    text_.erase(static_cast<std::size_t>(--caret_), 1);
    // The anchor follows the caret; left behind, it would create a selection.
    anchor_ = caret_;
    return true;
}

bool TextEdit::Delete() {
    if (DeleteSelection()) return true;
    if (caret_ >= Length()) return false;
    text_.erase(static_cast<std::size_t>(caret_), 1);
    return true;
}

void TextEdit::MoveCaret(Move move, bool extend) {
    // Here the arrow only collapses the selection: with 2..5 selected, Right lands on 5, not 6.
    if (!extend && HasSelection() && (move == Move::Left || move == Move::Right)) {
        caret_ = anchor_ = move == Move::Left ? SelectionStart() : SelectionEnd();
        return;
    }
    switch (move) {
    case Move::Left: caret_ = std::max(0, caret_ - 1); break;
    case Move::Right: caret_ = std::min(Length(), caret_ + 1); break;
    case Move::Home: caret_ = 0; break;
    case Move::End: caret_ = Length(); break;
    }
    if (!extend) anchor_ = caret_;
}

// The anchor may lie after the caret, which makes a backward selection.
void TextEdit::Select(int anchor, int caret) {
    anchor_ = std::clamp(anchor, 0, Length());
    caret_ = std::clamp(caret, 0, Length());
}

void TextEdit::SelectAll() {
    anchor_ = 0;
    caret_ = Length();
}

}  // namespace Engine::UI
