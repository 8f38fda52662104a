#pragma once
// A renderer that records a frame and a 64-bit signature of everything in it (size, clear colour,
// clips, blend modes, vertices, indices, and each texture's key, version and size), to be replayed
// into a real renderer. Two frames with the same signature draw the same picture, so a frame loop
// can skip drawing and presenting a frame whose signature matches the one presented last.
//
// Texture pixels are not copied: the sources must stay alive and unchanged until Replay.
#include <cstdint>

#include "Engine/UI/Renderer.h"

namespace Engine::UI {

class FrameRecord : public Renderer {
public:
    // Records for a target of that renderer's size and output scale; starts empty.
    void Reset(const Renderer& target);
    std::uint64_t Signature() const { return hash_; }
    void Replay(Renderer& target) const;

    std::string Name() const override { return "record"; }
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void SetSize(int width, int height) override;
    bool SetFullScreenWindow(bool) override { return false; }
    bool IsFullScreenWindow() const override { return false; }
    bool DrawsEveryFrame() const override { return true; }
    float OutputScale() const override { return outputScale_; }

    void BeginFrame(const Color& clear) override;
    void SetClip(const std::optional<PixelRect>& clip) override;
    void DrawTriangles(const TextureSource* texture, const std::vector<RenderVertex>& vertices,
                       const std::vector<int>& indices, BlendMode blend = BlendMode::Normal) override;
    std::optional<FramePixels> ReadPixels() override { return std::nullopt; }
    void EndFrame() override {}
    void ReleaseCachedTextures() override {}

private:
    enum class Op { Begin, Clip, Draw };
    struct Step {
        Op op;
        Color clear{};
        std::optional<PixelRect> clip{};
        bool textured = false;
        TextureSource texture{};
        BlendMode blend = BlendMode::Normal;
        std::size_t vertexBegin = 0, vertexCount = 0, indexBegin = 0, indexCount = 0;
    };
    void Mix(const void* data, std::size_t size);
    template <typename T>
    void Mix(const T& value) {
        Mix(&value, sizeof value);
    }

    int width_ = 0, height_ = 0;
    float outputScale_ = 1;
    std::uint64_t hash_ = 0;
    std::vector<Step> steps_;
    std::vector<RenderVertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace Engine::UI
