/*
 * Converts the save record to and from an MS-NRBF stream, the binary format of .NET serialization.
 * Serialize writes the header, library, class description, member values and then the arrays those
 * values refer to, in one fixed order. Deserialize runs the stages of Parse in the same sequence,
 * because each depends on what the previous one stored: the class description gives the member
 * order, and the values give the references that the arrays must match. Only then does Build
 * assemble a record, which Check must accept before it is returned. A failed stage returns false
 * and leaves its reason in the reader.
 */
#include "progress/VitrellBlocksSaveFormat.h"

#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "progress/NrbfReader.h"
#include "progress/NrbfWriter.h"
#include "progress/VitrellBlocksSave.h"

namespace {

// Record types, binary types and primitive types of MS-NRBF used here.
enum Record : std::uint8_t {
    SERIALIZED_STREAM_HEADER = 0,
    CLASS_WITH_MEMBERS_AND_TYPES = 5,
    BINARY_ARRAY = 7,
    MEMBER_REFERENCE = 9,
    OBJECT_NULL = 10,
    MESSAGE_END = 11,
    BINARY_LIBRARY = 12,
    ARRAY_SINGLE_PRIMITIVE = 15,
};
enum BinaryType : std::uint8_t { PRIMITIVE = 0, SYSTEM_CLASS = 3, PRIMITIVE_ARRAY = 7 };
enum PrimitiveType : std::uint8_t { BOOLEAN = 1, INT32 = 8, INT64 = 9, SINGLE = 11 };
constexpr std::uint8_t RECTANGULAR = 2;

// Objects in the stream are numbered: the root is 1 and the library 2, so Serialize gives the
// arrays the ids from 3 up. The reader does not insist on those array ids, only on their being
// positive and different from these two.
constexpr std::int32_t ROOT_ID = 1;
constexpr std::int32_t HEADER_ID = -1;
constexpr std::int32_t LIBRARY_ID = 2;
// Used for writing only: Library() reads past the stored name without comparing it.
constexpr std::string_view LIBRARY_SUFFIX = ", Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
constexpr std::string_view WELL_CLASS = "System.Int32[,]";
constexpr std::size_t MAX_NAME_BYTES = 1024;

// These values index MEMBERS and the per-member arrays of Parse, so the order here must be the
// order of that table. MEMBER_COUNT, 14, is also written to the stream and required when reading;
// a new member therefore makes files with the old count unreadable.
enum Member {
    LANGUAGE_ID,
    SOUND_STATE,
    HIGHSCORE,
    MAX_LINES_REMOVED,
    RESEND_SCORE_ON_SIGN_IN,
    TUTORIAL_SHOWN,
    SCORE,
    LINES_REMOVED,
    LEVEL_TIME,
    SPEED_LEVEL,
    QUEUE_TETROMINO_DATA,
    ACTIVE_TETROMINO_DATA,
    GAME_FIELD,
    SAVE_TIME,
    MEMBER_COUNT
};

struct MemberInfo {
    std::string_view name;
    std::uint8_t binaryType;
    std::uint8_t primitiveType;  // for PRIMITIVE and PRIMITIVE_ARRAY
};

// Serialize writes names and types from this table but the values by hand, so both must keep the
// same order. The 0 of gameField is never written: a SYSTEM_CLASS member carries a class name
// where the others carry a primitive type.
constexpr std::array<MemberInfo, MEMBER_COUNT> MEMBERS{{
    {"languageId", PRIMITIVE, INT32},
    {"soundState", PRIMITIVE, INT32},
    {"highscore", PRIMITIVE, INT32},
    {"maxLinesRemoved", PRIMITIVE, INT32},
    {"resendScoreOnSignIn", PRIMITIVE, BOOLEAN},
    {"tutorialShown", PRIMITIVE, BOOLEAN},
    {"score", PRIMITIVE, INT32},
    {"linesRemoved", PRIMITIVE, INT32},
    {"levelTime", PRIMITIVE, SINGLE},
    {"speedLevel", PRIMITIVE, INT32},
    {"queueTetrominoData", PRIMITIVE_ARRAY, INT32},
    {"activeTetrominoData", PRIMITIVE_ARRAY, INT32},
    {"gameField", SYSTEM_CLASS, 0},
    {"saveTime", PRIMITIVE, INT64},
}};

// A well that the format cannot carry is written as none.
bool Storable(const std::optional<IntMatrix>& well) {
    // The null test comes first because the rest dereferences the well. Serialize uses the answer
    // to leave a well out, while Check uses it to reject the record.
    return well && well->Rows() >= 1 && well->Cols() >= 1 &&
           well->Rows() <= VitrellBlocksSaveFormat::WELL_SIDE_MAX && well->Cols() <= VitrellBlocksSaveFormat::WELL_SIDE_MAX;
}

// The id must be the one given in the member reference, since that is how the reader finds the
// owner of the array. The 2 is the element count, followed by the element type and the two values.
void WritePieceArray(NrbfWriter& w, std::int32_t id, const std::array<std::int32_t, 2>& data) {
    w.Byte(ARRAY_SINGLE_PRIMITIVE);
    w.Int32(id);
    w.Int32(2);
    w.Byte(INT32);
    w.Int32(data[0]);
    w.Int32(data[1]);
}

// The state of one parse: member values as they are read, before any of
// them is believed.
struct Parse {
    explicit Parse(NrbfReader& reader) : in(reader) {}

    NrbfReader& in;
    std::array<int, MEMBER_COUNT> order{};  // stream position -> member
    // The arrays below are indexed by Member, not by stream position, and a member uses just the
    // slot of the array that fits its type. levelTime and saveTime are single fields because one
    // member each has those types.
    std::int32_t ints[MEMBER_COUNT]{};
    bool bools[MEMBER_COUNT]{};
    float levelTime = 0.f;
    std::int64_t saveTime = 0;
    std::int32_t refs[MEMBER_COUNT]{};  // 0: none
    // Set once the array record for the member's reference has arrived, so that a second record
    // with the same id is refused.
    bool resolved[MEMBER_COUNT]{};
    std::array<std::int32_t, 2> pieces[MEMBER_COUNT]{};
    std::optional<IntMatrix> well;

    bool Expect(std::uint8_t want, const char* what) {
        std::uint8_t b = 0;
        if (!in.Byte(b)) return false;
        if (b != want) return in.Fail(std::string("expected ") + what + ", found record type " + std::to_string(b));
        return true;
    }
    bool ExpectInt32(std::int32_t want, const char* what) {
        std::int32_t v = 0;
        if (!in.Int32(v)) return false;
        if (v != want) return in.Fail(std::string(what) + " is " + std::to_string(v));
        return true;
    }

    // The && chain does the reading as well as the checking: fields are consumed left to right and
    // the first mismatch stops it.
    bool Header() {
        return Expect(SERIALIZED_STREAM_HEADER, "the serialization header") && ExpectInt32(ROOT_ID, "root id") &&
               ExpectInt32(HEADER_ID, "header id") && ExpectInt32(1, "major version") &&
               ExpectInt32(0, "minor version");
    }

    bool Library() {
        std::string name;
        return Expect(BINARY_LIBRARY, "the library record") && ExpectInt32(LIBRARY_ID, "library id") &&
               in.String(name, MAX_NAME_BYTES);
    }

    // Reads the class description in three passes, as the stream holds all names first, then all
    // binary types, then the extra type information. The later passes walk `order`, so members may
    // come in another sequence than in MEMBERS.
    bool ClassHeader() {
        std::string name;
        if (!Expect(CLASS_WITH_MEMBERS_AND_TYPES, "the class record") || !ExpectInt32(ROOT_ID, "class object id") ||
            !in.String(name, MAX_NAME_BYTES))
            return false;
        if (name != VitrellBlocksSave::TYPE_NAME) return in.Fail("the class is not the save record");
        // With exactly 14 names, each of them known and none repeated, every member must be
        // present. `order` is then a full permutation and no value can be left unread.
        if (!ExpectInt32(MEMBER_COUNT, "member count")) return false;
        bool seen[MEMBER_COUNT]{};
        for (int i = 0; i < MEMBER_COUNT; ++i) {
            if (!in.String(name, MAX_NAME_BYTES)) return false;
            int m = 0;
            while (m < MEMBER_COUNT && MEMBERS[static_cast<std::size_t>(m)].name != name) ++m;
            if (m == MEMBER_COUNT) return in.Fail("a member the record does not declare");
            if (seen[m]) return in.Fail("member " + std::string(MEMBERS[static_cast<std::size_t>(m)].name) + " appears twice");
            seen[m] = true;
            // If the first name in the stream is "score", order[0] becomes 6, and the first type
            // and the first value are then taken as those of SCORE.
            order[static_cast<std::size_t>(i)] = m;
        }
        for (int m : order) {
            std::uint8_t type = 0;
            if (!in.Byte(type)) return false;
            if (type != MEMBERS[static_cast<std::size_t>(m)].binaryType)
                return in.Fail("member " + std::string(MEMBERS[static_cast<std::size_t>(m)].name) + " has binary type " +
                               std::to_string(type));
        }
        for (int m : order) {
            const MemberInfo& info = MEMBERS[static_cast<std::size_t>(m)];
            if (info.binaryType == SYSTEM_CLASS) {
                if (!in.String(name, MAX_NAME_BYTES)) return false;
                if (name != WELL_CLASS) return in.Fail("member gameField has another class");
            } else {
                std::uint8_t type = 0;
                if (!in.Byte(type)) return false;
                if (type != info.primitiveType)
                    return in.Fail("member " + std::string(info.name) + " has primitive type " + std::to_string(type));
            }
        }
        return ExpectInt32(LIBRARY_ID, "class library id");
    }

    // Values carry no names or tags of their own, so `order` and the types checked in ClassHeader
    // alone decide how many bytes each one takes. Arrays are represented here by a reference;
    // their contents follow after the last value.
    bool Values() {
        for (int m : order) {
            const MemberInfo& info = MEMBERS[static_cast<std::size_t>(m)];
            if (info.binaryType != PRIMITIVE) {
                if (!Reference(m)) return false;
                continue;
            }
            switch (info.primitiveType) {
                case INT32:
                    if (!in.Int32(ints[m])) return false;
                    break;
                case BOOLEAN: {
                    std::uint8_t b = 0;
                    if (!in.Byte(b)) return false;
                    // A boolean takes a whole byte; anything but 0 or 1 is refused rather than
                    // read as true.
                    if (b > 1) return in.Fail("member " + std::string(info.name) + " is not a boolean");
                    bools[m] = b == 1;
                    break;
                }
                case SINGLE:
                    if (!in.Single(levelTime)) return false;
                    break;
                case INT64:
                    if (!in.Int64(saveTime)) return false;
                    break;
            }
        }
        return true;
    }

    // Reads what stands in for an array: a null or the id of a later record. Only gameField may be
    // null; its entry in refs then stays 0, so Arrays expects no record for it and the well stays
    // empty.
    bool Reference(int m) {
        std::uint8_t type = 0;
        if (!in.Byte(type)) return false;
        if (type == OBJECT_NULL) {
            if (m != GAME_FIELD) return in.Fail("member " + std::string(MEMBERS[static_cast<std::size_t>(m)].name) + " is none");
            return true;
        }
        if (type != MEMBER_REFERENCE) return in.Fail("expected a member reference, found record type " + std::to_string(type));
        std::int32_t id = 0;
        if (!in.Int32(id)) return false;
        // 0 has to be refused because refs uses it for "none"; ids 1 and 2 already belong to the
        // root and the library.
        if (id <= 0 || id == ROOT_ID || id == LIBRARY_ID) return in.Fail("reference to object " + std::to_string(id));
        // Distinct ids make the search in Arrays unambiguous: an array record can belong to one
        // member at most.
        for (std::int32_t other : refs)
            if (other == id) return in.Fail("object " + std::to_string(id) + " is referenced twice");
        refs[m] = id;
        return true;
    }

    // The array records, in any order, each matching one open reference.
    bool Arrays() {
        // The references say how many records must follow: three when a well is stored, two when
        // it is null. Reading exactly that many leaves the reader at the end marker.
        int open = 0;
        for (std::int32_t r : refs) open += r != 0 ? 1 : 0;
        for (; open > 0; --open) {
            std::uint8_t type = 0;
            std::int32_t id = 0;
            if (!in.Byte(type)) return false;
            if (type != ARRAY_SINGLE_PRIMITIVE && type != BINARY_ARRAY)
                return in.Fail("expected an array record, found record type " + std::to_string(type));
            if (!in.Int32(id)) return false;
            int m = 0;
            while (m < MEMBER_COUNT && (refs[m] != id || resolved[m])) ++m;
            // The test for id 0 is needed because members without a reference hold 0 in refs: an
            // id of 0 would otherwise match the first of them, LANGUAGE_ID.
            if (id == 0 || m == MEMBER_COUNT) return in.Fail("object " + std::to_string(id) + " is not referenced or comes twice");
            resolved[m] = true;
            if (type == ARRAY_SINGLE_PRIMITIVE) {
                // The record kind must fit the member found by id, as the two kinds are laid out
                // differently and only the well is rectangular.
                if (m == GAME_FIELD) return in.Fail("gameField is not a rectangular array");
                // The length is checked before the elements are read, since a piece entry has room
                // for two.
                if (!ExpectInt32(2, "piece array length") || !PrimitiveInt32() || !in.Int32(pieces[m][0]) ||
                    !in.Int32(pieces[m][1]))
                    return false;
            } else {
                if (m != GAME_FIELD) return in.Fail("piece array is not a single-dimension array");
                if (!Well()) return false;
            }
        }
        return true;
    }

    bool PrimitiveInt32() {
        std::uint8_t type = 0;
        if (!in.Byte(type)) return false;
        if (type != INT32) return in.Fail("array element type " + std::to_string(type));
        return true;
    }

    // Reads the rest of the well's record after its id. The sides are limited before they are
    // multiplied, and the result goes into `well` only when all cells have been read.
    bool Well() {
        std::uint8_t shape = 0, elementType = 0;
        std::int32_t rows = 0, cols = 0;
        if (!in.Byte(shape)) return false;
        if (shape != RECTANGULAR) return in.Fail("gameField array shape " + std::to_string(shape));
        if (!ExpectInt32(2, "gameField rank") || !in.Int32(rows) || !in.Int32(cols)) return false;
        if (rows < 1 || cols < 1 || rows > VitrellBlocksSaveFormat::WELL_SIDE_MAX ||
            cols > VitrellBlocksSaveFormat::WELL_SIDE_MAX)
            return in.Fail("gameField of " + std::to_string(rows) + " x " + std::to_string(cols));
        if (!in.Byte(elementType)) return false;
        if (elementType != PRIMITIVE) return in.Fail("gameField element kind " + std::to_string(elementType));
        if (!PrimitiveInt32()) return false;
        const std::size_t bytes = static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols) * 4;
        // Checked before the matrix is made, so a short input cannot cause an allocation for cells
        // it does not contain. A well of 20 x 10 needs 20 * 10 * 4 = 800 bytes still to come.
        if (in.Remaining() < bytes) return in.Fail("input ends inside gameField");
        IntMatrix cells(rows, cols);
        // Row by row, the column running fastest, as Serialize writes them; swapping the loops
        // would scramble the well.
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                std::int32_t v = 0;
                if (!in.Int32(v)) return false;
                cells(r, c) = v;
            }
        well = std::move(cells);
        return true;
    }

    // Call it once, after all stages have succeeded: it moves the well out of the parse. The
    // values are copied as read, and their ranges are left to Check.
    VitrellBlocksSave Build() {
        VitrellBlocksSave r;
        r.languageId = ints[LANGUAGE_ID];
        r.soundState = ints[SOUND_STATE];
        r.highscore = ints[HIGHSCORE];
        r.maxLinesRemoved = ints[MAX_LINES_REMOVED];
        r.resendScoreOnSignIn = bools[RESEND_SCORE_ON_SIGN_IN];
        r.tutorialShown = bools[TUTORIAL_SHOWN];
        r.score = ints[SCORE];
        r.linesRemoved = ints[LINES_REMOVED];
        r.levelTime = levelTime;
        r.speedLevel = ints[SPEED_LEVEL];
        r.queueTetrominoData = pieces[QUEUE_TETROMINO_DATA];
        r.activeTetrominoData = pieces[ACTIVE_TETROMINO_DATA];
        r.gameField = std::move(well);
        r.saveTime = saveTime;
        return r;
    }
};

}  // namespace

// `room` is handed to the writer as its buffer, so memory from an earlier record can be used
// again. The ranges of the values are not checked here; a caller that needs that calls Check.
SerializedRecord VitrellBlocksSaveFormat::Serialize(const VitrellBlocksSave& record,
                                                   std::vector<std::uint8_t> room) const {
    NrbfWriter w(std::move(room));
    w.Byte(SERIALIZED_STREAM_HEADER);
    w.Int32(ROOT_ID);
    w.Int32(HEADER_ID);
    w.Int32(1);
    w.Int32(0);

    w.Byte(BINARY_LIBRARY);
    w.Int32(LIBRARY_ID);
    // Built on the first call and kept, so later saves do not put the string together again.
    static const std::string library = std::string(MODULE_NAME).append(LIBRARY_SUFFIX);
    w.String(library);

    w.Byte(CLASS_WITH_MEMBERS_AND_TYPES);
    w.Int32(ROOT_ID);
    w.String(VitrellBlocksSave::TYPE_NAME);
    w.Int32(MEMBER_COUNT);
    for (const MemberInfo& m : MEMBERS) w.String(m.name);
    for (const MemberInfo& m : MEMBERS) w.Byte(m.binaryType);
    for (const MemberInfo& m : MEMBERS) {
        if (m.binaryType == SYSTEM_CLASS)
            w.String(WELL_CLASS);
        else
            w.Byte(m.primitiveType);
    }
    w.Int32(LIBRARY_ID);

    const bool hasWell = Storable(record.gameField);
    // The ids are 3, 4 and 5. Each appears twice in the stream, first in a member reference and
    // then at the head of its array record.
    const std::int32_t queueId = LIBRARY_ID + 1, activeId = LIBRARY_ID + 2, wellId = LIBRARY_ID + 3;
    // From here the order must follow MEMBERS exactly: the stream has just declared the members in
    // that order, and the reader assigns the values by it.
    w.Int32(record.languageId);
    w.Int32(record.soundState);
    w.Int32(record.highscore);
    w.Int32(record.maxLinesRemoved);
    w.Bool(record.resendScoreOnSignIn);
    w.Bool(record.tutorialShown);
    w.Int32(record.score);
    w.Int32(record.linesRemoved);
    w.Single(record.levelTime);
    w.Int32(record.speedLevel);
    // Only the references go here; the arrays themselves come after saveTime, the last member
    // value.
    for (std::int32_t id : {queueId, activeId}) {
        w.Byte(MEMBER_REFERENCE);
        w.Int32(id);
    }
    if (hasWell) {
        w.Byte(MEMBER_REFERENCE);
        w.Int32(wellId);
    } else {
        w.Byte(OBJECT_NULL);
    }
    w.Int64(record.saveTime);

    WritePieceArray(w, queueId, record.queueTetrominoData);
    WritePieceArray(w, activeId, record.activeTetrominoData);
    // The same flag decides the reference above and this record. If they disagreed, the reader
    // would wait for an array that never comes or meet one it does not expect.
    if (hasWell) {
        const IntMatrix& well = *record.gameField;
        w.Byte(BINARY_ARRAY);
        w.Int32(wellId);
        w.Byte(RECTANGULAR);
        w.Int32(2);
        w.Int32(well.Rows());
        w.Int32(well.Cols());
        w.Byte(PRIMITIVE);
        w.Byte(INT32);
        for (int r = 0; r < well.Rows(); ++r)
            for (int c = 0; c < well.Cols(); ++c) w.Int32(well(r, c));
    }
    w.Byte(MESSAGE_END);
    return w.Take();
}

// Judges the values, whichever way the record was made, and reports the first member found out of
// range. Deserialize relies on it because Parse checks structure and types but not the meaning of
// the numbers.
eng::Status VitrellBlocksSaveFormat::Check(const VitrellBlocksSave& r) {
    const auto outOfRange = [](Member m, const std::string& value) {
        return eng::Fail("member " + std::string(MEMBERS[m].name) + " out of range: " + value);
    };
    // Members whose only limit is that they are not negative. The pairs hold 64 bits so that
    // saveTime fits beside the 32-bit values.
    const std::pair<Member, std::int64_t> lowest[] = {
        {HIGHSCORE, r.highscore}, {MAX_LINES_REMOVED, r.maxLinesRemoved}, {SCORE, r.score},
        {LINES_REMOVED, r.linesRemoved}, {SPEED_LEVEL, r.speedLevel}, {SAVE_TIME, r.saveTime}};
    for (const auto& [m, value] : lowest)
        if (value < 0) return outOfRange(m, std::to_string(value));
    // -1 is accepted because it means that no language has been chosen.
    if (r.languageId < -1 || r.languageId >= LANGUAGE_COUNT) return outOfRange(LANGUAGE_ID, std::to_string(r.languageId));
    if (r.soundState < 0 || r.soundState >= SOUND_STATE_COUNT) return outOfRange(SOUND_STATE, std::to_string(r.soundState));
    // A NaN compares false with everything and would slip past the test for negative values, so
    // isfinite is needed as well.
    if (!std::isfinite(r.levelTime) || r.levelTime < 0.f) return outOfRange(LEVEL_TIME, std::to_string(r.levelTime));
    const std::pair<Member, const std::array<std::int32_t, 2>&> pieces[] = {
        {QUEUE_TETROMINO_DATA, r.queueTetrominoData}, {ACTIVE_TETROMINO_DATA, r.activeTetrominoData}};
    // The piece id has both bounds, but the block type only has to be non-negative here.
    for (const auto& [m, p] : pieces)
        if (p[0] < 0 || p[0] >= PIECE_KINDS || p[1] < 0)
            return outOfRange(m, std::to_string(p[0]) + ", " + std::to_string(p[1]));
    // A missing well is valid. One that is present must have sides the format can carry and no
    // negative cell.
    if (r.gameField) {
        const IntMatrix& well = *r.gameField;
        if (!Storable(r.gameField))
            return outOfRange(GAME_FIELD, std::to_string(well.Rows()) + " x " + std::to_string(well.Cols()));
        for (int row = 0; row < well.Rows(); ++row)
            for (int col = 0; col < well.Cols(); ++col)
                if (well(row, col) < 0) return outOfRange(GAME_FIELD, "cell " + std::to_string(well(row, col)));
    }
    return eng::Ok();
}

eng::Result<VitrellBlocksSave> VitrellBlocksSaveFormat::Deserialize(std::span<const std::uint8_t> bytes) const {
    NrbfReader in(bytes);
    Parse p(in);
    // The order of the stages is fixed, and || stops at the first that fails, so in.Error()
    // describes that failure. Nothing after the end marker is examined, so a buffer longer than
    // its record is read just the same.
    if (!p.Header() || !p.Library() || !p.ClassHeader() || !p.Values() || !p.Arrays() ||
        !p.Expect(MESSAGE_END, "MessageEnd"))
        return eng::Result<VitrellBlocksSave>::Fail(in.Error());
    VitrellBlocksSave record = p.Build();
    if (eng::Status valid = Check(record); !valid) return eng::Result<VitrellBlocksSave>::Fail(valid.error());
    return record;
}
