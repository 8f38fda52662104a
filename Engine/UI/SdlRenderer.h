#pragma once
// Drawing through an SDL renderer with an upload cache of textures: each texture's premultiplied
// levels (TextureLevels), uploaded as they are first drawn, blended with premultiplied blend modes.
// A renderer without custom blend modes gets straight-alpha levels with colour bled into their
// transparent texels and the standard modes instead.
//
// No CPU copy stays behind an upload: level 0 goes up in bands of rows, a reduced level is made
// from the source's pixels when it is first needed and dropped once uploaded, and a budgeted
// picture (TextureBudget) releases its decoded pixels, which come back from its source when
// something reads them or another level is needed. A texture not drawn for kCacheFrames drawn
// frames is destroyed; ReleaseCachedTextures destroys those the last frame did not draw (what is
// on screen would only be uploaded, and decoded, again).
//
// The screen (Width x Height) is drawn letter-boxed into the renderer's whole output at its real
// pixel size: vertices and clips are scaled when drawn, not a screen-sized picture afterwards.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "Engine/Graphics/TextureLevels.h"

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
    float OutputScale() const override { return Viewport().scale; }

    std::size_t CachedTextureCount() const { return cache_.size(); }
    // Levels uploaded now, over every cached texture.
    std::size_t UploadedLevelCount() const;

    // Drawn frames a cached texture may go undrawn before it is destroyed.
    static constexpr std::uint64_t kCacheFrames = 300;

protected:
    SdlRenderer() = default;
    // Takes ownership of the renderer.
    void Attach(SDL_Renderer* renderer);
    void Detach();
    SDL_Renderer* Sdl() const { return renderer_; }
    // The screen's place in the output now (the output's size may change with the window).
    OutputViewport Viewport() const;
    virtual void Present() {}

private:
    struct Cached {
        std::vector<SDL_Texture*> uploaded;  // per level, none until drawn
        std::uint64_t version = 0;
        int width = 0, height = 0;
        std::uint64_t lastFrame = 0;
    };
    // The source's pixels and, once a reduced level is asked for, its levels; made on first need
    // during one upload and dropped after it.
    struct Pixels;
    // The texture of the level fit for the draw's scale.
    SDL_Texture* Upload(const TextureSource& source, double texelsPerPixel);
    SDL_Texture* UploadLevel(Cached& c, Pixels& source, int level);
    // Writes the level's pixels into the texture; false when the source has none.
    bool Fill(SDL_Texture* texture, Pixels& source, int level) const;
    void FillLevel(SDL_Texture* texture, const PixelLevel& pixels) const;
    static void Destroy(Cached& c);
    // Destroys the cached textures not drawn in the last `undrawnFrames` drawn frames.
    void DropCached(std::uint64_t undrawnFrames);

    SDL_Renderer* renderer_ = nullptr;
    OutputViewport viewport_;  // of the frame being drawn
    bool premultiplied_ = true;  // the renderer takes the premultiplied blend modes
    std::unordered_map<std::uint64_t, Cached> cache_;
    std::uint64_t frame_ = 0;
};

}  // namespace Engine::UI
