#include "engine/backend/sdl/SdlFontRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>
#include <string>

#include "engine/render/FontRasterizer.h"

namespace eng {
namespace {

class SdlFont final : public RasterFont {
public:
    explicit SdlFont(TTF_Font* font) : font_(font) {}
    ~SdlFont() override { TTF_CloseFont(font_); }
    SdlFont(const SdlFont&) = delete;
    SdlFont& operator=(const SdlFont&) = delete;

    [[nodiscard]] FontMetrics Metrics() const override {
        return {static_cast<float>(TTF_FontAscent(font_)), static_cast<float>(TTF_FontDescent(font_)),
                static_cast<float>(TTF_FontHeight(font_)), static_cast<float>(TTF_FontLineSkip(font_))};
    }

    [[nodiscard]] bool HasGlyph(char32_t codePoint) const override {
        return TTF_GlyphIsProvided32(font_, static_cast<Uint32>(codePoint)) != 0;
    }

    [[nodiscard]] float Kerning(char32_t previous, char32_t codePoint) const override {
        return static_cast<float>(
            TTF_GetFontKerningSizeGlyphs32(font_, static_cast<Uint32>(previous), static_cast<Uint32>(codePoint)));
    }

    void Render(char32_t codePoint, RasterGlyph& out) override {
        int maxX = 0, minY = 0, maxY = 0;
        out.hasMetrics = TTF_GlyphMetrics32(font_, static_cast<Uint32>(codePoint), &out.minX, &maxX, &minY, &maxY,
                                            &out.advance) == 0;
        out.width = out.height = 0;
        out.alpha.clear();
        SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font_, static_cast<Uint32>(codePoint), {255, 255, 255, 255});
        if (!rendered) return;
        SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(rendered);
        if (!surface) return;
        SDL_LockSurface(surface);
        out.width = surface->w;
        out.height = surface->h;
        out.alpha.resize(static_cast<std::size_t>(surface->w) * surface->h);
        for (int y = 0; y < surface->h; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
            for (int x = 0; x < surface->w; ++x)
                out.alpha[static_cast<std::size_t>(y) * surface->w + x] = static_cast<std::uint8_t>(row[x] >> 24);
        }
        SDL_UnlockSurface(surface);
        SDL_FreeSurface(surface);
    }

private:
    TTF_Font* font_;
};

class SdlFontRasterizer final : public FontRasterizer {
public:
    [[nodiscard]] Result<std::unique_ptr<RasterFont>> Open(const std::string& file, int faceIndex,
                                                           int pixelSize) override {
        using Opened = Result<std::unique_ptr<RasterFont>>;
        // Another engine's fonts may still be open, so the library is never shut down.
        if (!TTF_WasInit() && TTF_Init() != 0) return Opened::Fail(std::string("cannot start SDL_ttf: ") + TTF_GetError());
        TTF_Font* font = TTF_OpenFontIndex(file.c_str(), pixelSize, faceIndex);
        if (!font) return Opened::Fail(TTF_GetError());
        return std::unique_ptr<RasterFont>(std::make_unique<SdlFont>(font));
    }
};

}  // namespace

std::unique_ptr<FontRasterizer> MakeSdlFontRasterizer() { return std::make_unique<SdlFontRasterizer>(); }

}  // namespace eng
