/*
 * Draws triangles, clips and clears through an SDL renderer, and keeps uploaded texture levels in
 * a cache found by the source's key. BeginFrame fixes the letter-box rectangle through which
 * SetClip and DrawTriangles map screen coordinates, so it has to run before them. A textured draw
 * goes from DrawTriangles through Upload and UploadLevel to Fill, which writes pixels in the alpha
 * form that Attach settled on. The frame counter ties drawing to the cache: Upload stamps an entry
 * with it, and EndFrame drops entries whose stamp is too old.
 */
#include "Engine/UI/SdlRenderer.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Console.h"
#include "Engine/Graphics/TextureBudget.h"
#include "Engine/IO/SdlLibrary.h"

namespace Engine::UI {

namespace {
// Rows of level 0 premultiplied and uploaded at a time.
constexpr int kBandRows = 64;

// Adding a half before the truncating cast rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
// Clamping comes first because casting a float outside the byte's range is undefined.
std::uint8_t ToByte(float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    return static_cast<std::uint8_t>(v * 255.0f + 0.5f);
}

// Additive, Screen and Multiply leave the destination's alpha as it was, through the ZERO, ONE
// pair. Normal accumulates coverage instead: alpha 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
SDL_BlendMode Premultiplied(BlendMode blend) {
    constexpr auto kAdd = SDL_BLENDOPERATION_ADD;
    switch (blend) {
        case BlendMode::Additive:
        case BlendMode::Screen:
            return Sdl::Functions().SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, kAdd, SDL_BLENDFACTOR_ZERO,
                                              SDL_BLENDFACTOR_ONE, kAdd);
        // The colour becomes src * dst + dst * (1 - srcAlpha), so a transparent texel, all zero
        // once premultiplied, leaves the destination unchanged.
        case BlendMode::Multiply:
            return Sdl::Functions().SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_DST_COLOR, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, kAdd,
                                              SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, kAdd);
        case BlendMode::Normal: break;
    }
    return Sdl::Functions().SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, kAdd,
                                      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, kAdd);
}

SDL_BlendMode Straight(BlendMode blend) {
    switch (blend) {
        case BlendMode::Additive:
        case BlendMode::Screen: return SDL_BLENDMODE_ADD;
        case BlendMode::Multiply: return SDL_BLENDMODE_MUL;
        case BlendMode::Normal: break;
    }
    return SDL_BLENDMODE_BLEND;
}
}  // namespace

SdlRenderer::~SdlRenderer() { Detach(); }

// Whatever was attached before is destroyed first, together with its textures, so the renderer
// passed in must not be the one already held. Null just detaches.
void SdlRenderer::Attach(SDL_Renderer* renderer) {
    Sdl::Load();  // loaded already when the renderer came from SDL
    Detach();
    renderer_ = renderer;
    if (!renderer_) return;
    // Setting the mode doubles as the test for custom blending, since SDL returns non-zero for a
    // mode it can't use. The result decides the form of texels, vertex colours and blend modes
    // alike; mixing the two forms would give wrong edges.
    premultiplied_ = Sdl::Functions().SDL_SetRenderDrawBlendMode(renderer_, Premultiplied(BlendMode::Normal)) == 0;
    if (!premultiplied_) {
        Console::Warning(std::string("The renderer has no premultiplied blending; drawing straight alpha: ") +
                         Sdl::Functions().SDL_GetError());
        Sdl::Functions().SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
}

void SdlRenderer::Destroy(Cached& c) {
    for (SDL_Texture* t : c.uploaded)
        if (t) Sdl::Functions().SDL_DestroyTexture(t);
    c.uploaded.clear();
}

// Textures go before the renderer, because SDL_DestroyRenderer frees the renderer's textures too
// and the cached pointers would dangle. A second call finds nothing left to destroy.
void SdlRenderer::Detach() {
    for (auto& [key, c] : cache_) Destroy(c);
    cache_.clear();
    if (renderer_) Sdl::Functions().SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
}

void SdlRenderer::ReleaseCachedTextures() { DropCached(0); }

void SdlRenderer::DropCached(std::uint64_t undrawnFrames) {
    for (auto it = cache_.begin(); it != cache_.end();) {
        // With frame_ at 10 and a limit of 0, an entry drawn in frame 10 stays and one from frame
        // 9 goes. A stamp is never ahead of frame_, so the unsigned subtraction can't wrap.
        if (frame_ - it->second.lastFrame > undrawnFrames) {
            // The entry holds the only pointers to its textures, so they are destroyed before it
            // is erased.
            Destroy(it->second);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

// Without a renderer or a usable output size, the screen's own size stands in for the output.
OutputViewport SdlRenderer::Viewport() const {
    int w = 0, h = 0;
    if (!renderer_ || Sdl::Functions().SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0)
        return LetterBox(Width(), Height(), Width(), Height());
    return LetterBox(Width(), Height(), w, h);
}

void SdlRenderer::BeginFrame(const Color& clear) {
    if (!renderer_) return;
    ++frame_;
    // Taken once a frame, so that every draw and clip in it shares one mapping even if the window
    // is resized meanwhile.
    viewport_ = Viewport();
    const auto& sdl = Sdl::Functions();
    // SDL still holds the last clip of the previous frame, which would cut the fill below.
    sdl.SDL_RenderSetClipRect(renderer_, nullptr);
    // Premultiplied output needs the clear colour scaled by its alpha: red 1 at alpha 0.5 is
    // stored as 128. Channels are capped at 1 before scaling, so a red of 2 gives the same 128 and
    // not 255.
    const float a = premultiplied_ ? std::clamp(clear.a, 0.0f, 1.0f) : 1.0f;
    const Uint8 r = ToByte(std::min(clear.r, 1.0f) * a), g = ToByte(std::min(clear.g, 1.0f) * a),
                b = ToByte(std::min(clear.b, 1.0f) * a), alpha = ToByte(clear.a);
    int outW = 0, outH = 0;
    sdl.SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    if (viewport_.x == 0 && viewport_.y == 0 && viewport_.w >= outW && viewport_.h >= outH) {
        sdl.SDL_SetRenderDrawColor(renderer_, r, g, b, alpha);
        sdl.SDL_RenderClear(renderer_);
    } else {
        // Black bars around the screen's rectangle, which gets the clear colour as it is.
        sdl.SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        sdl.SDL_RenderClear(renderer_);
        SDL_Rect screen{viewport_.x, viewport_.y, viewport_.w, viewport_.h};
        // Blending is off for this fill so that a translucent clear colour replaces the black
        // beneath it instead of mixing with it.
        sdl.SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        sdl.SDL_SetRenderDrawColor(renderer_, r, g, b, alpha);
        sdl.SDL_RenderFillRect(renderer_, &screen);
        sdl.SDL_SetRenderDrawBlendMode(renderer_, premultiplied_ ? Premultiplied(BlendMode::Normal) : SDL_BLENDMODE_BLEND);
    }
    SetClip(std::nullopt);
}

void SdlRenderer::SetClip(const std::optional<PixelRect>& clip) {
    if (!renderer_) return;
    // Nothing is drawn outside the screen's rectangle (into the bars of a letter-boxed output).
    const OutputViewport& v = viewport_;
    SDL_Rect r{v.x, v.y, v.w, v.h};
    if (clip) {
        // Screen pixels to output pixels, edges rounded so that neighbouring clips still meet.
        auto at = [&](int p, int origin) { return origin + static_cast<int>(std::lround(p * static_cast<double>(v.scale))); };
        // Edges are rounded, not widths: at scale 1.5 with origin 0, clips 0..3 and 3..6 become
        // 0..5 and 5..9. A negative width or height counts as zero.
        const int x0 = std::max(at(clip->x, v.x), v.x), y0 = std::max(at(clip->y, v.y), v.y);
        const int x1 = std::min(at(clip->x + std::max(clip->w, 0), v.x), v.x + v.w);
        const int y1 = std::min(at(clip->y + std::max(clip->h, 0), v.y), v.y + v.h);
        // The size comes out negative when the clip lies wholly outside the screen's rectangle;
        // the check below turns that into a clip that hides everything.
        r = SDL_Rect{x0, y0, x1 - x0, y1 - y0};
    }
    // SDL reads an empty clip rectangle as "no clip"; an empty one must hide everything.
    if (clip && (clip->Empty() || r.w <= 0 || r.h <= 0)) r = SDL_Rect{-4, -4, 1, 1};
    Sdl::Functions().SDL_RenderSetClipRect(renderer_, &r);
}

// Refers to the caller's source and must not outlive it. A separate `read` flag keeps a source
// that returned null from being asked twice, and tells Upload whether pixels were fetched at all.
struct SdlRenderer::Pixels {
    const TextureSource& source;
    const std::uint8_t* rgba = nullptr;
    bool read = false;  // the source's pixels were asked for
    std::unique_ptr<TextureLevels> levels;

    const std::uint8_t* Rgba() {
        if (!read) rgba = source.Pixels();
        read = true;
        return rgba;
    }
    const PixelLevel* Level(int level) {
        if (!levels && Rgba()) levels = std::make_unique<TextureLevels>(rgba, source.width, source.height);
        return levels ? &levels->Level(level) : nullptr;
    }
};

void SdlRenderer::FillLevel(SDL_Texture* texture, const PixelLevel& px) const {
    if (premultiplied_) {
        Sdl::Functions().SDL_UpdateTexture(texture, nullptr, px.rgba.data(), px.width * 4);
    } else {
        std::vector<std::uint8_t> straight = StraightWithBleed(px);
        Sdl::Functions().SDL_UpdateTexture(texture, nullptr, straight.data(), px.width * 4);
    }
}

bool SdlRenderer::Fill(SDL_Texture* texture, Pixels& px, int level) const {
    if (level > 0) {
        const PixelLevel* reduced = px.Level(level);
        if (reduced) FillLevel(texture, *reduced);
        return reduced != nullptr;
    }
    const std::uint8_t* rgba = px.Rgba();
    if (!rgba) return false;
    // Level 0 in bands: no full-size copy besides the source's.
    const int w = px.source.width, h = px.source.height;
    const auto row = static_cast<std::size_t>(w) * 4;
    // A height of 150 goes up as rows 0..64, 64..128 and 128..150, ends excluded.
    for (int y0 = 0; y0 < h; y0 += kBandRows) {
        const int y1 = std::min(h, y0 + kBandRows);
        const SDL_Rect rect{0, y0, w, y1 - y0};
        if (premultiplied_) {
            const PixelLevel band = Engine::Premultiplied(rgba + y0 * row, w, y1 - y0);
            Sdl::Functions().SDL_UpdateTexture(texture, &rect, band.rgba.data(), w * 4);
        } else {
            // A row more on each side: the colour bled into a transparent texel comes from its neighbours.
            const int m0 = std::max(0, y0 - 1), m1 = std::min(h, y1 + 1);
            // For rows 64..128 the bleed works on 63..129, and the upload then starts one row in,
            // at y0 - m0 = 1. The first band has no row above it, so its offset is 0.
            const std::vector<std::uint8_t> straight = StraightWithBleed(Engine::Premultiplied(rgba + m0 * row, w, m1 - m0));
            Sdl::Functions().SDL_UpdateTexture(texture, &rect, straight.data() + (y0 - m0) * row, w * 4);
        }
    }
    return true;
}

SDL_Texture* SdlRenderer::UploadLevel(Cached& c, Pixels& px, int level) {
    if (c.uploaded[level]) return c.uploaded[level];
    int w = c.width, h = c.height;
    // Halves round up and stop at 1: a width of 5 goes 3, 2, 1. The sizes must agree with those
    // TextureLevels makes, because FillLevel updates the whole texture from a level's buffer.
    for (int i = 0; i < level; ++i) w = std::max(1, (w + 1) / 2), h = std::max(1, (h + 1) / 2);
    SDL_Texture* t = Sdl::Functions().SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) {
        Console::Error(std::string("Texture upload failed: ") + Sdl::Functions().SDL_GetError());
        return nullptr;
    }
    Sdl::Functions().SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    // A texture that got no pixels is not cached; its slot stays null, so the next draw tries
    // again.
    if (!Fill(t, px, level)) {
        Sdl::Functions().SDL_DestroyTexture(t);
        return nullptr;
    }
    c.uploaded[level] = t;
    return t;
}

SDL_Texture* SdlRenderer::Upload(const TextureSource& source, double texelsPerPixel) {
    if (!source.HasPixels()) return nullptr;
    Cached& c = cache_[source.key];
    Pixels px{source, nullptr, false, nullptr};
    // A new entry or a changed size starts over, since both the number of levels and the textures'
    // dimensions depend on the size.
    if (c.uploaded.empty() || c.width != source.width || c.height != source.height) {
        Destroy(c);
        c.uploaded.assign(static_cast<std::size_t>(LevelCount(source.width, source.height)), nullptr);
        c.version = source.version;
        c.width = source.width;
        c.height = source.height;
    } else if (c.version != source.version) {
        // New pixels of the same size (a video frame): the uploaded levels are updated in place.
        for (std::size_t i = 0; i < c.uploaded.size(); ++i)
            if (c.uploaded[i]) Fill(c.uploaded[i], px, static_cast<int>(i));
        c.version = source.version;
    }
    c.lastFrame = frame_;
    SDL_Texture* t = UploadLevel(c, px, LevelForScale(texelsPerPixel, static_cast<int>(c.uploaded.size())));
    // The driver holds the pixels now: a budgeted picture lets its decoded copy go.
    if (px.read && source.texture) TextureBudget::ReleaseUploaded(*source.texture);
    return t;
}

std::size_t SdlRenderer::UploadedLevelCount() const {
    std::size_t n = 0;
    for (const auto& [key, c] : cache_)
        for (SDL_Texture* t : c.uploaded) n += t != nullptr;
    return n;
}

void SdlRenderer::DrawTriangles(const TextureSource* texture, const std::vector<RenderVertex>& vertices,
                                const std::vector<int>& indices, BlendMode blend) {
    if (!renderer_ || vertices.empty() || indices.size() < 3) return;
    const OutputViewport& vp = viewport_;
    // Dividing by the output scale turns texels per screen pixel into texels per output pixel: 2
    // at scale 2 is 1. The lower bound avoids a division by zero.
    SDL_Texture* t = texture ? Upload(*texture, TexelsPerPixel(texture->width, texture->height, vertices, indices) /
                                                    std::max(vp.scale, 1e-6f))
                             : nullptr;
    // Drawing on with a null texture would make SDL paint the triangles in their plain vertex
    // colours.
    if (texture && !t) return;
    const SDL_BlendMode mode = premultiplied_ ? Premultiplied(blend) : Straight(blend);
    const SDL_BlendMode normal = premultiplied_ ? Premultiplied(BlendMode::Normal) : SDL_BLENDMODE_BLEND;
    // SDL blends by the texture's mode when there is a texture and by the renderer's draw mode
    // otherwise.
    if (t) Sdl::Functions().SDL_SetTextureBlendMode(t, mode);
    else Sdl::Functions().SDL_SetRenderDrawBlendMode(renderer_, mode);
    std::vector<SDL_Vertex> sv(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const auto& v = vertices[i];
        sv[i].position = SDL_FPoint{vp.x + v.x * vp.scale, vp.y + v.y * vp.scale};
        sv[i].tex_coord = SDL_FPoint{v.u, v.v};
        // SDL multiplies texel by vertex colour channel by channel, so both must be premultiplied
        // for the product to be.
        const float a = premultiplied_ ? std::clamp(v.color.a, 0.0f, 1.0f) : 1.0f;
        sv[i].color = SDL_Color{ToByte(std::min(v.color.r, 1.0f) * a), ToByte(std::min(v.color.g, 1.0f) * a),
                                ToByte(std::min(v.color.b, 1.0f) * a), ToByte(v.color.a)};
    }
    if (Sdl::Functions().SDL_RenderGeometry(renderer_, t, sv.data(), static_cast<int>(sv.size()), indices.data(),
                           static_cast<int>(indices.size())) != 0) {
        Console::Error(std::string("Draw failed: ") + Sdl::Functions().SDL_GetError());
    }
    // Only the renderer's draw mode is put back; a texture's mode is set again before each draw.
    if (!t && mode != normal) Sdl::Functions().SDL_SetRenderDrawBlendMode(renderer_, normal);
}

std::optional<FramePixels> SdlRenderer::ReadPixels() {
    if (!renderer_) return std::nullopt;
    // The screen's rectangle of the output, at the output's pixel size.
    const OutputViewport v = Viewport();
    const int w = v.w, h = v.h;
    SDL_Rect area{v.x, v.y, v.w, v.h};
    FramePixels out;
    out.width = w;
    out.height = h;
    // Widening the first factor keeps the whole product out of int, which a large output could
    // overflow.
    out.rgba.resize(static_cast<std::size_t>(w) * h * 4);
    Sdl::Functions().SDL_RenderSetClipRect(renderer_, nullptr);
    const bool read =
        Sdl::Functions().SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), w * 4) == 0;
    SetClip(std::nullopt);  // the screen's clip again
    if (!read) {
        Console::Error(std::string("Reading the frame failed: ") + Sdl::Functions().SDL_GetError());
        return std::nullopt;
    }
    return out;
}

void SdlRenderer::EndFrame() {
    if (!renderer_) return;
    Present();
    // An entry last drawn in frame 10 survives the end of frame 310, at age 300, and goes at the
    // end of frame 311.
    DropCached(kCacheFrames);
}

}  // namespace Engine::UI
