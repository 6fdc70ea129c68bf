#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The texts of one language, by translation key ("SCORE_TXT", ...). A table is
// filled by its constructor and never changes afterwards. The entries keep the
// order in which the table lists them; every table lists the same keys.
class Strings {
public:
    Strings() = default;
    virtual ~Strings() = default;

    // The text for key, or nullptr when this table lacks the key.
    [[nodiscard]] const std::string* Find(std::string_view key) const;

    std::vector<std::pair<std::string, std::string>> translations;
};
