/*
 * Draws the current UI into a renderer, reads the pixels back and makes a texture of them, which
 * can then be encoded as a PNG file. The renderer in use serves when its output scale is 1;
 * otherwise a headless one is made for the call.
 */
#include "Engine/UI/ScreenCapture.h"

#include "Engine/Core/Console.h"
#include "Engine/Core/Screen.h"
#include "Engine/IO/Files.h"
#include "Engine/UI/FrameRenderer.h"
#include "Engine/UI/HeadlessRenderer.h"
#include "Engine/UI/UISystem.h"

namespace Engine::UI {

std::shared_ptr<Texture> ScreenCapture::CaptureScreenshotAsTexture() {
    Renderer* r = UISystem::GetRenderer();
    std::unique_ptr<HeadlessRenderer> own;
    // A capture is of the screen's size: a window showing it scaled is drawn again on a surface.
    if (!r || r->OutputScale() != 1) {
        // `own` keeps the temporary renderer alive until the function returns; `r` merely points
        // at it.
        own = std::make_unique<HeadlessRenderer>(Screen::Width(), Screen::Height());
        r = own.get();
    }
    FrameRenderer::Draw(*r);
    auto frame = r->ReadPixels();
    if (!frame || frame->width <= 0 || frame->height <= 0) return nullptr;
    auto tex = Texture::Create(frame->width, frame->height);
    std::vector<Color32> pixels(static_cast<std::size_t>(frame->width) * frame->height);
    // Frame rows run top to bottom; SetPixels takes the bottom row first.
    for (int y = 0; y < frame->height; ++y) {
        // With a height of 600, y 0 reads frame row 599. The alpha stored below is fixed at 255,
        // so the texture is opaque whatever alpha the frame holds.
        const std::uint8_t* row = &frame->rgba[static_cast<std::size_t>(frame->height - 1 - y) * frame->width * 4];
        for (int x = 0; x < frame->width; ++x)
            pixels[static_cast<std::size_t>(y) * frame->width + x] = {row[x * 4], row[x * 4 + 1], row[x * 4 + 2], 255};
    }
    tex->SetPixels(pixels);
    return tex;
}

bool ScreenCapture::CaptureScreenshot(const std::string& file) {
    auto tex = CaptureScreenshotAsTexture();
    if (!tex) {
        Console::Error("Screen capture failed: nothing to draw into");
        return false;
    }
    auto png = tex->EncodeToPNG();
    if (png.empty()) {
        Console::Error("Screen capture failed: PNG encoding");
        return false;
    }
    return Files::WriteBytes(file, png);
}

}  // namespace Engine::UI
