#pragma once
// The triangles a graphic draws, in its object's own space (y up), with one texture.
#include <memory>
#include <vector>

#include "Engine/Core/Vector.h"
#include "Engine/Graphics/Texture.h"
#include "Engine/UI/BlendMode.h"
#include "Engine/UI/Color.h"

namespace Engine::UI {

struct UIVertex {
    Vector2 position;
    float u = 0, v = 0;  // 0..1, v downwards
    Color color;
};

struct UIMesh {
    std::shared_ptr<const Texture> texture;  // none: filled with the vertex colours
    std::vector<UIVertex> vertices;
    std::vector<int> indices;
    BlendMode blend = BlendMode::Normal;

    void Clear() {
        texture.reset();
        vertices.clear();
        indices.clear();
        blend = BlendMode::Normal;
    }
    // A quad from its lower-left, upper-left, upper-right and lower-right corners.
    void AddQuad(const UIVertex& ll, const UIVertex& ul, const UIVertex& ur, const UIVertex& lr) {
        int b = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), {ll, ul, ur, lr});
        indices.insert(indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    // An axis-aligned rectangle with texture coordinates u0..u1 (left to right) and vTop..vBottom.
    void AddRect(float x0, float y0, float x1, float y1, float u0, float u1, float vTop, float vBottom, Color c) {
        AddQuad({{x0, y0}, u0, vBottom, c}, {{x0, y1}, u0, vTop, c}, {{x1, y1}, u1, vTop, c},
                {{x1, y0}, u1, vBottom, c});
    }
};

}  // namespace Engine::UI
