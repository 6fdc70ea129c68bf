#include "engine/render/soft/SoftRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>


namespace eng {
namespace {
// Copies of scaled parts beyond this many screens' worth of bytes are dropped once unused.
constexpr std::size_t kScaledScreens = 3;
// Frames after which an unused copy goes.
constexpr std::uint64_t kIdleFrames = 600;
// Buffers of dropped copies kept for new ones, so steady play allocates nothing.
constexpr std::size_t kMaxSpare = 64;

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

// One texel of straight-alpha RGBA8, premultiplied, as 0xAARRGGBB.
inline std::uint32_t Premultiply(const std::uint8_t* p) {
    const std::uint32_t a = p[3];
    if (a == 255) return 0xFF000000u | (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
    if (a == 0) return 0;
    const auto pm = [a](std::uint32_t c) { return (c * a + 127) / 255; };
    return (a << 24) | (pm(p[0]) << 16) | (pm(p[1]) << 8) | pm(p[2]);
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

// Bilinear sample, premultiplied, of an RGBA8 image at texel coordinates
// (centres at +0.5), clamped to its edges.
inline std::uint32_t Sample(const std::uint8_t* pixels, int w, int h, float x, float y) {
    x -= 0.5f;
    y -= 0.5f;
    const float fx = std::floor(x), fy = std::floor(y);
    const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    const auto wx = static_cast<std::uint32_t>((x - fx) * 256.f);
    const auto wy = static_cast<std::uint32_t>((y - fy) * 256.f);
    const int xa = std::clamp(x0, 0, w - 1), xb = std::clamp(x0 + 1, 0, w - 1);
    const int ya = std::clamp(y0, 0, h - 1), yb = std::clamp(y0 + 1, 0, h - 1);
    const auto at = [pixels, w](int x, int y) {
        return Premultiply(pixels + (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + x) * 4);
    };
    return Bilinear(at(xa, ya), at(xb, ya), at(xa, yb), at(xb, yb), wx, wy);
}

std::uint64_t Hash(const void* data, std::size_t size, std::uint64_t h = 1469598103934665603ull) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

int Quantize(float texels) { return static_cast<int>(std::lround(texels * 16.f)); }
}  // namespace

std::size_t SoftRenderer::ScaledKeyHash::operator()(const ScaledKey& k) const {
    return static_cast<std::size_t>(Hash(&k, sizeof k));
}

SoftRenderer::SoftRenderer() : scaled_(&pool_) { spare_.reserve(kMaxSpare); }

void SoftRenderer::DropCaches() {
    scaled_.clear();
    spare_.clear();
    spareBytes_ = 0;
    scaledBytes_ = 0;
}

std::size_t SoftRenderer::CachedBytes() const {
    return scaledBytes_;
}

bool SoftRenderer::SourceOf(TextureId id, Source& out) {
    const Texture* texture = Texture::Get(id);
    if (!texture) return false;
    out = {texture->Version(), texture->Width(), texture->Height(), texture->Pixels()};
    return true;
}

const std::vector<PixelBox>& SoftRenderer::Render(const DrawList& list, const PixelTarget& target, bool full) {
    ++frame_;
    if (target.width != width_ || target.height != height_) {
        width_ = target.width;
        height_ = target.height;
        full = true;
    }
    const OutputMapping mapping = OutputMapping::Fit(width_, height_);
    scale_ = mapping.scale;
    offsetX_ = mapping.offsetX;
    offsetY_ = mapping.offsetY;
    const std::vector<PixelBox>& dirty = damage_.Find(list, mapping, full);
    // The letterbox bars stay black; the screen's clear colour fills the screen.
    const PixelBox screen = mapping.Screen();
    const std::uint32_t clear = damage_.ClearPixel();
    for (const PixelBox& box : dirty) {
        for (int y = box.y; y < box.Bottom(); ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(target.pixels) +
                                                         static_cast<std::ptrdiff_t>(y) * target.pitch);
            const bool inside = y >= screen.y && y < screen.Bottom();
            for (int x = box.x; x < box.Right(); ++x)
                row[x] = inside && x >= screen.x && x < screen.Right() ? clear : 0xFF000000u;
        }
        const PixelBox clip = Intersect(box, screen);
        if (clip.IsEmpty()) continue;
        for (std::size_t i = 0; i < list.items.size(); ++i) {
            if (Intersect(damage_.BoxOf(i), clip).IsEmpty()) continue;
            if (Source source; SourceOf(list.items[i].texture, source)) DrawOne(list.items[i], source, target, clip);
        }
    }
    Evict();
    return dirty;
}

void SoftRenderer::Evict() {
    const std::size_t budget = kScaledScreens * static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4;
    if (scaledBytes_ <= budget && frame_ % kIdleFrames != 0) return;
    // Copies not used for a while go, and all unused ones when over budget.
    const std::uint64_t keepFrom =
        scaledBytes_ > budget ? frame_ : (frame_ > kIdleFrames ? frame_ - kIdleFrames : 0);
    for (auto it = scaled_.begin(); it != scaled_.end();) {
        if (it->second.lastUsed >= keepFrom) {
            ++it;
            continue;
        }
        scaledBytes_ -= it->second.pixels.size() * 4;
        // The buffer is kept for a later copy of about its size, up to a screen's worth.
        if (spareBytes_ + it->second.pixels.capacity() * 4 <= budget / kScaledScreens && spare_.size() < kMaxSpare) {
            spareBytes_ += it->second.pixels.capacity() * 4;
            spare_.push_back(std::move(it->second.pixels));
        }
        it = scaled_.erase(it);
    }
}

std::vector<std::uint32_t> SoftRenderer::TakeBuffer(std::size_t pixels) {
    // The smallest spare buffer that holds `pixels`.
    std::size_t best = spare_.size();
    for (std::size_t i = 0; i < spare_.size(); ++i)
        if (spare_[i].capacity() >= pixels && (best == spare_.size() || spare_[i].capacity() < spare_[best].capacity()))
            best = i;
    std::vector<std::uint32_t> buffer;
    if (best < spare_.size()) {
        spareBytes_ -= spare_[best].capacity() * 4;
        buffer = std::move(spare_[best]);
        spare_[best] = std::move(spare_.back());
        spare_.pop_back();
    }
    buffer.resize(pixels);
    return buffer;
}

bool SoftRenderer::SeenBefore(const ScaledKey& key) {
    const std::size_t hash = ScaledKeyHash{}(key);
    Recent& slot = recent_[hash % recent_.size()];
    const bool seen = slot.hash == hash && slot.frame + 1 >= frame_ && slot.frame != frame_;
    if (slot.hash != hash || slot.frame != frame_) slot = {hash, frame_};
    return seen;
}

void SoftRenderer::DrawOne(const eng::DrawItem& item, const Source& source, const PixelTarget& target,
                            PixelBox clip) {
    Vec2 out[4];
    for (int i = 0; i < 4; ++i) out[i] = {offsetX_ + item.corners[i].x * scale_, offsetY_ + item.corners[i].y * scale_};
    // Unrotated (or turned by quarter turns): every corner on the bounding box's corners.
    const float x0 = std::min({out[0].x, out[1].x, out[2].x, out[3].x});
    const float x1 = std::max({out[0].x, out[1].x, out[2].x, out[3].x});
    const float y0 = std::min({out[0].y, out[1].y, out[2].y, out[3].y});
    const float y1 = std::max({out[0].y, out[1].y, out[2].y, out[3].y});
    constexpr float eps = 0.01f;
    bool aligned = true;
    for (const Vec2& p : out)
        aligned = aligned && (std::abs(p.x - x0) < eps || std::abs(p.x - x1) < eps) &&
                  (std::abs(p.y - y0) < eps || std::abs(p.y - y1) < eps);
    if (aligned) DrawAxisAligned(item, source, target, clip, x0, y0, x1, y1);
    else DrawTransformed(item, source, target, clip);
}

void SoftRenderer::DrawAxisAligned(const eng::DrawItem& item, const Source& source, const PixelTarget& target,
                                   PixelBox clip, float x0, float y0, float x1, float y1) {
    // Pixel centres inside the quad are drawn, as a rasteriser would.
    const int px0 = static_cast<int>(std::lround(x0)), px1 = static_cast<int>(std::lround(x1));
    const int py0 = static_cast<int>(std::lround(y0)), py1 = static_cast<int>(std::lround(y1));
    const int w = px1 - px0, h = py1 - py0;
    if (w <= 0 || h <= 0) return;
    // The texture coordinates at the output's top-left, top-right and bottom-left corners.
    Vec2 uvTL, uvTR, uvBL;
    for (int i = 0; i < 4; ++i) {
        const bool left = std::abs(item.corners[i].x * scale_ + offsetX_ - x0) < 0.01f;
        const bool top = std::abs(item.corners[i].y * scale_ + offsetY_ - y0) < 0.01f;
        const Vec2 t{item.uvs[i].x * static_cast<float>(source.width), item.uvs[i].y * static_cast<float>(source.height)};
        if (left && top) uvTL = t;
        else if (!left && top) uvTR = t;
        else if (left && !top) uvBL = t;
    }
    const ScaledKey key{item.texture, source.version, Quantize(uvTL.x), Quantize(uvTL.y), Quantize(uvTR.x),
                        Quantize(uvTR.y), Quantize(uvBL.x), Quantize(uvBL.y), w, h};
    const Vec2 du = (uvTR - uvTL) / static_cast<float>(w), dv = (uvBL - uvTL) / static_cast<float>(h);
    // The texel under output pixel x, y of the quad: the same whether it
    // comes from a kept copy or is sampled now, so a partly redrawn quad
    // shows no seam.
    const auto texel = [&](int x, int y) {
        const Vec2 t = uvTL + du * (static_cast<float>(x) + 0.5f) + dv * (static_cast<float>(y) + 0.5f);
        return Sample(source.pixels, source.width, source.height, t.x, t.y);
    };
    // Texels x0..x1 of row y into `out`. Unturned quads (u along x, v along
    // y) look the columns up in a table made once per quad: the same texels
    // as `texel` gives, found faster.
    const bool straight = du.y == 0.f && dv.x == 0.f;
    if (straight) {
        columns_.resize(static_cast<std::size_t>(w));
        for (int x = 0; x < w; ++x) {
            const float sx = uvTL.x + du.x * (static_cast<float>(x) + 0.5f) - 0.5f;
            const float fx = std::floor(sx);
            const int x0 = static_cast<int>(fx);
            columns_[static_cast<std::size_t>(x)] = {std::clamp(x0, 0, source.width - 1),
                                                     std::clamp(x0 + 1, 0, source.width - 1),
                                                     static_cast<std::uint32_t>((sx - fx) * 256.f)};
        }
    }
    const auto sampleRow = [&](int y, int x0, int x1, std::uint32_t* out) {
        if (!straight) {
            for (int x = x0; x < x1; ++x) *out++ = texel(x, y);
            return;
        }
        const float sy = uvTL.y + dv.y * (static_cast<float>(y) + 0.5f) - 0.5f;
        const float fy = std::floor(sy);
        const int ty = static_cast<int>(fy);
        const auto wy = static_cast<std::uint32_t>((sy - fy) * 256.f);
        const std::uint8_t* rowA = source.pixels + static_cast<std::size_t>(std::clamp(ty, 0, source.height - 1)) *
                                                       static_cast<std::size_t>(source.width) * 4;
        const std::uint8_t* rowB = source.pixels + static_cast<std::size_t>(std::clamp(ty + 1, 0, source.height - 1)) *
                                                       static_cast<std::size_t>(source.width) * 4;
        for (int x = x0; x < x1; ++x) {
            const Column& c = columns_[static_cast<std::size_t>(x)];
            *out++ = Bilinear(Premultiply(rowA + c.a * 4), Premultiply(rowA + c.b * 4), Premultiply(rowB + c.a * 4),
                              Premultiply(rowB + c.b * 4), c.weight, wy);
        }
    };
    const PixelBox area = Intersect({px0, py0, w, h}, clip);
    const Modulate mod(item.color);
    // One colour all over (a solid rectangle, the middle of a rounded one): a fill.
    const bool uniform = (source.width == 1 && source.height == 1) ||
                         (std::abs(uvTR.x - uvTL.x) < 1e-3f && std::abs(uvTR.y - uvTL.y) < 1e-3f &&
                          std::abs(uvBL.x - uvTL.x) < 1e-3f && std::abs(uvBL.y - uvTL.y) < 1e-3f);
    if (uniform) {
        const std::uint32_t colour = mod.Apply(texel(0, 0));
        for (int y = area.y; y < area.Bottom(); ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(target.pixels) +
                                                         static_cast<std::ptrdiff_t>(y) * target.pitch);
            if (colour >> 24 == 255) std::fill(row + area.x, row + area.Right(), colour);
            else
                for (int x = area.x; x < area.Right(); ++x) row[x] = Over(row[x], colour);
        }
        return;
    }
    auto it = scaled_.find(key);
    if (it == scaled_.end() && !SeenBefore(key)) {
        // A size seen for the first time may be a step of an animation:
        // sampled straight from the texture until it holds for another frame.
        rowTexels_.resize(static_cast<std::size_t>(std::max(0, area.w)));
        for (int y = area.y; y < area.Bottom(); ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(target.pixels) +
                                                         static_cast<std::ptrdiff_t>(y) * target.pitch);
            sampleRow(y - py0, area.x - px0, area.Right() - px0, rowTexels_.data());
            const std::uint32_t* texels = rowTexels_.data();
            for (int x = area.x; x < area.Right(); ++x) row[x] = Over(row[x], mod.Apply(*texels++));
        }
        return;
    }
    if (it == scaled_.end()) {
        Scaled copy;
        copy.pixels = TakeBuffer(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        for (int y = 0; y < h; ++y)
            sampleRow(y, 0, w, copy.pixels.data() + static_cast<std::size_t>(y) * w);
        scaledBytes_ += copy.pixels.size() * 4;
        it = scaled_.emplace(key, std::move(copy)).first;
    }
    it->second.lastUsed = frame_;
    const std::uint32_t* pixels = it->second.pixels.data();
    for (int y = area.y; y < area.Bottom(); ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(target.pixels) +
                                                     static_cast<std::ptrdiff_t>(y) * target.pitch);
        const std::uint32_t* src = pixels + static_cast<std::ptrdiff_t>(y - py0) * w + (area.x - px0);
        if (mod.identity)
            for (int x = area.x; x < area.Right(); ++x) row[x] = Over(row[x], *src++);
        else
            for (int x = area.x; x < area.Right(); ++x) row[x] = Over(row[x], mod.Apply(*src++));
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
        float rx = static_cast<float>(area.x) + 0.5f - c0.x;
        float s = rx * dsdx + ry * dsdy, t = rx * dtdx + ry * dtdy;
        for (int x = area.x; x < area.Right(); ++x, s += dsdx, t += dtdx) {
            if (s < 0.f || s >= 1.f || t < 0.f || t >= 1.f) continue;
            const float u = uv0.x + uvS.x * s + uvT.x * t, v = uv0.y + uvS.y * s + uvT.y * t;
            row[x] = Over(row[x], mod.Apply(Sample(source.pixels, source.width, source.height, u, v)));
        }
    }
}

}  // namespace eng
