/*
 * Builds a canvas with a stretched background and stacks one label per language table over it.
 * Each pass of the loop makes a table, takes one text from it and picks the face by language. The
 * tables come straight from Translator::MakeTable, so no current language is involved.
 */
#include "localization/LanguageSheet.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/Label.h"
#include "engine/render/RectTransform.h"
#include "localization/LanguageFonts.h"
#include "localization/Translator.h"

namespace {
// Seventeen supported languages less the two Chinese values the loop skips. A further table needs
// this raised, or its row falls below the canvas.
constexpr int TABLE_COUNT = 15;
constexpr int FONT_SIZE = 46;
constexpr float SIDE_MARGIN = 40.f;
}  // namespace

void BuildLanguageSheetScene(eng::Engine& engine) {
    eng::Node* root = engine.CreateNode("LanguageSheet");
    root->AddComponent<eng::Canvas>();

    eng::Node* background = root->CreateChild("Background");
    background->AddComponent<eng::RectTransform>()->Stretch();
    background->AddComponent<eng::Image>()->color = eng::Color::Rgb255(24, 32, 56);

    int row = 0;
    for (Language language : Translator::supportedLanguages) {
        // The simplified and traditional values share the Chinese table.
        if (language == Language::ChineseSimplified || language == Language::ChineseTraditional) continue;
        const auto table = Translator::MakeTable(language);
        eng::Node* line = root->CreateChild("Sheet_" + std::string(LanguageName(language)));
        auto* rect = line->AddComponent<eng::RectTransform>();
        // Rows count down from the top while anchors count up from the bottom: row 0 spans 14/15
        // to 1, row 14 spans 0 to 1/15.
        const float top = 1.f - static_cast<float>(row) / TABLE_COUNT;
        const float bottom = 1.f - static_cast<float>(row + 1) / TABLE_COUNT;
        rect->SetAnchors({0.f, bottom}, {1.f, top});
        rect->sizeDelta = {-2.f * SIDE_MARGIN, 0.f};
        auto* label = line->AddComponent<eng::Label>();
        label->text = *table->Find("TUTOR_TWO_LINES");
        eng::FontFace* scriptFace = LanguageFonts::ScriptFaceOf(language);
        label->font = scriptFace ? scriptFace : &LanguageFonts::Main();
        label->fontSize = FONT_SIZE;
        label->align = eng::TextAlign::Center;
        label->verticalAlign = eng::TextVerticalAlign::Middle;
        label->richText = false;
        label->wrap = true;
        ++row;
    }
}
