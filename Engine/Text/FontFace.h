#pragma once
// One face of a font file: FreeType for outlines, HarfBuzz for shaping. Metrics are in font
// units; the layout scales them by size / UnitsPerEm(). Faces are shared by every font that
// names them and are used under TextLock().
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

struct FT_FaceRec_;
struct hb_font_t;

namespace Engine::Text {

// Serialises all use of FreeType and HarfBuzz objects.
std::recursive_mutex& TextLock();

class FontFace {
public:
    // The face of `file` whose family name is `family` (the first face when empty), or the face
    // at `index` when it is not negative. None, with an error line, when there is none.
    static std::shared_ptr<FontFace> Open(const std::string& file, const std::string& family, int index = -1);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& File() const { return file_; }
    const std::string& Family() const { return family_; }
    int Index() const { return index_; }
    int UnitsPerEm() const { return unitsPerEm_; }
    int Ascender() const { return ascender_; }
    int Descender() const { return descender_; }  // negative below the baseline
    int LineGap() const { return lineHeight_ - ascender_ + descender_; }
    int LineHeight() const { return lineHeight_; }

    bool HasGlyph(char32_t c) const;

    FT_FaceRec_* FreeTypeFace() const { return ft_; }
    hb_font_t* HarfBuzzFont() const { return hb_; }  // scaled to font units

private:
    FontFace() = default;

    std::string file_, family_;
    int index_ = 0;
    int unitsPerEm_ = 1000, ascender_ = 0, descender_ = 0, lineHeight_ = 0;
    FT_FaceRec_* ft_ = nullptr;
    hb_font_t* hb_ = nullptr;
};

}  // namespace Engine::Text
