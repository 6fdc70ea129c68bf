#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/UserLocales.h"
#include "localization/DeviceLanguage.h"
#include "localization/Language.h"

namespace {
using Env = std::map<std::string, std::string>;

std::vector<std::string> LocalesOf(const Env& env) {
    return eng::LocalesFromEnvironment([&env](const char* name) -> const char* {
        auto it = env.find(name);
        return it == env.end() ? nullptr : it->second.c_str();
    });
}

TEST(DeviceLanguageTest, TheUsersLanguagesAreReadInTheSystemsOrder) {
    EXPECT_EQ(LocalesOf({{"LANGUAGE", "de:fr"}, {"LC_ALL", "sv_SE.UTF-8"}, {"LC_MESSAGES", "it_IT"}, {"LANG", "fr_FR.UTF-8"}}),
              (std::vector<std::string>{"de", "fr", "sv_SE.UTF-8", "it_IT", "fr_FR.UTF-8"}));
    EXPECT_EQ(LocalesOf({{"LANGUAGE", ":pt_BR::"}, {"LC_ALL", ""}, {"LC_MESSAGES", "C.UTF-8"}, {"LANG", "POSIX"}}),
              (std::vector<std::string>{"pt_BR"}))
        << "empty entries and the C and POSIX locales name no language";
    EXPECT_EQ(LocalesOf({{"LANGUAGE", "ja"}, {"LANG", "ja"}}), (std::vector<std::string>{"ja"})) << "no repeats";
    EXPECT_TRUE(LocalesOf({}).empty());
}

TEST(DeviceLanguageTest, TheFirstLanguageTheGameHasIsTaken) {
    struct Case {
        Env env;
        Language expected;
    };
    const std::vector<Case> cases = {
        {{{"LANGUAGE", "de:fr"}, {"LANG", "fr_FR.UTF-8"}}, Language::German},
        {{{"LANGUAGE", "fi:eo:ja_JP"}, {"LANG", "en_GB.UTF-8"}}, Language::Japanese},  // skips what it lacks
        {{{"LC_ALL", "C"}, {"LC_MESSAGES", "nl_NL.UTF-8"}, {"LANG", "de_DE"}}, Language::Dutch},
        {{{"LANG", "zh_TW.UTF-8"}}, Language::ChineseTraditional},
        {{{"LANGUAGE", "fi"}, {"LANG", "da_DK"}}, Language::Finnish},  // none it has: the first, spoken as English
        {{}, Language::Unknown},
    };
    for (const Case& c : cases) {
        const std::string chosen = ChooseDeviceLocale(LocalesOf(c.env));
        EXPECT_EQ(LanguageFromLocale(chosen), c.expected) << chosen;
    }
}
}  // namespace
