#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/core/Result.h"
#include "progress/SerializedRecord.h"

struct VitrellBlocksSave;

// The save record in MS-NRBF: the serialization header, one library, the
// class record with its 14 members (own fields in declaration order, then
// saveTime of the base), one record per array that is not none, MessageEnd.
//
// The reader is strict. It accepts exactly this record: one library (of any
// name), one class named VitrellBlocksSave whose 14 member names are exactly
// the record's fields, each with the member type the writer gives it, and
// the arrays those members reference. Members may come in any order, as
// they are matched by name; a member that the record does not declare, a
// member that is missing, or a member given twice makes the whole input
// unreadable, since a record built from a guess is worse than the backup.
// Values out of the game's ranges are refused as well. The bytes after
// MessageEnd are ignored (the cloud copy has a zero tail). Nothing is
// allocated beyond what the input holds, nothing recurses, and the result
// is a whole record or an error, never a mix with defaults.
class VitrellBlocksSaveFormat {
public:
    // The name of the game's code module, written into the library record.
    static constexpr std::string_view MODULE_NAME = "VitrellBlocksGm";
    static constexpr int WELL_SIDE_MAX = 256;  // longest well side the reader accepts
    static constexpr int PIECE_KINDS = 7;
    static constexpr int LANGUAGE_COUNT = 17;
    static constexpr int SOUND_STATE_COUNT = 3;

    // `room`: memory of an earlier record to write this one into; the bytes
    // are the same either way.
    [[nodiscard]] SerializedRecord Serialize(const VitrellBlocksSave& record,
                                             std::vector<std::uint8_t> room = {}) const;
    [[nodiscard]] eng::Result<VitrellBlocksSave> Deserialize(std::span<const std::uint8_t> bytes) const;
    // The values the reader accepts, checked on a record: the writer refuses
    // to store what the reader would set aside as damaged.
    [[nodiscard]] static eng::Status Check(const VitrellBlocksSave& record);
};
