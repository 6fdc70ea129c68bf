/*
 * Works out a user's language in two stages, from environment variables and a platform list.
 * LocalesOf hands eng::UserLocales a lookup over a map, so each case states its environment in
 * full. The first test checks the ordered list that comes back; the second passes such a list on
 * through ChooseDeviceLocale and LanguageFromLocale.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/platform/UserLocales.h"
#include "localization/DeviceLanguage.h"
#include "localization/Language.h"

namespace {
using Env = std::map<std::string, std::string>;

// A name missing from the map gives null, while a name mapped to "" gives an empty text, so the
// tests can tell an unset variable from an empty one.
std::vector<std::string> LocalesOf(const Env& env, const std::vector<std::string>& platform = {}) {
    return eng::UserLocales(
        [&env](const char* name) -> const char* {
            auto it = env.find(name);
            return it == env.end() ? nullptr : it->second.c_str();
        },
        platform);
}

TEST(DeviceLanguageTest, TheUsersLanguagesAreReadInTheSystemsOrder) {
    EXPECT_EQ(LocalesOf({{"LANGUAGE", "de:fr"}, {"LC_ALL", "sv_SE.UTF-8"}, {"LC_MESSAGES", "it_IT"}, {"LANG", "fr_FR.UTF-8"}},
                        {"ko"}),
              (std::vector<std::string>{"de", "fr", "sv_SE.UTF-8"}))
        << "LC_ALL overrides the others, and a speaking environment leaves the desktop's list out";
    // The empty LC_ALL lets LC_MESSAGES speak, which in turn hides LANG: de_DE must not appear in
    // the list.
    EXPECT_EQ(LocalesOf({{"LANGUAGE", ":pt_BR::"}, {"LC_ALL", ""}, {"LC_MESSAGES", "it_IT"}, {"LANG", "de_DE"}}),
              (std::vector<std::string>{"pt_BR", "it_IT"}))
        << "empty entries and an empty variable name nothing";
    EXPECT_EQ(LocalesOf({{"LANGUAGE", "ja"}, {"LANG", "ja"}}), (std::vector<std::string>{"ja"})) << "no repeats";
    EXPECT_EQ(LocalesOf({}, {"eo", "nl_BE"}), (std::vector<std::string>{"eo", "nl_BE"}))
        << "a silent environment: the desktop's own list";
    EXPECT_TRUE(LocalesOf({}).empty());
}

TEST(DeviceLanguageTest, TheFirstLanguageTheGameHasIsTaken) {
    struct Case {
        Env env;
        std::vector<std::string> platform;
        Language expected;
    };
    const std::vector<Case> cases = {
        {{{"LANGUAGE", "de:fr"}, {"LANG", "fr_FR.UTF-8"}}, {}, Language::German},
        {{{"LANGUAGE", "fi:eo:ja_JP"}, {"LANG", "en_GB.UTF-8"}}, {}, Language::Japanese},  // skips what it lacks
        {{{"LANGUAGE", "eo:xx"}, {"LANG", "sv_SE.UTF-8"}}, {}, Language::Swedish},  // none of the list: the locale
        {{{"LC_MESSAGES", "zh_TW.UTF-8"}, {"LANG", "de_DE"}}, {}, Language::ChineseTraditional},
        {{{"LC_ALL", "C.UTF-8"}, {"LANG", "de_DE"}}, {"de"}, Language::Unknown},  // LC_ALL=C overrides LANG
        {{{"LANG", "fi_FI.UTF-8"}}, {"ko"}, Language::Finnish},  // a set locale decides, spoken as English
        {{}, {"eo", "nl_BE", "fr"}, Language::Dutch},
        {{}, {}, Language::Unknown},
    };
    for (const Case& c : cases) {
        // A lone fi_FI.UTF-8 comes through as Finnish, while in fi:eo:ja_JP the fi gives way to
        // Japanese. The chosen string is streamed to show on failure which stage went wrong.
        const std::string chosen = ChooseDeviceLocale(LocalesOf(c.env, c.platform));
        EXPECT_EQ(LanguageFromLocale(chosen), c.expected) << chosen;
    }
}
}  // namespace
