#include <gtest/gtest.h>

#include "app/Script.h"

namespace {
using app::ScriptAction;
using app::ScriptParser;
using Type = eng::InputEvent::Type;

TEST(ScriptParserTest, LinesWithoutAtRunWhenTheLineBeforeDidAndWaitMovesTheClock) {
    ScriptParser parser;
    std::optional<ScriptAction> a;
    std::string error;
    struct Line {
        std::string text;
        bool hasAction;
        double time;
    };
    const Line lines[] = {
        {"# a comment", false, 0.0},   {"at 1.5 touch down 10 20", true, 1.5}, {"touch move 30 20", true, 1.5},
        {"wait 0.25", false, 0.0},      {"touch up 30 20  # done", true, 1.75}, {"at 3 wait 1", false, 0.0},
        {"key press Left", true, 4.0}, {"", false, 0.0},
    };
    int n = 0;
    for (const Line& line : lines) {
        ASSERT_TRUE(parser.ParseLine(line.text, ++n, a, error)) << line.text << ": " << error;
        ASSERT_EQ(a.has_value(), line.hasAction) << line.text;
        if (a) {
            EXPECT_DOUBLE_EQ(a->time, line.time) << line.text;
        }
    }
}

TEST(ScriptParserTest, ActionsCarryTheirArguments) {
    ScriptParser parser;
    std::optional<ScriptAction> a;
    std::string error;
    ASSERT_TRUE(parser.ParseLine("mouse up 100 200", 1, a, error));
    EXPECT_EQ(a->event.type, Type::MouseUp);
    EXPECT_EQ(a->event.position, (eng::Vec2{100, 200}));
    ASSERT_TRUE(parser.ParseLine("key down Return", 2, a, error));
    EXPECT_EQ(a->event.key, eng::Key::Return);
    ASSERT_TRUE(parser.ParseLine("press buttonStart", 3, a, error));
    EXPECT_EQ(a->kind, ScriptAction::Kind::Press);
    EXPECT_EQ(a->argument, "buttonStart");
    ASSERT_TRUE(parser.ParseLine("focus lost", 4, a, error));
    EXPECT_EQ(a->event.type, Type::FocusLost);
    ASSERT_TRUE(parser.ParseLine("dump -", 5, a, error));
    EXPECT_EQ(a->kind, ScriptAction::Kind::Dump);
}

TEST(ScriptParserTest, MalformedLinesNameTheLine) {
    const char* bad[] = {"at", "at 1", "at -1 quit", "fly 1 2", "touch down 1", "touch sideways 1 2",
                         "key press Banana", "press", "focus maybe", "wait", "screenshot", "screenshot -",
                         "quit now", "mouse down 1 two"};
    for (const char* text : bad) {
        ScriptParser parser;
        std::optional<ScriptAction> a;
        std::string error;
        EXPECT_FALSE(parser.ParseLine(text, 7, a, error)) << text;
        EXPECT_NE(error.find("script line 7"), std::string::npos) << error;
    }
}
}  // namespace
