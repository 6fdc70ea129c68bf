#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// The debug log. The newest lines are kept in memory for the state dump, at
// most kMaxLines of them (far above what any scripted round writes: the
// two-minute comparison round keeps a single line),
// so a long session's memory stays bounded; development builds also echo
// every line to standard error.
class Log {
public:
    static constexpr std::size_t kMaxLines = 20000;
    // Lines dropped together, the oldest first, when the bound is reached.
    static constexpr std::size_t kDropAtOnce = kMaxLines / 10;

    static void Info(std::string_view line);
    // A line the player should see even without the echo: kept like any
    // other, as "Warning: " and the text, and always written to standard error.
    static void Warning(std::string_view line);
    // The kept lines, oldest first.
    [[nodiscard]] static const std::vector<std::string>& Lines();
    // How many lines were written but are no longer kept.
    [[nodiscard]] static std::size_t Dropped();
    static void Clear();
    static void SetEcho(bool toStderr);
};

}  // namespace eng
