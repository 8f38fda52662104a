#pragma once
// A 2-D affine map: x' = a x + c y + tx, y' = b x + d y + ty.
#include <cmath>
#include <numbers>

namespace Engine::UI {

struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2 Translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static Affine2 Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Counter-clockwise by `degrees` (y up).
    static Affine2 Rotate(float degrees) {
        double r = degrees * std::numbers::pi / 180.0;
        float cs = static_cast<float>(std::cos(r)), sn = static_cast<float>(std::sin(r));
        // Snap the right angles so that axis-aligned layouts stay exact.
        if (std::fabs(cs) < 1e-7f) cs = 0;
        if (std::fabs(sn) < 1e-7f) sn = 0;
        return {cs, sn, -sn, cs, 0, 0};
    }

    // This map after `o`: (this * o)(p) = this(o(p)).
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }

    template <class P>
    P Apply(const P& p) const {
        P out = p;
        out.x = a * p.x + c * p.y + tx;
        out.y = b * p.x + d * p.y + ty;
        return out;
    }

    float Determinant() const { return a * d - b * c; }
    bool Invertible() const { return std::fabs(Determinant()) > 1e-12f; }
    // Only meaningful when Invertible().
    Affine2 Inverse() const {
        float det = Determinant();
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    // True when the map mirrors (an odd number of flips).
    bool Mirrors() const { return Determinant() < 0; }
};

}  // namespace Engine::UI
