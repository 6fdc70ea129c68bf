#pragma once
#include <cstdint>

// The base of every persisted record.
struct SaveModel {
    // Time of the last save, whole seconds since 1970-01-01 00:00 UTC.
    std::int64_t saveTime = 0;

    bool operator==(const SaveModel&) const = default;
};
