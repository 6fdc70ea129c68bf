#pragma once
#include <array>
#include <bitset>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Result.h"
#include "engine/render/FontRasterizer.h"
#include "engine/render/Sprite.h"

namespace eng {

// One glyph as drawn: its place in an atlas texture and its metrics in
// logical pixels. `left` is the bitmap's left edge from the pen position,
// `top` its top edge above the baseline.
struct Glyph {
    TextureId texture = 0;  // 0: nothing to draw (a space)
    PixelRect rect;
    float left = 0.f;
    float top = 0.f;
    float advance = 0.f;
};

// The glyphs of one font file at one pixel size, rendered on first use into
// shared atlas textures, so drawing text that was drawn before allocates
// nothing and uploads nothing. Caches belong to the current engine and die with it.
class GlyphCache {
public:
    ~GlyphCache();
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    // The cache of a font file at a size, opened on first use through the
    // current engine's rasteriser; the message says why when it cannot be opened.
    [[nodiscard]] static Result<GlyphCache*> Open(const std::string& file, int faceIndex, int pixelSize);

    [[nodiscard]] const Glyph& Get(char32_t codePoint);
    // Draws ahead the glyphs of these code points that were never drawn, and
    // makes ahead the memory their first Get needs (atlas pages, entries), so
    // that first Get only copies the glyph into its page and allocates
    // nothing. Pages fill in the order of first use as before: what they hold
    // and where, and the textures made, are as if nothing had been drawn ahead.
    void Warm(std::span<const char32_t> codePoints);
    [[nodiscard]] bool HasGlyph(char32_t codePoint) const;
    [[nodiscard]] float Kerning(char32_t previous, char32_t codePoint) const;

    [[nodiscard]] int PixelSize() const { return pixelSize_; }
    [[nodiscard]] float Ascent() const { return ascent_; }
    [[nodiscard]] float Descent() const { return descent_; }  // below the baseline, negative
    [[nodiscard]] float Height() const { return height_; }
    [[nodiscard]] float LineSkip() const { return lineSkip_; }

private:
    GlyphCache(std::unique_ptr<RasterFont> font, int pixelSize);
    Glyph Render(char32_t codePoint);
    // The text library's image of a code point: drawn ahead by Warm, or now;
    // `inkX`, `inkY` give where it starts in the line-high image.
    const RasterGlyph& Rasterized(char32_t codePoint, int& inkX, int& inkY);
    // The heights of the pages placing every glyph drawn ahead would start, in Warm's order.
    [[nodiscard]] std::vector<int> PagesForAhead() const;
    bool Place(int w, int h, int& x, int& y);

    // Shelf packing into the newest atlas page: where the next glyph goes.
    struct Shelves {
        bool open = false;  // a page has been started
        int height = 0;     // of the newest page
        int x = 0, y = 0, shelf = 0;
    };
    // Moves `at` past a glyph of w x h and gives its top-left (inside its
    // padding); true when it starts a new page, of height `at.height`. Place
    // packs by it, and PagesForAhead counts by it.
    [[nodiscard]] bool Advance(Shelves& at, int w, int h, int& x, int& y) const;

    std::unique_ptr<RasterFont> font_;
    RasterGlyph scratch_;
    int pixelSize_;
    float ascent_ = 0.f, descent_ = 0.f, height_ = 0.f, lineSkip_ = 0.f;
    // Printable ASCII, what scores and counters draw, sits in a table, so a
    // glyph first drawn in play (a digit the score reaches) allocates nothing.
    static constexpr char32_t kTableSize = 128;
    std::array<Glyph, kTableSize> table_{};
    std::bitset<kTableSize> inTable_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    // Entries made ahead for code points past the table, taken by Get.
    std::vector<std::unordered_map<char32_t, Glyph>::node_type> spareEntries_;
    // A glyph drawn ahead waits as its inked part alone, which is most often
    // a fraction of the line-high image the text library draws.
    struct Ahead {
        char32_t codePoint = 0;  // 0 once taken
        RasterGlyph image;
        int inkX = 0, inkY = 0;  // where `image` starts in the line-high one
    };
    std::vector<Ahead> ahead_;
    // Pages made ahead in the registry for the glyphs drawn ahead, and how many
    // pages there were then: each page made since took one of them.
    int pagesAhead_ = 0;
    std::size_t pagesWhenWarmed_ = 0;
    std::vector<TextureId> pages_;
    int pageSide_ = 512;    // the width of every page, and the most a page's height can be
    int stripHeight_ = 64;  // the height of a page, unless a glyph needs more
    int pageFloor_ = 64;    // the least height of a page: the strip, or half of it for large text
    Shelves shelves_;
};

}  // namespace eng
