/*
 * Makes the picture of a save slot in two separate steps: one writes the screen to a data file,
 * the other reads it back, shrinks it and returns it as Base64 text. Both build the path with
 * DataFile, so the same filename leads to the same file, which must exist before the second step.
 * Reading and decoding failures throw, while a failed encoding is logged and gives no value.
 */
#include <exception>
#include <stdexcept>

#include "Engine/Core/Screen.h"
#include "Engine/Graphics/Texture.h"
#include "Engine/IO/Files.h"
#include "Engine/UI/ScreenCapture.h"
#include "Render/Scenes/ZoScene/ZoScene.h"
#include "Render/Utils/Base64.h"
#include "Render/Utils/LogLog.h"

namespace Render {

namespace {

constexpr int kSnapshotDivisor = 5;
constexpr int kSnapshotQuality = 75;

std::string DataFile(const std::string& filename) { return Engine::Files::Combine(Engine::Files::DataPath(), filename); }

}  // namespace

bool ZoScene::CaptureScreenshot(const std::string& filename) {
    return Engine::UI::ScreenCapture::CaptureScreenshot(DataFile(filename));
}

std::optional<std::string> ZoScene::GetCaptureScreenshot(const std::string& filename) {
    const std::string path = DataFile(filename);
    const auto bytes = Engine::Files::ReadBytes(path);
    if (!bytes) throw std::runtime_error("Could not read " + path);
    const auto texture = Engine::Texture::Decode(*bytes);
    if (!texture) throw std::runtime_error("Could not decode " + path + ": " + texture.Error());
    // The target follows the screen's size, not the decoded picture's. Integer division drops the
    // remainder: 1920x1080 gives 384x216, and a width of 1366 gives 273.
    const auto scaled = ScaleTexture(**texture, Engine::Screen::Width() / kSnapshotDivisor,
                                     Engine::Screen::Height() / kSnapshotDivisor);
    return ImgToBase64String(scaled->EncodeToJPG(kSnapshotQuality));
}

std::shared_ptr<Engine::Texture> ZoScene::ScaleTexture(const Engine::Texture& source, int targetWidth,
                                                       int targetHeight) {
    // A size below 1 becomes 1, which keeps the divisions by w and h valid; a screen 4 pixels wide
    // would otherwise give 4 / 5 = 0.
    const int w = targetWidth > 0 ? targetWidth : 1;
    const int h = targetHeight > 0 ? targetHeight : 1;
    auto result = Engine::Texture::Create(w, h);
    // The pixel array runs row by row from the bottom row, as the sample's v does.
    std::vector<Engine::Color32> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    // With w = 4 and h = 2, index 6 is x = 2, y = 1, sampled at (0.5, 0.5). Coordinates start at 0
    // and stay below 1; the last column here samples at 0.75.
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const int x = static_cast<int>(i % static_cast<std::size_t>(w));
        const int y = static_cast<int>(i / static_cast<std::size_t>(w));
        pixels[i] = source.GetPixelBilinear(static_cast<float>(x) / static_cast<float>(w),
                                            static_cast<float>(y) / static_cast<float>(h));
    }
    result->SetPixels(pixels);
    return result;
}

std::optional<std::string> ZoScene::ImgToBase64String(const std::vector<std::uint8_t>& bytes) {
    try {
        // Thrown to the catch below, so empty input and a failing encoder end the same way: an
        // error line and no value.
        if (bytes.empty()) throw std::runtime_error("no image bytes");
        // The view passes an explicit length, so zero bytes inside the JPEG don't cut it short.
        return Base64::Encode(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    } catch (const std::exception& e) {
        LogLog::Error(std::string("ImgToBase64String fail:") + e.what());
        return std::nullopt;
    }
}

}  // namespace Render
