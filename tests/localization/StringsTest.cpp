/*
 * Holds the fifteen language tables to one shape: the same keys in the same order, each with a
 * text. KEYS is the reference and AllTables builds one table of each kind for the comparison;
 * lookup by key is checked on the Swedish table alone. A new key has to go into KEYS and into
 * every table at the same position.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "localization/StringsDE.h"
#include "localization/StringsEN.h"
#include "localization/StringsES.h"
#include "localization/StringsFR.h"
#include "localization/StringsIT.h"
#include "localization/StringsJA.h"
#include "localization/StringsKO.h"
#include "localization/StringsNL.h"
#include "localization/StringsPL.h"
#include "localization/StringsPT.h"
#include "localization/StringsRU.h"
#include "localization/StringsSV.h"
#include "localization/StringsTR.h"
#include "localization/StringsUK.h"
#include "localization/StringsZH.h"

namespace {

// The order counts: the keys are compared as a sequence, so a moved, repeated, missing or extra
// key fails the test.
const std::vector<std::string> KEYS{
    "LANGUAGE_TXT", "SCORE_TXT",      "HIGHSCORE_TXT", "LINES_TXT",  "TIME_TXT",
    "PAUSED_TXT",   "COMPLETE_TXT",   "TUTOR_BUILD_LINES", "TUTOR_ONE_LINE", "TUTOR_TWO_LINES",
    "RATE_US",      "MORE_GAMES",     "OPEN_TXT",      "OKAY_TXT",   "START_TXT",
    // The controls popup of the settings screen.
    "CONTROLS_TXT", "KEY_LEFT_TXT", "KEY_RIGHT_TXT", "KEY_ROTATE_TXT", "KEY_DROP_TXT", "KEY_PAUSE_TXT",
    "KEY_SOUND_TXT", "MUSIC_TXT", "EFFECTS_TXT", "FULLSCREEN_TXT", "LESS_MOTION_TXT", "KEYS_DEFAULT_TXT",
    "HELP_TXT", "PRESS_KEY_TXT", "GESTURE_SWIPE_TXT", "GESTURE_DRAG_TXT", "GESTURE_TAP_TXT",
};

// A table not pushed here goes unchecked, so a new language needs a line here and a higher count
// in the test below.
std::vector<std::unique_ptr<Strings>> AllTables() {
    std::vector<std::unique_ptr<Strings>> t;
    t.push_back(std::make_unique<StringsEN>());
    t.push_back(std::make_unique<StringsDE>());
    t.push_back(std::make_unique<StringsFR>());
    t.push_back(std::make_unique<StringsES>());
    t.push_back(std::make_unique<StringsPL>());
    t.push_back(std::make_unique<StringsIT>());
    t.push_back(std::make_unique<StringsSV>());
    t.push_back(std::make_unique<StringsPT>());
    t.push_back(std::make_unique<StringsUK>());
    t.push_back(std::make_unique<StringsZH>());
    t.push_back(std::make_unique<StringsKO>());
    t.push_back(std::make_unique<StringsRU>());
    t.push_back(std::make_unique<StringsTR>());
    t.push_back(std::make_unique<StringsJA>());
    t.push_back(std::make_unique<StringsNL>());
    return t;
}

TEST(StringsTest, EveryTableListsExactlyTheSameKeysInOrderEachWithAText) {
    const auto tables = AllTables();
    ASSERT_EQ(tables.size(), 15u);
    for (std::size_t i = 0; i < tables.size(); ++i) {
        // The number is the position in AllTables, from 0 for English to 14 for Dutch. The checks
        // in the loop do not stop the test, so one run reports every faulty table.
        SCOPED_TRACE("table " + std::to_string(i));
        std::vector<std::string> keys;
        for (const auto& [key, text] : tables[i]->translations) {
            keys.push_back(key);
            EXPECT_FALSE(text.empty()) << key;
        }
        EXPECT_EQ(keys, KEYS);
    }
}

TEST(StringsTest, FindGivesTheTextOrNothingForAForeignKey) {
    const StringsSV sv;
    // This one stops the test on failure, because the next line dereferences the pointer.
    ASSERT_NE(sv.Find("OPEN_TXT"), nullptr);
    EXPECT_EQ(*sv.Find("OPEN_TXT"), "ÖPPET");
    EXPECT_EQ(sv.Find("NOT_A_KEY"), nullptr);
    EXPECT_EQ(sv.Find("open_txt"), nullptr);  // keys compare exactly
}

}  // namespace
