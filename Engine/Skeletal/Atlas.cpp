/*
 * Reads atlas text line by line into pages and regions, pairs each page with an image, then turns
 * pixel rectangles into fractions of the page. The passes depend on their order: a page's final
 * size is settled only once its image is chosen, and the region coordinates divide by that size.
 * Errors are thrown as SkeletonError and not caught here, so a caller gets a complete atlas or
 * none.
 */
#include "Engine/Skeletal/Atlas.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "Engine/Core/Ascii.h"
#include "Engine/Core/Invariant.h"
#include "Engine/Skeletal/SkeletonError.h"

namespace Engine::Skeletal {

namespace {

// "folder/Page.PNG" -> "page".
std::string Stem(const std::string& name) {
    std::string base = name.substr(name.find_last_of("/\\") == std::string::npos ? 0 : name.find_last_of("/\\") + 1);
    // Only the last extension goes, so "a.b.png" gives "a.b". A dot in first place is kept, since
    // cutting there would leave an empty name.
    if (auto dot = base.rfind('.'); dot != std::string::npos && dot > 0) base.resize(dot);
    return Ascii::Lower(base);
}

// Returns at least one element, even for empty text, which lets the key handlers read values[0]
// without a size check. A trailing comma adds an empty last value.
std::vector<std::string> SplitValues(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        std::size_t comma = text.find(',', start);
        out.emplace_back(Ascii::Trim(std::string_view(text).substr(
            start, comma == std::string::npos ? std::string::npos : comma - start)));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}

// Turns the values of one line into page or region fields and reports bad ones with the atlas name
// and line number. It keeps no parsing state; Create passes in the object to fill.
class Parser {
public:
    Parser(const std::string& atlasName) : atlasName_(atlasName) {}

    [[noreturn]] void Fail(int line, const std::string& what) const {
        throw SkeletonError("Atlas \"" + atlasName_ + "\" line " + std::to_string(line) + ": " + what);
    }

    // Reads the number as a double and rounds to the nearest integer, so "12.6" gives 13. The 1e8
    // limit keeps the result well inside int before the cast. Surplus values are ignored; a
    // missing one fails.
    int Int(const std::vector<std::string>& values, std::size_t i, int line) const {
        if (i >= values.size()) Fail(line, "missing value");
        auto d = Invariant::ParseDouble(values[i]);
        if (!d || !std::isfinite(*d) || std::fabs(*d) > 1e8) Fail(line, "bad number \"" + values[i] + "\"");
        return static_cast<int>(std::lround(*d));
    }

    bool Bool(const std::string& value, int line) const {
        std::string v = Ascii::Lower(value);
        if (v == "true") return true;
        if (v == "false") return false;
        Fail(line, "bad boolean \"" + value + "\"");
    }

    // Takes the boolean form, where true means 90, or a number of degrees. Other angles such as
    // 180 are refused because the coordinate code handles only 0 and 90.
    int Rotation(const std::string& value, int line) const {
        std::string v = Ascii::Lower(value);
        int degrees = 0;
        if (v == "true") degrees = 90;
        else if (v == "false") degrees = 0;
        else degrees = Int({value}, 0, line);
        if (degrees != 0 && degrees != 90) Fail(line, "region rotation " + value + " is not supported");
        return degrees;
    }

    void PageKey(AtlasPage& page, const std::string& key, const std::vector<std::string>& values, int line) {
        if (key == "size") {
            page.width = Int(values, 0, line);
            page.height = Int(values, 1, line);
        } else if (key == "pma") {
            page.premultipliedAlpha = Bool(values[0], line);
        }
        // format, filter and repeat are rendering hints this runtime does not need.
    }

    // Fills the region from either key style; unknown keys fall through without an error.
    // hasOriginal is raised only by the keys that carry an original size, so "offset" alone leaves
    // it unset and Create falls back to the packed size.
    void RegionKey(AtlasRegion& r, bool& hasOriginal, const std::string& key, const std::vector<std::string>& values,
                   int line) {
        if (key == "bounds") {
            r.x = Int(values, 0, line);
            r.y = Int(values, 1, line);
            r.width = Int(values, 2, line);
            r.height = Int(values, 3, line);
        } else if (key == "offsets") {
            r.offsetX = Int(values, 0, line);
            r.offsetY = Int(values, 1, line);
            r.originalWidth = Int(values, 2, line);
            r.originalHeight = Int(values, 3, line);
            hasOriginal = true;
        } else if (key == "xy") {
            r.x = Int(values, 0, line);
            r.y = Int(values, 1, line);
        } else if (key == "size") {
            r.width = Int(values, 0, line);
            r.height = Int(values, 1, line);
        } else if (key == "orig") {
            r.originalWidth = Int(values, 0, line);
            r.originalHeight = Int(values, 1, line);
            hasOriginal = true;
        } else if (key == "offset") {
            r.offsetX = Int(values, 0, line);
            r.offsetY = Int(values, 1, line);
        } else if (key == "rotate") {
            r.degrees = Rotation(values[0], line);
        } else if (key == "index") {
            r.index = Int(values, 0, line);
        }
        // split, pad and custom keys do not affect drawing.
    }

private:
    // Held by reference, so the string must outlive the parser.
    const std::string& atlasName_;
};

// Premultiplied pixels back to straight alpha, on a copy (the image may be shared).
std::shared_ptr<Texture> Unpremultiplied(const Texture& source) {
    auto out = std::make_shared<Texture>(source);
    std::uint8_t* p = out->EditData();
    const std::size_t n = static_cast<std::size_t>(out->Width()) * out->Height();
    for (std::size_t i = 0; i < n; ++i, p += 4) {
        const int a = p[3];
        // Alpha 0 would divide by zero and has no colour to recover; at 255 both forms are equal.
        if (a == 0 || a == 255) continue;
        // Adding half of alpha rounds to nearest: 64 at alpha 128 gives (16320 + 64) / 128 = 128.
        // The cap holds a channel that is larger than its alpha, which would otherwise wrap in the
        // byte.
        for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>(std::min(255, (p[c] * 255 + a / 2) / a));
    }
    return out;
}

}  // namespace

std::shared_ptr<Atlas> Atlas::Create(const std::string& text, const std::vector<AtlasPageImage>& images,
                                     const std::string& name) {
    auto atlas = std::shared_ptr<Atlas>(new Atlas());
    atlas->name_ = name;
    Parser parser(name);

    enum class State { ExpectPage, PageHeader, Region } state = State::ExpectPage;
    // Runs parallel to regions_, so both must grow together.
    std::vector<bool> hasOriginal;
    int lineNo = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        // Without a newline the last line runs to the end of the text; pos then passes the size
        // and the loop ends.
        if (end == std::string::npos) end = text.size();
        std::string line(Ascii::Trim(std::string_view(text).substr(pos, end - pos)));
        pos = end + 1;
        ++lineNo;
        if (line.empty()) {
            // A blank line closes the page. The next line with text is taken as a page name before
            // the colon test, so it may itself hold a colon.
            state = State::ExpectPage;
            continue;
        }
        if (state == State::ExpectPage) {
            AtlasPage page;
            page.name = line;
            atlas->pages_.push_back(page);
            state = State::PageHeader;
            continue;
        }
        // After the page name, a colon marks a property and a line without one starts a region.
        // Properties go to the page until its first region appears, then to the latest region.
        if (auto colon = line.find(':'); colon != std::string::npos) {
            std::string key(Ascii::Trim(std::string_view(line).substr(0, colon)));
            auto values = SplitValues(line.substr(colon + 1));
            if (state == State::PageHeader) {
                parser.PageKey(atlas->pages_.back(), key, values, lineNo);
            } else {
                // An element of vector<bool> cannot bind to bool&, so the flag is copied out and
                // written back.
                bool orig = hasOriginal.back();
                parser.RegionKey(atlas->regions_.back(), orig, key, values, lineNo);
                hasOriginal.back() = orig;
            }
            continue;
        }
        AtlasRegion region;
        region.name = line;
        // Never -1: this point is reached only after a page name has been stored.
        region.page = static_cast<int>(atlas->pages_.size()) - 1;
        atlas->regions_.push_back(region);
        hasOriginal.push_back(false);
        state = State::Region;
    }
    if (atlas->pages_.empty()) throw SkeletonError("Atlas \"" + name + "\" has no pages");

    // Pair pages with images: by name first, then the rest in order.
    std::vector<bool> used(images.size(), false);
    std::vector<int> chosen(atlas->pages_.size(), -1);
    for (std::size_t p = 0; p < atlas->pages_.size(); ++p) {
        const std::string stem = Stem(atlas->pages_[p].name);
        for (std::size_t i = 0; i < images.size(); ++i) {
            // An image serves one page only, so two pages with the same stem take two matching
            // images in list order.
            if (!used[i] && images[i].texture && Stem(images[i].name) == stem) {
                chosen[p] = static_cast<int>(i);
                used[i] = true;
                break;
            }
        }
    }
    // Shared by all remaining pages and never moved back, since each image it passes is used or
    // has no texture. With pages a, b and images b, x, page b takes b by name and a then takes x.
    std::size_t next = 0;
    for (std::size_t p = 0; p < atlas->pages_.size(); ++p) {
        if (chosen[p] >= 0) continue;
        while (next < images.size() && (used[next] || !images[next].texture)) ++next;
        if (next == images.size())
            throw SkeletonError("Atlas \"" + name + "\": no image for page \"" + atlas->pages_[p].name + "\"");
        chosen[p] = static_cast<int>(next);
        used[next] = true;
    }
    for (std::size_t p = 0; p < atlas->pages_.size(); ++p) {
        AtlasPage& page = atlas->pages_[p];
        const auto& tex = images[static_cast<std::size_t>(chosen[p])].texture;
        // A page with straight alpha shares the caller's texture; a premultiplied one gets its own
        // converted copy.
        page.texture = page.premultipliedAlpha ? Unpremultiplied(*tex) : tex;
        if (!tex->Empty()) {
            page.width = tex->Width();
            page.height = tex->Height();
        }
        // Both sizes are divisors in the region pass below, so zero must stop here.
        if (page.width <= 0 || page.height <= 0)
            throw SkeletonError("Atlas \"" + name + "\": page \"" + page.name + "\" has no size");
    }

    for (std::size_t i = 0; i < atlas->regions_.size(); ++i) {
        AtlasRegion& r = atlas->regions_[i];
        // With no original size given, nothing counts as stripped and the packed size stands in.
        if (!hasOriginal[i]) {
            r.originalWidth = r.width;
            r.originalHeight = r.height;
        }
        const AtlasPage& page = atlas->pages_[static_cast<std::size_t>(r.page)];
        const float pw = static_cast<float>(page.width), ph = static_cast<float>(page.height);
        // A turned region covers its height across the page and its width down it. At x 0, y 0 on
        // a 100 by 100 page, a 30 by 10 region ends at u2 0.1 and v2 0.3.
        const bool turned = r.degrees == 90;
        r.u = r.x / pw;
        r.v = r.y / ph;
        r.u2 = (r.x + (turned ? r.height : r.width)) / pw;
        r.v2 = (r.y + (turned ? r.width : r.height)) / ph;
    }
    return atlas;
}

// Compares names exactly, letter case included. The pointer refers into the atlas's own list, so
// it must not outlive the atlas.
const AtlasRegion* Atlas::FindRegion(const std::string& name) const {
    for (const auto& r : regions_)
        if (r.name == name) return &r;
    return nullptr;
}

}  // namespace Engine::Skeletal
