#pragma once
// A texture atlas: pages (images) holding packed regions, read from the atlas text. Both the older
// indented form (xy/size/orig/offset) and the newer one (bounds/offsets, pma) are read.
//
// Pixel coordinates are the atlas's: y down, row 0 at the top of the page image. A region rotated
// 90 degrees was stored turned counter-clockwise; its packed width and height are the image's own.
#include <memory>
#include <string>
#include <vector>

#include "Engine/Graphics/Texture.h"

namespace Engine::Skeletal {

// An image offered for the atlas pages: its file name (any folders are ignored) and pixels.
struct AtlasPageImage {
    std::string name;
    std::shared_ptr<Texture> texture;
};

struct AtlasPage {
    std::string name;
    int width = 0, height = 0;  // the image's size (the header's size when the image has none)
    bool premultipliedAlpha = false;
    // Straight alpha; a premultiplied image is converted to it when the atlas is built.
    std::shared_ptr<Texture> texture;
};

struct AtlasRegion {
    std::string name;
    int page = 0;
    int index = -1;
    int x = 0, y = 0, width = 0, height = 0;  // packed position and size
    int offsetX = 0, offsetY = 0;             // whitespace stripped at the left and bottom
    int originalWidth = 0, originalHeight = 0;
    int degrees = 0;                          // 0 or 90
    float u = 0, v = 0, u2 = 0, v2 = 0;       // page coordinates, v down; v is the top edge
};

class Atlas {
public:
    // Parses the text and pairs each page with an image: by file name (extension and letter case
    // aside), then unmatched pages take unmatched images in list order. Throws SkeletonError for
    // text it cannot read, a page without an image, or an unsupported region rotation.
    static std::shared_ptr<Atlas> Create(const std::string& text, const std::vector<AtlasPageImage>& images,
                                         const std::string& name = "atlas");

    const std::string& Name() const { return name_; }
    const std::vector<AtlasPage>& Pages() const { return pages_; }
    const std::vector<AtlasRegion>& Regions() const { return regions_; }
    // The first region of that name; null when there is none.
    const AtlasRegion* FindRegion(const std::string& name) const;

private:
    std::string name_;
    std::vector<AtlasPage> pages_;
    std::vector<AtlasRegion> regions_;
};

}  // namespace Engine::Skeletal
