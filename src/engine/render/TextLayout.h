#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class FontFace;
struct Glyph;

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

struct TextStyle {
    FontFace* font = nullptr;  // nullptr: FontFace::Default()
    int fontSize = 36;         // em size in logical pixels
    bool richText = false;
    float lineSpacing = 1.f;   // times the font's line distance
    TextAlign align = TextAlign::Left;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
    float wrapWidth = 0.f;     // > 0: lines break to fit; 0: only at line feeds

    [[nodiscard]] bool operator==(const TextStyle&) const = default;
};

// One code point placed by TextLayout. `pen` is where the glyph's origin sits
// on its baseline (y up); `advance` is the room it takes on the line.
struct PlacedGlyph {
    const Glyph* glyph = nullptr;
    char32_t codePoint = 0;
    Vec2 pen;
    float advance = 0.f;
    int line = 0;
};

// Breaks and places text. Line feeds always break; with a wrap width, lines
// also break at spaces, around CJK characters, or inside a word too long for
// a line of its own. With richText, `<mspace=N>` ... `</mspace>` makes every
// glyph between them advance N logical pixels (`Nem`: N times the font size),
// each centred in its cell; any other tag, and a malformed one, stays in the
// text as typed.
class TextLayout {
public:
    // Places `text` in `box` (y up) by the style's alignment into `out`
    // (cleared first; its capacity is reused). Returns the number of lines.
    static int Layout(const TextStyle& style, std::string_view text, Rect box, std::vector<PlacedGlyph>& out);
    // Width of the widest line and height of the block, as Layout would place them.
    [[nodiscard]] static Vec2 Measure(const TextStyle& style, std::string_view text);
    // Appends to `out` the code points `text` shows as glyphs, tags read as
    // Layout reads them: what GlyphCache::Warm takes to draw them ahead.
    static void GlyphCodePoints(const TextStyle& style, std::string_view text, std::u32string& out);
};

}  // namespace eng
