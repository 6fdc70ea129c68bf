/*
 * Checks that the fonts chosen for each supported language can draw all of its translated texts.
 * One plain and one rich label follow the translator through the languages, and after each change
 * the font that each label really uses is tested against the whole table of that language.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/FontFace.h"
#include "engine/render/Label.h"
#include "engine/render/Utf8.h"
#include "localization/LanguageFonts.h"
#include "localization/LocalizationFixture.h"
#include "localization/LocalizedText.h"
#include "localization/LocalizedTextPro.h"

namespace {

class GlyphCoverageTest : public LocalizationFixture {
protected:
    // Every code point of every text of the language's table, spaces and
    // punctuation included, is drawn by `font` itself.
    static void ExpectCovers(eng::FontFace& font, Language language, const Translator& translator) {
        // A failed ASSERT only leaves this function, so the test goes on with the next font or
        // language.
        ASSERT_TRUE(font.IsAvailable()) << font.Pattern();
        for (const auto& [key, text] : translator.strings.at(language)->translations) {
            // There is no increment here: NextCodePoint moves i past the bytes it has read, as a
            // UTF-8 character may take several.
            for (std::size_t i = 0; i < text.size();) {
                const char32_t cp = eng::NextCodePoint(text, i);
                EXPECT_TRUE(font.HasGlyph(cp)) << LanguageName(language) << ' ' << key << ": U+" << std::hex
                                               << static_cast<unsigned>(cp) << " missing in " << font.Pattern();
            }
        }
    }
};

TEST_F(GlyphCoverageTest, EveryTextHasEveryGlyphInTheFontItsLabelUses) {
    Translator& translator = StartTranslator();
    eng::Node* node = engine.CreateNode("Labels");
    auto* plainLabel = node->CreateChild("Plain")->AddComponent<eng::Label>();
    auto* plain = plainLabel->node().AddComponent<LocalizedText>();
    plain->key = "LANGUAGE_TXT";
    auto* richLabel = node->CreateChild("Rich")->AddComponent<eng::Label>();
    auto* rich = richLabel->node().AddComponent<LocalizedTextPro>();
    rich->key = "LANGUAGE_TXT";
    // Gives the labels their first frame, so that they follow the language changes below.
    engine.Step(FRAME);

    for (Language language : Translator::supportedLanguages) {
        translator.ChangeLocalization(language);
        // Both kinds are checked because each component picks its label's font in its own way.
        ExpectCovers(plainLabel->Font(), language, translator);
        ExpectCovers(richLabel->Font(), language, translator);
    }
}

}  // namespace
