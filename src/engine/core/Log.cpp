#include "engine/core/Log.h"

#include <cstdio>
#include <iterator>

namespace eng {
namespace {
struct Book {
    std::vector<std::string> lines;
    std::size_t dropped = 0;
};
Book& Store() {
    static Book book;
    return book;
}
bool& Echo() {
    static bool echo = false;
    return echo;
}

void Keep(std::string line) {
    Book& book = Store();
    // Past the bound the oldest tenth goes at once, so a long run pays for
    // one move every Log::kDropAtOnce lines rather than for one every line.
    if (book.lines.size() >= Log::kMaxLines) {
        book.lines.erase(book.lines.begin(), std::next(book.lines.begin(), static_cast<std::ptrdiff_t>(Log::kDropAtOnce)));
        book.dropped += Log::kDropAtOnce;
    }
    book.lines.push_back(std::move(line));
}
}  // namespace

void Log::Info(std::string_view line) {
    Keep(std::string(line));
    if (Echo()) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void Log::Warning(std::string_view line) {
    std::string text = "Warning: ";
    text += line;
    std::fprintf(stderr, "%s\n", text.c_str());
    Keep(std::move(text));
}

const std::vector<std::string>& Log::Lines() { return Store().lines; }
std::size_t Log::Dropped() { return Store().dropped; }
void Log::Clear() {
    Store().lines.clear();
    Store().dropped = 0;
}
void Log::SetEcho(bool toStderr) { Echo() = toStderr; }

}  // namespace eng
