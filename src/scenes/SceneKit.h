#pragma once
#include <initializer_list>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextLayout.h"

namespace eng {
class Engine;
class Node;
class Label;
class Image;
class Button;
class FontFace;
class Painter;
}  // namespace eng
class LocalizedTextPro;

namespace scenes {

// Small builders for the objects scenes are made of, so that a scene reads as
// its layout.
struct SceneKit {
    // A screen-space canvas root.
    static eng::Node* Canvas(eng::Engine& engine, const std::string& name, int sortingOrder = 0);
    // A rectangle anchored at `anchor` of its parent (0..1 each way), centred
    // there with its pivot, offset by `position` logical pixels.
    static eng::Node* Rect(eng::Node* parent, const std::string& name, eng::Vec2 anchor, eng::Vec2 position,
                           eng::Vec2 size);
    static eng::Label* Text(eng::Node* parent, const std::string& name, eng::Vec2 anchor, eng::Vec2 position,
                            eng::Vec2 size, const std::string& text, int fontSize,
                            eng::TextAlign align = eng::TextAlign::Center);
    static eng::Image* Panel(eng::Node* parent, const std::string& name, eng::Vec2 anchor, eng::Vec2 position,
                             eng::Vec2 size, eng::Color color, float cornerRadius = 0.f);
    // A button with a rounded face and a caption.
    static eng::Button* ButtonWithText(eng::Node* parent, const std::string& name, eng::Vec2 anchor,
                                       eng::Vec2 position, eng::Vec2 size, eng::Color face,
                                       const std::string& caption, int fontSize);
    // A square button with a rounded face and a centred icon (`name` + "Icon").
    static eng::Button* IconButton(eng::Node* parent, const std::string& name, eng::Vec2 anchor, eng::Vec2 position,
                                   float size, eng::Color face, const eng::Sprite& icon);
    // Makes the label translate `key`; with no key the code writes its text
    // and the label only takes the face of the current language's script.
    static LocalizedTextPro* Localize(eng::Label& label, const std::string& key = "");
    // A rounded-square sprite texture of `pixels` side, white with a soft edge,
    // to be tinted.
    static eng::Sprite RoundedSquareSprite(int pixels, float radius, float pixelsPerUnit);

    // A soft light: a disc of `colour` at its centre fading out to its rim.
    // Points and radius in texture pixels.
    struct Glow {
        float x, y, r;
        eng::Color colour;
    };
    static void PaintGlows(eng::Painter& painter, std::initializer_list<Glow> glows);
};

}  // namespace scenes
