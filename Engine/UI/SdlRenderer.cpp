#include "Engine/UI/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>

#include "Engine/Core/Console.h"

namespace Engine::UI {

namespace {
// Frames a cached texture may go unused before it is dropped.
constexpr std::uint64_t kCacheFrames = 300;

std::uint8_t ToByte(float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    return static_cast<std::uint8_t>(v * 255.0f + 0.5f);
}

SDL_BlendMode ToSdl(BlendMode blend) {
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

void SdlRenderer::Attach(SDL_Renderer* renderer) {
    Detach();
    renderer_ = renderer;
    if (renderer_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::Detach() {
    ReleaseCachedTextures();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
}

void SdlRenderer::ReleaseCachedTextures() {
    for (auto& [key, c] : cache_) SDL_DestroyTexture(c.texture);
    cache_.clear();
}

void SdlRenderer::BeginFrame(const Color& clear) {
    if (!renderer_) return;
    ++frame_;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a));
    SDL_RenderClear(renderer_);
}

void SdlRenderer::SetClip(const std::optional<PixelRect>& clip) {
    if (!renderer_) return;
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // SDL reads an empty clip rectangle as "no clip"; an empty one must hide everything.
    SDL_Rect r{clip->x, clip->y, std::max(clip->w, 0), std::max(clip->h, 0)};
    if (clip->Empty()) r = SDL_Rect{-4, -4, 1, 1};
    SDL_RenderSetClipRect(renderer_, &r);
}

SDL_Texture* SdlRenderer::Upload(const TextureSource& source) {
    if (!source.rgba || source.width <= 0 || source.height <= 0) return nullptr;
    auto it = cache_.find(source.key);
    if (it != cache_.end() &&
        (it->second.width != source.width || it->second.height != source.height)) {
        SDL_DestroyTexture(it->second.texture);
        cache_.erase(it);
        it = cache_.end();
    }
    if (it == cache_.end()) {
        SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                           source.width, source.height);
        if (!t) {
            Console::Error(std::string("Texture upload failed: ") + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        SDL_UpdateTexture(t, nullptr, source.rgba, source.width * 4);
        it = cache_.emplace(source.key, Cached{t, source.version, source.width, source.height, frame_}).first;
    } else if (it->second.version != source.version) {
        SDL_UpdateTexture(it->second.texture, nullptr, source.rgba, source.width * 4);
        it->second.version = source.version;
    }
    it->second.lastFrame = frame_;
    return it->second.texture;
}

void SdlRenderer::DrawTriangles(const TextureSource* texture, const std::vector<RenderVertex>& vertices,
                                const std::vector<int>& indices, BlendMode blend) {
    if (!renderer_ || vertices.empty() || indices.size() < 3) return;
    SDL_Texture* t = texture ? Upload(*texture) : nullptr;
    if (texture && !t) return;
    const SDL_BlendMode mode = ToSdl(blend);
    if (t) SDL_SetTextureBlendMode(t, mode);
    else SDL_SetRenderDrawBlendMode(renderer_, mode);
    std::vector<SDL_Vertex> sv(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const auto& v = vertices[i];
        sv[i].position = SDL_FPoint{v.x, v.y};
        sv[i].tex_coord = SDL_FPoint{v.u, v.v};
        sv[i].color = SDL_Color{ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)};
    }
    if (SDL_RenderGeometry(renderer_, t, sv.data(), static_cast<int>(sv.size()), indices.data(),
                           static_cast<int>(indices.size())) != 0) {
        Console::Error(std::string("Draw failed: ") + SDL_GetError());
    }
    if (!t && mode != SDL_BLENDMODE_BLEND) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

std::optional<FramePixels> SdlRenderer::ReadPixels() {
    if (!renderer_) return std::nullopt;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return std::nullopt;
    FramePixels out;
    out.width = w;
    out.height = h;
    out.rgba.resize(static_cast<std::size_t>(w) * h * 4);
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), w * 4) != 0) {
        Console::Error(std::string("Reading the frame failed: ") + SDL_GetError());
        return std::nullopt;
    }
    return out;
}

void SdlRenderer::EndFrame() {
    if (!renderer_) return;
    Present();
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (frame_ - it->second.lastFrame > kCacheFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Engine::UI
