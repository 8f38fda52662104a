/*
 * Places attachments on their atlas region. A region attachment gets four corners and four page
 * coordinates in matching order, while a mesh has each vertex's image coordinate mapped to the
 * page. A linked mesh needs LinkTo before SetRegion, because SetRegion sizes and computes uvs from
 * the regionUVs that LinkTo copies.
 */
#include "Engine/Skeletal/Attachment.h"

#include <cmath>
#include <numbers>

namespace Engine::Skeletal {

void RegionAttachment::SetRegion(const AtlasRegion& region, const AtlasPage& page) {
    texture = page.texture;
    const float ow = region.originalWidth > 0 ? static_cast<float>(region.originalWidth) : 1.0f;
    const float oh = region.originalHeight > 0 ? static_cast<float>(region.originalHeight) : 1.0f;
    // Units per original pixel. With width 100 over 50 pixels, qx is 2; 5 stripped pixels and a
    // packed width of 40 then give left -40 and right 40.
    const float qx = width / ow, qy = height / oh;
    const float left = -width / 2 + region.offsetX * qx, right = left + region.width * qx;
    const float bottom = -height / 2 + region.offsetY * qy, top = bottom + region.height * qy;

    const double r = rotation * std::numbers::pi / 180.0;
    const float cs = static_cast<float>(std::cos(r)), sn = static_cast<float>(std::sin(r));
    const float corners[8] = {left, bottom, left, top, right, top, right, bottom};
    for (int i = 0; i < 4; ++i) {
        // Scale comes first, then rotation, then the move, so x and y are not scaled.
        const float lx = corners[2 * i] * scaleX, ly = corners[2 * i + 1] * scaleY;
        offsets[2 * i] = lx * cs - ly * sn + x;
        offsets[2 * i + 1] = lx * sn + ly * cs + y;
    }

    const float u = region.u, v = region.v, u2 = region.u2, v2 = region.v2;
    if (region.degrees == 90) {
        // The stored image is turned counter-clockwise, so its bottom-left corner lies at the page
        // rectangle's bottom-right and the others follow round.
        const float turned[8] = {u2, v2, u, v2, u, v, u2, v};
        std::copy(turned, turned + 8, uvs);
    } else {
        const float plain[8] = {u, v2, u, v, u2, v, u2, v2};
        std::copy(plain, plain + 8, uvs);
    }
}

void MeshAttachment::SetRegion(const AtlasRegion& region, const AtlasPage& page) {
    texture = page.texture;
    const float pw = static_cast<float>(page.width), ph = static_cast<float>(page.height);
    const float ow = static_cast<float>(region.originalWidth), oh = static_cast<float>(region.originalHeight);
    // Original-image pixel -> packed-image pixel -> page pixel.
    const float topMargin = oh - region.height - region.offsetY;
    uvs.resize(regionUVs.size());
    for (std::size_t i = 0; i + 1 < regionUVs.size(); i += 2) {
        const float px = regionUVs[i] * ow - region.offsetX;
        // Image v runs down but offsetY counts from the bottom, hence the top margin: original 50,
        // packed 40 and offsetY 4 leave 6, so v 0.5 lands on row 19.
        const float py = regionUVs[i + 1] * oh - topMargin;
        float pageX, pageY;
        if (region.degrees == 90) {
            pageX = region.x + py;
            pageY = region.y + region.width - px;
        } else {
            pageX = region.x + px;
            pageY = region.y + py;
        }
        uvs[i] = pageX / pw;
        uvs[i + 1] = pageY / ph;
    }
}

void MeshAttachment::LinkTo(const MeshAttachment& source, bool followDeform) {
    parentMesh = &source;
    bones = source.bones;
    vertices = source.vertices;
    regionUVs = source.regionUVs;
    triangles = source.triangles;
    hullLength = source.hullLength;
    // Copying the source's own deformSource makes a chain of following links point straight at the
    // mesh that holds the keys.
    deformSource = followDeform ? source.deformSource : this;
}

}  // namespace Engine::Skeletal
