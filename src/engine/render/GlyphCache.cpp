#include "engine/render/GlyphCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <tuple>

#include "engine/render/Painter.h"

namespace eng {
namespace {
constexpr int kPadding = 1;  // transparent gap around every glyph so filtering never bleeds

int NextPowerOfTwo(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}
}  // namespace

struct GlyphCache::Impl {
    TTF_Font* font = nullptr;
};

GlyphCache& GlyphCache::For(const std::string& file, int faceIndex, int pixelSize) {
    static std::map<std::tuple<std::string, int, int>, std::unique_ptr<GlyphCache>> caches;
    pixelSize = std::max(1, pixelSize);
    auto key = std::make_tuple(file, faceIndex, pixelSize);
    auto it = caches.find(key);
    if (it == caches.end())
        it = caches.emplace(std::move(key), std::unique_ptr<GlyphCache>(new GlyphCache(file, faceIndex, pixelSize)))
                 .first;
    return *it->second;
}

GlyphCache::GlyphCache(const std::string& file, int faceIndex, int pixelSize)
    : impl_(std::make_unique<Impl>()), pixelSize_(pixelSize) {
    // Fonts stay open for the whole program, so the library is never shut down.
    if (!TTF_WasInit() && TTF_Init() != 0) throw std::runtime_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
    impl_->font = TTF_OpenFontIndex(file.c_str(), pixelSize, faceIndex);
    if (!impl_->font)
        throw std::runtime_error("cannot open the font file " + file + ": " + TTF_GetError());
    ascent_ = static_cast<float>(TTF_FontAscent(impl_->font));
    descent_ = static_cast<float>(TTF_FontDescent(impl_->font));
    height_ = static_cast<float>(TTF_FontHeight(impl_->font));
    lineSkip_ = static_cast<float>(TTF_FontLineSkip(impl_->font));
    pageSide_ = NextPowerOfTwo(std::clamp(static_cast<int>(height_) * 2, 256, 2048));
}

GlyphCache::~GlyphCache() {
    if (impl_ && impl_->font) TTF_CloseFont(impl_->font);
}

bool GlyphCache::HasGlyph(char32_t codePoint) const {
    return TTF_GlyphIsProvided32(impl_->font, static_cast<Uint32>(codePoint)) != 0;
}

float GlyphCache::Kerning(char32_t previous, char32_t codePoint) const {
    if (!previous) return 0.f;
    return static_cast<float>(
        TTF_GetFontKerningSizeGlyphs32(impl_->font, static_cast<Uint32>(previous), static_cast<Uint32>(codePoint)));
}

const Glyph& GlyphCache::Get(char32_t codePoint) {
    auto it = glyphs_.find(codePoint);
    if (it == glyphs_.end()) it = glyphs_.emplace(codePoint, Render(codePoint)).first;
    return it->second;
}

bool GlyphCache::Place(int w, int h, int& x, int& y) {
    if (w + 2 * kPadding > pageSide_ || h + 2 * kPadding > pageSide_) return false;
    if (pages_.empty() || cursorX_ + w + 2 * kPadding > pageSide_) {
        cursorX_ = 0;
        cursorY_ += shelfHeight_;
        shelfHeight_ = 0;
    }
    if (pages_.empty() || cursorY_ + h + 2 * kPadding > pageSide_) {
        const TextureId page = Texture::Create(pageSide_, pageSide_);
        // White with no opacity, so filtered edges keep the glyph's colour.
        Painter(*Texture::Get(page)).Clear(Color::White.WithAlpha(0.f));
        pages_.push_back(page);
        cursorX_ = cursorY_ = shelfHeight_ = 0;
    }
    x = cursorX_ + kPadding;
    y = cursorY_ + kPadding;
    cursorX_ += w + 2 * kPadding;
    shelfHeight_ = std::max(shelfHeight_, h + 2 * kPadding);
    return true;
}

Glyph GlyphCache::Render(char32_t codePoint) {
    Glyph glyph;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(impl_->font, static_cast<Uint32>(codePoint), &minX, &maxX, &minY, &maxY, &advance) == 0)
        glyph.advance = static_cast<float>(advance);
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(impl_->font, static_cast<Uint32>(codePoint), {255, 255, 255, 255});
    if (!rendered) return glyph;
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!surface) return glyph;
    SDL_LockSurface(surface);
    auto alphaAt = [surface](int x, int y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        return static_cast<std::uint8_t>(row[x] >> 24);
    };
    // Keep only the inked part of the line-high image.
    int x0 = surface->w, x1 = -1, y0 = surface->h, y1 = -1;
    for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x)
            if (alphaAt(x, y)) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    int atX = 0, atY = 0;
    if (x1 >= x0 && Place(x1 - x0 + 1, y1 - y0 + 1, atX, atY)) {
        Texture& page = *Texture::Get(pages_.back());
        const int w = x1 - x0 + 1, h = y1 - y0 + 1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                std::uint8_t* p = page.Pixels() + (static_cast<std::size_t>(atY + y) * page.Width() + atX + x) * 4;
                p[0] = p[1] = p[2] = 255;
                p[3] = alphaAt(x0 + x, y0 + y);
            }
        page.MarkChanged();
        glyph.texture = page.Id();
        glyph.rect = {atX, atY, w, h};
        // The rendered image starts at the pen, or further left by a negative
        // left bearing; its top row is the line's top, `ascent` above the baseline.
        glyph.left = static_cast<float>(std::min(0, minX) + x0);
        glyph.top = ascent_ - static_cast<float>(y0);
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return glyph;
}

}  // namespace eng
