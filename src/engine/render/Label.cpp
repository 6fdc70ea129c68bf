#include "engine/render/Label.h"

#include "engine/render/FontFace.h"

namespace eng {

FontFace& Label::Font() const { return font ? *font : FontFace::Default(); }

TextStyle Label::Style(float rectWidth) const {
    TextStyle style;
    style.font = &Font();
    style.fontSize = fontSize;
    style.richText = richText;
    style.lineSpacing = lineSpacing;
    style.align = align;
    style.verticalAlign = verticalAlign;
    style.wrapWidth = wrap ? (wrapWidth > 0.f ? wrapWidth : rectWidth) : 0.f;
    return style;
}

Vec2 Label::PreferredSize(float rectWidth) const { return TextLayout::Measure(Style(rectWidth), text); }

void Label::ReserveLayout() const {
    // As much room as the text has: a text given room to change in (a
    // counter, a hint) changes its kept copy without allocating either. No
    // text has more glyphs than bytes.
    if (layout_.text.capacity() < text.capacity()) {
        layout_.text.reserve(text.capacity());
        layout_.glyphs.reserve(text.capacity());
    }
}

const std::vector<PlacedGlyph>& Label::LaidOut(Rect box) const {
    const TextStyle style = Style(box.w);
    const Rect& kept = layout_.box;
    const bool sameBox = kept.x == box.x && kept.y == box.y && kept.w == box.w && kept.h == box.h;
    if (!layout_.valid || !sameBox || layout_.style != style || layout_.text != text) {
        ReserveLayout();
        TextLayout::Layout(style, text, box, layout_.glyphs);
        layout_.text = text;
        layout_.style = style;
        layout_.box = box;
        layout_.valid = true;
    }
    return layout_.glyphs;
}

}  // namespace eng
