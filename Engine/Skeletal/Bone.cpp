/*
 * Turns a bone's local values into world axes and a world position. UpdateWorldTransform reads the
 * parent's finished world values, so parents must be updated before their children. The position
 * goes through the parent's full matrix in every mode; the inherit mode alters only the axes.
 * World values are stale after a local field changes until the next update.
 */
#include "Engine/Skeletal/Bone.h"

#include <cmath>
#include <numbers>

namespace Engine::Skeletal {

namespace {

constexpr float kDegToRad = static_cast<float>(std::numbers::pi / 180.0);

struct M2 {
    float a, b, c, d;  // [[a, b], [c, d]]
    // The right operand acts first, so p * local applies the bone's own transform and then the
    // parent's.
    M2 operator*(const M2& o) const {
        return {a * o.a + b * o.c, a * o.b + b * o.d, c * o.a + d * o.c, c * o.b + d * o.d};
    }
};

// Takes radians, while Local takes degrees.
M2 Rotation(float radians) {
    const float cs = std::cos(radians), sn = std::sin(radians);
    return {cs, -sn, sn, cs};
}

// Rotation r, shear hx/hy (degrees) and scale sx/sy as a matrix.
M2 Local(float r, float hx, float hy, float sx, float sy) {
    // The Y axis is built at r + 90 + hy, so shearY tilts it without moving the X axis. With no
    // rotation or shear the columns are (sx, 0) and (0, sy).
    return {std::cos((r + hx) * kDegToRad) * sx, std::cos((r + 90 + hy) * kDegToRad) * sy,
            std::sin((r + hx) * kDegToRad) * sx, std::sin((r + 90 + hy) * kDegToRad) * sy};
}

}  // namespace

// Resets the local values only; active and the world transform keep what they had.
void Bone::SetToSetupPose() {
    const BoneData& bd = *data_;
    x = bd.x;
    y = bd.y;
    rotation = bd.rotation;
    scaleX = bd.scaleX;
    scaleY = bd.scaleY;
    shearX = bd.shearX;
    shearY = bd.shearY;
    inherit = bd.inherit;
}

void Bone::UpdateWorldTransform(const Bone* parent, float sx, float sy, float px, float py) {
    const M2 local = Local(rotation, shearX, shearY, scaleX, scaleY);
    const M2 skeleton{sx, 0, 0, sy};
    if (!parent) {
        const M2 m = skeleton * local;
        a = m.a, b = m.b, c = m.c, d = m.d;
        worldX = sx * x + px;
        worldY = sy * y + py;
        return;
    }
    const M2 p{parent->a, parent->b, parent->c, parent->d};
    worldX = p.a * x + p.b * y + parent->worldX;
    worldY = p.c * x + p.d * y + parent->worldY;

    M2 m = local;
    switch (inherit) {
        case Inherit::Normal: m = p * local; break;
        // The parent's axes are dropped, and with them the skeleton's flip and scale, so those are
        // applied again here.
        case Inherit::OnlyTranslation: m = skeleton * local; break;
        case Inherit::NoRotationOrReflection: {
            // k is the length of the parent's X axis and |det| / k the extent across it. q
            // stretches along those directions without turning: a parent rotated 90 degrees with X
            // scale 2 gives q = diag(1, 2), a stretch of world Y.
            const float k = std::sqrt(p.a * p.a + p.c * p.c);
            const float det = p.a * p.d - p.b * p.c;
            M2 q;
            if (k > 1e-5f) {
                const float theta = std::atan2(p.c, p.a);
                q = Rotation(theta) * M2{k, 0, 0, std::fabs(det) / k} * Rotation(-theta);
            } else {
                // The parent's X axis collapsed: take the direction from its Y axis.
                const float theta = std::atan2(p.d, p.b) - 90 * kDegToRad;
                q = Rotation(theta) * M2{0, 0, 0, std::sqrt(p.b * p.b + p.d * p.d)} * Rotation(-theta);
            }
            m = q * local;
            break;
        }
        case Inherit::NoScale:
        case Inherit::NoScaleOrReflection: {
            // Sends the bone's X direction through the parent and keeps only its direction.
            // Rotation is then already in the axes, so Local below gets 0 for it.
            const float r = rotation * kDegToRad;
            float zx = p.a * std::cos(r) + p.b * std::sin(r);
            float zy = p.c * std::cos(r) + p.d * std::sin(r);
            const float len = std::sqrt(zx * zx + zy * zy);
            // A collapsed direction cannot be normalised; world X takes its place.
            if (len < 1e-5f) {
                zx = 1;
                zy = 0;
            } else {
                zx /= len;
                zy /= len;
            }
            float ux = -zy, uy = zx;  // turned +90
            if (inherit == Inherit::NoScale) {
                // A negative determinant means the parent's axes are mirrored.
                const bool reflects = p.a * p.d - p.b * p.c < 0;
                const bool skeletonFlips = sx * sy < 0;
                if (reflects != skeletonFlips) {
                    ux = -ux;
                    uy = -uy;
                }
            }
            m = M2{zx, ux, zy, uy} * Local(0, shearX, shearY, scaleX, scaleY);
            break;
        }
    }
    a = m.a, b = m.b, c = m.c, d = m.d;
}

// Within -180 to 180 degrees, so a steadily turning bone jumps at the ends.
float Bone::WorldRotationX() const { return std::atan2(c, a) / kDegToRad; }

float Bone::WorldScaleX() const { return std::sqrt(a * a + c * c); }

}  // namespace Engine::Skeletal
