#pragma once
// The drawing interface the UI submits its frame to. Coordinates are screen pixels with the origin at
// the top left; colours are straight-alpha RGBA floats in 0..1. Both backends draw the same picture:
// textures premultiplied at upload, sampled bilinearly, and from a reduced level (TextureLevels)
// when a draw shrinks them by more than half; blending is done on premultiplied colours.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Graphics/Texture.h"
#include "Engine/UI/BlendMode.h"
#include "Engine/UI/Color.h"

namespace Engine::UI {

struct RenderVertex {
    float x = 0, y = 0;  // screen pixels, top-left origin
    float u = 0, v = 0;  // texture coordinates, 0..1, v downwards
    Color color;
};

// Integer rectangle in screen pixels, top-left origin.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool Empty() const { return w <= 0 || h <= 0; }
};

// RGBA8 pixels handed to the renderer. `key` identifies the source (it stays the same while the
// source lives), `version` changes whenever its pixels change; both drive the renderer's upload cache.
// The pixels are given directly (`rgba`) or read from a texture only when a renderer needs them
// (Pixels()): a picture already uploaded is drawn without touching, or decoding again, its pixels.
// Either must stay alive and unchanged until the draw is done.
struct TextureSource {
    std::uint64_t key = 0;
    std::uint64_t version = 0;
    int width = 0, height = 0;
    const std::uint8_t* rgba = nullptr;  // width * height * 4 bytes, rows top to bottom
    const Texture* texture = nullptr;    // the pixels' owner when `rgba` is none

    static TextureSource Of(const Texture& t) { return {t.Id(), t.Revision(), t.Width(), t.Height(), nullptr, &t}; }
    bool HasPixels() const { return (rgba || texture) && width > 0 && height > 0; }
    // The pixels (a released picture is decoded again); none when there are none.
    const std::uint8_t* Pixels() const { return rgba ? rgba : texture ? texture->Data() : nullptr; }
};

// A captured frame: RGBA8, rows top to bottom.
struct FramePixels {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

// Where the screen's picture lies in a renderer's output: screen pixel (x, y) is drawn at output
// pixel (x0 + x * scale, y0 + y * scale); the output outside the w x h rectangle is left black.
struct OutputViewport {
    float scale = 1;
    int x = 0, y = 0, w = 0, h = 0;
};

// A screen of screenW x screenH fitted into an output of outW x outH keeping its aspect, centred
// (letter-boxed). Sizes below 1 count as 1.
OutputViewport LetterBox(int screenW, int screenH, int outW, int outH);

// Level-0 texels per screen pixel over the triangles: the square root of their texel area over their
// screen area; 0 when they cover nothing.
double TexelsPerPixel(int textureWidth, int textureHeight, const std::vector<RenderVertex>& vertices,
                      const std::vector<int>& indices);

class Renderer {
public:
    virtual ~Renderer() = default;

    virtual std::string Name() const = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // The size the UI is laid out for; a window draws it letter-boxed at its own pixel size.
    virtual void SetSize(int width, int height) = 0;
    // Output pixels per screen pixel: texts and pictures are rasterised for it. 1 for a surface of
    // the screen's size.
    virtual float OutputScale() const { return 1; }
    virtual bool SetFullScreenWindow(bool fullScreen) = 0;
    virtual bool IsFullScreenWindow() const = 0;

    // False for the headless surface: it draws only when a frame is captured.
    virtual bool DrawsEveryFrame() const = 0;

    virtual void BeginFrame(const Color& clear) = 0;
    // Clip every following draw to the rectangle; none draws everywhere.
    virtual void SetClip(const std::optional<PixelRect>& clip) = 0;
    // Triangles (three indices each); no texture fills with the vertex colours.
    virtual void DrawTriangles(const TextureSource* texture, const std::vector<RenderVertex>& vertices,
                               const std::vector<int>& indices, BlendMode blend = BlendMode::Normal) = 0;
    // The frame drawn since BeginFrame.
    virtual std::optional<FramePixels> ReadPixels() = 0;
    // Show the frame (window) and drop cached textures not used for a while.
    virtual void EndFrame() = 0;
    // Drop every cached texture the last frame did not draw (low memory, unused-asset release);
    // what is on screen stays.
    virtual void ReleaseCachedTextures() = 0;
};

}  // namespace Engine::UI
