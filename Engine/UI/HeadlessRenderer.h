#pragma once
// The headless backend: a software surface of the screen size, drawn by our own rasteriser (no
// window, no video driver). It draws only when a frame is captured.
//
// Triangles are filled at pixel centres with a top-left rule (shared edges are drawn once), texture
// coordinates interpolate affinely and sample the nearest texel, colours multiply the texels, and
// the blend modes follow Renderer's straight-alpha formulas. Draws are recorded and rasterised when
// the frame is read, in bands of rows on several threads (each pixel by one thread, in draw order),
// so the pixels a texture source points at must stay as they are until ReadPixels.
#include <cstdint>
#include <vector>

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
    void ReleaseCachedTextures() override {}

private:
    struct Command {
        RenderVertex v[3];
        bool textured;
        TextureSource texture;
        BlendMode blend;
        PixelRect clip;
    };
    // Rasterises the recorded draws.
    void Flush();
    void RunBand(int rowBegin, int rowEnd);

    int width_, height_;
    bool fullScreen_ = false;
    std::vector<std::uint8_t> pixels_;  // RGBA8, rows top to bottom
    PixelRect clip_;                    // always inside the surface
    std::vector<Command> commands_;
    bool clearPending_ = false;
    std::uint8_t clear_[4] = {0, 0, 0, 255};
};

}  // namespace Engine::UI
