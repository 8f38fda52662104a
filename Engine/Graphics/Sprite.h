#pragma once
// A sprite: a rectangle of a shared texture with a pivot. The rectangle is in texture pixels with
// the texture's bottom-left origin; the pivot is normalized within the rectangle ((0.5, 0.5) is
// its centre).
#include <memory>
#include <string>

#include "Engine/Graphics/Texture.h"
#include "Engine/IO/AssetBundle.h"

namespace Engine {

struct SpriteRect {
    int x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const SpriteRect&) const = default;
};

class Sprite : public BundleAsset {
public:
    // Throws std::invalid_argument when there is no texture or the rectangle is empty or not
    // inside the texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, SpriteRect rect, float pivotX = 0.5f,
                                          float pivotY = 0.5f);
    // The whole texture, pivot at the centre; none without a texture or for a 0 x 0 one.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture);
    // The whole texture of a bundle image entry, one object per path; none when it has none.
    static std::shared_ptr<Sprite> FromBundle(AssetBundle& bundle, const std::string& assetPath);

    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
    const SpriteRect& Rect() const { return rect_; }
    int Width() const { return rect_.width; }
    int Height() const { return rect_.height; }
    float PivotX() const { return pivotX_; }
    float PivotY() const { return pivotY_; }
    // A label for dumps and logs (e.g. the asset path); may be empty.
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Texture coordinates of the rectangle's corners, 0..1 with v downwards (top-left origin,
    // as renderers take them).
    float U0() const;
    float U1() const;
    float VTop() const;
    float VBottom() const;

    // Releases the texture's pixels.
    void ReleaseAsset() override;

private:
    Sprite(std::shared_ptr<Texture> texture, SpriteRect rect, float pivotX, float pivotY);

    std::shared_ptr<Texture> texture_;
    SpriteRect rect_;
    float pivotX_, pivotY_;
    std::string name_;
};

}  // namespace Engine
