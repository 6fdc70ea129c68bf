/*
 * Loads the real menu and settings scenes once per supported language, switches on every node, and
 * checks each non-empty label for missing glyphs and for text larger than its box. The language is
 * changed before the scene is loaded, and a frame is stepped between activation and measuring, so
 * the labels are checked as they stand after an update.
 */
#include "TestFonts.h"
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/FontFace.h"
#include "engine/render/Label.h"
#include "engine/render/UiLayout.h"
#include "engine/render/Utf8.h"
#include "localization/Translator.h"
#include "progress/TempFolder.h"
#include "scenes/SceneBuilders.h"
#include "app/AppContext.h"
#include "ui/SceneNames.h"

namespace {

// Goes through the children by index whether or not they were active, so nodes under a hidden
// popup are reached too.
void ActivateAll(eng::Node& node) {
    node.SetActive(true);
    for (std::size_t i = 0; i < node.ChildCount(); ++i) ActivateAll(*node.Child(i));
}

// Every text of the menu and the settings screen, their popups, the loading
// screen and the reset message shown at once, in every language: each glyph
// is in the face its label draws with, and each text stays inside its box.
TEST(MenuTextFitTest, EveryTextOfTheMenusFitsItsBoxInEveryLanguage) {
    TempFolder folder;
    eng::Engine engine{vbtest::Fonts()};
    AppContext context{engine, folder.Path()};
    engine.RegisterScene(scenes::kStartupScene, [](eng::Engine&) {});
    engine.RegisterScene(scenes::kMainMenuScene, scenes::BuildMainMenuScene);
    engine.RegisterScene(scenes::kSettingsScene, scenes::BuildSettingsScene);
    engine.LoadSceneNow(scenes::kStartupScene);
    engine.Step(1.f / 60.f);

    for (Language language : Translator::supportedLanguages) {
        Translator::Instance()->ChangeLocalization(language);
        for (const char* scene : {"MainMenu", "Settings"}) {
            SCOPED_TRACE(std::string(LanguageName(language)) + " " + scene);
            engine.LoadSceneNow(scene);
            for (const auto& root : engine.Roots()) ActivateAll(*root);
            engine.Step(1.f / 60.f);
            std::vector<eng::Label*> labels;
            for (const auto& root : engine.Roots()) root->GetComponentsInChildren(labels);
            // Guards against a pass with nothing checked: if the search found no labels, the loop
            // below would be empty and succeed.
            ASSERT_GE(labels.size(), 8u);
            for (eng::Label* label : labels) {
                if (label->text.empty()) continue;
                const std::string& text = label->text;
                eng::FontFace& font = label->Font();
                // The loop has no increment of its own because NextCodePoint moves `i` past the
                // bytes it decoded, one or several.
                for (std::size_t i = 0; i < text.size();) {
                    const char32_t cp = eng::NextCodePoint(text, i);
                    EXPECT_TRUE(font.HasGlyph(cp))
                        << label->node().Name() << " \"" << text << "\" U+" << std::hex << static_cast<unsigned>(cp);
                }
                eng::UiFrame frame;
                ASSERT_TRUE(eng::UiLayout::FrameOf(label->node(), frame));
                // Measured for the box's own width. One unit of slack is allowed each way, so a
                // box 200 wide accepts text up to 201.
                const eng::Vec2 size = label->PreferredSize(frame.rect.w);
                EXPECT_LE(size.x, frame.rect.w + 1.f) << label->node().Name() << " \"" << text << "\"";
                EXPECT_LE(size.y, frame.rect.h + 1.f) << label->node().Name() << " \"" << text << "\"";
            }
        }
    }
}

}  // namespace
