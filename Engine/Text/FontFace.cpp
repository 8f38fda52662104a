/*
 * Opens font faces and keeps one shared object per file, family and index for the whole run. Open
 * finds the face with FreeType, copies its metrics, then builds a HarfBuzz font for the same face,
 * so outlines and shaping agree. Open and HasGlyph take the one process-wide TextLock themselves.
 */
#include "Engine/Text/FontFace.h"

#include <map>
#include <tuple>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ot.h>
#include <hb.h>

#include <fmt/format.h>

#include "Engine/Core/Console.h"

namespace Engine::Text {
namespace {

FT_Library Library() {
    // Initialised once; a failed start is not retried, and Open then returns null.
    static FT_Library library = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) Console::Error("Font: FreeType could not start");
        return l;
    }();
    return library;
}

}  // namespace

// Recursive because Layout holds it while HasGlyph takes it again. The mutex is never destroyed,
// so it stays usable during program exit.
std::recursive_mutex& TextLock() {
    static auto* mutex = new std::recursive_mutex();
    return *mutex;
}

std::shared_ptr<FontFace> FontFace::Open(const std::string& file, const std::string& family, int index) {
    std::lock_guard lock(TextLock());
    // Faces live for the whole run: fonts are few and every label may come back to them.
    static auto* cache = new std::map<std::tuple<std::string, std::string, int>, std::shared_ptr<FontFace>>();
    auto key = std::make_tuple(file, family, index);
    if (auto it = cache->find(key); it != cache->end()) return it->second;

    FT_Library library = Library();
    if (!library) return nullptr;
    FT_Face probe = nullptr;
    // A negative face index opens the file just to learn how many faces it holds.
    if (FT_New_Face(library, file.c_str(), -1, &probe) != 0) {
        Console::Error(fmt::format("Font: cannot open {0}", file));
        return nullptr;
    }
    long count = probe->num_faces;
    FT_Done_Face(probe);

    FT_Face face = nullptr;
    // With an index the loop tries that one face, and an index past the count never enters it.
    // Otherwise it walks the faces until the family matches, closing each one that does not.
    for (long i = index >= 0 ? index : 0; i < count; ++i) {
        if (FT_New_Face(library, file.c_str(), i, &face) != 0) {
            face = nullptr;
            break;
        }
        if (index >= 0 || family.empty() || (face->family_name && family == face->family_name)) break;
        FT_Done_Face(face);
        face = nullptr;
    }
    if (!face) {
        Console::Error(fmt::format("Font: no face \"{0}\" in {1}", index >= 0 ? std::to_string(index) : family, file));
        return nullptr;
    }
    if (!FT_IS_SCALABLE(face)) {
        Console::Error(fmt::format("Font: {0} has no outlines", file));
        FT_Done_Face(face);
        return nullptr;
    }

    std::shared_ptr<FontFace> out(new FontFace());
    out->file_ = file;
    out->family_ = face->family_name ? face->family_name : "";
    // The low 16 bits are the position in the file; FreeType keeps a variable font's named
    // instance above them.
    out->index_ = static_cast<int>(face->face_index & 0xFFFF);
    out->unitsPerEm_ = face->units_per_EM > 0 ? face->units_per_EM : 1000;
    out->ascender_ = face->ascender;
    out->descender_ = face->descender;
    out->lineHeight_ = face->height > 0 ? face->height : face->ascender - face->descender;
    out->ft_ = face;

    hb_blob_t* blob = hb_blob_create_from_file(file.c_str());
    hb_face_t* hbFace = hb_face_create(blob, static_cast<unsigned>(out->index_));
    // The face holds its own reference to the blob, as the font does to the face, so ours can be
    // released at once.
    hb_blob_destroy(blob);
    out->hb_ = hb_font_create(hbFace);
    hb_face_destroy(hbFace);
    hb_ot_font_set_funcs(out->hb_);
    // A scale equal to the em size makes HarfBuzz report positions in font units.
    hb_font_set_scale(out->hb_, out->unitsPerEm_, out->unitsPerEm_);
    cache->emplace(key, out);
    return out;
}

FontFace::~FontFace() {
    if (hb_) hb_font_destroy(hb_);
    if (ft_) FT_Done_Face(ft_);
}

bool FontFace::HasGlyph(char32_t c) const {
    std::lock_guard lock(TextLock());
    hb_codepoint_t glyph = 0;
    // Glyph 0 is the missing-glyph shape and does not count as support.
    return hb_font_get_nominal_glyph(hb_, c, &glyph) && glyph != 0;
}

}  // namespace Engine::Text
