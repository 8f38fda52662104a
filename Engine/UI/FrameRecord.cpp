#include "Engine/UI/FrameRecord.h"

#include <cstring>

namespace Engine::UI {

namespace {
constexpr std::uint64_t kOffset = 14695981039346656037ull;
constexpr std::uint64_t kPrime = 1099511628211ull;
}  // namespace

void FrameRecord::Mix(const void* data, std::size_t size) {
    // FNV-1a over 8-byte words, then the remaining bytes.
    const auto* p = static_cast<const std::uint8_t*>(data);
    std::uint64_t h = hash_;
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, p + i, 8);
        h = (h ^ w) * kPrime;
    }
    for (; i < size; ++i) h = (h ^ p[i]) * kPrime;
    hash_ = h;
}

void FrameRecord::Reset(const Renderer& target) {
    steps_.clear();
    vertices_.clear();
    indices_.clear();
    hash_ = kOffset;
    SetSize(target.Width(), target.Height());
    outputScale_ = target.OutputScale();
    Mix(outputScale_);
}

void FrameRecord::SetSize(int width, int height) {
    width_ = width;
    height_ = height;
    Mix(width);
    Mix(height);
}

void FrameRecord::BeginFrame(const Color& clear) {
    steps_.push_back({Op::Begin, clear});
    Mix(Op::Begin);
    Mix(clear);
}

void FrameRecord::SetClip(const std::optional<PixelRect>& clip) {
    Step s{Op::Clip};
    s.clip = clip;
    steps_.push_back(s);
    Mix(Op::Clip);
    Mix(clip.has_value());
    if (clip) Mix(*clip);
}

void FrameRecord::DrawTriangles(const TextureSource* texture, const std::vector<RenderVertex>& vertices,
                                const std::vector<int>& indices, BlendMode blend) {
    Step s{Op::Draw};
    s.textured = texture != nullptr;
    if (texture) s.texture = *texture;
    s.blend = blend;
    s.vertexBegin = vertices_.size();
    s.vertexCount = vertices.size();
    s.indexBegin = indices_.size();
    s.indexCount = indices.size();
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    indices_.insert(indices_.end(), indices.begin(), indices.end());
    steps_.push_back(s);
    Mix(Op::Draw);
    Mix(blend);
    Mix(s.textured);
    if (texture) {
        Mix(texture->key);
        Mix(texture->version);
        Mix(texture->width);
        Mix(texture->height);
    }
    Mix(vertices.size());
    if (!vertices.empty()) Mix(vertices.data(), vertices.size() * sizeof(RenderVertex));
    Mix(indices.size());
    if (!indices.empty()) Mix(indices.data(), indices.size() * sizeof(int));
}

void FrameRecord::Replay(Renderer& target) const {
    std::vector<RenderVertex> v;
    std::vector<int> i;
    for (const Step& s : steps_) {
        switch (s.op) {
            case Op::Begin: target.BeginFrame(s.clear); break;
            case Op::Clip: target.SetClip(s.clip); break;
            case Op::Draw:
                v.assign(vertices_.begin() + static_cast<std::ptrdiff_t>(s.vertexBegin),
                         vertices_.begin() + static_cast<std::ptrdiff_t>(s.vertexBegin + s.vertexCount));
                i.assign(indices_.begin() + static_cast<std::ptrdiff_t>(s.indexBegin),
                         indices_.begin() + static_cast<std::ptrdiff_t>(s.indexBegin + s.indexCount));
                target.DrawTriangles(s.textured ? &s.texture : nullptr, v, i, s.blend);
                break;
        }
    }
}

}  // namespace Engine::UI
