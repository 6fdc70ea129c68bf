// The device's key map and its settings file.
#include <gtest/gtest.h>

#include <fstream>

#include "progress/DeviceSettings.h"
#include "progress/DeviceSettingsStore.h"
#include "progress/TempFolder.h"

namespace {
using eng::Key;
using Keys = KeyMap::Keys;
// Marks an empty slot in a pair of keys. In the expected values it stands in the second slot, or
// in both, but not in front of a real key.
constexpr Key None = Key::Unknown;

// Assign puts the key in the action's first slot, moves the former first key to the second and
// lets the former second go: {Up, W} given Q becomes {Q, Up}. The key also leaves its previous
// owner, whose other key closes the gap: FastDrop {Down, S} losing Down becomes {S, None}. A
// refused key leaves all three pairs as they were.
TEST(KeyMapTest, AKeyMovesToItsNewActionAndTheOldOneKeepsItsOtherKey) {
    struct Case {
        const char* what;
        GameAction action;
        Key key;
        // The expected return value of Assign. It tells whether the key was accepted, not whether
        // anything changed: giving Up to Rotate, where it is already first, returns true.
        bool taken;
        Keys rotate, left, fastDrop;
    };
    const Case cases[] = {
        {"a free key goes first, the old first key second",
         GameAction::Rotate,
         Key::Q,
         true,
         {Key::Q, Key::Up},
         {Key::Left, Key::A},
         {Key::Down, Key::S}},
        {"a key of another action moves",
         GameAction::Rotate,
         Key::A,
         true,
         {Key::A, Key::Up},
         {Key::Left, None},
         {Key::Down, Key::S}},
        {"an arrow moves the same way",
         GameAction::Rotate,
         Key::Down,
         true,
         {Key::Down, Key::Up},
         {Key::Left, Key::A},
         {Key::S, None}},
        {"the action's own second key comes first",
         GameAction::Rotate,
         Key::W,
         true,
         {Key::W, Key::Up},
         {Key::Left, Key::A},
         {Key::Down, Key::S}},
        {"its own first key stays",
         GameAction::Rotate,
         Key::Up,
         true,
         {Key::Up, Key::W},
         {Key::Left, Key::A},
         {Key::Down, Key::S}},
        {"Escape is kept for the pause",
         GameAction::Rotate,
         Key::Escape,
         false,
         {Key::Up, Key::W},
         {Key::Left, Key::A},
         {Key::Down, Key::S}},
        {"Back likewise",
         GameAction::Left,
         Key::Back,
         false,
         {Key::Up, Key::W},
         {Key::Left, Key::A},
         {Key::Down, Key::S}},
        {"F11 is full screen's",
         GameAction::FastDrop,
         Key::F11,
         false,
         {Key::Up, Key::W},
         {Key::Left, Key::A},
         {Key::Down, Key::S}},
        {"Return is the menus'",
         GameAction::Rotate,
         Key::Return,
         false,
         {Key::Up, Key::W},
         {Key::Left, Key::A},
         {Key::Down, Key::S}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new map for each case, so that a key moved by one row does not affect the next.
        KeyMap map = KeyMap::Defaults();
        EXPECT_EQ(map.Assign(c.action, c.key), c.taken);
        EXPECT_EQ(map.KeysOf(GameAction::Rotate), c.rotate);
        EXPECT_EQ(map.KeysOf(GameAction::Left), c.left);
        EXPECT_EQ(map.KeysOf(GameAction::FastDrop), c.fastDrop);
        for (int k = 1; k < static_cast<int>(Key::Count); ++k) {
            int owners = 0;
            for (std::size_t a = 0; a < kGameActionCount; ++a)
                owners += map.Has(static_cast<GameAction>(a), static_cast<Key>(k)) ? 1 : 0;
            // No owner at all is allowed: after Q goes to Rotate, W belongs to no action.
            EXPECT_LE(owners, 1) << "key " << eng::KeyName(static_cast<Key>(k)) << " has one action at most";
        }
    }
}

TEST(KeyMapTest, TheDefaultsAreTheArrowsAndWasdAndNoDefaultIsReserved) {
    const KeyMap map = KeyMap::Defaults();
    EXPECT_EQ(map.KeysOf(GameAction::Left), (Keys{Key::Left, Key::A}));
    EXPECT_EQ(map.KeysOf(GameAction::Right), (Keys{Key::Right, Key::D}));
    EXPECT_EQ(map.KeysOf(GameAction::Rotate), (Keys{Key::Up, Key::W}));
    EXPECT_EQ(map.KeysOf(GameAction::FastDrop), (Keys{Key::Down, Key::S}));
    EXPECT_EQ(map.KeysOf(GameAction::Pause), (Keys{Key::P, None}));
    EXPECT_EQ(map.KeysOf(GameAction::Sound), (Keys{Key::M, None}));
    // A reserved default would be a trap, since Assign refuses such a key and a player who changed
    // it could not set it again. Empty slots are left out of the check.
    for (std::size_t a = 0; a < kGameActionCount; ++a)
        for (Key key : map.KeysOf(static_cast<GameAction>(a))) EXPECT_TRUE(key == None || !KeyMap::IsReserved(key));
}

TEST(DeviceSettingsFileTest, AGoodFileRoundTripsAndABadFieldKeepsOnlyItsOwnDefault) {
    DeviceSettings changed;
    changed.keys.Assign(GameAction::Rotate, Key::Q);
    // Zero is a valid volume and must come back as 0, not be mistaken for a missing field and
    // replaced by 100.
    changed.musicPercent = 0;
    changed.effectsPercent = 70;
    changed.fullScreen = true;
    changed.lessMotion = true;
    std::vector<std::string> problems;
    EXPECT_EQ(ParseDeviceSettings(SerializeDeviceSettings(changed), problems), changed);
    EXPECT_TRUE(problems.empty());

    // One text to read with the values expected from it. Fields that a text does not name keep
    // their default without counting as a problem.
    struct Case {
        const char* text;
        int music;
        bool lessMotion;
        Keys rotate;
        // How many complaints the reader adds. It is not one for each bad item: the key list with
        // both an unknown name and a number counts once, while two bad fields count twice.
        std::size_t problems;
    };
    // A volume within range is rounded to a step in silence, 44 to 40, but 140 and -10 are
    // rejected and give the default 100. Unusable keys in a list are skipped and the rest move up,
    // so Escape, Q leaves Q first. Rotate asking for A gets nothing while Left, not named in the
    // text, still holds A by default; once the text gives Left its own list without A, Rotate
    // receives it.
    const Case cases[] = {
        {"", 100, false, {Key::Up, Key::W}, 1},
        {"not json", 100, false, {Key::Up, Key::W}, 1},
        {"[1, 2]", 100, false, {Key::Up, Key::W}, 1},
        {R"({"musicVolume": 40, "lessMotion": true})", 40, true, {Key::Up, Key::W}, 0},
        {R"({"musicVolume": 44})", 40, false, {Key::Up, Key::W}, 0},
        {R"({"musicVolume": 140, "lessMotion": true})", 100, true, {Key::Up, Key::W}, 1},
        {R"({"musicVolume": -10})", 100, false, {Key::Up, Key::W}, 1},
        {R"({"musicVolume": "loud", "lessMotion": 1})", 100, false, {Key::Up, Key::W}, 2},
        {R"({"keys": {"Rotate": ["Q"]}, "musicVolume": 20})", 20, false, {Key::Q, None}, 0},
        {R"({"keys": {"Rotate": ["Escape", "Q"]}})", 100, false, {Key::Q, None}, 1},
        {R"({"keys": {"Rotate": ["Nope", 3, "Q"]}})", 100, false, {Key::Q, None}, 1},
        {R"({"keys": {"Rotate": ["A"]}})", 100, false, {None, None}, 1},
        {R"({"keys": {"Rotate": ["A"], "Left": ["Left"]}})", 100, false, {Key::A, None}, 0},
        {R"({"keys": {"Jump": ["J"]}})", 100, false, {Key::Up, Key::W}, 1},
        {R"({"keys": "WASD"})", 100, false, {Key::Up, Key::W}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The list is shared by all cases, so it is emptied to make the size below count this
        // text's problems alone.
        problems.clear();
        const DeviceSettings read = ParseDeviceSettings(c.text, problems);
        EXPECT_EQ(read.musicPercent, c.music);
        EXPECT_EQ(read.lessMotion, c.lessMotion);
        EXPECT_EQ(read.keys.KeysOf(GameAction::Rotate), c.rotate);
        EXPECT_EQ(problems.size(), c.problems);
    }
}

TEST(DeviceSettingsFileTest, TheStoreWritesEveryChangeWholeAndReadsItBack) {
    TempFolder folder;
    {
        // The inner scope ends this store before the folder is listed and read again, so what the
        // later stores see comes from the file.
        DeviceSettingsStore store(folder.Path());
        EXPECT_EQ(store.settings(), DeviceSettings{}) << "no file: the defaults";
        // Opening a store on an empty folder must not create the file; the first real change does.
        EXPECT_EQ(folder.Names(), std::vector<std::string>{}) << "nothing written before a change";
        store.Change([](DeviceSettings& s) { s.keys.Assign(GameAction::Rotate, Key::Q); });
        store.Change([](DeviceSettings& s) { s.effectsPercent = 33; });
        EXPECT_EQ(store.settings().effectsPercent, 30) << "a volume lands on a step";
        // Two changes took effect, the key and 33 stored as 30. Setting 30 again below gives equal
        // settings, so the revision stays at 2.
        EXPECT_EQ(store.Revision(), 2u);
        store.Change([](DeviceSettings& s) { s.effectsPercent = 30; });
        EXPECT_EQ(store.Revision(), 2u) << "no change, no write";
    }
    // Exactly one name may remain, so a helper file used during writing would show up here.
    EXPECT_EQ(folder.Names(), std::vector<std::string>{DeviceSettingsStore::FILE_NAME}) << "no file left aside";
    DeviceSettingsStore again(folder.Path());
    EXPECT_EQ(again.settings().keys.KeysOf(GameAction::Rotate), (Keys{Key::Q, Key::Up}));
    EXPECT_EQ(again.settings().effectsPercent, 30);

    // A damaged file is read as the defaults and written whole at the next change.
    std::ofstream(folder.File(DeviceSettingsStore::FILE_NAME), std::ios::trunc) << "{\"keys\": {\"Rot";
    DeviceSettingsStore damaged(folder.Path());
    EXPECT_EQ(damaged.settings(), DeviceSettings{});
    damaged.Change([](DeviceSettings& s) { s.lessMotion = true; });
    // Reading through a new store proves that the file itself was replaced: the damaged text would
    // give the default, false.
    DeviceSettingsStore repaired(folder.Path());
    EXPECT_TRUE(repaired.settings().lessMotion);
}

}  // namespace
