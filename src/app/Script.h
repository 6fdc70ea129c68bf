#pragma once
#include <deque>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Input.h"

namespace eng {
class Engine;
class Backend;
}  // namespace eng

namespace app {

// One action of a script, with the time of the app's real clock it is due at.
struct ScriptAction {
    enum class Kind { Event, KeyPress, Press, Screenshot, Dump, Quit };
    Kind kind = Kind::Event;
    double time = 0.0;
    int line = 0;
    eng::InputEvent event;  // Event and KeyPress
    std::string argument;   // Press: button name; Screenshot and Dump: the file ("-": standard output)

    [[nodiscard]] bool IsInput() const { return kind == Kind::Event || kind == Kind::KeyPress || kind == Kind::Press; }
};

// Parses script lines. The clock carries the time of the line before, so a
// line without "at" runs when the previous one did, and "wait" moves it on.
class ScriptParser {
public:
    // False with a message naming the line when it is malformed. A blank or
    // comment line, and "wait", give no action.
    bool ParseLine(const std::string& text, int lineNumber, std::optional<ScriptAction>& action, std::string& error);
    [[nodiscard]] double Clock() const { return clock_; }

private:
    double clock_ = 0.0;
};

// Feeds a script into the frame loop. Before each frame, the due input
// actions become that frame's events (stopping at the first due output
// action, so the order of the lines holds); after the frame, the due output
// actions run.
class ScriptRunner {
public:
    // Reads and checks the whole file before anything runs.
    bool LoadFile(const std::string& path, std::string& error);
    // Reads standard input as lines arrive; the run never passes the time of
    // the last line read until the next line comes.
    void UseStream(std::istream& in);

    // Blocks for more lines of a stream while the frame would pass the last one.
    bool FillUntil(double frameTime, std::string& error);
    bool CollectInput(eng::Engine& engine, double frameTime, std::vector<eng::InputEvent>& events,
                      std::string& error);
    bool RunOutputs(eng::Engine& engine, eng::Backend& backend, double frameTime, bool& quit, std::string& error);
    [[nodiscard]] bool Finished() const;

private:
    [[nodiscard]] bool Due(const ScriptAction& a, double frameTime) const;

    ScriptParser parser_;
    std::deque<ScriptAction> queue_;
    std::vector<eng::InputEvent> nextFrameEvents_;  // the second half of taps and key presses
    std::istream* stream_ = nullptr;
    bool streamEnded_ = true;
    int streamLine_ = 0;
};

}  // namespace app
