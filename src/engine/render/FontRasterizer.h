#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace eng {

// Sizes of one opened font, in logical pixels.
struct FontMetrics {
    float ascent = 0.f;
    float descent = 0.f;  // below the baseline, negative
    float height = 0.f;
    float lineSkip = 0.f;
};

// One glyph as the text library draws it: a line-high coverage image whose
// first row is the line's top (`ascent` above the baseline) and whose first
// column is the pen position, or further left by a negative left bearing.
struct RasterGlyph {
    bool hasMetrics = false;  // false: the library knows no advance for it
    int minX = 0;             // left bearing
    int advance = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> alpha;  // width * height, row by row; empty when nothing was drawn
};

// One font file opened at one pixel size.
class RasterFont {
public:
    virtual ~RasterFont() = default;
    [[nodiscard]] virtual FontMetrics Metrics() const = 0;
    // Whether the font itself draws this code point (not a fallback box).
    [[nodiscard]] virtual bool HasGlyph(char32_t codePoint) const = 0;
    [[nodiscard]] virtual float Kerning(char32_t previous, char32_t codePoint) const = 0;
    // Fills `out`; reuses its buffer.
    virtual void Render(char32_t codePoint, RasterGlyph& out) = 0;
};

// The text library behind the glyph caches. The engine draws no text itself:
// it is given the rasteriser of its platform (Engine::UseFontRasterizer)
// before the first label is laid out, keeps it for its life, and its glyph
// caches turn the rasteriser's images into atlas pages.
class FontRasterizer {
public:
    virtual ~FontRasterizer() = default;
    [[nodiscard]] virtual Result<std::unique_ptr<RasterFont>> Open(const std::string& file, int faceIndex,
                                                                   int pixelSize) = 0;
};

}  // namespace eng
