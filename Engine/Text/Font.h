#pragma once
// A named font: its own face first, then the fallback faces that supply characters it lacks.
#include <memory>
#include <string>
#include <vector>

#include "Engine/Text/FontFace.h"

namespace Engine::Text {

class Font {
public:
    Font(std::string name, std::shared_ptr<FontFace> primary, std::vector<std::shared_ptr<FontFace>> fallbacks = {});

    const std::string& Name() const { return name_; }
    const FontFace& Primary() const { return *faces_.front(); }
    // Primary first.
    const std::vector<std::shared_ptr<FontFace>>& Faces() const { return faces_; }
    // The first face with a glyph for c; the primary face when none has one.
    const FontFace* FaceFor(char32_t c) const;
    bool HasGlyph(char32_t c) const;

    // Line metrics of the primary face at a size in pixels.
    float Ascent(float size) const;
    float Descent(float size) const;  // positive: the depth below the baseline
    float LineHeight(float size) const;

private:
    std::string name_;
    std::vector<std::shared_ptr<FontFace>> faces_;
};

}  // namespace Engine::Text
