#pragma once
// An RGBA8 texture. Pixel coordinates follow the engine convention: (0, 0) is the bottom-left
// pixel and y grows upwards (sprite rectangles count rows the same way). In memory the rows are
// kept top to bottom, as renderers and image files want them (Data()).
//
// PNG and JPEG only are decoded, within DecodeLimits; every mutation bumps Revision() so a
// renderer knows when to upload again.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Result.h"
#include "Engine/Graphics/Color32.h"
#include "Engine/Graphics/TextureBudget.h"
#include "Engine/IO/AssetBundle.h"

namespace Engine {

// Bounds for decoding outside images; the defaults suit remote pictures.
struct DecodeLimits {
    int maxSide = 8192;
    std::size_t maxBytes = std::size_t(64) << 20;  // decoded RGBA8 size

    bool Allow(std::size_t width, std::size_t height) const {
        const auto side = static_cast<std::size_t>(maxSide);
        return width > 0 && height > 0 && width <= side && height <= side && width * height * 4 <= maxBytes;
    }
};

class Texture : public BundleAsset {
public:
    Texture();  // 0 x 0
    Texture(int width, int height, Color32 fill = Color32{});
    Texture(const Texture& other);
    Texture& operator=(const Texture& other);
    ~Texture() override;

    static std::shared_ptr<Texture> Create(int width, int height, Color32 fill = Color32{});
    // A new 1 x 1 opaque white texture.
    static std::shared_ptr<Texture> Blank();
    // Fails when the bytes are not a PNG or JPEG image within the limits.
    static Result<std::shared_ptr<Texture>> Decode(const void* data, std::size_t size, const DecodeLimits& limits = {});
    static Result<std::shared_ptr<Texture>> Decode(const std::vector<std::uint8_t>& bytes,
                                                   const DecodeLimits& limits = {});
    // The texture of a bundle entry, one object per path; none (and an error line) when the entry
    // is missing, not an image, or larger decoded than the picture budget. Counted in the budget
    // (TextureBudget): released when others need the room, read from the bundle again when used.
    static std::shared_ptr<Texture> FromBundle(AssetBundle& bundle, const std::string& assetPath);

    // Replaces size and pixels with the decoded image; on failure the texture is unchanged.
    Result<void> LoadImage(const void* data, std::size_t size, const DecodeLimits& limits = {});

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ <= 0 || height_ <= 0; }

    // Coordinates outside the texture are clamped to its edge; a 0 x 0 texture reads clear.
    Color32 GetPixel(int x, int y) const;
    // Coordinates outside the texture are ignored.
    void SetPixel(int x, int y, Color32 color);
    // Bilinear sample at normalized coordinates (0..1, v upwards), texel centres at (i + 0.5) / size,
    // clamped at the edges.
    Color32 GetPixelBilinear(float u, float v) const;
    // Pixels bottom row first (the order of GetPixel's y). SetPixels needs width * height entries.
    std::vector<Color32> GetPixels() const;
    bool SetPixels(const std::vector<Color32>& pixels);
    void Fill(Color32 color);
    // Reallocates to the new size, cleared.
    void Reinitialize(int width, int height);

    // Rows top to bottom, width * height * 4 bytes.
    const std::uint8_t* Data() const {
        Use();
        return reinterpret_cast<const std::uint8_t*>(pixels_.data());
    }
    // The same for writing; counts as a change.
    std::uint8_t* EditData() {
        Changed();
        return reinterpret_cast<std::uint8_t*>(pixels_.data());
    }
    // Whether the picture budget holds the pixels released (they come back at the next access).
    bool IsReleased() const { return released_; }

    // Encodings; empty for a 0 x 0 texture. JPEG drops alpha; quality 1..100.
    std::vector<std::uint8_t> EncodeToPNG() const;
    std::vector<std::uint8_t> EncodeToJPG(int quality = 75) const;

    // A new texture of the given size, each pixel the bilinear sample at its centre.
    std::shared_ptr<Texture> Scaled(int width, int height) const;

    // Unique per texture object, for renderer caches.
    std::uint64_t Id() const { return id_; }
    std::uint64_t Revision() const { return revision_; }

    // Frees the pixels: the texture becomes 0 x 0.
    void ReleaseAsset() override;

private:
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(height_ - 1 - y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
    }
    // Every change takes the texture out of the budget: its source would not give it back.
    void Changed() {
        if (budgeted_) Unbudget();
        ++revision_;
    }
    void Use() const {
        if (budgeted_) TextureBudget::Use(*this);
    }
    void Unbudget();
    friend class TextureBudget;

    int width_ = 0, height_ = 0;
    mutable std::vector<Color32> pixels_;  // top row first; empty while released
    mutable bool budgeted_ = false;
    mutable bool released_ = false;
    mutable std::uint64_t lastUse_ = 0;
    mutable std::int64_t lastFrame_ = -1;
    TextureBudget::Source source_;
    std::uint64_t id_;
    std::uint64_t revision_ = 1;
};

}  // namespace Engine
