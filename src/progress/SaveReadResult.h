#pragma once
#include <optional>
#include <string>

// Either a whole record or the reason none could be read.
template <class T>
struct SaveReadResult {
    std::optional<T> record;
    std::string error;

    [[nodiscard]] explicit operator bool() const { return record.has_value(); }
};
