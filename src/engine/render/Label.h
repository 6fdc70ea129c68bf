#pragma once
#include <string>
#include <vector>

#include "engine/render/ColorTarget.h"
#include "engine/core/Component.h"
#include "engine/render/TextLayout.h"

namespace eng {

class FontFace;

// Text in its node's rectangle, aligned inside it. With richText the
// fixed-width tag `<mspace=N>` ... `</mspace>` is understood (see
// TextLayout); other tags show as typed. Labels do not take taps unless
// raycastTarget is set.
class Label final : public Behaviour<Label>, public ColorTarget {
public:
    std::string text;  // UTF-8
    FontFace* font = nullptr;  // nullptr: FontFace::Default()
    int fontSize = 36;         // logical pixels
    Color color = Color::White;
    TextAlign align = TextAlign::Left;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
    // Lines break to fit wrapWidth logical pixels, or the rectangle's width when
    // wrapWidth is 0; without wrap, only at line feeds.
    bool wrap = false;
    float wrapWidth = 0.f;
    float lineSpacing = 1.f;
    bool richText = true;
    bool raycastTarget = false;

    [[nodiscard]] Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }

    [[nodiscard]] FontFace& Font() const;
    // The layout style for a rectangle of this width.
    [[nodiscard]] TextStyle Style(float rectWidth) const;
    // Width of the widest line and height of the text as laid out.
    [[nodiscard]] Vec2 PreferredSize(float rectWidth = 0.f) const;
    // The text laid out in `box` (TextLayout::Layout), kept and laid out
    // again only when the text, the style or the box changed: a frame that
    // draws an unchanged label lays nothing out. Valid until the next call.
    [[nodiscard]] const std::vector<PlacedGlyph>& LaidOut(Rect box) const;
    // Gives the kept layout as much room as the text has, ahead of the first
    // time the label is drawn (LaidOut does it then otherwise).
    void ReserveLayout() const;

private:
    struct Layout {
        bool valid = false;
        std::string text;
        TextStyle style;
        Rect box;
        std::vector<PlacedGlyph> glyphs;
    };
    mutable Layout layout_;
};

}  // namespace eng
