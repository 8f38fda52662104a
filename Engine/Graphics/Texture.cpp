/*
 * Holds a picture as RGBA pixels, loads it from PNG or JPEG bytes, and samples, edits, scales and
 * encodes it. Loading picks the decoder by signature and takes over the result only once decoding
 * has succeeded. Textures from a bundle are also handed to TextureBudget, together with a callback
 * that fetches their file bytes again. Code here that reads pixels_ calls Use first, and code that
 * alters an existing picture calls Changed.
 */
#include "Engine/Graphics/Texture.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstring>

#include <fmt/format.h>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include "Engine/Core/Console.h"
#include "Engine/Graphics/JpegDecoder.h"

namespace Engine {
namespace {

// Atomic, so textures made on different threads still get distinct ids.
std::atomic<std::uint64_t> nextId{1};

bool IsPng(const std::uint8_t* p, std::size_t n) {
    static const std::uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The length is tested first, so short input is not read past its end.
    return n >= 8 && std::memcmp(p, sig, 8) == 0;
}

bool IsJpeg(const std::uint8_t* p, std::size_t n) { return n >= 3 && p[0] == 0xFF && p[1] == 0xD8 && p[2] == 0xFF; }

// The stb writers may deliver a file in several pieces, so each call appends to the vector passed
// as context.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    auto* p = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), p, p + size);
}

std::uint8_t Lerp(std::uint8_t a, std::uint8_t b, float t) {
    // The difference is an int, so falling values work: from 200 to 100 at t 0.25 gives 175. t
    // must lie in 0..1 for the result to fit a byte.
    return static_cast<std::uint8_t>(std::lround(a + (b - a) * t));
}

Color32 Lerp(Color32 a, Color32 b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

Result<DecodedImage> DecodePng(const std::uint8_t* bytes, std::size_t size, const DecodeLimits& limits) {
    int w = 0, h = 0, comp = 0;
    // Reads the header alone, so the limits apply before stb allocates the picture. The casts to
    // int rely on the INT_MAX check in LoadImage.
    if (!stbi_info_from_memory(bytes, static_cast<int>(size), &w, &h, &comp))
        return Fail(std::string("unreadable image: ") + stbi_failure_reason());
    if (w <= 0 || h <= 0 || !limits.Allow(static_cast<std::size_t>(w), static_cast<std::size_t>(h)))
        return Fail(fmt::format("image too large ({0} x {1})", w, h));
    // The final 4 asks for RGBA whatever channels the file has, so the pixels can be copied
    // straight into Color32.
    stbi_uc* pixels = stbi_load_from_memory(bytes, static_cast<int>(size), &w, &h, &comp, 4);
    if (!pixels) return Fail(std::string("unreadable image: ") + stbi_failure_reason());
    DecodedImage out;
    out.width = w;
    out.height = h;
    out.pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    std::memcpy(out.pixels.data(), pixels, out.pixels.size() * sizeof(Color32));
    stbi_image_free(pixels);
    return out;
}

}  // namespace

Texture::Texture() : id_(nextId++) {}

Texture::Texture(int width, int height, Color32 fill) : id_(nextId++) {
    Reinitialize(width, height);
    Fill(fill);
}

// A copy is a texture of its own and takes a new id, whereas assignment keeps the id of its
// target.
Texture::Texture(const Texture& other) : id_(nextId++) {
    other.Use();
    width_ = other.width_;
    height_ = other.height_;
    pixels_ = other.pixels_;
}

Texture& Texture::operator=(const Texture& other) {
    if (this != &other) {
        other.Use();
        Use();
        width_ = other.width_;
        height_ = other.height_;
        pixels_ = other.pixels_;
        Changed();
    }
    return *this;
}

Texture::~Texture() {
    if (budgeted_) TextureBudget::Forget(*this);
}

void Texture::Unbudget() {
    Use();
    TextureBudget::Forget(*this);
}

std::shared_ptr<Texture> Texture::Create(int width, int height, Color32 fill) {
    return std::make_shared<Texture>(width, height, fill);
}

std::shared_ptr<Texture> Texture::Blank() { return Create(1, 1, Color32{255, 255, 255, 255}); }

Result<std::shared_ptr<Texture>> Texture::Decode(const void* data, std::size_t size, const DecodeLimits& limits) {
    // A failed load discards this new object, so the caller gets a complete picture or an error.
    auto texture = std::make_shared<Texture>();
    if (auto loaded = texture->LoadImage(data, size, limits); !loaded) return Fail(loaded.Error());
    return texture;
}

Result<std::shared_ptr<Texture>> Texture::Decode(const std::vector<std::uint8_t>& bytes, const DecodeLimits& limits) {
    return Decode(bytes.data(), bytes.size(), limits);
}

std::shared_ptr<Texture> Texture::FromBundle(AssetBundle& bundle, const std::string& assetPath) {
    auto texture = bundle.LoadAsset<Texture>(assetPath, [&](const std::vector<std::uint8_t>& bytes) {
        DecodeLimits limits;
        // The tighter of the default limit and the budget applies; the flag remembers which, so
        // that a refusal can name the budget in its message.
        const bool budgetBound = TextureBudget::LimitBytes() < limits.maxBytes;
        if (budgetBound) limits.maxBytes = TextureBudget::LimitBytes();
        auto t = Decode(bytes, limits);
        if (t) {
            // The callback holds the bundle weakly, so it does not prolong the bundle's life, and
            // yields nothing once the bundle is gone. The path is captured by copy because the
            // callback is meant to outlast this call.
            TextureBudget::Adopt(**t, [weak = bundle.weak_from_this(), assetPath] {
                auto b = weak.lock();
                return b ? b->GetBytes(assetPath) : std::nullopt;
            });
            return std::move(*t);
        }
        if (budgetBound && t.Error().starts_with("image too large"))
            Console::Error(fmt::format("Texture: {0} is refused: {1}, more than the picture budget of {2} MB", assetPath,
                                       t.Error(), TextureBudget::LimitBytes() >> 20));
        else
            Console::Error(fmt::format("Texture: cannot decode {0}: {1}", assetPath, t.Error()));
        return std::shared_ptr<Texture>();
    });
    // Decoding errors were logged in the loader above, so this reports just a path the bundle does
    // not have.
    if (!texture && !bundle.Has(assetPath))
        Console::Error(fmt::format("Texture: {0} is not in {1}", assetPath, bundle.Name()));
    return texture;
}

Result<void> Texture::LoadImage(const void* data, std::size_t size, const DecodeLimits& limits) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    if (!bytes || (!IsPng(bytes, size) && !IsJpeg(bytes, size))) return Fail("not a PNG or JPEG image");
    // stb takes the length as an int.
    if (size > static_cast<std::size_t>(INT_MAX)) return Fail("image file too large");
    auto image = IsJpeg(bytes, size) ? DecodeJpeg(bytes, size, limits) : DecodePng(bytes, size, limits);
    if (!image) return Fail(image.Error());
    // Reached after a successful decode, so a failed load leaves the previous size and pixels in
    // place.
    Changed();
    width_ = image->width;
    height_ = image->height;
    pixels_ = std::move(image->pixels);
    return {};
}

Color32 Texture::GetPixel(int x, int y) const {
    // Must come before the clamp, whose upper bound would be -1 for an empty texture.
    if (Empty()) return {};
    Use();
    // Positions outside give the nearest edge pixel, which GetPixelBilinear relies on; SetPixel
    // ignores them instead.
    return pixels_[Index(std::clamp(x, 0, width_ - 1), std::clamp(y, 0, height_ - 1))];
}

void Texture::SetPixel(int x, int y, Color32 color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Changed();
    pixels_[Index(x, y)] = color;
}

Color32 Texture::GetPixelBilinear(float u, float v) const {
    if (Empty()) return {};
    // Pixel centres lie at half positions, hence the 0.5: with width 4, u 0.5 gives 1.5, halfway
    // between pixels 1 and 2.
    float fx = std::isfinite(u) ? u * static_cast<float>(width_) - 0.5f : 0.0f;
    float fy = std::isfinite(v) ? v * static_cast<float>(height_) - 0.5f : 0.0f;
    // Keeps the cast to int in range for huge coordinates, yet leaves room for one pixel beyond
    // each edge, where GetPixel repeats the border.
    fx = std::clamp(fx, -1.0f, static_cast<float>(width_));
    fy = std::clamp(fy, -1.0f, static_cast<float>(height_));
    int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
    Color32 bottom = Lerp(GetPixel(x0, y0), GetPixel(x0 + 1, y0), tx);
    Color32 top = Lerp(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), tx);
    return Lerp(bottom, top, ty);
}

std::vector<Color32> Texture::GetPixels() const {
    Use();
    std::vector<Color32> out;
    out.reserve(pixels_.size());
    // Decoded rows are stored top to bottom while y counts up from the bottom, so the copy goes
    // through Index instead of taking pixels_ as it is.
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) out.push_back(pixels_[Index(x, y)]);
    return out;
}

bool Texture::SetPixels(const std::vector<Color32>& pixels) {
    Use();
    // Needs exactly one colour per pixel, in the order GetPixels returns them; otherwise nothing
    // changes.
    if (pixels.size() != pixels_.size()) return false;
    Changed();
    std::size_t i = 0;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) pixels_[Index(x, y)] = pixels[i++];
    return true;
}

void Texture::Fill(Color32 color) {
    Changed();
    std::fill(pixels_.begin(), pixels_.end(), color);
}

void Texture::Reinitialize(int width, int height) {
    Changed();
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    // One empty side empties both, so 5 x -1 becomes 0 x 0 and the size always agrees with the
    // pixel count.
    if (width_ == 0 || height_ == 0) width_ = height_ = 0;
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), Color32{});
}

std::vector<std::uint8_t> Texture::EncodeToPNG() const {
    std::vector<std::uint8_t> out;
    if (Empty()) return out;
    stbi_write_png_to_func(AppendBytes, &out, width_, height_, 4, Data(), width_ * 4);
    return out;
}

std::vector<std::uint8_t> Texture::EncodeToJPG(int quality) const {
    std::vector<std::uint8_t> out;
    if (Empty()) return out;
    // JPEG has no alpha, so stb ignores that channel and transparent pixels keep their plain
    // colour.
    stbi_write_jpg_to_func(AppendBytes, &out, width_, height_, 4, Data(), std::clamp(quality, 1, 100));
    return out;
}

std::shared_ptr<Texture> Texture::Scaled(int width, int height) const {
    Use();
    // An empty source gives transparent pixels at the requested size.
    auto out = Create(width, height);
    for (int y = 0; y < out->height_; ++y) {
        float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(out->height_);
        for (int x = 0; x < out->width_; ++x) {
            // Samples at the centre of the output pixel: from width 4 to 2, x 0 gives u 0.25,
            // which blends source pixels 0 and 1 equally.
            float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(out->width_);
            out->pixels_[out->Index(x, y)] = GetPixelBilinear(u, v);
        }
    }
    out->Changed();
    return out;
}

void Texture::ReleaseAsset() {
    if (budgeted_) TextureBudget::Forget(*this);
    width_ = height_ = 0;
    pixels_.clear();
    // clear() keeps the capacity, so this call is what asks for the memory back.
    pixels_.shrink_to_fit();
    Changed();
}

}  // namespace Engine
