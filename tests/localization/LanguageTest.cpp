/*
 * Checks LanguageFromLocale against a table of locale names, from bare language codes to names
 * with region, script, encoding or modifier. Anything without a known language must give
 * Language::Unknown.
 */
#include <gtest/gtest.h>

#include <string>

#include "localization/Language.h"

namespace {

struct LocaleCase {
    std::string locale;
    Language language;
};

// For Chinese the script or region decides: zh_HK is Traditional, zh-Hans-HK Simplified, and a
// bare "zh" stays plain Chinese. Both "_" and "-" separate the parts, and case does not matter, as
// "ZH-hant-tw" shows. "_DE" has a region but no language, so it is Unknown.
const LocaleCase LOCALE_CASES[] = {
    {"de", Language::German},
    {"de_AT", Language::German},
    {"de-CH", Language::German},
    {"en_US.UTF-8", Language::English},
    {"fr_CA", Language::French},
    {"pt_BR", Language::Portuguese},
    {"pt_PT", Language::Portuguese},
    {"uk_UA", Language::Ukrainian},
    {"nl_BE", Language::Dutch},
    {"ja_JP", Language::Japanese},
    {"ko_KR", Language::Korean},
    {"zh", Language::Chinese},
    {"zh_CN", Language::ChineseSimplified},
    {"zh_SG", Language::ChineseSimplified},
    {"zh-Hans", Language::ChineseSimplified},
    {"zh-Hans-HK", Language::ChineseSimplified},  // the script outranks the region
    {"zh_TW", Language::ChineseTraditional},
    {"zh_HK", Language::ChineseTraditional},
    {"zh_MO", Language::ChineseTraditional},
    {"zh-Hant", Language::ChineseTraditional},
    {"ZH-hant-tw", Language::ChineseTraditional},
    {"zh_CN.GB18030", Language::ChineseSimplified},
    {"ar", Language::Arabic},
    {"ar_EG", Language::Arabic},
    {"nb_NO", Language::Norwegian},
    {"sr_RS@latin", Language::SerboCroatian},
    {"", Language::Unknown},
    {"C", Language::Unknown},
    {"POSIX", Language::Unknown},
    {"xx_YY", Language::Unknown},
    {"_DE", Language::Unknown},
};

// Comparing the names instead of the enum values makes a failure show readable languages; the loop
// goes on after one.
TEST(LanguageTest, DeviceLocalesMapToTheLanguageAPlayerExpects) {
    for (const auto& c : LOCALE_CASES)
        EXPECT_EQ(LanguageName(LanguageFromLocale(c.locale)), LanguageName(c.language)) << "locale \"" << c.locale << '"';
}

}  // namespace
