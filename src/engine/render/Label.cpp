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

}  // namespace eng
