/*
 * Checks that the awards screen, the leaderboard and the house advert can hold their longest texts
 * in each distinct language that has a table. A scripted provider supplies the widest data and
 * must be in place before the screens load. The test then switches language, loads a screen, runs
 * a few frames and passes the engine to one helper, which measures each label against its own
 * rectangle and font. Language and provider are shared state, so the language changes before the
 * load and the provider is detached at the end.
 */
#include "TestFonts.h"
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/FontFace.h"
#include "engine/render/Label.h"
#include "engine/render/UiLayout.h"
#include "engine/render/Utf8.h"
#include "localization/Translator.h"
#include "services/GooglePlayManager.h"
#include "progress/SaveManager.h"
#include "progress/TempFolder.h"
#include "progress/VitrellBlocksSave.h"
#include "scenes/Scenes.h"
#include "services/FakeGameServices.h"
#include "app/AppContext.h"
#include "ui/AwardCatalogue.h"
#include "ui/GameScreens.h"
#include "ui/HouseAdvert.h"

namespace {
constexpr float kDt = 1.f / 60.f;

// The widest texts the screens can get: the longest numbers, a long name.
svc::FakeGameServices& WidestData() {
    // Static, so the provider outlives this call while SetServices holds its address. Call it
    // once: the awards below are appended, not replaced.
    static svc::FakeGameServices services;
    services.leaderboardAnswer = {"Maximiliane Oberhollenzer", true, 9999999, {}};
    // Ten runs fill all ten rows the leaderboard has.
    for (int i = 0; i < 10; ++i) services.leaderboardAnswer.topRuns.push_back({9999999, 4102444799});
    for (const AwardInfo& info : AwardCatalogue::All())
        services.achievementsAnswer.push_back({info.id, info.times, info.times, false, 0});
    return services;
}

// Every label shown on a screen fits its rectangle, and its face draws every
// one of its characters.
void ExpectLabelsFit(eng::Engine& engine, const std::string& where) {
    std::vector<eng::Label*> labels;
    engine.FindComponents(labels);
    // Without this an empty screen would pass. A failed ASSERT leaves only this function, so the
    // caller still goes on to the next screen and to its cleanup.
    ASSERT_FALSE(labels.empty());
    for (eng::Label* label : labels) {
        if (label->text.empty()) continue;
        const std::string what = where + " " + label->node().Name() + " \"" + label->text + "\"";
        eng::UiFrame frame;
        ASSERT_TRUE(eng::UiLayout::FrameOf(label->node(), frame)) << what;
        const eng::Vec2 size = label->PreferredSize(frame.rect.w);
        // Half a unit is allowed for rounding: a rectangle 300 wide accepts 300.5.
        EXPECT_LE(size.x, frame.rect.w + 0.5f) << what;
        EXPECT_LE(size.y, frame.rect.h + 0.5f) << what;
        // NextCodePoint moves i past the bytes it read, two for "×", so the loop has no increment
        // of its own.
        for (std::size_t i = 0; i < label->text.size();) {
            const char32_t cp = eng::NextCodePoint(label->text, i);
            EXPECT_TRUE(label->Font().HasGlyph(cp)) << what << ": U+" << std::hex << static_cast<unsigned>(cp);
        }
    }
}

TEST(ServiceScreensLayout, EveryLabelFitsAndHasItsGlyphsInEveryLanguage) {
    TempFolder folder;
    eng::Engine engine{vbtest::Fonts()};
    AppContext context{engine, folder.Path()};
    GooglePlayManager::SetServices(&WidestData());
    scenes::RegisterScenes(engine);
    engine.LoadSceneNow(scenes::kStartupScene);
    for (int i = 0; i < 3; ++i) engine.Step(kDt);

    std::set<Language> seen;
    for (Language language : Translator::supportedLanguages) {
        // Languages without a table are passed over before they enter the set; a repeated language
        // is tested once.
        if (!Translator::MakeTable(language) || !seen.insert(language).second) continue;
        Translator::Instance()->ChangeLocalization(language);
        const std::string name(LanguageName(language));
        for (const char* scene : {GameScreens::AWARDS_SCENE, GameScreens::LEADERBOARD_SCENE}) {
            engine.LoadSceneNow(scene);
            for (int i = 0; i < 3; ++i) engine.Step(kDt);
            ExpectLabelsFit(engine, name + " " + scene);
        }
        GameScreens().ShowInterstitial({});
        for (int i = 0; i < 3; ++i) engine.Step(kDt);
        ExpectLabelsFit(engine, name + " advert");
        // One frame as long as the whole delay replaces the wait before closing.
        engine.Step(HouseAdvert::CLOSE_DELAY);
        HouseAdvert::Showing(engine)->Close();
        engine.Step(kDt);
    }
    GooglePlayManager::SetServices(nullptr);
}

}  // namespace
