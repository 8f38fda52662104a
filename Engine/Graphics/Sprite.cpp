/*
 * Builds sprites over a shared texture and maps their pixel rectangles to texture coordinates.
 * FromBundle gets its texture first and then builds through FromTexture, which relies on the
 * checks in Create. The coordinates are computed from the texture's current size on every call.
 */
#include "Engine/Graphics/Sprite.h"

#include <stdexcept>

#include <fmt/format.h>

namespace Engine {

Sprite::Sprite(std::shared_ptr<Texture> texture, SpriteRect rect, float pivotX, float pivotY)
    : texture_(std::move(texture)), rect_(rect), pivotX_(pivotX), pivotY_(pivotY) {}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, SpriteRect rect, float pivotX, float pivotY) {
    if (!texture) throw std::invalid_argument("Sprite: no texture");
    // Subtracting the width avoids the overflow that x + width could cause: in a texture 100 wide,
    // width 30 allows x up to 70.
    if (rect.width <= 0 || rect.height <= 0 || rect.x < 0 || rect.y < 0 ||
        rect.x > texture->Width() - rect.width || rect.y > texture->Height() - rect.height)
        throw std::invalid_argument(fmt::format("Sprite: rectangle ({0}, {1}, {2}, {3}) is outside the {4} x {5} texture",
                                                rect.x, rect.y, rect.width, rect.height, texture->Width(),
                                                texture->Height()));
    return std::shared_ptr<Sprite>(new Sprite(std::move(texture), rect, pivotX, pivotY));
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture) {
    if (!texture || texture->Empty()) return nullptr;
    // The size is read before the pointer is moved away.
    SpriteRect whole{0, 0, texture->Width(), texture->Height()};
    return Create(std::move(texture), whole);
}

std::shared_ptr<Sprite> Sprite::FromBundle(AssetBundle& bundle, const std::string& assetPath) {
    auto texture = Texture::FromBundle(bundle, assetPath);
    if (!texture) return nullptr;
    return bundle.LoadDerivedAsset<Sprite>(assetPath, [&] {
        auto sprite = FromTexture(texture);
        if (sprite) sprite->SetName(assetPath);
        return sprite;
    });
}

float Sprite::U0() const {
    int w = texture_->Width();
    // A released texture has width 0, and the test keeps that from dividing by zero.
    return w > 0 ? static_cast<float>(rect_.x) / static_cast<float>(w) : 0.0f;
}

float Sprite::U1() const {
    int w = texture_->Width();
    return w > 0 ? static_cast<float>(rect_.x + rect_.width) / static_cast<float>(w) : 0.0f;
}

float Sprite::VTop() const {
    int h = texture_->Height();
    // Flips the axis: with y 10 and height 30 in a texture 100 high, the top is 1 - 40/100 = 0.6
    // and the bottom 0.9.
    return h > 0 ? 1.0f - static_cast<float>(rect_.y + rect_.height) / static_cast<float>(h) : 0.0f;
}

float Sprite::VBottom() const {
    int h = texture_->Height();
    return h > 0 ? 1.0f - static_cast<float>(rect_.y) / static_cast<float>(h) : 0.0f;
}

// Affects every sprite on this texture; they keep their rectangles.
void Sprite::ReleaseAsset() { texture_->ReleaseAsset(); }

}  // namespace Engine
