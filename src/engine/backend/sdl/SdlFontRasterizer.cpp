#include "engine/backend/sdl/SdlFontRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/render/FontRasterizer.h"

namespace eng {
namespace {

// One file's face, opened once for all the sizes drawn from it: every font
// the text library opens keeps its own copy of the face's tables (about a
// hundred kilobytes a size), and a game shows a dozen sizes of two faces.
// Each size sets the size it needs before asking, under the lock, as a glyph
// may be drawn on another thread.
struct OpenFace {
    explicit OpenFace(TTF_Font* f, int size) : font(f), size(size) {}
    ~OpenFace() { TTF_CloseFont(font); }
    OpenFace(const OpenFace&) = delete;
    OpenFace& operator=(const OpenFace&) = delete;
    TTF_Font* font;
    int size;  // the size it is set to now
    std::mutex lock;
};

class SdlFont final : public RasterFont {
public:
    SdlFont(std::shared_ptr<OpenFace> face, int size) : face_(std::move(face)), size_(size) {
        std::lock_guard<std::mutex> hold(face_->lock);
        TTF_Font* font = At();
        metrics_ = {static_cast<float>(TTF_FontAscent(font)), static_cast<float>(TTF_FontDescent(font)),
                    static_cast<float>(TTF_FontHeight(font)), static_cast<float>(TTF_FontLineSkip(font))};
    }
    SdlFont(const SdlFont&) = delete;
    SdlFont& operator=(const SdlFont&) = delete;

    [[nodiscard]] FontMetrics Metrics() const override { return metrics_; }

    [[nodiscard]] bool HasGlyph(char32_t codePoint) const override {
        // The same at every size.
        std::lock_guard<std::mutex> hold(face_->lock);
        return TTF_GlyphIsProvided32(face_->font, static_cast<Uint32>(codePoint)) != 0;
    }

    [[nodiscard]] float Kerning(char32_t previous, char32_t codePoint) const override {
        // Every layout asks again for the pairs of its text: answered here,
        // the face keeps the size it was last set to.
        Pair& pair = kerning_[(previous * 31u + codePoint) % kerning_.size()];
        if (pair.previous == previous && pair.codePoint == codePoint && pair.known) return pair.kerning;
        std::lock_guard<std::mutex> hold(face_->lock);
        const int kerning = TTF_GetFontKerningSizeGlyphs32(At(), static_cast<Uint32>(previous),
                                                          static_cast<Uint32>(codePoint));
        pair = {previous, codePoint, static_cast<float>(kerning), true};
        return pair.kerning;
    }

    void Render(char32_t codePoint, RasterGlyph& out) override {
        std::lock_guard<std::mutex> hold(face_->lock);
        TTF_Font* font = At();
        int maxX = 0, minY = 0, maxY = 0;
        out.hasMetrics = TTF_GlyphMetrics32(font, static_cast<Uint32>(codePoint), &out.minX, &maxX, &minY, &maxY,
                                            &out.advance) == 0;
        out.width = out.height = 0;
        out.alpha.clear();
        SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(codePoint), {255, 255, 255, 255});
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
    // The face at this font's size; called under the face's lock.
    TTF_Font* At() const {
        if (face_->size != size_ && TTF_SetFontSize(face_->font, size_) == 0) face_->size = size_;
        return face_->font;
    }

    struct Pair {
        char32_t previous = 0, codePoint = 0;
        float kerning = 0.f;
        bool known = false;
    };
    std::shared_ptr<OpenFace> face_;
    int size_;
    FontMetrics metrics_{};
    mutable std::array<Pair, 64> kerning_{};
};

class SdlFontRasterizer final : public FontRasterizer {
public:
    [[nodiscard]] Result<std::unique_ptr<RasterFont>> Open(const std::string& file, int faceIndex,
                                                           int pixelSize) override {
        using Opened = Result<std::unique_ptr<RasterFont>>;
        // Another engine's fonts may still be open, so the library is never shut down.
        if (!TTF_WasInit() && TTF_Init() != 0) return Opened::Fail(std::string("cannot start SDL_ttf: ") + TTF_GetError());
        std::shared_ptr<OpenFace> face;
        for (auto it = faces_.begin(); it != faces_.end();) {
            if (it->face.expired()) {
                it = faces_.erase(it);
                continue;
            }
            if (it->file == file && it->index == faceIndex) face = it->face.lock();
            ++it;
        }
        if (!face) {
            TTF_Font* font = TTF_OpenFontIndex(file.c_str(), pixelSize, faceIndex);
            if (!font) return Opened::Fail(TTF_GetError());
            face = std::make_shared<OpenFace>(font, pixelSize);
            faces_.push_back({file, faceIndex, face});
        }
        return std::unique_ptr<RasterFont>(std::make_unique<SdlFont>(std::move(face), pixelSize));
    }

private:
    // The faces open now, each as long as a size of it is.
    struct Known {
        std::string file;
        int index;
        std::weak_ptr<OpenFace> face;
    };
    std::vector<Known> faces_;
};

}  // namespace

std::unique_ptr<FontRasterizer> MakeSdlFontRasterizer() { return std::make_unique<SdlFontRasterizer>(); }

}  // namespace eng
