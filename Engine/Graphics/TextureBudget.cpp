/*
 * Keeps a running byte total of the pixels held by adopted textures and frees the least recently
 * used ones when it passes the limit. Adopt enters a texture and Use stamps each access, decoding
 * the pixels again if they were released; both can end in Trim, which spares the texture at hand.
 * Release drops pixels but leaves the texture adopted, while Forget takes it out altogether. All
 * of them work on one shared State without a lock.
 */
#include "Engine/Graphics/TextureBudget.h"

#include <algorithm>
#include <unordered_set>

#include <fmt/format.h>

#include "Engine/Core/Console.h"
#include "Engine/Core/ResetRegistry.h"
#include "Engine/Core/Time.h"
#include "Engine/Graphics/Texture.h"

namespace Engine {
namespace {

// Invariant: held is the sum of Bytes over the adopted textures that are not released. The set has
// plain pointers and owns nothing, so a texture has to go through Forget before it dies, or Trim
// would read a dead object.
struct State {
    std::size_t limit = TextureBudget::kDefaultLimitBytes;
    std::size_t held = 0;
    std::uint64_t clock = 0, releases = 0, reloads = 0;
    std::unordered_set<const Texture*> adopted;
};

// A function-local static is built on the first call, so static initializers elsewhere may call in
// whatever their order.
State& S() {
    static State s;
    return s;
}

// Computed from the dimensions, not from pixels_, so a released texture still reports its full
// size: 1024 x 512 gives 2097152 bytes either way.
std::size_t Bytes(const Texture& t) { return t.Width() > 0 ? std::size_t(t.Width()) * std::size_t(t.Height()) * 4 : 0; }

const ResetEntry kReset{"TextureBudget", ResetRank::kServices + 5, &TextureBudget::Reset};

}  // namespace

// Nothing is released here; a lower limit takes effect at the next Adopt or reload, where Trim
// runs.
void TextureBudget::SetLimitBytes(std::size_t bytes) { S().limit = bytes; }
std::size_t TextureBudget::LimitBytes() { return S().limit; }
std::size_t TextureBudget::HeldBytes() { return S().held; }
std::size_t TextureBudget::AdoptedCount() { return S().adopted.size(); }
std::uint64_t TextureBudget::ReleaseCount() { return S().releases; }
std::uint64_t TextureBudget::ReloadCount() { return S().reloads; }

// Releases the least recently used textures not used in this frame, other than `keep`, until the
// held pixels fit the limit or nothing more can go.
struct TextureBudgetTrim {
    static void Trim(const Texture* keep);
};

void TextureBudgetTrim::Trim(const Texture* keep) {
    State& s = S();
    const std::int64_t frame = Time::FrameCount();
    // Each pass frees one texture. With a limit of 100 MB, 130 MB held and two idle textures of 20
    // MB stamped 5 and 7, stamp 5 goes first (110), then 7 (90), and the loop ends.
    while (s.held > s.limit) {
        const Texture* oldest = nullptr;
        for (const Texture* t : s.adopted) {
            if (t == keep || t->IsReleased() || TextureBudget::UsedInFrame(*t, frame)) continue;
            if (!oldest || TextureBudget::LastUse(*t) < TextureBudget::LastUse(*oldest)) oldest = t;
        }
        if (!oldest) return;
        TextureBudget::Release(*oldest);
    }
}

namespace {
void Trim(const Texture* keep) { TextureBudgetTrim::Trim(keep); }
}  // namespace

void TextureBudget::Release(const Texture& t) {
    State& s = S();
    s.held -= std::min(s.held, Bytes(t));
    // Swapping with a temporary gives the memory back; clear() would keep the capacity allocated.
    std::vector<Color32>().swap(t.pixels_);
    t.released_ = true;
    ++s.releases;
}

bool TextureBudget::UsedInFrame(const Texture& t, std::int64_t frame) { return t.lastFrame_ == frame; }
std::uint64_t TextureBudget::LastUse(const Texture& t) { return t.lastUse_; }

void TextureBudget::Adopt(Texture& texture, Source source) {
    State& s = S();
    if (texture.budgeted_ || texture.Empty()) return;
    texture.budgeted_ = true;
    texture.source_ = std::move(source);
    texture.lastUse_ = ++s.clock;
    s.adopted.insert(&texture);
    s.held += Bytes(texture);
    // Only lastUse_ was stamped, not lastFrame_, so the newcomer has to be passed as `keep` or it
    // could be the one released.
    Trim(&texture);
}

void TextureBudget::Use(const Texture& t) {
    State& s = S();
    t.lastUse_ = ++s.clock;
    t.lastFrame_ = Time::FrameCount();
    if (!t.released_) return;
    const std::size_t size = std::size_t(t.Width()) * std::size_t(t.Height());
    std::optional<std::vector<std::uint8_t>> bytes = t.source_ ? t.source_() : std::nullopt;
    // A limit of exactly size * 4 bytes rejects a larger picture while decoding. The sides are
    // compared as well, since 100 x 50 and 50 x 100 need the same bytes.
    auto decoded = bytes ? Texture::Decode(*bytes, DecodeLimits{8192, size * 4}) : Result<std::shared_ptr<Texture>>(Fail("its source is gone"));
    if (decoded && (*decoded)->Width() == t.Width() && (*decoded)->Height() == t.Height()) {
        // The pixels are moved in without Changed(): the picture is the same, so revision_ stays
        // and the texture remains in the budget.
        t.pixels_ = std::move((*decoded)->pixels_);
    } else {
        // Keeps its size for those who measured it, drawn clear.
        Console::Error(fmt::format("Texture: a released picture could not be read again: {0}",
                                   decoded ? std::string("its size changed") : decoded.Error()));
        t.pixels_.assign(size, Color32{});
    }
    // Cleared after a failure too, so the error is not repeated at each access, and the clear
    // pixels count in held like real ones.
    t.released_ = false;
    ++s.reloads;
    s.held += Bytes(t);
    Trim(&t);
}

void TextureBudget::ReleaseUploaded(const Texture& t) {
    if (t.budgeted_ && !t.released_) Release(t);
}

void TextureBudget::Forget(const Texture& t) {
    State& s = S();
    if (!t.budgeted_) return;
    // Release has already subtracted a released texture's bytes; doing it twice would make held
    // too small.
    if (!t.released_) s.held -= std::min(s.held, Bytes(t));
    s.adopted.erase(&t);
    t.budgeted_ = false;
    t.released_ = false;
    const_cast<Texture&>(t).source_ = nullptr;
}

void TextureBudget::Reset() {
    State& s = S();
    for (const Texture* t : std::vector<const Texture*>(s.adopted.begin(), s.adopted.end())) {
        // A released texture cannot come back without the budget: it becomes empty, as an unloaded one.
        if (t->released_) const_cast<Texture*>(t)->width_ = const_cast<Texture*>(t)->height_ = 0;
        t->budgeted_ = false;
        t->released_ = false;
    }
    // Has to come after the loop, which needs the old set to reach the flags. With budgeted_
    // false, a later Forget returns early and leaves the new total alone.
    s = State();
}

}  // namespace Engine
