#include "engine/render/GlyphCache.h"

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/TextureRegistry.h"

namespace eng {
namespace {
constexpr int kPadding = 1;  // transparent gap around every glyph so filtering never bleeds
// Strips higher than this are large text's (see pageFloor_).
constexpr int kLargeStrip = 128;

int NextPowerOfTwo(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}

// The inked part of a glyph's image, inclusive; x1 < x0 when nothing is inked.
void InkedBox(const RasterGlyph& image, int& x0, int& x1, int& y0, int& y1) {
    x0 = image.width, x1 = -1, y0 = image.height, y1 = -1;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.alpha[static_cast<std::size_t>(y) * image.width + x]) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
}
// Cuts `image` down to its inked part, which starts at `inkX`, `inkY` in it;
// an image with no ink (or no pixels) keeps none.
void KeepInk(RasterGlyph& image, int& inkX, int& inkY) {
    int x0 = 0, x1 = -1, y0 = 0, y1 = -1;
    // A blank glyph may come with its size but no pixels at all.
    if (!image.alpha.empty()) InkedBox(image, x0, x1, y0, y1);
    inkX = inkY = 0;
    if (x1 < x0) {
        image.width = image.height = 0;
        std::vector<std::uint8_t>().swap(image.alpha);
        return;
    }
    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
    std::vector<std::uint8_t> ink(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y)
        std::copy_n(image.alpha.begin() + static_cast<std::ptrdiff_t>(y0 + y) * image.width + x0, w,
                    ink.begin() + static_cast<std::ptrdiff_t>(y) * w);
    image.alpha = std::move(ink);
    image.width = w;
    image.height = h;
    inkX = x0;
    inkY = y0;
}
}  // namespace

namespace {
// The current engine's caches, one per font file, face and size.
struct OpenCaches {
    std::map<std::tuple<std::string, int, int>, std::unique_ptr<GlyphCache>> caches;
};
}  // namespace

Result<GlyphCache*> GlyphCache::Open(const std::string& file, int faceIndex, int pixelSize) {
    Engine& engine = Engine::Current();
    auto& caches = engine.Kept<OpenCaches>().caches;
    pixelSize = std::max(1, pixelSize);
    auto key = std::make_tuple(file, faceIndex, pixelSize);
    auto it = caches.find(key);
    if (it == caches.end()) {
        FontRasterizer* rasterizer = engine.fontRasterizer();
        if (!rasterizer) return Result<GlyphCache*>::Fail("cannot open the font file " + file + ": no text rasteriser");
        Result<std::unique_ptr<RasterFont>> font = rasterizer->Open(file, faceIndex, pixelSize);
        if (!font) return Result<GlyphCache*>::Fail("cannot open the font file " + file + ": " + font.error());
        it = caches.emplace(std::move(key), std::unique_ptr<GlyphCache>(new GlyphCache(std::move(*font), pixelSize)))
                 .first;
    }
    return it->second.get();
}

GlyphCache::GlyphCache(std::unique_ptr<RasterFont> font, int pixelSize) : font_(std::move(font)), pixelSize_(pixelSize) {
    const FontMetrics metrics = font_->Metrics();
    ascent_ = metrics.ascent;
    descent_ = metrics.descent;
    height_ = metrics.height;
    lineSkip_ = metrics.lineSkip;
    pageSide_ = NextPowerOfTwo(std::clamp(static_cast<int>(height_) * 2, 256, 2048));
    stripHeight_ = std::min(pageSide_, NextPowerOfTwo(static_cast<int>(height_) + 2 * kPadding));
    // Large text (a title, the round's counter) draws a few glyphs of one
    // word, whose ink is seldom more than half a line-high strip tall: its
    // pages are as high as the glyph that starts them needs, which halves
    // them most of the time. Small text keeps line-high strips, so that its
    // many glyphs share few pages.
    pageFloor_ = stripHeight_ > kLargeStrip ? stripHeight_ / 2 : stripHeight_;
}

GlyphCache::~GlyphCache() = default;

bool GlyphCache::HasGlyph(char32_t codePoint) const { return font_->HasGlyph(codePoint); }

float GlyphCache::Kerning(char32_t previous, char32_t codePoint) const {
    if (!previous) return 0.f;
    return font_->Kerning(previous, codePoint);
}

const Glyph& GlyphCache::Get(char32_t codePoint) {
    if (codePoint < kTableSize) {
        if (!inTable_.test(codePoint)) {
            table_[codePoint] = Render(codePoint);
            inTable_.set(codePoint);
        }
        return table_[codePoint];
    }
    auto it = glyphs_.find(codePoint);
    if (it == glyphs_.end()) {
        if (spareEntries_.empty()) {
            it = glyphs_.emplace(codePoint, Render(codePoint)).first;
        } else {
            auto entry = std::move(spareEntries_.back());
            spareEntries_.pop_back();
            entry.key() = codePoint;
            entry.mapped() = Render(codePoint);
            it = glyphs_.insert(std::move(entry)).position;
        }
    }
    return it->second;
}

void GlyphCache::Warm(std::span<const char32_t> codePoints) {
    std::erase_if(ahead_, [](const Ahead& a) { return a.codePoint == 0; });
    for (const char32_t cp : codePoints) {
        const bool drawn = cp < kTableSize ? inTable_.test(cp) : glyphs_.contains(cp);
        if (cp == 0 || drawn ||
            std::any_of(ahead_.begin(), ahead_.end(), [cp](const Ahead& a) { return a.codePoint == cp; }))
            continue;
        Ahead& a = ahead_.emplace_back();
        a.codePoint = cp;
        font_->Render(cp, a.image);
        KeepInk(a.image, a.inkX, a.inkY);
    }
    // Entries past the table: made in a map of their own and kept apart.
    const auto entries = static_cast<std::size_t>(
        std::count_if(ahead_.begin(), ahead_.end(), [](const Ahead& a) { return a.codePoint >= kTableSize; }));
    glyphs_.reserve(glyphs_.size() + entries);
    std::unordered_map<char32_t, Glyph> maker;
    while (spareEntries_.size() < entries) spareEntries_.push_back(maker.extract(maker.emplace(0, Glyph{}).first));
    // The pages as Warm's order would fill them: first use in another order
    // may pack a little worse and make a page more, then.
    const int made = static_cast<int>(pages_.size() - pagesWhenWarmed_);
    const int stillAhead = std::max(0, pagesAhead_ - made);
    const std::vector<int> heights = PagesForAhead();
    const int wanted = static_cast<int>(heights.size());
    for (int page = stillAhead; page < wanted; ++page)
        TextureRegistry::Instance().ReserveMore(pageSide_, heights[static_cast<std::size_t>(page)], 1,
                                                TextureFormat::Coverage);
    pagesAhead_ = std::max(wanted, stillAhead);
    pagesWhenWarmed_ = pages_.size();
    pages_.reserve(pages_.size() + static_cast<std::size_t>(pagesAhead_));
}

const RasterGlyph& GlyphCache::Rasterized(char32_t codePoint, int& inkX, int& inkY) {
    inkX = inkY = 0;
    for (Ahead& a : ahead_)
        if (a.codePoint == codePoint) {
            a.codePoint = 0;
            inkX = a.inkX;
            inkY = a.inkY;
            return a.image;
        }
    scratch_.alpha.clear();
    font_->Render(codePoint, scratch_);
    return scratch_;
}

std::vector<int> GlyphCache::PagesForAhead() const {
    // Place's packing, run on the inked sizes of the glyphs drawn ahead.
    Shelves at = shelves_;
    std::vector<int> pages;
    int x = 0, y = 0;
    for (const Ahead& a : ahead_) {
        if (a.codePoint == 0 || a.image.alpha.empty()) continue;
        int x0 = 0, x1 = -1, y0 = 0, y1 = -1;
        InkedBox(a.image, x0, x1, y0, y1);
        if (x1 >= x0 && Advance(at, x1 - x0 + 1, y1 - y0 + 1, x, y)) pages.push_back(at.height);
    }
    return pages;
}

bool GlyphCache::Advance(Shelves& at, int w, int h, int& x, int& y) const {
    if (w + 2 * kPadding > pageSide_ || h + 2 * kPadding > pageSide_) return false;
    if (!at.open || at.x + w + 2 * kPadding > pageSide_) {
        at.x = 0;
        at.y += at.shelf;
        at.shelf = 0;
    }
    const bool newPage = !at.open || at.y + h + 2 * kPadding > at.height;
    if (newPage) {
        // Pages are strips a few lines high rather than squares: most fonts
        // draw a few dozen glyphs, and a square page would stay mostly empty.
        // A page never changes size, so texture coordinates taken from it stay
        // right for the whole frame they were taken in; its sides are powers
        // of two, so they are exact.
        at.height = std::min(pageSide_, NextPowerOfTwo(std::max(pageFloor_, h + 2 * kPadding)));
        at.open = true;
        at.x = at.y = at.shelf = 0;
    }
    x = at.x + kPadding;
    y = at.y + kPadding;
    at.x += w + 2 * kPadding;
    at.shelf = std::max(at.shelf, h + 2 * kPadding);
    return newPage;
}

bool GlyphCache::Place(int w, int h, int& x, int& y) {
    if (w + 2 * kPadding > pageSide_ || h + 2 * kPadding > pageSide_) return false;
    if (Advance(shelves_, w, h, x, y)) {
        // Coverage only: a page is white, its alpha the glyphs' ink, and
        // starts clear.
        const TextureId page = Texture::Create(pageSide_, shelves_.height, TextureFormat::Coverage);
        TextureRegistry::Instance().SetLabel(page, "glyphs " + std::to_string(pixelSize_) + "px");
        pages_.push_back(page);
    }
    return true;
}

Glyph GlyphCache::Render(char32_t codePoint) {
    Glyph glyph;
    int inkX = 0, inkY = 0;
    const RasterGlyph& image = Rasterized(codePoint, inkX, inkY);
    if (image.hasMetrics) glyph.advance = static_cast<float>(image.advance);
    if (image.alpha.empty()) return glyph;
    const int minX = image.hasMetrics ? image.minX : 0;
    auto alphaAt = [&image](int x, int y) { return image.alpha[static_cast<std::size_t>(y) * image.width + x]; };
    // Keep only the inked part of the line-high image.
    int x0 = 0, x1 = -1, y0 = 0, y1 = -1;
    InkedBox(image, x0, x1, y0, y1);
    int atX = 0, atY = 0;
    if (x1 >= x0 && Place(x1 - x0 + 1, y1 - y0 + 1, atX, atY)) {
        Texture& page = *Texture::Get(pages_.back());
        const int w = x1 - x0 + 1, h = y1 - y0 + 1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                page.Pixels()[static_cast<std::size_t>(atY + y) * page.Width() + atX + x] = alphaAt(x0 + x, y0 + y);
            }
        page.MarkChanged();
        glyph.texture = page.Id();
        glyph.rect = {atX, atY, w, h};
        // The image starts at the pen, or further left by a negative left
        // bearing; its top row is the line's top, `ascent` above the baseline.
        glyph.left = static_cast<float>(std::min(0, minX) + inkX + x0);
        glyph.top = ascent_ - static_cast<float>(inkY + y0);
    }
    return glyph;
}

}  // namespace eng
