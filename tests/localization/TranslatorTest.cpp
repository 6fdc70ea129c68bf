/*
 * Checks which language the translator starts in, how it steps and switches between languages, and
 * what it stores and announces on the way. The start cases write a stored id and a device locale,
 * build the translator and run one frame, because the choice shows only after that frame. The
 * other tests take a started translator from the fixture and call it directly. NextLocalization
 * stores the new id, while ChangeLocalization leaves the stored one as it was.
 */
#include <cctype>
#include <ostream>
#include <string>

#include "localization/LocalizationFixture.h"

namespace {

class TranslatorTest : public LocalizationFixture {};

// A storedId of -1 means that no choice is stored, which leaves the decision to deviceLocale. The
// fields from language on are what the translator must show after its first frame.
struct StartCase {
    int storedId;
    std::string deviceLocale;
    Language language;
    int id;
    std::string scoreText;  // Translate("SCORE_TXT") afterwards
    bool damagedIdLogged;
};

// Ids 0 to 16 are in range, so 17 is the first damaged one. Dutch and English share the text
// "SCORE:", so in the Dutch row only the language and the id tell the two apart. "ar_EG" names a
// language without a table and ends in English, as an empty locale does.
const StartCase START_CASES[] = {
    {-1, "de_DE", Language::German, 1, "ERGEBNIS:", false},
    {-1, "ar_EG", Language::English, 0, "SCORE:", false},
    {-1, "", Language::English, 0, "SCORE:", false},
    {-1, "zh_TW", Language::ChineseTraditional, 11, "得分：", false},
    {-1, "ja", Language::Japanese, 15, "スコア：", false},
    {16, "de_DE", Language::Dutch, 16, "SCORE:", false},  // a stored choice beats the device
    {0, "ko", Language::English, 0, "SCORE:", false},
    {12, "", Language::Korean, 12, "점수:", false},
    // A damaged record: no such language, so English, and a line in the log.
    {17, "de", Language::English, 0, "SCORE:", true},
    {1000000, "de", Language::English, 0, "SCORE:", true},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StartCase; the text appears in failure messages.
void PrintTo(const StartCase& c, std::ostream* out) {
    *out << "stored " << c.storedId << ", device \"" << c.deviceLocale << '"';
}

// Test names may hold only letters, digits and underscores and must differ within the suite. The
// minus sign of -1 is therefore written as "None": the first row becomes "StoredNoneDevicede_DE"
// and the row {12, ""} becomes "Stored12DeviceNone".
std::string StartCaseName(const ::testing::TestParamInfo<StartCase>& info) {
    const StartCase& c = info.param;
    std::string name = "Stored" + (c.storedId < 0 ? std::string("None") : std::to_string(c.storedId)) + "Device";
    for (char ch : c.deviceLocale.empty() ? std::string("None") : c.deviceLocale)
        name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
}

class TranslatorStartTest : public LocalizationFixture, public ::testing::WithParamInterface<StartCase> {};

TEST_P(TranslatorStartTest, TheFirstFrameTakesTheStoredChoiceElseTheDeviceLanguage) {
    const StartCase& c = GetParam();
    // Stored id and locale have to be in place before the first frame, since that is when the
    // table is chosen.
    StoreLanguageId(c.storedId);
    eng::Platform::SetDeviceLocale(c.deviceLocale);
    MakeBus();
    Translator& translator = MakeTranslator();
    EXPECT_EQ(translator.localizedText, nullptr);  // no table before the first frame
    engine.Step(FRAME);
    EXPECT_EQ(translator.currentLanguage, c.language);
    EXPECT_EQ(translator.currentLocalizationId, c.id);
    EXPECT_EQ(translator.Translate("SCORE_TXT"), c.scoreText);
    EXPECT_EQ(StoredLanguageId(), c.storedId);  // reading stores nothing
    // The message is built for each case, also for valid ids, so that its absence from the log is
    // checked too.
    const std::string damaged =
        "Translator: stored language id " + std::to_string(c.storedId) + " is out of range, using English";
    EXPECT_EQ(LogCount(damaged), c.damagedIdLogged ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(StoredAndDevice, TranslatorStartTest, ::testing::ValuesIn(START_CASES), StartCaseName);

// Dutch has the last id, 16, so the next step wraps round to 0. The second step shows that
// counting goes on from there and that each step is stored.
TEST_F(TranslatorTest, NextLocalizationAfterDutchIsEnglishAndStoresZero) {
    StoreLanguageId(16);
    Translator& translator = StartTranslator();
    ASSERT_EQ(translator.currentLanguage, Language::Dutch);
    translator.NextLocalization();
    EXPECT_EQ(translator.currentLanguage, Language::English);
    EXPECT_EQ(translator.currentLocalizationId, 0);
    EXPECT_EQ(StoredLanguageId(), 0);
    translator.NextLocalization();
    EXPECT_EQ(translator.currentLanguage, Language::German);
    EXPECT_EQ(StoredLanguageId(), 1);
}

TEST_F(TranslatorTest, ChangeLocalizationAnnouncesOnceStoresNothingAndRejectsUnsupported) {
    Translator& translator = StartTranslator();
    int announcements = 0;
    const eng::NodeId owner = engine.CreateNode("Listener")->Id();
    eng::Connection listener = EventManager::StartListening(Translator::LANGUAGE_CHANGED, owner, [&] {
        ++announcements;
        EXPECT_EQ(translator.currentLanguage, Language::French);  // the switch is done before the announcement
    });
    translator.ChangeLocalization(Language::French);
    EXPECT_EQ(announcements, 1);
    EXPECT_EQ(translator.Translate("START_TXT"), "DÉBUT");
    EXPECT_EQ(StoredLanguageId(), -1);

    // The callback expects French, so it has to be gone before the switches below or it would fail
    // on them.
    EventManager::StopListening(listener);
    translator.ChangeLocalization(Language::Spanish);
    // The translator isn't in English before this call, so the English result proves that an
    // unsupported language switches to English and isn't just ignored.
    translator.ChangeLocalization(Language::Arabic);
    EXPECT_EQ(translator.currentLanguage, Language::English);
    EXPECT_EQ(translator.currentLocalizationId, 0);
    EXPECT_EQ(translator.CheckSupportedLanguage(Language::Unknown), Language::English);
    EXPECT_EQ(translator.CheckSupportedLanguage(Language::ChineseSimplified), Language::ChineseSimplified);
}

// A missing key comes back as its own name in each supported language, so a gap in a table shows
// on screen as the key and not as a blank.
TEST_F(TranslatorTest, AKeyNoTableHasIsShownAsItself) {
    Translator& translator = StartTranslator();
    for (Language language : Translator::supportedLanguages) {
        translator.ChangeLocalization(language);
        EXPECT_EQ(translator.Translate("NO_SUCH_KEY"), "NO_SUCH_KEY");
        EXPECT_EQ(translator.Translate(""), "");
    }
}

// There are seventeen entries for fifteen table classes because the three Chinese values each own
// a separate table object. The pointers must differ while the contents stay equal.
TEST_F(TranslatorTest, TheThreeChineseValuesHaveTheirOwnTablesWithTheSameTexts) {
    Translator& translator = StartTranslator();
    ASSERT_EQ(translator.strings.size(), 17u);
    const Strings* zh = translator.strings.at(Language::Chinese).get();
    const Strings* hans = translator.strings.at(Language::ChineseSimplified).get();
    const Strings* hant = translator.strings.at(Language::ChineseTraditional).get();
    EXPECT_NE(zh, hans);
    EXPECT_NE(zh, hant);
    EXPECT_NE(hans, hant);
    EXPECT_EQ(zh->translations, hans->translations);
    EXPECT_EQ(zh->translations, hant->translations);
}

}  // namespace
