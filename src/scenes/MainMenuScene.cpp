#include "engine/Engine.h"
#include "engine/render/Button.h"
#include "engine/render/Label.h"
#include "fx/AlphaButton.h"
#include "scenes/Ambience.h"
#include "scenes/SceneBuilders.h"
#include "scenes/SceneKit.h"
#include "ui/DefaultButton.h"
#include "ui/MenuKeys.h"
#include "ui/StartMenu.h"

namespace scenes {

void BuildMainMenuScene(eng::Engine& engine) {
    Ambience::AddClouds(engine);
    eng::Node* canvas = SceneKit::Canvas(engine, "menuCanvas");
    eng::Label* title =
        SceneKit::Text(canvas, "title", {0.5f, 0.75f}, {0.f, 0.f}, {1000.f, 200.f}, "Vitrell Blocks", 120);
    Ambience::Breathe(title->node());
    auto* menu = engine.CreateNode("MainMenu")->AddComponent<StartMenu>();
    eng::Button* play = SceneKit::ButtonWithText(canvas, "buttonStart", {0.5f, 0.4f}, {0.f, 0.f}, {560.f, 170.f},
                                                 eng::Color::Rgb255(76, 175, 80), "", 72);
    SceneKit::Localize(*play->node().FindChild("buttonStartText")->GetComponent<eng::Label>(), "START_TXT");
    play->AddListener([menu] { menu->PlayBtn(); });
    play->node().AddComponent<DefaultButton>();
    play->node().AddComponent<AlphaButton>();
    Ambience::Breathe(play->node());
    menu->node().AddComponent<MenuKeys>();
}

}  // namespace scenes
