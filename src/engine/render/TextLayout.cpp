/*
 * Breaks UTF-8 text into lines and places their glyphs. A Reader turns bytes into code points and
 * takes in mspace tags on the way; a Breaker runs a copy of it forward until the line must end,
 * then reports where the content stops and where the next line starts. Layout walks the text
 * twice, first to count the lines for vertical alignment and then to place glyphs, while Measure
 * needs one walk. Both walks must start from the same Reader state, or the count and the placing
 * would disagree.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <charconv>

#include "engine/core/FromChars.h"
#include "engine/render/FontFace.h"
#include "engine/render/GlyphCache.h"
#include "engine/render/Utf8.h"

namespace eng {
namespace {
// A '>' more than this many bytes after its '<' closes no tag, so the '<' is shown as typed.
constexpr std::size_t kLongestTag = 32;

// The no-break space U+00A0 is left out, so it holds its words together.
bool IsSpace(char32_t cp) { return cp == U' ' || cp == U'\t' || cp == 0x3000; }

// Scripts written without spaces may break between any two characters.
bool BreaksAnywhere(char32_t cp) {
    // Hangul syllables (U+AC00 to U+D7A3) lie outside these ranges, so Korean text wraps at
    // spaces.
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF) ||
           (cp >= 0x20000 && cp <= 0x3FFFF);
}

// Walks text as glyphs and line feeds, reading the fixed-width tag on the way.
// Copyable, so a line breaker can keep a position to come back to.
struct Reader {
    enum class Item { End, Glyph, LineFeed };

    std::string_view text;
    bool rich = false;
    float fontSize = 0.f;
    std::size_t pos = 0;
    float mono = 0.f;  // > 0 inside <mspace>

    Item Next(char32_t& cp) {
        while (pos < text.size()) {
            // A failed ReadTag leaves pos on the '<', which is then read as an ordinary glyph.
            if (rich && text[pos] == '<' && ReadTag()) continue;
            cp = NextCodePoint(text, pos);
            // Dropping carriage returns makes "\r\n" count as one line feed.
            if (cp == U'\r') continue;
            return cp == U'\n' ? Item::LineFeed : Item::Glyph;
        }
        return Item::End;
    }

    bool ReadTag() {
        const std::size_t close = text.find('>', pos);
        if (close == std::string_view::npos || close - pos > kLongestTag) return false;
        const std::string_view tag = text.substr(pos + 1, close - pos - 1);
        if (tag == "/mspace") {
            mono = 0.f;
        } else if (tag.starts_with("mspace=")) {
            std::string_view value = tag.substr(7);
            // Only a matching pair of quotes is stripped; the size check keeps a lone quote from
            // serving as both ends.
            if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
                value = value.substr(1, value.size() - 2);
            float number = 0.f;
            const auto [end, error] = eng::FromChars(value.data(), value.data() + value.size(), number);
            // Zero is accepted and ends fixed-width spacing just as the closing tag does.
            if (error != std::errc() || number < 0.f) return false;
            const std::string_view unit(end, static_cast<std::size_t>(value.data() + value.size() - end));
            // At font size 36, "0.5em" becomes 18 pixels; a bare number or "px" is taken as it is.
            if (unit == "em") number *= fontSize;
            else if (!unit.empty() && unit != "px") return false;
            mono = number;
        } else {
            return false;
        }
        pos = close + 1;
        return true;
    }
};

// Both positions are whole Readers, so a fixed width still open at the break carries on into the
// next line.
struct Line {
    Reader end;   // where the line's content stops
    Reader next;  // where the next line starts
    float width = 0.f;
    bool last = false;
};

class Breaker {
public:
    Breaker(GlyphCache& glyphs, float wrapWidth) : glyphs_(glyphs), wrapWidth_(wrapWidth) {}

    // The advance of cp after `previous`; the kerning part goes to `kerning`.
    float Advance(const Reader& r, char32_t previous, char32_t cp, float& kerning) {
        if (r.mono > 0.f) {
            kerning = 0.f;
            return r.mono;
        }
        kerning = glyphs_.Kerning(previous, cp);
        return kerning + glyphs_.Get(cp).advance;
    }

    Line Next(Reader r) {
        const std::size_t start = r.pos;
        Line fallback;  // the last place the line may break
        bool haveFallback = false;
        float width = 0.f;
        char32_t previous = 0;
        for (;;) {
            // Taken before any tags in front of the glyph, so a break here leaves them for the
            // next line to read again.
            const Reader before = r;
            char32_t cp = 0;
            const Reader::Item item = r.Next(cp);
            // A final line feed leaves an empty last line: "a\n" gives two lines and an empty text
            // gives one.
            if (item != Reader::Item::Glyph) return {before, r, width, item == Reader::Item::End};
            float kerning = 0.f;
            const float advance = Advance(r, previous, cp, kerning);
            if (IsSpace(cp)) {
                // The break falls on the space itself, so its width is not counted. A space never
                // forces a wrap, even past the wrap width.
                fallback = {before, r, width, false};
                haveFallback = true;
            } else if (wrapWidth_ > 0.f && width + advance > wrapWidth_ && before.pos > start) {
                // With wrap width 50 and every advance 10, "aaa bbb" overflows at the third b (60
                // > 50) and falls back to the space: width 30, next line at "bbb". The first glyph
                // of a line is kept however wide it is, so a wrap always moves forward.
                if (BreaksAnywhere(cp) || BreaksAnywhere(previous) || !haveFallback) return {before, before, width, false};
                return fallback;
            }
            width += advance;
            previous = r.mono > 0.f ? 0 : cp;
        }
    }

private:
    GlyphCache& glyphs_;
    float wrapWidth_;
};
}  // namespace

int TextLayout::Layout(const TextStyle& style, std::string_view text, Rect box, std::vector<PlacedGlyph>& out) {
    out.clear();
    FontFace& font = style.font ? *style.font : FontFace::Default();
    GlyphCache& glyphs = font.AtSize(style.fontSize);
    Breaker breaker(glyphs, style.wrapWidth);
    const Reader start{text, style.richText, static_cast<float>(style.fontSize)};

    int lines = 0;
    for (Reader r = start;; ++lines) {
        const Line line = breaker.Next(r);
        // The break skips the loop's own increment, so the last line is counted here.
        if (line.last) {
            ++lines;
            break;
        }
        r = line.next;
    }

    const float lineHeight = glyphs.LineSkip() * style.lineSpacing;
    const float blockHeight = glyphs.Ascent() - glyphs.Descent() + (lines - 1) * lineHeight;
    float top = box.y + box.h;
    // A block 140 high in a box 200 high at y 0 gets its top at 170, leaving 30 above and below.
    if (style.verticalAlign == TextVerticalAlign::Middle) top = box.y + (box.h + blockHeight) * 0.5f;
    else if (style.verticalAlign == TextVerticalAlign::Bottom) top = box.y + blockHeight;
    float baseline = top - glyphs.Ascent();

    Reader r = start;
    for (int index = 0; index < lines; ++index, baseline -= lineHeight) {
        const Line line = breaker.Next(r);
        float x = box.x;
        if (style.align == TextAlign::Center) x = box.x + (box.w - line.width) * 0.5f;
        else if (style.align == TextAlign::Right) x = box.x + box.w - line.width;
        char32_t previous = 0;
        char32_t cp = 0;
        while (r.pos < line.end.pos && r.Next(cp) == Reader::Item::Glyph) {
            // Read after Next, which may just have passed a tag that changes it.
            const float mono = r.mono;
            const Glyph& glyph = glyphs.Get(cp);
            float kerning = 0.f;
            // Must match what the breaker added up, or centred and right-aligned lines would be
            // off.
            const float advance = mono > 0.f ? mono : breaker.Advance(r, previous, cp, kerning);
            // A fixed-width cell holds its glyph in the middle.
            const float penX = mono > 0.f ? x + (mono - glyph.advance) * 0.5f : x + kerning;
            out.push_back({&glyph, cp, {penX, baseline}, advance, index});
            x += advance;
            previous = mono > 0.f ? 0 : cp;
        }
        // Jumps over the space or line feed at which the line broke.
        r = line.next;
    }
    return lines;
}

Vec2 TextLayout::Measure(const TextStyle& style, std::string_view text) {
    FontFace& font = style.font ? *style.font : FontFace::Default();
    GlyphCache& glyphs = font.AtSize(style.fontSize);
    Breaker breaker(glyphs, style.wrapWidth);
    float widest = 0.f;
    int lines = 0;
    for (Reader r{text, style.richText, static_cast<float>(style.fontSize)};;) {
        const Line line = breaker.Next(r);
        widest = std::max(widest, line.width);
        ++lines;
        if (line.last) break;
        r = line.next;
    }
    return {widest, glyphs.Ascent() - glyphs.Descent() + (lines - 1) * glyphs.LineSkip() * style.lineSpacing};
}

// Wrapping plays no part here, so spaces dropped at line breaks are listed too, and repeated
// characters are appended each time.
void TextLayout::GlyphCodePoints(const TextStyle& style, std::string_view text, std::u32string& out) {
    Reader r{text, style.richText, static_cast<float>(style.fontSize)};
    for (char32_t cp = 0;;) {
        const Reader::Item item = r.Next(cp);
        if (item == Reader::Item::End) break;
        if (item == Reader::Item::Glyph) out.push_back(cp);
    }
}

}  // namespace eng
