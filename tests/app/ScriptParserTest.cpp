/*
 * Checks the script parser line by line: the time each action gets, the arguments it carries and
 * the error for a malformed line. A parser keeps a clock from line to line, so the timing test
 * feeds one parser in order, while the malformed lines each get a new one.
 */
#include <gtest/gtest.h>

#include "app/Script.h"

namespace {
using app::ScriptAction;
using app::ScriptParser;
using Type = eng::InputEvent::Type;

// Folds a parse error and a line without an action into the same empty result, so a caller's
// ASSERT_TRUE fails on either.
std::optional<ScriptAction> Parse(ScriptParser& parser, const std::string& text, int line) {
    auto parsed = parser.ParseLine(text, line);
    return parsed ? *parsed : std::nullopt;
}

TEST(ScriptParserTest, LinesWithoutAtRunWhenTheLineBeforeDidAndWaitMovesTheClock) {
    ScriptParser parser;
    std::optional<ScriptAction> a;
    struct Line {
        std::string text;
        bool hasAction;
        double time;
    };
    // The times follow from the lines above: "at 1.5" sets the clock and the next line inherits
    // it, "wait 0.25" makes it 1.75, and "at 3 wait 1" moves it to 4, where the key press runs.
    // The time beside a line without an action is not compared.
    const Line lines[] = {
        {"# a comment", false, 0.0},   {"at 1.5 touch down 10 20", true, 1.5}, {"touch move 30 20", true, 1.5},
        {"wait 0.25", false, 0.0},      {"touch up 30 20  # done", true, 1.75}, {"at 3 wait 1", false, 0.0},
        {"key press Left", true, 4.0}, {"", false, 0.0},
    };
    int n = 0;
    for (const Line& line : lines) {
        auto parsed = parser.ParseLine(line.text, ++n);
        ASSERT_TRUE(parsed) << line.text << ": " << parsed.error();
        a = *parsed;
        ASSERT_EQ(a.has_value(), line.hasAction) << line.text;
        if (a) {
            EXPECT_DOUBLE_EQ(a->time, line.time) << line.text;
        }
    }
}

TEST(ScriptParserTest, ActionsCarryTheirArguments) {
    ScriptParser parser;
    std::optional<ScriptAction> a;
    // The single = is meant: it stores the action and tests that there is one.
    ASSERT_TRUE(a = Parse(parser, "mouse up 100 200", 1));
    EXPECT_EQ(a->event.type, Type::MouseUp);
    EXPECT_EQ(a->event.position, (eng::Vec2{100, 200}));
    ASSERT_TRUE(a = Parse(parser, "key down Return", 2));
    EXPECT_EQ(a->event.key, eng::Key::Return);
    ASSERT_TRUE(a = Parse(parser, "press buttonStart", 3));
    EXPECT_EQ(a->kind, ScriptAction::Kind::Press);
    EXPECT_EQ(a->argument, "buttonStart");
    ASSERT_TRUE(a = Parse(parser, "focus lost", 4));
    EXPECT_EQ(a->event.type, Type::FocusLost);
    ASSERT_TRUE(a = Parse(parser, "dump -", 5));
    EXPECT_EQ(a->kind, ScriptAction::Kind::Dump);
    ASSERT_TRUE(a = Parse(parser, "app lowmemory", 6));
    EXPECT_EQ(a->kind, ScriptAction::Kind::App);
    EXPECT_EQ(a->appEvent, eng::AppEvent::LowMemory);
}

TEST(ScriptParserTest, MalformedLinesNameTheLine) {
    // Numbers must be finite as well as readable: 1e999 is beyond a double, and 1e308 + 1e308
    // overflows although each part fits. Words left over after a complete command are refused too.
    const char* bad[] = {"at", "at 1", "at -1 quit", "fly 1 2", "touch down 1", "touch sideways 1 2",
                         "key press Banana", "press", "focus maybe", "wait", "screenshot", "screenshot -",
                         "quit now", "mouse down 1 two", "at inf dump -", "at nan dump -", "wait inf",
                         "at 1e999 quit", "touch down inf 3", "at 1e308 wait 1e308", "app", "app asleep",
                         "app background now"};
    for (const char* text : bad) {
        ScriptParser parser;
        const auto parsed = parser.ParseLine(text, 7);
        EXPECT_FALSE(parsed) << text;
        EXPECT_NE(parsed.error().find("script line 7"), std::string::npos) << parsed.error();
    }
}
}  // namespace
