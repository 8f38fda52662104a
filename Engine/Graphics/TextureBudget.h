#pragma once
// The bound on decoded picture memory. Textures adopted here (bundle pictures) count toward a limit
// (512 MB unless set); when a decode takes the held total past it, the least recently used adopted
// textures are released: their pixels are freed, their size stays, and their next pixel access
// decodes them again from their source. A texture used in the current frame is never released
// (a frame being drawn may still point at its pixels), so a single frame that draws more than
// the limit holds what it draws. Main thread only.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace Engine {

class Texture;

class TextureBudget {
public:
    using Source = std::function<std::optional<std::vector<std::uint8_t>>()>;

    static constexpr std::size_t kDefaultLimitBytes = std::size_t(512) << 20;
    static void SetLimitBytes(std::size_t bytes);
    static std::size_t LimitBytes();
    // Pixels held by adopted textures now.
    static std::size_t HeldBytes();
    static std::size_t AdoptedCount();
    // How many releases and decodes again there were (tests, dumps).
    static std::uint64_t ReleaseCount();
    static std::uint64_t ReloadCount();

    // Counts the decoded texture toward the limit, `source` giving its encoded bytes again, and
    // releases others when the limit is passed.
    static void Adopt(Texture& texture, Source source);
    // Before a pixel access: decodes a released texture again and marks it used in this frame.
    static void Use(const Texture& texture);
    // The texture's pixels are held elsewhere now (uploaded by a window's renderer): frees them at
    // once, in the frame that drew it too; the next pixel access decodes them again. Nothing for a
    // texture outside the budget or released already.
    static void ReleaseUploaded(const Texture& texture);
    // The texture leaves the budget (destroyed, changed, or released by its bundle).
    static void Forget(const Texture& texture);
    // Back to the default limit with nothing adopted (tests, reset).
    static void Reset();

private:
    friend struct TextureBudgetTrim;
    static void Release(const Texture& texture);
    static bool UsedInFrame(const Texture& texture, std::int64_t frame);
    static std::uint64_t LastUse(const Texture& texture);
};

}  // namespace Engine
