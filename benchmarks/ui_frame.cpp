// One headless 1920 x 1080 frame (drawn and read back, as a capture does) of a full-screen background,
// 49 more images and 20 text labels. Target: under 10 ms per frame.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "Engine/Core/Screen.h"
#include "Engine/IO/Files.h"
#include "Engine/Scene/Object.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/FrameRenderer.h"
#include "Engine/UI/HeadlessRenderer.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Label.h"

using namespace Engine;
using namespace Engine::UI;

namespace {

// A gradient: red follows x and green follows y, while blue is fixed and the picture is opaque. At
// 256 pixels a side the coordinates run from 0 to 255 and fit a byte without wrapping.
std::shared_ptr<Sprite> Picture() {
    auto t = Texture::Create(256, 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            t->SetPixel(x, y, {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 128, 255});
    return Sprite::FromTexture(t);
}

void BM_UiFrame1080p(benchmark::State& state) {
    // The fonts table: the content folder given, else content/ of the working folder.
    const char* dir = std::getenv("KORV_CONTENT_DIR");
    Files::SetContentPath(dir ? dir : "content");
    // Google Benchmark may call this function several times to settle the iteration count, so the
    // scenes are reset here and again at the end to keep one call's objects out of the next.
    SceneManager::Reset();
    Screen::SetSize(1920, 1080);
    SceneManager::SetActiveScene(SceneManager::GetOrCreateScene("bench"));
    Object* canvas = Object::Create("Canvas");
    canvas->AddComponent<Canvas>();
    // One sprite serves the background and the 49 images, so they all draw from a single texture.
    auto sprite = Picture();
    Object* bg = Object::Create("bg", canvas);
    bg->Transform().Stretch();
    bg->AddComponent<Image>()->sprite = sprite;
    for (int i = 0; i < 49; ++i) {
        Object* o = Object::Create("img" + std::to_string(i), canvas);
        // A grid of seven by seven: the remainder gives the column, the integer quotient the row.
        // Image 8 is in column 1, row 1, at (-560, -280).
        o->Transform().anchoredPosition = {-840.0f + (i % 7) * 280, -420.0f + (i / 7) * 140};
        o->Transform().sizeDelta = {200, 120};
        // Angles run from 0 to 240 degrees, so nearly all the images are drawn rotated.
        o->Transform().localRotation = static_cast<float>(i * 5);
        auto* img = o->AddComponent<Image>();
        img->sprite = sprite;
        // An alpha below 1 means each image has to be blended with what lies under it.
        img->color = {1, 1, 1, 0.8f};
    }
    for (int i = 0; i < 20; ++i) {
        Object* o = Object::Create("label" + std::to_string(i), canvas);
        // Four columns by five rows: label 5 is in column 1, row 1, at (-250, -200).
        o->Transform().anchoredPosition = {-700.0f + (i % 4) * 450, -400.0f + (i / 4) * 200};
        o->Transform().sizeDelta = {400, 80};
        auto* l = o->AddComponent<Label>();
        l->text = "A line of story text that wraps onto a second line " + std::to_string(i);
        l->fontSize = 24;
        l->color = {1, 1, 1, 1};
    }
    // Created once, so the renderer's own setup is not part of the frame time.
    HeadlessRenderer renderer(1920, 1080);
    for (auto _ : state) {
        FrameRenderer::Draw(renderer);
        // Reading back inside the loop counts the copy of the pixels in each measured frame.
        auto pixels = renderer.ReadPixels();
        benchmark::DoNotOptimize(pixels);
    }
    SceneManager::Reset();
}
BENCHMARK(BM_UiFrame1080p)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
