/*
 * Turns font files into glyph metrics and line-high alpha bitmaps through stb_truetype. The
 * rasterizer loads a file on first use and caches it per face; each font it opens then holds only
 * a pixel scale and a reference to that cached data. Rendering maps a code point to a glyph index,
 * scales its metrics and copies its ink into a cell whose height is the same for the whole font.
 * The rasterizer must outlive the fonts it opens.
 */
#include "engine/backend/web/StbFontRasterizer.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace eng {
namespace {

// The stb info keeps a pointer into the bytes, so they must be in place before stbtt_InitFont and
// must not be resized or reassigned afterwards.
struct FontData {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
};

class StbFont final : public RasterFont {
public:
    StbFont(const FontData& font, int pixelSize) : font_(font) {
        scale_ = stbtt_ScaleForMappingEmToPixels(&font_.info, static_cast<float>(pixelSize));
        int ascent = 0, descent = 0, lineGap = 0;
        stbtt_GetFontVMetrics(&font_.info, &ascent, &descent, &lineGap);
        // Ascent rounds up and descent, negative below the baseline, rounds down, so the cell
        // never cuts into the font's stated extent. With a scale of 1/128, an ascent of 1900
        // becomes 15 (from 14.84) and a descent of -500 becomes -4 (from -3.9), giving a 19 pixel
        // cell.
        ascent_ = static_cast<int>(std::ceil(static_cast<float>(ascent) * scale_));
        descent_ = static_cast<int>(std::floor(static_cast<float>(descent) * scale_));
        lineSkip_ = static_cast<int>(std::ceil(static_cast<float>(ascent - descent + lineGap) * scale_));
    }

    [[nodiscard]] FontMetrics Metrics() const override {
        return {static_cast<float>(ascent_), static_cast<float>(descent_), static_cast<float>(ascent_ - descent_),
                static_cast<float>(lineSkip_)};
    }

    [[nodiscard]] bool HasGlyph(char32_t codePoint) const override {
        // Index 0 is the font's missing-glyph shape, so it counts as absent; Render does not check
        // and would draw that shape.
        return stbtt_FindGlyphIndex(&font_.info, static_cast<int>(codePoint)) != 0;
    }

    [[nodiscard]] float Kerning(char32_t previous, char32_t codePoint) const override {
        // Zero means there is no previous character, as at the start of a line.
        if (previous == 0) return 0.f;
        const int kern = stbtt_GetCodepointKernAdvance(&font_.info, static_cast<int>(previous),
                                                       static_cast<int>(codePoint));
        return std::round(static_cast<float>(kern) * scale_);
    }

    void Render(char32_t codePoint, RasterGlyph& out) override {
        const int glyph = stbtt_FindGlyphIndex(&font_.info, static_cast<int>(codePoint));
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&font_.info, glyph, &advance, &bearing);
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphBitmapBox(&font_.info, glyph, scale_, scale_, &x0, &y0, &x1, &y1);
        out.hasMetrics = true;
        out.advance = static_cast<int>(std::lround(static_cast<float>(advance) * scale_));
        out.minX = x0;
        // Line-high, from the pen (or the bearing left of it) to the end of
        // the ink or the advance, whichever is further.
        const int left = std::min(0, x0);
        // Both ends count from the pen. With x0 = -2, x1 = 9 and an advance of 10, left is -2 and
        // the width 12; with x0 = 3 it is 0 and 10.
        out.width = std::max(out.advance, x1) - left;
        out.height = ascent_ - descent_;
        out.alpha.clear();
        // A glyph without ink, such as a space, keeps its metrics and returns an empty alpha.
        if (out.width <= 0 || out.height <= 0 || x1 <= x0 || y1 <= y0) return;
        out.alpha.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height), 0);
        // The outline's box, clipped to the line.
        const int top = ascent_ + y0;
        const int boxW = x1 - x0, boxH = y1 - y0;
        scratch_.assign(static_cast<std::size_t>(boxW) * static_cast<std::size_t>(boxH), 0);
        stbtt_MakeGlyphBitmap(&font_.info, scratch_.data(), boxW, boxH, boxW, scale_, scale_, glyph);
        for (int y = 0; y < boxH; ++y) {
            const int row = top + y;
            // Ink beyond the font's stated ascent or descent is dropped here; without this test
            // the copy would write outside the alpha buffer.
            if (row < 0 || row >= out.height) continue;
            std::copy_n(scratch_.data() + static_cast<std::size_t>(y) * boxW, boxW,
                        out.alpha.data() + static_cast<std::size_t>(row) * out.width + (x0 - left));
        }
    }

private:
    const FontData& font_;
    float scale_ = 1.f;
    int ascent_ = 0, descent_ = 0, lineSkip_ = 0;
    std::vector<unsigned char> scratch_;
};

class StbFontRasterizer final : public FontRasterizer {
public:
    [[nodiscard]] Result<std::unique_ptr<RasterFont>> Open(const std::string& file, int faceIndex,
                                                           int pixelSize) override {
        using Opened = Result<std::unique_ptr<RasterFont>>;
        // The pixel size stays out of the key, so all sizes of a face share one entry.
        const std::string key = file + "#" + std::to_string(faceIndex);
        auto it = files_.find(key);
        if (it == files_.end()) {
            std::ifstream in(file, std::ios::binary);
            if (!in) return Opened::Fail("cannot read the font " + file);
            auto data = std::make_unique<FontData>();
            data->bytes.assign(std::istreambuf_iterator<char>(in), {});
            const int offset = stbtt_GetFontOffsetForIndex(data->bytes.data(), faceIndex);
            if (offset < 0 || !stbtt_InitFont(&data->info, data->bytes.data(), offset))
                return Opened::Fail("the font " + file + " cannot be read");
            // Stored only after stb accepted the font, so a failed open leaves nothing behind and
            // the next call reads the file again.
            it = files_.emplace(key, std::move(data)).first;
        }
        return std::unique_ptr<RasterFont>(std::make_unique<StbFont>(*it->second, pixelSize));
    }

private:
    // Opened fonts point into these, so they stay as long as the rasterizer.
    std::map<std::string, std::unique_ptr<FontData>> files_;
};

}  // namespace

std::unique_ptr<FontRasterizer> MakeStbFontRasterizer() { return std::make_unique<StbFontRasterizer>(); }

}  // namespace eng
