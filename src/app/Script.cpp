/*
 * Turns lines of text into timed actions and plays them around the app's frames. ParseLine makes
 * at most one action from a line; the file, the stream and AddText all append to `queue_`. For
 * each frame the calls go FillUntil, CollectInput, the frame itself, then RunOutputs, with the
 * same `frameTime`. CollectInput and RunOutputs take actions only from the front of the queue and
 * stop at one of the other sort or one not yet due, so the order of the lines counts as well as
 * their times.
 */
#include "app/Script.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <utility>

#include "app/ButtonLocator.h"
#include "app/StateDump.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/backend/Backend.h"
#include "engine/core/FromChars.h"

namespace app {
namespace {
using eng::InputEvent;
using Type = InputEvent::Type;

constexpr double kDueEpsilon = 1e-6;

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// Times and coordinates: finite and not negative ("inf" would never come).
bool ParseNumber(const std::string& word, double& out) {
    const char* begin = word.data();
    const char* end = begin + word.size();
    auto [ptr, ec] = eng::FromChars(begin, end, out);
    // The whole word must be used up, so "1.5s" is refused; "-1" parses and falls to the last
    // test. On false `out` may already be changed.
    return ec == std::errc() && ptr == end && std::isfinite(out) && out >= 0.0;
}

// At most the first EXCERPT_LENGTH bytes of a text, cut on a character boundary.
std::string Excerpt(const std::string& text) {
    if (text.size() <= ScriptParser::EXCERPT_LENGTH) return text;
    // text[cut] is the first byte left out. If a two-byte character fills bytes 119 and 120,
    // text[120] is a continuation byte, so `cut` steps back to 119 and the character is dropped
    // whole.
    std::size_t cut = ScriptParser::EXCERPT_LENGTH;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return text.substr(0, cut) + "...";
}

std::string LineError(int line, const std::string& text, const std::string& why) {
    return "script line " + std::to_string(line) + ": " + why + ": \"" + Excerpt(text) + "\"";
}

// One line of at most MAX_LINE_LENGTH bytes. Reading stops at the first byte
// past that: the newline of a longer line may never come (/dev/zero, a
// writer that never ends its line), and the line stops the run anyway.
// False at the end of the input.
bool ReadBoundedLine(std::istream& in, std::string& line, bool& tooLong) {
    line.clear();
    tooLong = false;
    // Tells a last line without a newline from the end: "quit" cut off by the end of the input
    // still returns true, and the next call returns false.
    bool any = false;
    for (int c; (c = in.get()) != std::char_traits<char>::eof();) {
        any = true;
        if (c == '\n') return true;
        // Tested after the newline, so a line of exactly MAX_LINE_LENGTH bytes passes. The byte
        // read past it is lost and the rest stays in the stream, so callers must not read on after
        // `tooLong`.
        if (line.size() == ScriptParser::MAX_LINE_LENGTH) {
            tooLong = true;
            return true;
        }
        line.push_back(static_cast<char>(c));
    }
    return any;
}

eng::Result<std::optional<ScriptAction>> ParseBoundedLine(ScriptParser& parser, const std::string& text,
                                                          bool tooLong, int lineNumber) {
    if (tooLong)
        return eng::Result<std::optional<ScriptAction>>::Fail(LineError(
            lineNumber, text, "longer than " + std::to_string(ScriptParser::MAX_LINE_LENGTH) + " bytes"));
    return parser.ParseLine(text, lineNumber);
}
}  // namespace

eng::Result<std::optional<ScriptAction>> ScriptParser::ParseLine(const std::string& raw, int lineNumber) {
    using Outcome = eng::Result<std::optional<ScriptAction>>;
    const auto malformed = [&](const std::string& why) { return Outcome::Fail(LineError(lineNumber, raw, why)); };
    // A '#' cuts even inside a word: "press A#1" gives "press A". Without one, find returns npos
    // and the whole line stays.
    std::string text = raw.substr(0, raw.find('#'));
    std::vector<std::string> w = Words(text);
    if (w.empty()) return std::optional<ScriptAction>();
    std::size_t i = 0;
    double time = clock_;
    if (w[0] == "at") {
        if (w.size() < 3 || !ParseNumber(w[1], time))
            return malformed("expected 'at SECONDS ACTION'");
        i = 2;
    }
    const std::string& verb = w[i];
    // For "at 1 key down A", i is 2, argc is 2 and arg(0) is "down". arg doesn't check its index,
    // so each branch that uses it tests argc first.
    const std::size_t argc = w.size() - i - 1;
    auto arg = [&](std::size_t k) -> const std::string& { return w[i + 1 + k]; };
    ScriptAction a;
    a.time = time;
    a.line = lineNumber;

    if (verb == "touch" || verb == "mouse") {
        double x = 0, y = 0;
        if (argc != 3 || !ParseNumber(arg(1), x) || !ParseNumber(arg(2), y))
            return malformed("expected '" + verb + " down|move|up X Y'");
        const bool touch = verb == "touch";
        const std::string& phase = arg(0);
        if (phase == "down") a.event.type = touch ? Type::TouchDown : Type::MouseDown;
        else if (phase == "move") a.event.type = touch ? Type::TouchMove : Type::MouseMove;
        else if (phase == "up") a.event.type = touch ? Type::TouchUp : Type::MouseUp;
        else return malformed("expected down, move or up");
        a.event.position = {static_cast<float>(x), static_cast<float>(y)};
    } else if (verb == "key") {
        if (argc != 2) return malformed("expected 'key down|up|press NAME'");
        a.event.key = eng::KeyFromName(arg(1));
        if (a.event.key == eng::Key::Unknown) return malformed("unknown key");
        if (arg(0) == "down") a.event.type = Type::KeyDown;
        else if (arg(0) == "up") a.event.type = Type::KeyUp;
        else if (arg(0) == "press") {
            a.kind = ScriptAction::Kind::KeyPress;
            a.event.type = Type::KeyDown;
        } else return malformed("expected down, up or press");
    } else if (verb == "press") {
        if (argc != 1) return malformed("expected 'press NAME'");
        a.kind = ScriptAction::Kind::Press;
        // The name is looked up only when the action runs, so a wrong one passes here and fails in
        // CollectInput.
        a.argument = arg(0);
    } else if (verb == "focus") {
        if (argc != 1 || (arg(0) != "lost" && arg(0) != "gained"))
            return malformed("expected 'focus lost|gained'");
        a.event.type = arg(0) == "lost" ? Type::FocusLost : Type::FocusGained;
    } else if (verb == "app") {
        // What the platform tells the app about its life: a phone going to
        // the background, the system short of memory, the end asked from outside.
        static constexpr std::pair<const char*, eng::AppEvent> APP_EVENTS[] = {
            {"background", eng::AppEvent::EnteredBackground},
            {"foreground", eng::AppEvent::EnteredForeground},
            {"lowmemory", eng::AppEvent::LowMemory},
            {"terminate", eng::AppEvent::Terminating}};
        const auto* found = argc == 1 ? std::find_if(std::begin(APP_EVENTS), std::end(APP_EVENTS),
                                                     [&](const auto& e) { return arg(0) == e.first; })
                                      : std::end(APP_EVENTS);
        if (found == std::end(APP_EVENTS)) return malformed("expected 'app background|foreground|lowmemory|terminate'");
        a.kind = ScriptAction::Kind::App;
        a.appEvent = found->second;
    } else if (verb == "wait") {
        double seconds = 0;
        // Two finite numbers can still add up to infinity (1e308 twice), a clock that no frame
        // would reach.
        if (argc != 1 || !ParseNumber(arg(0), seconds) || !std::isfinite(time + seconds))
            return malformed("expected 'wait SECONDS'");
        // After "at 2 wait 1.5" the clock is 3.5, and a following "quit" without "at" is due then.
        clock_ = time + seconds;
        return std::optional<ScriptAction>();
    } else if (verb == "screenshot" || verb == "dump") {
        if (argc != 1) return malformed("expected '" + verb + " FILE'");
        a.kind = verb == "screenshot" ? ScriptAction::Kind::Screenshot : ScriptAction::Kind::Dump;
        a.argument = arg(0);
        if (a.kind == ScriptAction::Kind::Screenshot && a.argument == "-")
            return malformed("a screenshot needs a file");
    } else if (verb == "quit") {
        if (argc != 0) return malformed("quit takes nothing");
        a.kind = ScriptAction::Kind::Quit;
    } else {
        return malformed("unknown action '" + Excerpt(verb) + "'");
    }
    // Moved only once the line has passed its checks, so a malformed line leaves the clock as it
    // was. Times may go back: an "at 2" below an "at 5" is queued behind it and waits for it.
    clock_ = time;
    return std::optional<ScriptAction>(std::move(a));
}

eng::Status ScriptRunner::LoadFile(const std::string& path) {
    std::error_code ec;
    // Opening a folder can succeed on Linux and fail only at the first read, so it is ruled out
    // first. With `ec` a missing path doesn't throw; the open below reports it.
    if (std::filesystem::is_directory(path, ec)) return eng::Fail("cannot read the script " + path + ": it is a folder");
    std::ifstream in(path);
    if (!in) return eng::Fail("cannot read the script " + path + ": " + std::strerror(errno));
    int line = 0;
    bool tooLong = false;
    for (std::string text; ReadBoundedLine(in, text, tooLong);) {
        auto action = ParseBoundedLine(parser_, text, tooLong, ++line);
        if (!action) return eng::Fail(action.error());
        if (*action) queue_.push_back(std::move(**action));
    }
    if (in.bad()) return eng::Fail("cannot read the script " + path);
    return eng::Ok();
}

eng::Status ScriptRunner::AddText(const std::string& text, double now) {
    // A parser of its own starts at 0 and leaves the clock of `parser_` alone. With `now` at 10,
    // "wait 2" and then "quit" gives a time of 2, queued as 12.
    ScriptParser parser;
    std::istringstream in(text);
    std::vector<ScriptAction> added;
    int line = 0;
    bool tooLong = false;
    for (std::string lineText; ReadBoundedLine(in, lineText, tooLong);) {
        auto action = ParseBoundedLine(parser, lineText, tooLong, ++line);
        if (!action) return eng::Fail(action.error());
        if (*action) added.push_back(std::move(**action));
    }
    for (ScriptAction& action : added) {
        action.time += now;
        queue_.push_back(std::move(action));
    }
    return eng::Ok();
}

void ScriptRunner::UseStream(std::istream& in) {
    // Only the address is kept, so the stream must outlive the reading.
    stream_ = &in;
    streamEnded_ = false;
}

bool ScriptRunner::ReadStreamLine() {
    std::string text;
    bool tooLong = false;
    if (!ReadBoundedLine(*stream_, text, tooLong)) {
        streamEnded_ = true;
        return false;
    }
    auto action = ParseBoundedLine(parser_, text, tooLong, ++streamLine_);
    if (!action) {
        readError_ = eng::Fail(action.error());
        return false;
    }
    if (*action) queue_.push_back(std::move(**action));
    return true;
}

eng::Status ScriptRunner::FillUntil(double frameTime) {
    // The read may wait for the writer, so it comes last, after each reason not to read. At frame
    // 0.5 with the clock at 0, reading "at 1 quit" moves the clock to 1, which isn't due yet, and
    // the loop ends.
    while (MayRead() && Due(parser_.Clock(), frameTime) && !HoldsDueOutput(frameTime) && ReadStreamLine()) {
    }
    return readError_;
}

bool ScriptRunner::HoldsDueOutput(double frameTime) const {
    for (const ScriptAction& a : queue_)
        if (!a.IsInput() && Due(a.time, frameTime)) return true;
    return false;
}

// Frame times are multiples of a fixed step; an action due "at 1" runs in the
// frame that reaches 1 even when the step's product lands a hair below it.
bool ScriptRunner::Due(double time, double frameTime) { return time <= frameTime + kDueEpsilon; }

eng::Status ScriptRunner::CollectInput(eng::Engine& engine, double frameTime, std::vector<InputEvent>& events,
                                       std::vector<eng::AppEvent>& appEvents) {
    // Releases from the last frame go in before this frame's own events, and the list is emptied
    // before the loop adds new ones.
    events.insert(events.end(), nextFrameEvents_.begin(), nextFrameEvents_.end());
    nextFrameEvents_.clear();
    while (!queue_.empty() && queue_.front().IsInput() && Due(queue_.front().time, frameTime)) {
        ScriptAction a = std::move(queue_.front());
        queue_.pop_front();
        switch (a.kind) {
        case ScriptAction::Kind::Event: events.push_back(a.event); break;
        case ScriptAction::Kind::App: appEvents.push_back(a.appEvent); break;
        case ScriptAction::Kind::KeyPress: {
            events.push_back(a.event);
            InputEvent up = a.event;
            up.type = Type::KeyUp;
            nextFrameEvents_.push_back(up);
            break;
        }
        case ScriptAction::Kind::Press:
            // The button is looked for now, while the events gathered above are still only in the
            // list: a button that an earlier line brings up needs its `press` in a later frame.
            if (!TapButton(engine, a.argument, events, nextFrameEvents_))
                return eng::Fail("script line " + std::to_string(a.line) + ": no active button named \"" +
                                 Excerpt(a.argument) + "\"");
            break;
        default: break;
        }
    }
    return eng::Ok();
}

eng::Status ScriptRunner::RunOutputs(eng::Engine& engine, eng::Backend& backend, double frameTime, bool& quit) {
    for (;;) {
        // A line read here may be blank, so the loop starts over. If it is input, the test below
        // returns and it stays queued for the next frame.
        if (queue_.empty()) {
            // The next line may be one more output of this frame.
            if (MayRead() && Due(parser_.Clock(), frameTime) && ReadStreamLine()) continue;
            return eng::Ok();
        }
        if (queue_.front().IsInput() || !Due(queue_.front().time, frameTime)) return eng::Ok();
        ScriptAction a = std::move(queue_.front());
        queue_.pop_front();
        switch (a.kind) {
        case ScriptAction::Kind::Screenshot:
            if (!backend.Screenshot(engine, a.argument))
                return eng::Fail("script line " + std::to_string(a.line) + ": cannot write the screenshot " +
                                 Excerpt(a.argument));
            break;
        case ScriptAction::Kind::Dump: {
            // -1 puts the JSON on one line, so a reader of the pipe finds its end at the newline,
            // and endl flushes it at once.
            const std::string text = BuildStateDump(engine).dump(a.argument == "-" ? -1 : 2);
            if (a.argument == "-") {
                std::cout << text << std::endl;
            } else {
                std::ofstream out(a.argument);
                out << text << "\n";
                if (!out)
                    return eng::Fail("script line " + std::to_string(a.line) + ": cannot write the dump " +
                                     Excerpt(a.argument));
            }
            break;
        }
        // Outputs queued behind a quit don't run, even those due in this frame.
        case ScriptAction::Kind::Quit: quit = true; return eng::Ok();
        default: break;
        }
    }
}

bool ScriptRunner::Finished() const {
    // A key up still to be sent keeps the run going. After a malformed stream line `streamEnded_`
    // stays false, so FillUntil can still report the error.
    return queue_.empty() && nextFrameEvents_.empty() && (!stream_ || streamEnded_);
}

}  // namespace app
