#pragma once
// The headless backend: a software surface of the screen size, drawn by our own rasteriser (no
// window, no video driver). It draws only when a frame is captured.
//
// Triangles are filled at pixel centres with a top-left rule (shared edges are drawn once), texture
// coordinates interpolate affinely and sample bilinearly (clamped at the edges) from the texture's
// premultiplied level for the draw's scale, colours multiply the texels, and the blend modes work on
// premultiplied colours. Draws are recorded and rasterised when the frame is read, in bands of rows
// on several threads (each pixel by one thread, in draw order). Texture pixels are copied when drawn
// (kept while their source's key and version stay the same), so the source may change afterwards.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "Engine/Graphics/TextureLevels.h"

#include "Engine/UI/Renderer.h"

namespace Engine::UI {

class HeadlessRenderer : public Renderer {
public:
    HeadlessRenderer(int width, int height);

    std::string Name() const override { return "headless"; }
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void SetSize(int width, int height) override;
    bool SetFullScreenWindow(bool fullScreen) override;
    bool IsFullScreenWindow() const override { return fullScreen_; }
    bool DrawsEveryFrame() const override { return false; }

    void BeginFrame(const Color& clear) override;
    void SetClip(const std::optional<PixelRect>& clip) override;
    void DrawTriangles(const TextureSource* texture, const std::vector<RenderVertex>& vertices,
                       const std::vector<int>& indices, BlendMode blend = BlendMode::Normal) override;
    std::optional<FramePixels> ReadPixels() override;
    void EndFrame() override {}
    void ReleaseCachedTextures() override;

    std::size_t CachedTextureCount() const { return cache_.size(); }

private:
    struct Command {
        RenderVertex v[3];
        const PixelLevel* texture;  // none: untextured
        BlendMode blend;
        PixelRect clip;
    };
    struct Cached {
        std::uint64_t version = 0;
        int width = 0, height = 0;
        std::shared_ptr<TextureLevels> levels;
        std::uint64_t lastFrame = 0;
    };
    // None when the source has no pixels.
    TextureLevels* Levels(const TextureSource& source);
    void DropCached(std::uint64_t undrawnFrames);
    // Rasterises the recorded draws.
    void Flush();
    void RunBand(int rowBegin, int rowEnd);

    int width_, height_;
    bool fullScreen_ = false;
    std::vector<std::uint8_t> pixels_;  // RGBA8, rows top to bottom
    PixelRect clip_;                    // always inside the surface
    std::vector<Command> commands_;
    std::unordered_map<std::uint64_t, Cached> cache_;
    // The levels the recorded draws read, kept until they are rasterised.
    std::vector<std::shared_ptr<TextureLevels>> drawn_;
    std::uint64_t frame_ = 0;
    bool clearPending_ = false;
    std::uint8_t clear_[4] = {0, 0, 0, 255};
};

}  // namespace Engine::UI
