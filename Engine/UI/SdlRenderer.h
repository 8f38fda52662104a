#pragma once
// Drawing shared by both backends: an SDL renderer with an upload cache of textures.
#include <cstdint>
#include <unordered_map>

#include "Engine/UI/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace Engine::UI {

class SdlRenderer : public Renderer {
public:
    ~SdlRenderer() override;

    void BeginFrame(const Color& clear) override;
    void SetClip(const std::optional<PixelRect>& clip) override;
    void DrawTriangles(const TextureSource* texture, const std::vector<RenderVertex>& vertices,
                       const std::vector<int>& indices, BlendMode blend = BlendMode::Normal) override;
    std::optional<FramePixels> ReadPixels() override;
    void EndFrame() override;
    void ReleaseCachedTextures() override;

    std::size_t CachedTextureCount() const { return cache_.size(); }

protected:
    SdlRenderer() = default;
    // Takes ownership of the renderer.
    void Attach(SDL_Renderer* renderer);
    void Detach();
    SDL_Renderer* Sdl() const { return renderer_; }
    virtual void Present() {}

private:
    struct Cached {
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        int width = 0, height = 0;
        std::uint64_t lastFrame = 0;
    };
    SDL_Texture* Upload(const TextureSource& source);

    SDL_Renderer* renderer_ = nullptr;
    std::unordered_map<std::uint64_t, Cached> cache_;
    std::uint64_t frame_ = 0;
};

}  // namespace Engine::UI
