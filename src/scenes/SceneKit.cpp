/*
 * Builds canvases, rectangles, labels, panels and buttons as engine nodes, and paints soft glows
 * and a tintable rounded square. The widget builders stack on one another: Rect makes the node
 * with its RectTransform, Text and Panel put a Label or an Image on such a node, and both button
 * builders start from a Panel. Each hands back the node or component it made, so the caller can
 * set what the parameters do not cover. No state is kept here; the painted square goes through
 * eng::SharedArt.
 */
#include "scenes/SceneKit.h"

#include "engine/core/Engine.h"
#include "engine/render/Button.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/Label.h"
#include "engine/render/Paint.h"
#include "engine/render/Painter.h"
#include "engine/render/SharedArt.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Texture.h"
#include "fx/AlphaButton.h"
#include "localization/LocalizedTextPro.h"

namespace scenes {
namespace {
// Declared ahead because RoundedSquareSprite calls it before its body appears; both unnamed
// namespace blocks are one and the same, so this is a single function.
eng::Sprite PaintRoundedSquare(int pixels, float radius, float pixelsPerUnit);
}  // namespace

eng::Node* SceneKit::Canvas(eng::Engine& engine, const std::string& name, int sortingOrder) {
    eng::Node* node = engine.CreateNode(name);
    node->AddComponent<eng::Canvas>()->sortingOrder = sortingOrder;
    return node;
}

eng::Node* SceneKit::Rect(eng::Node* parent, const std::string& name, eng::Vec2 anchor, eng::Vec2 position,
                          eng::Vec2 size) {
    eng::Node* node = parent->CreateChild(name);
    auto* rt = node->AddComponent<eng::RectTransform>();
    // With both anchors on one point the rectangle does not stretch with its parent, so sizeDelta
    // is its actual size.
    rt->SetAnchors(anchor, anchor);
    rt->sizeDelta = size;
    node->localPosition = position;
    return node;
}

eng::Label* SceneKit::Text(eng::Node* parent, const std::string& name, eng::Vec2 anchor, eng::Vec2 position,
                           eng::Vec2 size, const std::string& text, int fontSize, eng::TextAlign align) {
    auto* label = Rect(parent, name, anchor, position, size)->AddComponent<eng::Label>();
    label->text = text;
    label->fontSize = fontSize;
    label->align = align;
    label->verticalAlign = eng::TextVerticalAlign::Middle;
    return label;
}

eng::Image* SceneKit::Panel(eng::Node* parent, const std::string& name, eng::Vec2 anchor, eng::Vec2 position,
                            eng::Vec2 size, eng::Color color, float cornerRadius) {
    auto* image = Rect(parent, name, anchor, position, size)->AddComponent<eng::Image>();
    image->color = color;
    image->cornerRadius = cornerRadius;
    return image;
}

eng::Button* SceneKit::ButtonWithText(eng::Node* parent, const std::string& name, eng::Vec2 anchor,
                                      eng::Vec2 position, eng::Vec2 size, eng::Color face,
                                      const std::string& caption, int fontSize) {
    // The corner radius follows the height: a button 170 high gets corners of 51.
    eng::Image* image = Panel(parent, name, anchor, position, size, face, size.y * 0.3f);
    auto* button = image->node().AddComponent<eng::Button>();
    button->targetGraphic = &image->node();
    // The caption is a child called `name` + "Text". Callers that translate it look it up by that
    // name, so the suffix must stay.
    Text(&image->node(), name + "Text", {0.5f, 0.5f}, {0.f, 0.f}, size, caption, fontSize);
    return button;
}

eng::Button* SceneKit::IconButton(eng::Node* parent, const std::string& name, eng::Vec2 anchor, eng::Vec2 position,
                                   float size, eng::Color face, const eng::Sprite& icon) {
    eng::Image* plate = Panel(parent, name, anchor, position, {size, size}, face, size * 0.28f);
    auto* button = plate->node().AddComponent<eng::Button>();
    button->targetGraphic = &plate->node();
    plate->node().AddComponent<AlphaButton>();
    // The icon takes 62% of the side: a button of 140 gets a glyph of 86.8 and corners of 39.2.
    eng::Node* glyph = Rect(&plate->node(), name + "Icon", {0.5f, 0.5f}, {0.f, 0.f}, {size * 0.62f, size * 0.62f});
    auto* image = glyph->AddComponent<eng::Image>();
    image->sprite = icon;
    // The glyph lies over the plate, which carries the Button, so it must let taps through.
    image->raycastTarget = false;
    return button;
}

LocalizedTextPro* SceneKit::Localize(eng::Label& label, const std::string& key) {
    auto* localized = label.node().AddComponent<LocalizedTextPro>();
    localized->key = key;
    return localized;
}

// Disc and gradient share centre and radius, so the alpha reaches zero just at the rim and no edge
// shows. The rim keeps the glow's own colour, only transparent. Glows are painted in list order,
// later ones over earlier ones.
void SceneKit::PaintGlows(eng::Painter& painter, std::initializer_list<Glow> glows) {
    for (const Glow& g : glows)
        painter.FillCircle({g.x, g.y}, g.r, eng::Paint::Radial({g.x, g.y}, g.r, g.colour, g.colour.WithAlpha(0.f)));
}

eng::Sprite SceneKit::RoundedSquareSprite(int pixels, float radius, float pixelsPerUnit) {
    // All three parameters change the picture, so all belong in the key; leaving one out would
    // give a caller a square painted for other values.
    const std::string key = "roundedSquare " + std::to_string(pixels) + " " + std::to_string(radius) + " " +
                            std::to_string(pixelsPerUnit);
    return eng::SharedArt::Get(key, [=] { return PaintRoundedSquare(pixels, radius, pixelsPerUnit); });
}

namespace {
eng::Sprite PaintRoundedSquare(int pixels, float radius, float pixelsPerUnit) {
    const eng::TextureId id = eng::Texture::Create(pixels, pixels);
    eng::Painter painter(*eng::Texture::Get(id));
    painter.Clear(eng::Color::Clear);
    const float p = static_cast<float>(pixels);
    // Inset by one pixel on each side, which leaves a transparent border: 128 pixels give a shape
    // from 1 to 127. The fill stays near white so that a tint keeps its hue.
    painter.FillRoundedRect({1.f, 1.f, p - 2.f, p - 2.f}, radius,
                            eng::Paint::Linear({0.f, 0.f}, {0.f, p}, eng::Color{1.f, 1.f, 1.f, 1.f},
                                               eng::Color{0.78f, 0.8f, 0.86f, 1.f}));
    // A faint highlight near the gradient's light end; at 128 pixels it is about 97 wide and 38
    // high.
    painter.FillRoundedRect({p * 0.12f, p * 0.1f, p * 0.76f, p * 0.3f}, radius * 0.6f,
                            eng::Paint::Solid(eng::Color{1.f, 1.f, 1.f, 0.35f}));
    return eng::Sprite::FromTexture(id, pixelsPerUnit);
}

}  // namespace

}  // namespace scenes
