#include "engine/core/Log.h"

#include <cstdio>

namespace eng {
namespace {
std::vector<std::string>& Store() {
    static std::vector<std::string> lines;
    return lines;
}
bool& Echo() {
    static bool echo = false;
    return echo;
}
}  // namespace

void Log::Info(std::string_view line) {
    Store().emplace_back(line);
    if (Echo()) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void Log::Warning(std::string_view line) {
    std::string text = "Warning: ";
    text += line;
    Store().push_back(text);
    std::fprintf(stderr, "%s\n", text.c_str());
}

const std::vector<std::string>& Log::Lines() { return Store(); }
void Log::Clear() { Store().clear(); }
void Log::SetEcho(bool toStderr) { Echo() = toStderr; }

}  // namespace eng
