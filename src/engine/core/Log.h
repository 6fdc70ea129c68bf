#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// The debug log. Every line is kept in memory for the state dump; development
// builds also echo it to standard error.
class Log {
public:
    static void Info(std::string_view line);
    // A line the player should see even without the echo: kept like any
    // other, as "Warning: " and the text, and always written to standard error.
    static void Warning(std::string_view line);
    [[nodiscard]] static const std::vector<std::string>& Lines();
    static void Clear();
    static void SetEcho(bool toStderr);
};

}  // namespace eng
