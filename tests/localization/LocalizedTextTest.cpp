/*
 * Drives LocalizedText and LocalizedTextPro through an engine and a translator, and checks the
 * text and font that end up on the eng::Label beside them. A test sets a device locale or stored
 * id, makes the translator and labels, and steps a frame; after that, ChangeLocalization announces
 * each change and the listening labels rewrite themselves within the call. Several tests vary the
 * order of these steps, since a keyed label asked to translate before the translator has a table
 * only logs an error and has to be put right later.
 */
#include <string>
#include <vector>

#include "TestFonts.h"
#include "engine/render/FontFace.h"
#include "engine/render/Label.h"
#include "localization/LanguageFonts.h"
#include "localization/LocalizationFixture.h"
#include "localization/LocalizedText.h"
#include "localization/LocalizedTextPro.h"

namespace {

// LogCount compares whole lines, so this must match the logged text exactly. If the two drift
// apart, the checks that expect zero lines would pass without proving anything.
constexpr const char* NOT_INITIALIZED = "Translator not initialized!";

class LocalizedTextTest : public LocalizationFixture {
protected:
    // The Label goes on first, as the localized component works on the one beside it. The key is
    // set only after AddComponent, so callers step a frame before they expect a text.
    template <class Localized> Localized& MakeLabel(const std::string& name, const std::string& key) {
        eng::Node* node = engine.CreateNode(name);
        node->AddComponent<eng::Label>();
        auto* localized = node->AddComponent<Localized>();
        localized->key = key;
        return *localized;
    }
    static eng::Label& LabelOf(const eng::Component& c) { return *c.node().GetComponent<eng::Label>(); }
};

TEST_F(LocalizedTextTest, APlainLabelShowsTheTranslationAndFollowsEveryChange) {
    // The locale has to be set before StartTranslator, which already steps the frame on which the
    // translator takes its language.
    eng::Platform::SetDeviceLocale("de_DE");
    Translator& translator = StartTranslator();
    eng::FontFace& sceneFont = eng::FontFace::Get("Noto Sans Bold");
    LocalizedText& score = MakeLabel<LocalizedText>("Score", "SCORE_TXT");
    // Put on before the label's first frame, this is the font that must come back once Japanese
    // has replaced it for a while.
    LabelOf(score).font = &sceneFont;
    engine.Step(FRAME);
    EXPECT_EQ(LabelOf(score).text, "ERGEBNIS:");

    translator.ChangeLocalization(Language::French);
    EXPECT_EQ(LabelOf(score).text, "BUT:");  // within the call
    translator.ChangeLocalization(Language::Japanese);
    EXPECT_EQ(LabelOf(score).text, "スコア：");
    EXPECT_EQ(LabelOf(score).font, &LanguageFonts::Japanese());  // the scene's font has no kana
    translator.ChangeLocalization(Language::English);
    EXPECT_EQ(LabelOf(score).text, "SCORE:");
    EXPECT_EQ(LabelOf(score).font, &sceneFont);
    EXPECT_EQ(LogCount(NOT_INITIALIZED), 0);
}

TEST_F(LocalizedTextTest, TraditionalChineseGivesTheChineseTableAndTheChineseFont) {
    eng::Platform::SetDeviceLocale("zh_TW");
    MakeBus();
    MakeTranslator();
    LocalizedTextPro& start = MakeLabel<LocalizedTextPro>("Start", "START_TXT");
    engine.Step(FRAME);
    // zh_TW keeps its own language id, 11, although the text and font checked below are the ones
    // used for Chinese in general.
    EXPECT_EQ(Translator::Instance()->currentLocalizationId, 11);
    EXPECT_EQ(LabelOf(start).text, "开始");
    EXPECT_EQ(LabelOf(start).font, start.fontZh);
    // Nothing in this test sets fontZh, so this is the default the label has by its first frame.
    EXPECT_EQ(start.fontZh, &LanguageFonts::Chinese());
}

TEST_F(LocalizedTextTest, ARichLabelWithoutKeyFollowsTheFontAndKeepsItsText) {
    Translator& translator = StartTranslator();
    // An empty key marks a label whose text belongs to other code, here a score value. A language
    // change may swap its font but must leave "1234" alone.
    LocalizedTextPro& score = MakeLabel<LocalizedTextPro>("ScoreValue", "");
    LabelOf(score).text = "1234";
    engine.Step(FRAME);

    translator.ChangeLocalization(Language::Korean);
    EXPECT_EQ(LabelOf(score).font, score.fontKo);
    EXPECT_EQ(LabelOf(score).text, "1234");
    translator.ChangeLocalization(Language::English);
    EXPECT_EQ(LabelOf(score).font, score.fontMain);
    EXPECT_EQ(LabelOf(score).text, "1234");
    // GetFont answers for the language it is given, not the current one, which is English at this
    // point. Russian has no font of its own here and falls back to fontMain.
    EXPECT_EQ(score.GetFont(Language::ChineseSimplified), score.fontZh);
    EXPECT_EQ(score.GetFont(Language::Japanese), score.fontJp);
    EXPECT_EQ(score.GetFont(Language::Russian), score.fontMain);
    EXPECT_EQ(LogCount(NOT_INITIALIZED), 0);
}

// A label on an object not shown yet has had no Awake: it still names the
// fonts it will take, those set by the scene included.
class LocalizedTextFonts : public vbtest::EngineTest {};

TEST_F(LocalizedTextFonts, ALabelNotShownYetNamesTheFontsItWillTake) {
    // The label stands alone, without a node, so GetFont has to answer from the label's own fields
    // and the defaults.
    LocalizedTextPro label;
    eng::FontFace& korean = eng::FontFace::Get("Noto Sans CJK KR:bold");
    label.fontKo = &korean;
    EXPECT_EQ(label.GetFont(Language::Korean), &korean);
    EXPECT_EQ(label.GetFont(Language::ChineseTraditional), label.fontZh);
    EXPECT_EQ(label.GetFont(Language::Japanese), label.fontJp);
    EXPECT_EQ(label.GetFont(Language::German), label.fontMain);
}

TEST_F(LocalizedTextTest, FontsSetByTheSceneMakeTheFontMap) {
    eng::FontFace& title = eng::FontFace::Get("Noto Sans Bold");
    eng::FontFace& korean = eng::FontFace::Get("Noto Sans CJK KR:bold");
    engine.RegisterScene("Menu", [&](eng::Engine& e) {
        MakeBus();
        MakeTranslator();
        eng::Node* node = e.CreateNode("Title");
        node->AddComponent<eng::Label>();
        auto* localized = node->AddComponent<LocalizedTextPro>();
        localized->key = "PAUSED_TXT";
        // Both fonts are set after AddComponent, so a font choice fixed while the component is
        // being added would miss them.
        localized->fontMain = &title;
        localized->fontKo = &korean;
    });
    engine.LoadSceneNow("Menu");
    engine.Step(FRAME);
    const auto& label = *engine.FindByName("Title")->GetComponent<eng::Label>();
    EXPECT_EQ(label.font, &title);
    Translator::Instance()->ChangeLocalization(Language::Korean);
    EXPECT_EQ(label.font, &korean);
    EXPECT_EQ(label.text, "중지");
}

// Both kinds of label, made in the same scene as the translator and after it:
// the translator's language comes on the first frame, before the labels'
// first frames.
TEST_F(LocalizedTextTest, AChangeBeforeALabelsFirstFrameIsLoggedAndTheFirstFrameFixesIt) {
    eng::Platform::SetDeviceLocale("ru_RU");
    engine.RegisterScene("Menu", [this](eng::Engine& e) {
        MakeBus();
        MakeTranslator();
        for (const char* name : {"Plain", "Rich"}) {
            eng::Node* node = e.CreateNode(name);
            node->AddComponent<eng::Label>()->text = "placeholder";
            if (std::string(name) == "Plain") node->AddComponent<LocalizedText>()->key = "OPEN_TXT";
            else node->AddComponent<LocalizedTextPro>()->key = "OPEN_TXT";
        }
    });
    engine.LoadSceneNow("Menu");
    engine.Step(FRAME);
    // One line per label, both from the announcement in the translator's first frame. The same
    // Step goes on to the labels' first frames, so it must show both the errors and the Russian
    // text in place of "placeholder".
    EXPECT_EQ(LogCount(NOT_INITIALIZED), 2);
    EXPECT_EQ(engine.FindByName("Plain")->GetComponent<eng::Label>()->text, "ОТКРЫТЬ");
    EXPECT_EQ(engine.FindByName("Rich")->GetComponent<eng::Label>()->text, "ОТКРЫТЬ");
}

TEST_F(LocalizedTextTest, ALabelBeforeTheTranslatorsFirstFrameLogsAndIsFixedByTheAnnouncement) {
    MakeBus();
    LocalizedTextPro& rich = MakeLabel<LocalizedTextPro>("Rich", "OKAY_TXT");
    LocalizedTextPro& richNoKey = MakeLabel<LocalizedTextPro>("RichNoKey", "");
    LocalizedText& plain = MakeLabel<LocalizedText>("Plain", "OKAY_TXT");
    engine.Step(FRAME);  // no translator at all yet
    // With no translator at all the keyless label logs too, which makes three. Once a translator
    // exists, the count below drops to two.
    EXPECT_EQ(LogCount(NOT_INITIALIZED), 3);

    eng::Log::Clear();
    Translator& translator = MakeTranslator();  // exists, but has no table before its first frame
    // TryTranslate is called by hand because stepping a frame would give the translator its table
    // and end the state under test.
    rich.TryTranslate();
    richNoKey.TryTranslate();
    plain.TryTranslate();
    EXPECT_EQ(LogCount(NOT_INITIALIZED), 2);  // the keyless label needs no table
    EXPECT_EQ(LabelOf(rich).font, rich.fontMain);  // the font step ran before the failing one

    // Storing the id after the translator was made is still in time, as it is read on the
    // translator's first frame. The labels have had their first frames already, so French can
    // reach them only through the announcement.
    StoreLanguageId(2);
    engine.Step(FRAME);
    EXPECT_EQ(translator.currentLanguage, Language::French);
    EXPECT_EQ(LabelOf(rich).text, "D'ACCORD");
    EXPECT_EQ(LabelOf(plain).text, "D'ACCORD");
}

TEST_F(LocalizedTextTest, ADestroyedLabelStopsListening) {
    Translator& translator = StartTranslator();
    LocalizedText& plain = MakeLabel<LocalizedText>("Plain", "TIME_TXT");
    LocalizedTextPro& rich = MakeLabel<LocalizedTextPro>("Rich", "TIME_TXT");
    engine.Step(FRAME);
    // Counting two listeners first, one per label, gives the zero below its meaning: the labels
    // did subscribe and then let go.
    ASSERT_EQ(EventManager::Instance()->ListenerCount(Translator::LANGUAGE_CHANGED.name), 2u);
    plain.node().Destroy();
    rich.node().Destroy();
    // The frame between Destroy and the count keeps the check from depending on the removal being
    // immediate.
    engine.Step(FRAME);
    EXPECT_EQ(EventManager::Instance()->ListenerCount(Translator::LANGUAGE_CHANGED.name), 0u);
    translator.ChangeLocalization(Language::Turkish);  // reaches no freed label
}

TEST_F(LocalizedTextTest, AClonedLabelTranslatesItselfNotItsTemplate) {
    Translator& translator = StartTranslator();
    eng::Node* prototype = engine.CreateTemplate("Hint");
    prototype->AddComponent<eng::Label>()->text = "template";
    prototype->AddComponent<LocalizedTextPro>()->key = "TUTOR_ONE_LINE";

    eng::Node* copy = engine.Instantiate(*prototype);
    engine.Step(FRAME);
    // The copy has had its first frame by now, so the Swedish text comes to it through its own
    // listener.
    translator.ChangeLocalization(Language::Swedish);
    EXPECT_EQ(copy->GetComponent<eng::Label>()->text, "Rensa en rad för att påskynda");
    EXPECT_EQ(prototype->GetComponent<eng::Label>()->text, "template");
    // One listener, not two: the template must not subscribe, or a language change would overwrite
    // its text and with it that of later copies.
    EXPECT_EQ(EventManager::Instance()->ListenerCount(Translator::LANGUAGE_CHANGED.name), 1u);
}

}  // namespace
