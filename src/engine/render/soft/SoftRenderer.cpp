#include "engine/render/soft/SoftRenderer.h"

#include <algorithm>
#include <cmath>
#include <bit>
#include <cstring>
#include <limits>
#include <type_traits>
#if defined(__wasm_simd128__)
#include <wasm_simd128.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/FreedMemory.h"
#include "engine/core/StdCompat.h"
#include "engine/render/TextureRegistry.h"


namespace eng {
namespace {
// Copies of scaled parts beyond this many screens' worth of bytes are dropped once unused.
constexpr std::size_t kScaledScreens = 3;
// Frames after which an unused copy goes (looked for as often): soon, so
// that the scene before's copies are not kept beside the new scene's.
constexpr std::uint64_t kIdleFrames = 30;
// The copies' store holds this many screens of pixels: the copies in use
// (rounded up to their size classes) and blocks waiting for reuse. Packing
// keeps the blocks waiting to at most 1/kWaitingShare of a screen, so the
// store needs little more than the copies' budget, and what it touches is
// little more than the copies in use.
constexpr std::size_t kStoreScreens = kScaledScreens + 2;
constexpr std::size_t kWaitingShare = 4;
// Art that may be painted again (SharedArt::Still) and is at least this big
// lets its pixels go once a whole copy has drawn it alone for kLetGoFrames:
// one picture in memory, at the size it is shown, instead of two. Its copy
// then stays while the art is in the list, redrawn or not, so that only a
// new size (or a turn, or an animation) paints it again.
constexpr std::size_t kLetGoBytes = 64 * 1024;
constexpr std::uint64_t kLetGoFrames = 2;

// Source over destination, both premultiplied; the destination is opaque.
inline std::uint32_t Over(std::uint32_t d, std::uint32_t s) {
    const std::uint32_t sa = s >> 24;
    if (sa == 255) return s;
    if (sa == 0) return d;
    const std::uint32_t ia = 255 - sa;
    std::uint32_t rb = (d & 0xFF00FFu) * ia + 0x800080u;
    rb = ((rb + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
    std::uint32_t g = (d & 0x00FF00u) * ia + 0x008000u;
    g = ((g + ((g >> 8) & 0x00FF00u)) >> 8) & 0x00FF00u;
    return ((s & 0x00FFFFFFu) + rb + g) | 0xFF000000u;
}

// Over without its tests: for a premultiplied source (no channel above its
// alpha) it gives the same pixel for every alpha, 0 and 255 included, and
// loops of it vectorize.
inline std::uint32_t OverAnyAlpha(std::uint32_t d, std::uint32_t s) {
    const std::uint32_t ia = 255 - (s >> 24);
    std::uint32_t rb = (d & 0xFF00FFu) * ia + 0x800080u;
    rb = ((rb + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
    std::uint32_t g = (d & 0x00FF00u) * ia + 0x008000u;
    g = ((g + ((g >> 8) & 0x00FF00u)) >> 8) & 0x00FF00u;
    return ((s & 0x00FFFFFFu) + rb + g) | 0xFF000000u;
}

// A run of pixels copied as they are. In the browser's build a copy call past
// 512 bytes is a call out to JavaScript, once for every row of a kept copy;
// vector moves stay in the game's own code.
inline void CopyRun(std::uint32_t* __restrict to, const std::uint32_t* __restrict from, int count) {
#if defined(__wasm_simd128__)
    int i = 0;
    for (; i + 4 <= count; i += 4) wasm_v128_store(to + i, wasm_v128_load(from + i));
    for (; i < count; ++i) to[i] = from[i];
#else
    std::memcpy(to, from, static_cast<std::size_t>(count) * sizeof(std::uint32_t));
#endif
}

// Four pixels at a time where there are 128-bit vectors: each channel in a
// 16-bit lane, OverAnyAlpha's arithmetic channel by channel (no product or
// sum leaves its lane, and a premultiplied source's channel added to what
// is left of the destination's never passes 255), so the same pixels.
#if defined(__wasm_simd128__)
using Pixels4 = v128_t;
inline Pixels4 Load4(const std::uint32_t* p) { return wasm_v128_load(p); }
inline void Store4(std::uint32_t* p, Pixels4 v) { wasm_v128_store(p, v); }
inline Pixels4 Splat4(std::uint32_t v) { return wasm_i32x4_splat(static_cast<int>(v)); }
// 255 - alpha of pixels 0-1 (low) or 2-3 (high), in each of their four lanes.
inline void Remaining4(Pixels4 s, Pixels4& low, Pixels4& high) {
    const v128_t zero = wasm_i32x4_splat(0);
    const v128_t full = wasm_i16x8_splat(255);
    low = wasm_i16x8_sub(full, wasm_i8x16_shuffle(s, zero, 3, 16, 3, 16, 3, 16, 3, 16, 7, 16, 7, 16, 7, 16, 7, 16));
    high = wasm_i16x8_sub(full, wasm_i8x16_shuffle(s, zero, 11, 16, 11, 16, 11, 16, 11, 16, 15, 16, 15, 16, 15, 16,
                                                   15, 16));
}
inline Pixels4 Over4(Pixels4 d, Pixels4 s, Pixels4 low, Pixels4 high) {
    const v128_t half = wasm_i16x8_splat(128);
    v128_t lo = wasm_i16x8_add(wasm_i16x8_mul(wasm_u16x8_extend_low_u8x16(d), low), half);
    v128_t hi = wasm_i16x8_add(wasm_i16x8_mul(wasm_u16x8_extend_high_u8x16(d), high), half);
    lo = wasm_u16x8_shr(wasm_i16x8_add(lo, wasm_u16x8_shr(lo, 8)), 8);
    hi = wasm_u16x8_shr(wasm_i16x8_add(hi, wasm_u16x8_shr(hi, 8)), 8);
    return wasm_v128_or(wasm_i8x16_add(wasm_u8x16_narrow_i16x8(lo, hi), s), Splat4(0xFF000000u));
}
#define VB_PIXELS4 1
#elif defined(__SSE2__)
using Pixels4 = __m128i;
inline Pixels4 Load4(const std::uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void Store4(std::uint32_t* p, Pixels4 v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
inline Pixels4 Splat4(std::uint32_t v) { return _mm_set1_epi32(static_cast<int>(v)); }
inline void Remaining4(Pixels4 s, Pixels4& low, Pixels4& high) {
    __m128i a = _mm_srli_epi32(s, 24);
    a = _mm_sub_epi16(_mm_set1_epi16(255), _mm_or_si128(a, _mm_slli_epi32(a, 16)));
    low = _mm_unpacklo_epi32(a, a);
    high = _mm_unpackhi_epi32(a, a);
}
inline Pixels4 Over4(Pixels4 d, Pixels4 s, Pixels4 low, Pixels4 high) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i half = _mm_set1_epi16(128);
    __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), low), half);
    __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), high), half);
    lo = _mm_srli_epi16(_mm_add_epi16(lo, _mm_srli_epi16(lo, 8)), 8);
    hi = _mm_srli_epi16(_mm_add_epi16(hi, _mm_srli_epi16(hi, 8)), 8);
    return _mm_or_si128(_mm_add_epi8(_mm_packus_epi16(lo, hi), s), Splat4(0xFF000000u));
}
#define VB_PIXELS4 1
#endif

// One colour, premultiplied, over `count` pixels of `from`, to `to` (which may be `from`).
void OverRun(const std::uint32_t* from, std::uint32_t* to, int count, std::uint32_t s) {
    int i = 0;
#if defined(VB_PIXELS4)
    const Pixels4 source = Splat4(s);
    Pixels4 low, high;
    Remaining4(source, low, high);
    for (; i + 4 <= count; i += 4) Store4(to + i, Over4(Load4(from + i), source, low, high));
#endif
    for (; i < count; ++i) to[i] = OverAnyAlpha(from[i], s);
}

// A run of premultiplied pixels over the output's.
void OverSpan(std::uint32_t* __restrict row, const std::uint32_t* __restrict src, int count) {
    int i = 0;
#if defined(VB_PIXELS4)
    for (; i + 4 <= count; i += 4) {
        const Pixels4 source = Load4(src + i);
        Pixels4 low, high;
        Remaining4(source, low, high);
        Store4(row + i, Over4(Load4(row + i), source, low, high));
    }
#endif
    for (; i < count; ++i) row[i] = OverAnyAlpha(row[i], src[i]);
}

// A colour as premultiplied factors 0..256 per channel.
struct Modulate {
    std::uint32_t r, g, b, a;
    bool identity;
    explicit Modulate(Color c) {
        const float ca = std::clamp(c.a, 0.f, 1.f);
        r = static_cast<std::uint32_t>(std::clamp(c.r, 0.f, 1.f) * ca * 256.f + 0.5f);
        g = static_cast<std::uint32_t>(std::clamp(c.g, 0.f, 1.f) * ca * 256.f + 0.5f);
        b = static_cast<std::uint32_t>(std::clamp(c.b, 0.f, 1.f) * ca * 256.f + 0.5f);
        a = static_cast<std::uint32_t>(ca * 256.f + 0.5f);
        identity = r == 256 && g == 256 && b == 256 && a == 256;
    }
    [[nodiscard]] std::uint32_t Apply(std::uint32_t s) const {
        if (identity) return s;
        const std::uint32_t sa = ((s >> 24) * a) >> 8;
        const std::uint32_t sr = (((s >> 16) & 0xFFu) * r) >> 8;
        const std::uint32_t sg = (((s >> 8) & 0xFFu) * g) >> 8;
        const std::uint32_t sb = ((s & 0xFFu) * b) >> 8;
        return (sa << 24) | (std::min(sr, sa) << 16) | (std::min(sg, sa) << 8) | std::min(sb, sa);
    }
};

// A run of premultiplied pixels under a colour, over the output's: Over of
// Modulate::Apply, pixel for pixel.
void ModulatedOverSpan(std::uint32_t* __restrict row, const std::uint32_t* __restrict src, int count,
                       const Modulate& mod) {
    int i = 0;
#if defined(__wasm_simd128__)
    const v128_t factors = wasm_i16x8_make(static_cast<std::int16_t>(mod.b), static_cast<std::int16_t>(mod.g),
                                           static_cast<std::int16_t>(mod.r), static_cast<std::int16_t>(mod.a),
                                           static_cast<std::int16_t>(mod.b), static_cast<std::int16_t>(mod.g),
                                           static_cast<std::int16_t>(mod.r), static_cast<std::int16_t>(mod.a));
    // Each channel scaled, then held to the pixel's own alpha.
    const auto scale = [factors](v128_t wide) {
        wide = wasm_u16x8_shr(wasm_i16x8_mul(wide, factors), 8);
        return wasm_u16x8_min(wide, wasm_i8x16_shuffle(wide, wide, 6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14,
                                                       15));
    };
    for (; i + 4 <= count; i += 4) {
        const v128_t texels = wasm_v128_load(src + i);
        const Pixels4 source = wasm_u8x16_narrow_i16x8(scale(wasm_u16x8_extend_low_u8x16(texels)),
                                                       scale(wasm_u16x8_extend_high_u8x16(texels)));
        Pixels4 low, high;
        Remaining4(source, low, high);
        Store4(row + i, Over4(Load4(row + i), source, low, high));
    }
#elif defined(__SSE2__)
    const __m128i factors = _mm_setr_epi16(static_cast<short>(mod.b), static_cast<short>(mod.g),
                                           static_cast<short>(mod.r), static_cast<short>(mod.a),
                                           static_cast<short>(mod.b), static_cast<short>(mod.g),
                                           static_cast<short>(mod.r), static_cast<short>(mod.a));
    const auto scale = [factors](__m128i wide) {
        wide = _mm_srli_epi16(_mm_mullo_epi16(wide, factors), 8);
        const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(wide, 0xFF), 0xFF);
        return _mm_min_epi16(wide, alpha);
    };
    const __m128i zero = _mm_setzero_si128();
    for (; i + 4 <= count; i += 4) {
        const __m128i texels = Load4(src + i);
        const Pixels4 source =
            _mm_packus_epi16(scale(_mm_unpacklo_epi8(texels, zero)), scale(_mm_unpackhi_epi8(texels, zero)));
        Pixels4 low, high;
        Remaining4(source, low, high);
        Store4(row + i, Over4(Load4(row + i), source, low, high));
    }
#endif
    for (; i < count; ++i) row[i] = OverAnyAlpha(row[i], mod.Apply(src[i]));
}

// One texel of straight-alpha RGBA8, premultiplied, as 0xAARRGGBB.
inline std::uint32_t Premultiply(const std::uint8_t* p) {
    const std::uint32_t a = p[3];
    if (a == 255) return 0xFF000000u | (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
    if (a == 0) return 0;
    const auto pm = [a](std::uint32_t c) { return (c * a + 127) / 255; };
    return (a << 24) | (pm(p[0]) << 16) | (pm(p[1]) << 8) | pm(p[2]);
}

// Texel `index` of an image of either format, premultiplied, as 0xAARRGGBB.
// Coverage is white's: premultiplied, every channel equals the alpha.
template <TextureFormat F> inline std::uint32_t TexelAt(const std::uint8_t* pixels, std::size_t index) {
    if constexpr (F == TextureFormat::Coverage) return pixels[index] * 0x01010101u;
    else return Premultiply(pixels + index * 4);
}

// Four premultiplied texels mixed by weights 0..256 across (wx) and down (wy).
inline std::uint32_t Bilinear(std::uint32_t p00, std::uint32_t p10, std::uint32_t p01, std::uint32_t p11,
                              std::uint32_t wx, std::uint32_t wy) {
    // Two channels at a time: 0x00AA00GG and 0x00RR00BB.
    const auto lerp = [](std::uint32_t a, std::uint32_t b, std::uint32_t t) {
        const std::uint32_t rb = (((a & 0xFF00FFu) * (256 - t) + (b & 0xFF00FFu) * t) >> 8) & 0xFF00FFu;
        const std::uint32_t ag = ((((a >> 8) & 0xFF00FFu) * (256 - t) + ((b >> 8) & 0xFF00FFu) * t)) & 0xFF00FF00u;
        return rb | ag;
    };
    return lerp(lerp(p00, p10, wx), lerp(p01, p11, wx), wy);
}

// Bilinear sample, premultiplied, of an image at texel coordinates (centres
// at +0.5), clamped to its edges.
template <TextureFormat F> inline std::uint32_t Sample(const std::uint8_t* pixels, int w, int h, float x, float y) {
    x -= 0.5f;
    y -= 0.5f;
    const float fx = std::floor(x), fy = std::floor(y);
    const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    const auto wx = static_cast<std::uint32_t>((x - fx) * 256.f);
    const auto wy = static_cast<std::uint32_t>((y - fy) * 256.f);
    const int xa = std::clamp(x0, 0, w - 1), xb = std::clamp(x0 + 1, 0, w - 1);
    const int ya = std::clamp(y0, 0, h - 1), yb = std::clamp(y0 + 1, 0, h - 1);
    const auto at = [pixels, w](int x, int y) {
        const auto index = static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x);
        return TexelAt<F>(pixels, index);
    };
    return Bilinear(at(xa, ya), at(xb, ya), at(xa, yb), at(xb, yb), wx, wy);
}

// Calls `draw` with the source's format as a compile-time constant, so that
// per-texel loops carry no test of it.
template <class Source, class Draw> decltype(auto) ByFormat(const Source& source, Draw&& draw) {
    if (source.format == TextureFormat::Coverage)
        return draw(std::integral_constant<TextureFormat, TextureFormat::Coverage>{});
    return draw(std::integral_constant<TextureFormat, TextureFormat::Rgba>{});
}

template <class Source> inline std::uint32_t SampleSource(const Source& s, float x, float y) {
    return ByFormat(s, [&](auto format) { return Sample<format()>(s.pixels, s.width, s.height, x, y); });
}

// Keys are mixed eight bytes at a time: every item is hashed every frame, and
// a byte at a time was a long chain of multiplies for each.
std::uint64_t Hash(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ size;
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, p + i, sizeof word);
        h = (h ^ word) * 0xBF58476D1CE4E5B9ull;
        h ^= h >> 31;
    }
    for (; i < size; ++i) h = (h ^ p[i]) * 0x94D049BB133111EBull;
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    return h ^ (h >> 32);
}

int Quantize(float texels) { return static_cast<int>(std::lround(texels * 16.f)); }

// Kept copies are made at most at this share of a screen's pixels a frame
// (in whole rows), so a new scene's copies are spread over its first frames
// instead of stalling one: a quarter of a screen costs a few milliseconds,
// which a scene's first frames, drawing it whole, can spare beside the rest.
constexpr std::size_t kFillShare = 4;
// Items a frame's lists have room for from the start (a level draws a few hundred).
constexpr std::size_t kListRoom = 1024;
// The damage grid's tiles, in output pixels.
constexpr int kTile = 16;
// A box is split around an opaque quad inside it that covers at least this
// many of its pixels and at least 1/kSplitShare of it; the parts around it
// may be split again, this many times over.
constexpr long long kSplitPixels = 64 * 64;
constexpr long long kSplitShare = 8;
constexpr int kSplitDepth = 2;
constexpr std::size_t kNoSplit = static_cast<std::size_t>(-1);

std::uint32_t* RowOf(const PixelTarget& target, int y) {
    return reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(target.pixels) +
                                            static_cast<std::ptrdiff_t>(y) * target.pitch);
}

}  // namespace

std::size_t SoftRenderer::ScaledKeyHash::operator()(const ScaledKey& k) const {
    return static_cast<std::size_t>(Hash(&k, sizeof k));
}

SoftRenderer::SoftRenderer() : scaled_(BlockPoolAllocator<std::pair<const ScaledKey, Scaled>>(pool_)) {
    packing_.reserve(kListRoom);
    planner_.damage().SetItemKey(&PictureKey);
    planner_.damage().SetTileSize(kTile);
}

void SoftRenderer::DropCaches() {
    scaled_.clear();
    store_.Reset(kStoreScreens * static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    storeSpent_ = false;
    scaledBytes_ = 0;
    blockPixels_ = 0;
    // Prepared items point into the copies.
    for (Prepared& p : prepared_) p.frame = 0;
}

std::size_t SoftRenderer::CachedBytes() const {
    return scaledBytes_;
}

bool SoftRenderer::SourceOf(TextureId id, Source& out) {
    const Texture* texture = Texture::Get(id);
    if (!texture) return false;
    out = {texture->Version(), texture->Width(), texture->Height(), nullptr, texture->Format(), texture};
    return true;
}

SoftRenderer::Aligned SoftRenderer::AlignOf(const DrawItem& item, const OutputMapping& mapping, int texWidth,
                                            int texHeight) {
    Vec2 out[4];
    for (int i = 0; i < 4; ++i)
        out[i] = {mapping.offsetX + item.corners[i].x * mapping.scale, mapping.offsetY + item.corners[i].y * mapping.scale};
    // Unrotated (or turned by quarter turns): every corner on the bounding box's corners.
    const float x0 = std::min({out[0].x, out[1].x, out[2].x, out[3].x});
    const float x1 = std::max({out[0].x, out[1].x, out[2].x, out[3].x});
    const float y0 = std::min({out[0].y, out[1].y, out[2].y, out[3].y});
    const float y1 = std::max({out[0].y, out[1].y, out[2].y, out[3].y});
    constexpr float eps = 0.01f;
    Aligned a;
    a.aligned = true;
    for (const Vec2& p : out)
        a.aligned = a.aligned && (std::abs(p.x - x0) < eps || std::abs(p.x - x1) < eps) &&
                    (std::abs(p.y - y0) < eps || std::abs(p.y - y1) < eps);
    if (!a.aligned) return a;
    // Pixel centres inside the quad are drawn, as a rasteriser would.
    a.px0 = static_cast<int>(std::lround(x0));
    a.py0 = static_cast<int>(std::lround(y0));
    a.w = static_cast<int>(std::lround(x1)) - a.px0;
    a.h = static_cast<int>(std::lround(y1)) - a.py0;
    for (int i = 0; i < 4; ++i) {
        const bool left = std::abs(out[i].x - x0) < eps;
        const bool top = std::abs(out[i].y - y0) < eps;
        const Vec2 t{item.uvs[i].x * static_cast<float>(texWidth), item.uvs[i].y * static_cast<float>(texHeight)};
        if (left && top) a.uvTL = t;
        else if (!left && top) a.uvTR = t;
        else if (left && !top) a.uvBL = t;
    }
    return a;
}

std::uint64_t SoftRenderer::PictureKey(const DrawItem& item, std::uint32_t version, const OutputMapping& mapping) {
    const Texture* texture = Texture::Get(item.texture);
    if (!texture) return DamageTracker::ExactKey(item, version, mapping);
    const Aligned a = AlignOf(item, mapping, texture->Width(), texture->Height());
    if (!a.aligned) return DamageTracker::ExactKey(item, version, mapping);
    // An unturned quad's pixels follow from its whole-pixel box, its texels
    // and its colour as the blend quantizes it.
    const Modulate mod(item.color);
    const std::uint32_t key[] = {item.texture,
                                 version,
                                 static_cast<std::uint32_t>(a.px0),
                                 static_cast<std::uint32_t>(a.py0),
                                 static_cast<std::uint32_t>(a.w),
                                 static_cast<std::uint32_t>(a.h),
                                 BitCast<std::uint32_t>(a.uvTL.x),
                                 BitCast<std::uint32_t>(a.uvTL.y),
                                 BitCast<std::uint32_t>(a.uvTR.x),
                                 BitCast<std::uint32_t>(a.uvTR.y),
                                 BitCast<std::uint32_t>(a.uvBL.x),
                                 BitCast<std::uint32_t>(a.uvBL.y),
                                 mod.r,
                                 mod.g,
                                 mod.b,
                                 mod.a};
    return Hash(key, sizeof key);
}

PixelBox SoftRenderer::CoveredPixels(const DrawItem& /*item*/, std::size_t index) {
    const Aligned& g = Prepare(*list_, index).geometry;
    return g.aligned ? PixelBox{g.px0, g.py0, g.w, g.h} : PixelBox{};
}

bool SoftRenderer::PaintsOpaque(const DrawItem& /*item*/, std::uint32_t /*version*/, std::size_t index,
                                const PixelBox& /*region*/) {
    // Opaque means every pixel of the quad's box, so of any region within it.
    return Prepare(*list_, index).opaque;
}

const std::vector<PixelBox>& SoftRenderer::Render(const DrawList& list, const PixelTarget& target, bool full) {
    ++frame_;
    if (target.width != width_ || target.height != height_) {
        width_ = target.width;
        height_ = target.height;
        full = true;
        // Copies are made for one output size.
        DropCaches();
    }
    mapping_ = OutputMapping::Fit(width_, height_);
    scale_ = mapping_.scale;
    offsetX_ = mapping_.offsetX;
    offsetY_ = mapping_.offsetY;
    const auto share =
        static_cast<std::ptrdiff_t>(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) / kFillShare);
    fillCredit_ = std::min(fillCredit_ + share, share);
    // A new scene's first frame that draws it (not one all under an opaque
    // fade) draws all of it, each part sampled that has no copy: it makes
    // their copies instead, all at once, so that the frames after it (the
    // scene coming in) draw from them instead of each making a share of them
    // and sampling the rest.
    if (list.sceneStart) sceneStart_ = true;
    if (sceneStart_) fillCredit_ = std::numeric_limits<std::ptrdiff_t>::max() / 2;
    list_ = &list;
    const std::vector<PixelBox>& dirty = planner_.Damage(list, mapping_, full, *this, {});
    // The per-item lists grow with room to spare, so a longer list in play seldom reallocates them.
    const std::size_t room = std::max(list.items.size() * 2, kListRoom);
    if (prepared_.capacity() < list.items.size()) prepared_.reserve(room);
    if (prepared_.size() < list.items.size()) prepared_.resize(list.items.size());
    if (askedNow_.capacity() < list.items.size()) askedNow_.reserve(room);
    // The letterbox bars stay black; the screen's clear colour fills the screen.
    const PixelBox screen = mapping_.Screen();
    for (const PixelBox& box : dirty) DrawBox(list, target, box, Intersect(box, screen), kSplitDepth);
    if (sceneDrawn_) sceneStart_ = sceneDrawn_ = false;
    std::swap(askedLast_, askedNow_);
    std::sort(askedLast_.begin(), askedLast_.end());
    askedNow_.clear();
    Evict();
    // Freed blocks wait for copies of their own size class; as sizes come and
    // go they would take ever more of the store, all of it touched memory.
    // Past a quarter of a screen of them the copies in use are packed to the
    // store's start (a move of a few megabytes, seldom: mostly as a scene's
    // copies go after the next scene started); when even that leaves less
    // than a screen free, every copy is dropped and made again.
    const std::size_t onePicture = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    if (store_.Capacity() - blockPixels_ < onePicture) DropCaches();
    else if (storeSpent_ || store_.Used() - blockPixels_ > onePicture / kWaitingShare) Pack();
    storeSpent_ = false;
    if (!scaled_.empty()) {
        TextureRegistry& registry = TextureRegistry::Instance();
        registry.EndFrame();
        std::size_t letGo = 0;
        for (const auto& [key, copy] : scaled_)
            if (copy.rows == key.h) letGo += registry.LetGoIfIdle(key.texture, kLetGoFrames, kLetGoBytes);
        if (letGo > 0) ReturnFreedMemory();
    }
    return dirty;
}

void SoftRenderer::DrawBox(const DrawList& list, const PixelTarget& target, const PixelBox& box, const PixelBox& clip,
                           int splits) {
    // What lies under the topmost opaque quad that covers the box is never
    // seen. Every quad above it is drawn: preparing a quad makes its scaled
    // copy as the frame's credit allows, in the same order whatever hides
    // what (the plan asks about every quad above the cover, from the top).
    const BoxPlan plan = planner_.PlanBox(list, box, clip, *this, {.hideCovered = false, .batch = false});
    const std::vector<PlanLayer>& layers = *plan.layers;
    // An opaque quad that covers much of the box but not all of it (a
    // popup's card over the scene) splits it: its part is drawn from that
    // quad up, and the rest around it as boxes of their own. The pixels are
    // the same; what is under the quad is not drawn and blended over first.
    const std::size_t cover = splits > 0 && box.x == clip.x && box.y == clip.y && box.w == clip.w && box.h == clip.h
                                  ? SplitCover(layers, plan.bottom, clip)
                                  : kNoSplit;
    if (cover != kNoSplit) {
        const Aligned& g = prepared_[cover].geometry;
        const PixelBox middle = Intersect({g.px0, g.py0, g.w, g.h}, clip);
        const PixelBox around[] = {
            {clip.x, clip.y, clip.w, middle.y - clip.y},
            {clip.x, middle.y, middle.x - clip.x, middle.h},
            {middle.Right(), middle.y, clip.Right() - middle.Right(), middle.h},
            {clip.x, middle.Bottom(), clip.w, clip.Bottom() - middle.Bottom()},
        };
        // The plan's layers are the planner's scratch: each call below makes its own.
        DrawBox(list, target, middle, middle, 0);
        for (const PixelBox& part : around)
            if (!part.IsEmpty()) DrawBox(list, target, part, part, splits - 1);
        return;
    }
    const PixelBox screen = mapping_.Screen();
    if (plan.clear) {
        const std::uint32_t clear = planner_.damage().ClearPixel();
        for (int y = box.y; y < box.Bottom(); ++y) {
            std::uint32_t* row = RowOf(target, y);
            const bool inside = y >= screen.y && y < screen.Bottom();
            for (int x = box.x; x < box.Right(); ++x)
                row[x] = inside && x >= screen.x && x < screen.Right() ? clear : 0xFF000000u;
        }
    }
    for (std::size_t k = plan.bottom; k < layers.size(); ++k) {
        const std::size_t i = layers[k].item;
        const Prepared& p = Prepare(list, i);
        if (!p.drawable) continue;
        if (p.geometry.aligned) DrawAxisAligned(list.items[i], p, target, clip);
        else DrawTransformed(list.items[i], p.source, target, clip);
    }
}

std::size_t SoftRenderer::SplitCover(const std::vector<PlanLayer>& layers, std::size_t bottom, const PixelBox& clip) {
    const auto area = [](const PixelBox& b) { return static_cast<long long>(b.w) * b.h; };
    // The topmost opaque quad above the box's cover with a big enough part of it.
    for (std::size_t k = layers.size(); k-- > bottom + 1;) {
        const std::size_t i = layers[k].item;
        const Prepared& p = prepared_[i];
        if (p.frame != frame_ || !p.opaque || !p.geometry.aligned) continue;
        const PixelBox part = Intersect({p.geometry.px0, p.geometry.py0, p.geometry.w, p.geometry.h}, clip);
        if (area(part) >= kSplitPixels && area(part) * kSplitShare >= area(clip)) return i;
    }
    return kNoSplit;
}

void SoftRenderer::Pack() {
    packing_.clear();
    for (auto& [key, copy] : scaled_) packing_.push_back(&copy);
    std::sort(packing_.begin(), packing_.end(),
              [](const Scaled* a, const Scaled* b) { return a->block.pixels < b->block.pixels; });
    // In address order, each block moves down or stays: memmove never
    // overwrites a block not yet moved.
    std::size_t at = 0;
    for (Scaled* copy : packing_) {
        std::uint32_t* to = store_.At(at);
        if (to != copy->block.pixels)
            std::memmove(to, copy->block.pixels, copy->block.capacity * sizeof(std::uint32_t));
        copy->block.pixels = to;
        at += copy->block.capacity;
    }
    store_.Packed(at);
}

void SoftRenderer::Evict() {
    const std::size_t budget = kScaledScreens * static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4;
    if (scaledBytes_ <= budget && frame_ % kIdleFrames != 0) return;
    // Copies not used for a while go, and all unused ones when over budget.
    const std::uint64_t keepFrom =
        scaledBytes_ > budget ? frame_ : (frame_ > kIdleFrames ? frame_ - kIdleFrames : 0);
    for (auto it = scaled_.begin(); it != scaled_.end();) {
        if (it->second.lastUsed >= keepFrom || StillShown(it->first.texture)) {
            ++it;
            continue;
        }
        scaledBytes_ -= PixelsOf(it->first) * 4;
        blockPixels_ -= it->second.block.capacity;
        store_.Give(it->second.block);
        it = scaled_.erase(it);
    }
}

bool SoftRenderer::StillShown(TextureId texture) const {
    const Texture* art = Texture::Get(texture);
    if (!art || art->Held() || !list_) return false;
    return std::any_of(list_->items.begin(), list_->items.end(),
                       [texture](const DrawItem& item) { return item.texture == texture; });
}

bool SoftRenderer::SeenBefore(const ScaledKey& key) {
    const std::size_t hash = ScaledKeyHash{}(key);
    askedNow_.push_back(hash);
    return std::binary_search(askedLast_.begin(), askedLast_.end(), hash);
}

bool SoftRenderer::UniformColour(const DrawItem& item, Source& source, const Aligned& g, std::uint32_t& colour) {
    // One colour all over (a solid rectangle, the middle of a rounded one): a fill.
    const bool uniform = (source.width == 1 && source.height == 1) ||
                         (std::abs(g.uvTR.x - g.uvTL.x) < 1e-3f && std::abs(g.uvTR.y - g.uvTL.y) < 1e-3f &&
                          std::abs(g.uvBL.x - g.uvTL.x) < 1e-3f && std::abs(g.uvBL.y - g.uvTL.y) < 1e-3f);
    if (!uniform) return false;
    const Vec2 du = (g.uvTR - g.uvTL) / static_cast<float>(g.w);
    const Vec2 dv = (g.uvBL - g.uvTL) / static_cast<float>(g.h);
    const Vec2 t = g.uvTL + du * 0.5f + dv * 0.5f;
    Read(source);
    colour = Modulate(item.color).Apply(SampleSource(source, t.x, t.y));
    return true;
}

bool SoftRenderer::TranslucentCover(const DrawItem& item, int width, int height, std::uint32_t& colour) {
    Source source;
    if (!SourceOf(item.texture, source)) return false;
    const OutputMapping mapping = OutputMapping::Fit(width, height);
    const Aligned g = AlignOf(item, mapping, source.width, source.height);
    if (!g.aligned || g.w <= 0 || g.h <= 0) return false;
    // Drawn, it would be clipped to the screen: it must reach all of it.
    const PixelBox screen = mapping.Screen();
    const PixelBox covered = Intersect({g.px0, g.py0, g.w, g.h}, screen);
    if (covered.x != screen.x || covered.y != screen.y || covered.w != screen.w || covered.h != screen.h) return false;
    if (!UniformColour(item, source, g, colour)) return false;
    const std::uint32_t alpha = colour >> 24;
    return alpha != 0 && alpha != 255;
}

void SoftRenderer::CoverRow(const std::uint32_t* from, std::uint32_t* to, int count, std::uint32_t colour) {
    OverRun(from, to, count, colour);
}

SoftRenderer::Prepared& SoftRenderer::Prepare(const DrawList& list, std::size_t i) {
    Prepared& p = prepared_[i];
    if (p.frame == frame_) return p;
    p = Prepared{};
    p.frame = frame_;
    const DrawItem& item = list.items[i];
    if (!SourceOf(item.texture, p.source)) return p;
    const Aligned& g = p.geometry = AlignOf(item, mapping_, p.source.width, p.source.height);
    if (!g.aligned) {
        Read(p.source);
        p.drawable = true;
        return p;
    }
    if (g.w <= 0 || g.h <= 0) return p;
    p.drawable = true;
    p.du = (g.uvTR - g.uvTL) / static_cast<float>(g.w);
    p.dv = (g.uvBL - g.uvTL) / static_cast<float>(g.h);
    p.straight = p.du.y == 0.f && p.dv.x == 0.f;
    const Modulate mod(item.color);
    p.uniform = UniformColour(item, p.source, g, p.colour);
    if (p.uniform) {
        p.opaque = p.colour >> 24 == 255;
        return p;
    }
    // A part drawn texel for texel is its own copy: drawn from the texture,
    // it gives the same pixels without a second one in memory.
    p.direct = p.du == Vec2{1.f, 0.f} && p.dv == Vec2{0.f, 1.f} && g.uvTL.x == std::floor(g.uvTL.x) &&
               g.uvTL.y == std::floor(g.uvTL.y) && g.uvTL.x >= 0.f && g.uvTL.y >= 0.f &&
               g.uvTL.x + static_cast<float>(g.w) <= static_cast<float>(p.source.width) &&
               g.uvTL.y + static_cast<float>(g.h) <= static_cast<float>(p.source.height);
    if (p.direct) {
        Read(p.source);
        return p;
    }
    const ScaledKey key{item.texture,       p.source.version,   Quantize(g.uvTL.x), Quantize(g.uvTL.y),
                        Quantize(g.uvTR.x), Quantize(g.uvTR.y), Quantize(g.uvBL.x), Quantize(g.uvBL.y),
                        g.w,                g.h};
    // A size seen for the first time may be a step of an animation: sampled
    // straight from the texture until it holds for another frame. Its copy is
    // then made row by row as frames have credit for it; the rows not made
    // yet are sampled. A scene's first frame makes every copy at once.
    // A whole copy draws the part without a texel of the texture.
    if (sceneStart_) sceneDrawn_ = true;
    const auto it = scaled_.find(key);
    if (it == scaled_.end() || it->second.rows < g.h) Read(p.source);
    if (it != scaled_.end()) {
        p.copy = &it->second;
        if (p.copy->rows < g.h && fillCredit_ > 0) FillRows(*p.copy, p);
    } else if (const bool seen = SeenBefore(key); (seen || sceneStart_) && fillCredit_ > 0) {
        p.copy = MakeCopy(key, p);
    }
    if (p.copy) {
        p.copy->lastUsed = frame_;
        p.opaque = p.copy->rows == g.h && p.copy->opaque && mod.a == 256;
    }
    return p;
}

void SoftRenderer::FillColumns(const Prepared& p, int x0, int x1) {
    if (columns_.size() < static_cast<std::size_t>(p.geometry.w)) columns_.resize(static_cast<std::size_t>(p.geometry.w));
    for (int x = x0; x < x1; ++x) {
        const float sx = p.geometry.uvTL.x + p.du.x * (static_cast<float>(x) + 0.5f) - 0.5f;
        const float fx = std::floor(sx);
        const int t = static_cast<int>(fx);
        columns_[static_cast<std::size_t>(x)] = {std::clamp(t, 0, p.source.width - 1),
                                                 std::clamp(t + 1, 0, p.source.width - 1),
                                                 static_cast<std::uint32_t>((sx - fx) * 256.f)};
    }
}

void SoftRenderer::SampleRow(const Prepared& p, int y, int x0, int x1, std::uint32_t* out) {
    const Source& source = p.source;
    if (!p.straight) {
        // The texel under output pixel x, y of the quad: the same whether it
        // comes from a kept copy or is sampled now, so a partly redrawn quad
        // shows no seam.
        for (int x = x0; x < x1; ++x) {
            const Vec2 t = p.geometry.uvTL + p.du * (static_cast<float>(x) + 0.5f) + p.dv * (static_cast<float>(y) + 0.5f);
            *out++ = SampleSource(source, t.x, t.y);
        }
        return;
    }
    // Unturned quads (u along x, v along y) look the columns up in the table
    // of FillColumns: the same texels, found faster.
    const float sy = p.geometry.uvTL.y + p.dv.y * (static_cast<float>(y) + 0.5f) - 0.5f;
    const float fy = std::floor(sy);
    const int ty = static_cast<int>(fy);
    const auto wy = static_cast<std::uint32_t>((sy - fy) * 256.f);
    const auto width = static_cast<std::size_t>(source.width);
    const std::size_t rowA = static_cast<std::size_t>(std::clamp(ty, 0, source.height - 1)) * width;
    const std::size_t rowB = static_cast<std::size_t>(std::clamp(ty + 1, 0, source.height - 1)) * width;
    const Column* columns = columns_.data();
    ByFormat(source, [&](auto format) {
        const std::uint8_t* pixels = source.pixels;
        for (int x = x0; x < x1; ++x) {
            const Column& c = columns[static_cast<std::size_t>(x)];
            const auto a = static_cast<std::size_t>(c.a), b = static_cast<std::size_t>(c.b);
            *out++ = Bilinear(TexelAt<format()>(pixels, rowA + a), TexelAt<format()>(pixels, rowA + b),
                              TexelAt<format()>(pixels, rowB + a), TexelAt<format()>(pixels, rowB + b), c.weight,
                              wy);
        }
    });
}

SoftRenderer::Scaled* SoftRenderer::MakeCopy(const ScaledKey& key, const Prepared& p) {
    Scaled copy;
    copy.block = store_.Take(PixelsOf(key));
    if (!copy.block.pixels) {
        storeSpent_ = true;
        return nullptr;
    }
    copy.opaque = true;
    scaledBytes_ += PixelsOf(key) * 4;
    blockPixels_ += copy.block.capacity;
    Scaled* made = &scaled_.emplace(key, std::move(copy)).first->second;
    FillRows(*made, p);
    return made;
}

void SoftRenderer::FillRows(Scaled& copy, const Prepared& p) {
    const int w = p.geometry.w, h = p.geometry.h;
    // As many rows as the frame's credit pays for, at least one.
    const auto rows = static_cast<int>(std::min<std::ptrdiff_t>(h - copy.rows, (fillCredit_ + w - 1) / w));
    if (rows <= 0) return;
    if (p.straight) FillColumns(p, 0, w);
    std::uint32_t* runs = copy.block.pixels + static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    for (int y = copy.rows; y < copy.rows + rows; ++y) {
        std::uint32_t* row = copy.block.pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
        SampleRow(p, y, 0, w, row);
        // The row's longest run of opaque pixels.
        int first = 0, end = 0;
        for (int x = 0; x < w;) {
            if (row[x] >> 24 != 255) {
                ++x;
                continue;
            }
            const int from = x;
            while (x < w && row[x] >> 24 == 255) ++x;
            if (x - from > end - first) first = from, end = x;
        }
        runs[y] = static_cast<std::uint32_t>(first) | static_cast<std::uint32_t>(end) << 16;
        copy.opaque = copy.opaque && first == 0 && end == w;
    }
    copy.rows += rows;
    fillCredit_ -= static_cast<std::ptrdiff_t>(rows) * w;
}

void SoftRenderer::DrawAxisAligned(const eng::DrawItem& item, const Prepared& p, const PixelTarget& target,
                                   PixelBox clip) {
    const Aligned& g = p.geometry;
    const PixelBox area = Intersect({g.px0, g.py0, g.w, g.h}, clip);
    if (area.IsEmpty()) return;
    if (p.uniform) {
        for (int y = area.y; y < area.Bottom(); ++y) {
            std::uint32_t* row = RowOf(target, y);
            if (p.colour >> 24 == 255) std::fill(row + area.x, row + area.Right(), p.colour);
            else if (p.colour >> 24 != 0) OverRun(row + area.x, row + area.x, area.w, p.colour);
        }
        return;
    }
    const Modulate mod(item.color);
    // Columns of the quad drawn, and the output rows drawn from its copy.
    const int lo = area.x - g.px0, hi = area.Right() - g.px0;
    if (p.direct) {
        const auto tx = static_cast<std::size_t>(g.uvTL.x), ty = static_cast<std::size_t>(g.uvTL.y);
        const auto width = static_cast<std::size_t>(p.source.width);
        ByFormat(p.source, [&](auto format) {
            for (int y = area.y; y < area.Bottom(); ++y) {
                std::uint32_t* row = RowOf(target, y) + g.px0;
                const std::size_t from = (ty + static_cast<std::size_t>(y - g.py0)) * width + tx;
                for (int x = lo; x < hi; ++x) {
                    const std::uint32_t texel = TexelAt<format()>(p.source.pixels, from + static_cast<std::size_t>(x));
                    row[x] = OverAnyAlpha(row[x], mod.Apply(texel));
                }
            }
        });
        return;
    }
    const int copied = p.copy ? std::clamp(g.py0 + p.copy->rows, area.y, area.Bottom()) : area.y;
    if (copied < area.Bottom()) {
        if (p.straight) FillColumns(p, lo, hi);
        if (rowTexels_.size() < static_cast<std::size_t>(area.w)) rowTexels_.resize(static_cast<std::size_t>(area.w));
        for (int y = copied; y < area.Bottom(); ++y) {
            std::uint32_t* row = RowOf(target, y);
            std::uint32_t* texels = rowTexels_.data();
            SampleRow(p, y - g.py0, lo, hi, texels);
            if (mod.identity) OverSpan(row + area.x, texels, area.w);
            else ModulatedOverSpan(row + area.x, texels, area.w, mod);
        }
    }
    if (!p.copy) return;
    const std::uint32_t* pixels = p.copy->block.pixels;
    const std::uint32_t* runs = pixels + static_cast<std::size_t>(g.w) * static_cast<std::size_t>(g.h);
    for (int y = area.y; y < copied; ++y) {
        std::uint32_t* row = RowOf(target, y) + g.px0;
        const std::uint32_t* src = pixels + static_cast<std::ptrdiff_t>(y - g.py0) * g.w;
        if (!mod.identity) {
            ModulatedOverSpan(row + lo, src + lo, hi - lo, mod);
            continue;
        }
        // The opaque run is copied as it is, the rest blended.
        const std::uint32_t run = runs[y - g.py0];
        const int first = std::clamp(static_cast<int>(run & 0xFFFFu), lo, hi);
        const int end = std::clamp(static_cast<int>(run >> 16), first, hi);
        OverSpan(row + lo, src + lo, first - lo);
        CopyRun(row + first, src + first, end - first);
        OverSpan(row + end, src + end, hi - end);
    }
}

void SoftRenderer::DrawTransformed(const eng::DrawItem& item, const Source& source, const PixelTarget& target,
                                   PixelBox clip) {
    // The quad as a parallelogram: p = c0 + e1 s + e2 t for s, t in 0..1.
    const Vec2 c0{offsetX_ + item.corners[0].x * scale_, offsetY_ + item.corners[0].y * scale_};
    const Vec2 e1 = (item.corners[1] - item.corners[0]) * scale_;
    const Vec2 e2 = (item.corners[3] - item.corners[0]) * scale_;
    const float det = e1.x * e2.y - e1.y * e2.x;
    if (std::abs(det) < 1e-6f) return;
    // d(s, t) per output pixel step in x and in y.
    const float dsdx = e2.y / det, dsdy = -e2.x / det;
    const float dtdx = -e1.y / det, dtdy = e1.x / det;
    const float tw = static_cast<float>(source.width), th = static_cast<float>(source.height);
    const Vec2 uv0{item.uvs[0].x * tw, item.uvs[0].y * th};
    const Vec2 uvS = Vec2{item.uvs[1].x * tw, item.uvs[1].y * th} - uv0;
    const Vec2 uvT = Vec2{item.uvs[3].x * tw, item.uvs[3].y * th} - uv0;
    float bx0 = c0.x, bx1 = c0.x, by0 = c0.y, by1 = c0.y;
    for (const Vec2& p : {c0 + e1, c0 + e2, c0 + e1 + e2}) {
        bx0 = std::min(bx0, p.x), bx1 = std::max(bx1, p.x), by0 = std::min(by0, p.y), by1 = std::max(by1, p.y);
    }
    const PixelBox area = Intersect({static_cast<int>(std::floor(bx0)), static_cast<int>(std::floor(by0)),
                                     static_cast<int>(std::ceil(bx1) - std::floor(bx0)) + 1,
                                     static_cast<int>(std::ceil(by1) - std::floor(by0)) + 1},
                                    clip);
    const Modulate mod(item.color);
    for (int y = area.y; y < area.Bottom(); ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(target.pixels) +
                                                     static_cast<std::ptrdiff_t>(y) * target.pitch);
        const float ry = static_cast<float>(y) + 0.5f - c0.y;
        // Worked out from the pixel's own place, not stepped from the clip's
        // edge, so that a pixel comes out the same however the quad is clipped.
        const float rx = 0.5f - c0.x;
        const float s0 = rx * dsdx + ry * dsdy, t0 = rx * dtdx + ry * dtdy;
        for (int x = area.x; x < area.Right(); ++x) {
            const float s = s0 + static_cast<float>(x) * dsdx, t = t0 + static_cast<float>(x) * dtdx;
            if (s < 0.f || s >= 1.f || t < 0.f || t >= 1.f) continue;
            const float u = uv0.x + uvS.x * s + uvT.x * t, v = uv0.y + uvS.y * s + uvT.y * t;
            row[x] = Over(row[x], mod.Apply(SampleSource(source, u, v)));
        }
    }
}

}  // namespace eng
