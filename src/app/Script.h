#pragma once
#include <deque>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/core/Result.h"
#include "engine/platform/PlatformHost.h"

namespace eng {
class Engine;
class Backend;
}  // namespace eng

namespace app {

// One action of a script, with the time of the app's real clock it is due at.
struct ScriptAction {
    enum class Kind { Event, KeyPress, Press, App, Screenshot, Dump, Quit };
    Kind kind = Kind::Event;
    double time = 0.0;
    int line = 0;
    eng::InputEvent event;  // Event and KeyPress
    eng::AppEvent appEvent = eng::AppEvent::EnteredBackground;  // App
    std::string argument;   // Press: button name; Screenshot and Dump: the file ("-": standard output)

    [[nodiscard]] bool IsInput() const {
        return kind == Kind::Event || kind == Kind::KeyPress || kind == Kind::Press || kind == Kind::App;
    }
};

// Parses script lines. The clock carries the time of the line before, so a
// line without "at" runs when the previous one did, and "wait" moves it on.
class ScriptParser {
public:
    // Longer lines are malformed; messages quote at most EXCERPT_LENGTH
    // characters of a line.
    static constexpr std::size_t MAX_LINE_LENGTH = 64 * 1024;
    static constexpr std::size_t EXCERPT_LENGTH = 120;

    // Fails with a message naming the line when it is malformed. A blank or
    // comment line, and "wait", give no action.
    eng::Result<std::optional<ScriptAction>> ParseLine(const std::string& text, int lineNumber);
    [[nodiscard]] double Clock() const { return clock_; }

private:
    double clock_ = 0.0;
};

// Feeds a script into the frame loop. Before each frame, the due input
// actions become that frame's events (stopping at the first due output
// action, so the order of the lines holds); after the frame, the due output
// actions run.
//
// From a stream (standard input) the runner works in lockstep with whoever
// writes it: it reads a line only while the coming frame could still take
// an action from it, and never runs a frame past the last line read. A frame
// runs as soon as the last line read is due after it, or an output action due
// in it is queued (no later line can enter a frame that an earlier output
// runs after). After the outputs of a frame, the runner reads on only while
// the next line could be one more output of that same frame. So a `dump -`
// is answered once its frame has run, before any further line is read.
class ScriptRunner {
public:
    // Reads and checks the whole file before anything runs.
    eng::Status LoadFile(const std::string& path);
    // Reads standard input as lines arrive.
    void UseStream(std::istream& in);
    // Lines handed over while the app runs (the page's test hook): checked
    // as a whole (a malformed one queues nothing), then queued after what is
    // waiting, with their times counted from `now` ("at 1" is a second on).
    eng::Status AddText(const std::string& text, double now);

    // Before a frame: reads what it needs from a stream (a malformed line
    // fails here), then hands out the frame's input.
    eng::Status FillUntil(double frameTime);
    // App events (`app background`) go to `appEvents`, as the platform's would.
    eng::Status CollectInput(eng::Engine& engine, double frameTime, std::vector<eng::InputEvent>& events,
                             std::vector<eng::AppEvent>& appEvents);
    // After a frame: runs its due outputs; `quit` is set by a quit action.
    eng::Status RunOutputs(eng::Engine& engine, eng::Backend& backend, double frameTime, bool& quit);
    [[nodiscard]] bool Finished() const;

private:
    [[nodiscard]] static bool Due(double time, double frameTime);
    [[nodiscard]] bool HoldsDueOutput(double frameTime) const;
    [[nodiscard]] bool MayRead() const { return stream_ && !streamEnded_ && readError_.ok(); }
    // Reads and parses one line of the stream; false at its end or on a malformed line.
    bool ReadStreamLine();

    ScriptParser parser_;
    std::deque<ScriptAction> queue_;
    std::vector<eng::InputEvent> nextFrameEvents_;  // the second half of taps and key presses
    std::istream* stream_ = nullptr;
    bool streamEnded_ = true;
    int streamLine_ = 0;
    eng::Status readError_ = eng::Ok();  // a malformed line read after a frame, reported before the next
};

}  // namespace app
