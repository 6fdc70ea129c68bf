#include "app/Script.h"

#include <charconv>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/ButtonLocator.h"
#include "app/StateDump.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/backend/Backend.h"

namespace app {
namespace {
using eng::InputEvent;
using Type = InputEvent::Type;

// Frame times are sums of a fixed step; an action due "at 1" runs in the frame
// that reaches 1 even when the sum lands a hair below it.
constexpr double kDueEpsilon = 1e-6;

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

bool ParseNumber(const std::string& word, double& out) {
    const char* begin = word.data();
    const char* end = begin + word.size();
    auto [ptr, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && ptr == end && out >= 0.0;
}

std::string LineError(int line, const std::string& text, const std::string& why) {
    return "script line " + std::to_string(line) + ": " + why + ": \"" + text + "\"";
}
}  // namespace

bool ScriptParser::ParseLine(const std::string& raw, int lineNumber, std::optional<ScriptAction>& action,
                             std::string& error) {
    action.reset();
    std::string text = raw.substr(0, raw.find('#'));
    std::vector<std::string> w = Words(text);
    if (w.empty()) return true;
    std::size_t i = 0;
    double time = clock_;
    if (w[0] == "at") {
        if (w.size() < 3 || !ParseNumber(w[1], time))
            return error = LineError(lineNumber, raw, "expected 'at SECONDS ACTION'"), false;
        i = 2;
    }
    const std::string& verb = w[i];
    const std::size_t argc = w.size() - i - 1;
    auto arg = [&](std::size_t k) -> const std::string& { return w[i + 1 + k]; };
    ScriptAction a;
    a.time = time;
    a.line = lineNumber;

    if (verb == "touch" || verb == "mouse") {
        double x = 0, y = 0;
        if (argc != 3 || !ParseNumber(arg(1), x) || !ParseNumber(arg(2), y))
            return error = LineError(lineNumber, raw, "expected '" + verb + " down|move|up X Y'"), false;
        const bool touch = verb == "touch";
        const std::string& phase = arg(0);
        if (phase == "down") a.event.type = touch ? Type::TouchDown : Type::MouseDown;
        else if (phase == "move") a.event.type = touch ? Type::TouchMove : Type::MouseMove;
        else if (phase == "up") a.event.type = touch ? Type::TouchUp : Type::MouseUp;
        else return error = LineError(lineNumber, raw, "expected down, move or up"), false;
        a.event.position = {static_cast<float>(x), static_cast<float>(y)};
    } else if (verb == "key") {
        if (argc != 2) return error = LineError(lineNumber, raw, "expected 'key down|up|press NAME'"), false;
        a.event.key = eng::KeyFromName(arg(1));
        if (a.event.key == eng::Key::Unknown) return error = LineError(lineNumber, raw, "unknown key"), false;
        if (arg(0) == "down") a.event.type = Type::KeyDown;
        else if (arg(0) == "up") a.event.type = Type::KeyUp;
        else if (arg(0) == "press") {
            a.kind = ScriptAction::Kind::KeyPress;
            a.event.type = Type::KeyDown;
        } else return error = LineError(lineNumber, raw, "expected down, up or press"), false;
    } else if (verb == "press") {
        if (argc != 1) return error = LineError(lineNumber, raw, "expected 'press NAME'"), false;
        a.kind = ScriptAction::Kind::Press;
        a.argument = arg(0);
    } else if (verb == "focus") {
        if (argc != 1 || (arg(0) != "lost" && arg(0) != "gained"))
            return error = LineError(lineNumber, raw, "expected 'focus lost|gained'"), false;
        a.event.type = arg(0) == "lost" ? Type::FocusLost : Type::FocusGained;
    } else if (verb == "wait") {
        double seconds = 0;
        if (argc != 1 || !ParseNumber(arg(0), seconds))
            return error = LineError(lineNumber, raw, "expected 'wait SECONDS'"), false;
        clock_ = time + seconds;
        return true;
    } else if (verb == "screenshot" || verb == "dump") {
        if (argc != 1) return error = LineError(lineNumber, raw, "expected '" + verb + " FILE'"), false;
        a.kind = verb == "screenshot" ? ScriptAction::Kind::Screenshot : ScriptAction::Kind::Dump;
        a.argument = arg(0);
        if (a.kind == ScriptAction::Kind::Screenshot && a.argument == "-")
            return error = LineError(lineNumber, raw, "a screenshot needs a file"), false;
    } else if (verb == "quit") {
        if (argc != 0) return error = LineError(lineNumber, raw, "quit takes nothing"), false;
        a.kind = ScriptAction::Kind::Quit;
    } else {
        return error = LineError(lineNumber, raw, "unknown action '" + verb + "'"), false;
    }
    clock_ = time;
    action = std::move(a);
    return true;
}

bool ScriptRunner::LoadFile(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) return error = "cannot read the script " + path, false;
    int line = 0;
    for (std::string text; std::getline(in, text);) {
        std::optional<ScriptAction> action;
        if (!parser_.ParseLine(text, ++line, action, error)) return false;
        if (action) queue_.push_back(std::move(*action));
    }
    return true;
}

void ScriptRunner::UseStream(std::istream& in) {
    stream_ = &in;
    streamEnded_ = false;
}

bool ScriptRunner::FillUntil(double frameTime, std::string& error) {
    while (stream_ && !streamEnded_ && parser_.Clock() + kDueEpsilon < frameTime) {
        std::string text;
        if (!std::getline(*stream_, text)) {
            streamEnded_ = true;
            break;
        }
        std::optional<ScriptAction> action;
        if (!parser_.ParseLine(text, ++streamLine_, action, error)) return false;
        if (action) queue_.push_back(std::move(*action));
    }
    return true;
}

bool ScriptRunner::Due(const ScriptAction& a, double frameTime) const { return a.time <= frameTime + kDueEpsilon; }

bool ScriptRunner::CollectInput(eng::Engine& engine, double frameTime, std::vector<InputEvent>& events,
                                std::string& error) {
    events.insert(events.end(), nextFrameEvents_.begin(), nextFrameEvents_.end());
    nextFrameEvents_.clear();
    while (!queue_.empty() && queue_.front().IsInput() && Due(queue_.front(), frameTime)) {
        ScriptAction a = std::move(queue_.front());
        queue_.pop_front();
        switch (a.kind) {
        case ScriptAction::Kind::Event: events.push_back(a.event); break;
        case ScriptAction::Kind::KeyPress: {
            events.push_back(a.event);
            InputEvent up = a.event;
            up.type = Type::KeyUp;
            nextFrameEvents_.push_back(up);
            break;
        }
        case ScriptAction::Kind::Press: {
            eng::Vec2 at;
            if (!FindButtonCentre(engine, a.argument, at)) {
                error = "script line " + std::to_string(a.line) + ": no active button named \"" + a.argument + "\"";
                return false;
            }
            // A tap of its own finger, released in the next frame.
            InputEvent down;
            down.type = Type::TouchDown;
            down.fingerId = 9001;
            down.position = at;
            events.push_back(down);
            InputEvent up = down;
            up.type = Type::TouchUp;
            nextFrameEvents_.push_back(up);
            break;
        }
        default: break;
        }
    }
    return true;
}

bool ScriptRunner::RunOutputs(eng::Engine& engine, eng::Backend& backend, double frameTime, bool& quit,
                              std::string& error) {
    while (!queue_.empty() && !queue_.front().IsInput() && Due(queue_.front(), frameTime)) {
        ScriptAction a = std::move(queue_.front());
        queue_.pop_front();
        switch (a.kind) {
        case ScriptAction::Kind::Screenshot:
            if (!backend.Screenshot(engine, a.argument)) {
                error = "script line " + std::to_string(a.line) + ": cannot write the screenshot " + a.argument;
                return false;
            }
            break;
        case ScriptAction::Kind::Dump: {
            const std::string text = BuildStateDump(engine).dump(a.argument == "-" ? -1 : 2);
            if (a.argument == "-") {
                std::cout << text << std::endl;
            } else {
                std::ofstream out(a.argument);
                out << text << "\n";
                if (!out) {
                    error = "script line " + std::to_string(a.line) + ": cannot write the dump " + a.argument;
                    return false;
                }
            }
            break;
        }
        case ScriptAction::Kind::Quit: quit = true; return true;
        default: break;
        }
    }
    return true;
}

bool ScriptRunner::Finished() const {
    return queue_.empty() && nextFrameEvents_.empty() && (!stream_ || streamEnded_);
}

}  // namespace app
