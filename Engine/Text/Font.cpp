/*
 * Picks, for each character, the first face in an ordered list that can draw it, and scales the
 * first face's metrics to pixels.
 */
#include "Engine/Text/Font.h"

#include <algorithm>

namespace Engine::Text {

Font::Font(std::string name, std::shared_ptr<FontFace> primary, std::vector<std::shared_ptr<FontFace>> fallbacks)
    : name_(std::move(name)) {
    // The primary must not be null, since front() is dereferenced without a test. Null and
    // repeated fallbacks are dropped.
    faces_.push_back(std::move(primary));
    for (auto& f : fallbacks)
        if (f && std::find(faces_.begin(), faces_.end(), f) == faces_.end()) faces_.push_back(std::move(f));
}

const FontFace* Font::FaceFor(char32_t c) const {
    for (const auto& f : faces_)
        if (f->HasGlyph(c)) return f.get();
    return faces_.front().get();
}

bool Font::HasGlyph(char32_t c) const {
    return std::any_of(faces_.begin(), faces_.end(), [c](const auto& f) { return f->HasGlyph(c); });
}

// Multiplying by the float size first avoids integer division: 800 units at size 20 with 1000
// units per em give 16.
float Font::Ascent(float size) const { return Primary().Ascender() * size / Primary().UnitsPerEm(); }
float Font::Descent(float size) const { return -Primary().Descender() * size / Primary().UnitsPerEm(); }
float Font::LineHeight(float size) const { return Primary().LineHeight() * size / Primary().UnitsPerEm(); }

}  // namespace Engine::Text
