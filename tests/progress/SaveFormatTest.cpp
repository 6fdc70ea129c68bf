/*
 * Checks the byte layout that VitrellBlocksSaveFormat writes and how strictly it reads it back.
 * The tests serialize one sample record and either compare the bytes with fixed offsets or patch a
 * copy and hand it to the reader. The offsets hold only for a record with a well and a module name
 * of the same length, so a change of the format has to move the sizes, the offsets and the patched
 * cases together.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "progress/VitrellBlocksSave.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

VitrellBlocksSave SampleRecord(bool withWell) {
    VitrellBlocksSave r;
    r.languageId = 1;
    r.soundState = 2;
    r.highscore = 12345;
    r.maxLinesRemoved = 77;
    r.resendScoreOnSignIn = true;
    r.tutorialShown = true;
    r.score = 900;
    r.linesRemoved = 12;
    r.levelTime = 75.25f;
    r.speedLevel = 4;
    r.queueTetrominoData = {5, 3};
    r.activeTetrominoData = {2, 7};
    if (withWell) {
        // Each row starts two steps further in the cycle of 8 than the row before: row 0 starts
        // with 0, row 1 with 10 % 8 = 2. A well read with rows and columns swapped would not
        // compare equal.
        IntMatrix well(20, 10);
        for (int row = 0; row < 20; ++row)
            for (int col = 0; col < 10; ++col) well(row, col) = (row * 10 + col) % 8;
        r.gameField = well;
    }
    r.saveTime = 1700000000;
    return r;
}

Bytes RecordBytes(const VitrellBlocksSave& r) {
    // The serialized buffer is longer than the record, so only the span from Record() is copied;
    // appending or cutting bytes then acts on the true end of the record.
    const SerializedRecord s = VitrellBlocksSaveFormat{}.Serialize(r);
    const auto record = s.Record();
    return {record.begin(), record.end()};
}

eng::Result<VitrellBlocksSave> Read(const Bytes& bytes) { return VitrellBlocksSaveFormat{}.Deserialize(bytes); }

// Where things are in the record with a well (module name of 15 characters).
constexpr std::size_t ROOT_ID = 1, HEADER_ID = 5, MAJOR = 9, MINOR = 13, LIBRARY = 17, LIBRARY_ID = 18,
                      LIBRARY_NAME = 22, CLASS = 93, CLASS_ID = 94, CLASS_NAME = 99, MEMBER_COUNT = 116,
                      FIRST_MEMBER_NAME = 120, TYPES = 300, EXTRA = 314, WELL_CLASS_NAME = 327, CLASS_LIBRARY = 343,
                      LANGUAGE = 347, SOUND = 351, HIGHSCORE = 355, RESEND = 363, LEVEL_TIME = 373, SPEED = 377,
                      QUEUE_REF = 381, ACTIVE_REF = 386, WELL_REF = 391, SAVE_TIME = 396, QUEUE = 404, ACTIVE = 422,
                      WELL = 440, CELLS = 460, END = 1260;

// The numbers are copied in the machine's own byte order, which fits the record only on a
// little-endian machine, since the format puts the low byte first. None of these helpers checks
// the offset or makes the vector longer: the caller keeps the patch inside the record.
void PutInt32(Bytes& b, std::size_t at, std::int32_t v) { std::memcpy(b.data() + at, &v, 4); }
void PutInt64(Bytes& b, std::size_t at, std::int64_t v) { std::memcpy(b.data() + at, &v, 8); }
void PutSingle(Bytes& b, std::size_t at, float v) { std::memcpy(b.data() + at, &v, 4); }
// Leaves out the terminating zero and does not touch the length byte in front of the text, so a
// replacement has to be as long as the text it covers.
void PutText(Bytes& b, std::size_t at, const char* text) { std::memcpy(b.data() + at, text, std::strlen(text)); }

// Without a well the record is 824 bytes shorter: the 820 bytes of the well's array are gone, and
// the 5-byte reference to it shrinks to a 1-byte null, so 1261 - 824 = 437. The buffer lengths are
// the smallest powers of two that hold these records.
TEST(SaveFormat, GoldenSizesAndCloudBuffers) {
    struct Case {
        bool withWell;
        std::size_t length;
        std::size_t buffer;
    };
    for (const Case c : {Case{true, 1261, 2048}, Case{false, 437, 512}}) {
        const SerializedRecord s = VitrellBlocksSaveFormat{}.Serialize(SampleRecord(c.withWell));
        EXPECT_EQ(s.length, c.length);
        EXPECT_EQ(s.buffer.size(), c.buffer);
        for (std::size_t i = s.length; i < s.buffer.size(); ++i) ASSERT_EQ(s.buffer[i], 0) << "tail byte " << i;
    }
}

// A record written into an earlier record's memory (a larger one, or a
// smaller one, full of other bytes) is the same bytes and the same cloud
// buffer, zero tail included, as one written from nothing.
TEST(SaveFormat, ReusedMemoryGivesTheSameBytesAndBuffer) {
    for (const bool withWell : {true, false}) {
        const SerializedRecord fresh = VitrellBlocksSaveFormat{}.Serialize(SampleRecord(withWell));
        for (const std::size_t used : {std::size_t{100}, std::size_t{4096}}) {
            Bytes room(used, 0xAB);
            const std::uint8_t* memory = room.data();
            const SerializedRecord again = VitrellBlocksSaveFormat{}.Serialize(SampleRecord(withWell), std::move(room));
            EXPECT_EQ(again.length, fresh.length);
            EXPECT_EQ(again.buffer, fresh.buffer) << "with well " << withWell << ", room of " << used;
            // A room of 100 bytes is too small for either buffer and has to be replaced, so the
            // address can only be kept for the room of 4096.
            if (used >= fresh.buffer.size()) {
                EXPECT_EQ(again.buffer.data(), memory) << "the room is written into";
            }
        }
    }
}

// The offsets follow from the sizes of the parts. A piece array takes 1 byte of record type, 4 of
// id, 4 of length, 1 of element type and 8 for two values, 18 in all, so the queue at 404 puts the
// active piece at 422 and the well at 440. The well has 20 bytes in front of its cells, and 200
// cells of 4 bytes end at 460 + 800 = 1260.
TEST(SaveFormat, LayoutLandmarks) {
    const Bytes b = RecordBytes(SampleRecord(true));
    ASSERT_EQ(b.size(), END + 1);
    EXPECT_EQ(b[0], 0);
    EXPECT_EQ(b[LIBRARY], 12);
    EXPECT_EQ(b[LIBRARY_NAME], 70);
    EXPECT_EQ(std::string(b.begin() + LIBRARY_NAME + 1, b.begin() + LIBRARY_NAME + 71),
              "VitrellBlocksGm, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
    EXPECT_EQ(b[CLASS], 5);
    EXPECT_EQ(std::string(b.begin() + CLASS_NAME, b.begin() + CLASS_NAME + 17), "VitrellBlocksSave");
    EXPECT_EQ(std::string(b.begin() + FIRST_MEMBER_NAME + 1, b.begin() + FIRST_MEMBER_NAME + 11), "languageId");
    EXPECT_EQ(std::string(b.begin() + WELL_CLASS_NAME, b.begin() + WELL_CLASS_NAME + 15), "System.Int32[,]");
    // A reference is the byte 9 followed by the id of an array that comes later in the record: 3
    // is the queue, 4 the active piece, 5 the well.
    EXPECT_EQ(b[QUEUE_REF], 9);
    EXPECT_EQ(b[QUEUE_REF + 1], 3);
    EXPECT_EQ(b[ACTIVE_REF + 1], 4);
    EXPECT_EQ(b[WELL_REF + 1], 5);
    EXPECT_EQ(b[QUEUE], 15);
    EXPECT_EQ(b[ACTIVE], 15);
    EXPECT_EQ(b[WELL], 7);
    EXPECT_EQ(b[WELL + 5], 2);  // rectangular
    EXPECT_EQ(b[END], 11);
    // Row 0 is written first, column by column.
    EXPECT_EQ(b[CELLS + 4 * 9], 9 % 8);
    EXPECT_EQ(b[CELLS + 4 * 10], 10 % 8);
}

TEST(SaveFormat, RoundTripsEveryField) {
    for (bool withWell : {true, false}) {
        const VitrellBlocksSave original = SampleRecord(withWell);
        const auto read = Read(RecordBytes(original));
        ASSERT_TRUE(read) << read.error();
        EXPECT_EQ(*read, original);
    }
    // The default values have to lie inside the ranges the reader enforces, or a freshly erased
    // save could not be loaded.
    const auto defaults = Read(RecordBytes(VitrellBlocksSave{}));
    ASSERT_TRUE(defaults) << defaults.error();
    EXPECT_EQ(*defaults, VitrellBlocksSave{});
}

// The cloud stores the whole 2048-byte buffer, so the reader has to stop at the end marker and
// ignore the 787 zero bytes after it.
TEST(SaveFormat, WholeCloudBufferReadsAsTheRecord) {
    const SerializedRecord s = VitrellBlocksSaveFormat{}.Serialize(SampleRecord(true));
    const auto read = VitrellBlocksSaveFormat{}.Deserialize(s.buffer);
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(*read, SampleRecord(true));
}

// An empty matrix counts as no well. The length is that of a record whose well is null, not of one
// holding an array with zero sides, which the reader refuses.
TEST(SaveFormat, AWellTheFormatCannotCarryIsWrittenAsNone) {
    VitrellBlocksSave r = SampleRecord(true);
    r.gameField = IntMatrix();
    EXPECT_EQ(RecordBytes(r).size(), 437u);
}

// Inputs that differ from what the writer produces but are the same record.
TEST(SaveFormat, AcceptsWhatBinaryFormatterMayVary) {
    struct Case {
        const char* name;
        std::function<void(Bytes&)> change;
        std::function<void(VitrellBlocksSave&)> expect;
    };
    const std::vector<Case> cases = {
        {"another library name",
         [](Bytes& b) { PutText(b, LIBRARY_NAME + 1, "OtherModuleName"); }, [](VitrellBlocksSave&) {}},
        {"members in another order",
         [](Bytes& b) {
             // languageId and soundState have names of the same length and the same type.
             PutText(b, FIRST_MEMBER_NAME + 1, "soundState");
             // The second name starts 12 bytes on: 1 length byte, 10 letters and the length byte
             // of the next name. The values stay where they are, so languageId now gets 2 and
             // soundState 1, both inside their ranges.
             PutText(b, FIRST_MEMBER_NAME + 12, "languageId");
         },
         [](VitrellBlocksSave& r) { std::swap(r.languageId, r.soundState); }},
        {"bytes after MessageEnd", [](Bytes& b) { b.insert(b.end(), {0x11, 0x22, 0x33}); }, [](VitrellBlocksSave&) {}},
    };
    for (const Case& c : cases) {
        Bytes b = RecordBytes(SampleRecord(true));
        c.change(b);
        VitrellBlocksSave want = SampleRecord(true);
        c.expect(want);
        const auto read = Read(b);
        ASSERT_TRUE(read) << c.name << ": " << read.error();
        EXPECT_EQ(*read, want) << c.name;
    }
}

// Every length from 0 to one byte short of the record is tried, so the reader has to notice the
// end of the input at any point, even when only the end marker is missing.
TEST(SaveFormat, RefusesEveryTruncation) {
    for (bool withWell : {true, false}) {
        const Bytes whole = RecordBytes(SampleRecord(withWell));
        for (std::size_t length = 0; length < whole.size(); ++length) {
            const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
            const auto read = Read(cut);
            ASSERT_FALSE(read) << "length " << length;
            EXPECT_FALSE(read.error().empty());
        }
    }
}

TEST(SaveFormat, RefusesMalformedInput) {
    struct Case {
        const char* name;
        std::function<void(Bytes&)> change;
    };
    // NaN fails every ordered comparison, so a plain test for a value below zero would not catch
    // it.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Each change starts from a good record. Some numbers show why a check is there: 21 rows need
    // 840 bytes of cells, which from 460 run to 1300, past the 1261 bytes present; two sides of
    // 0x7fffffff multiplied in 32 bits wrap to 1 cell, so a size check in 32 bits would let them
    // pass. Pieces may not be null although the well may, and references and arrays have to match
    // one to one.
    const std::vector<Case> cases = {
        // record types and versions
        {"empty input", [](Bytes& b) { b.clear(); }},
        {"header record type", [](Bytes& b) { b[0] = 1; }},
        {"root id", [](Bytes& b) { PutInt32(b, ROOT_ID, 2); }},
        {"header id", [](Bytes& b) { PutInt32(b, HEADER_ID, 0); }},
        {"major version", [](Bytes& b) { PutInt32(b, MAJOR, 2); }},
        {"minor version", [](Bytes& b) { PutInt32(b, MINOR, 1); }},
        {"library record type", [](Bytes& b) { b[LIBRARY] = 5; }},
        {"library id", [](Bytes& b) { PutInt32(b, LIBRARY_ID, 3); }},
        {"class record type", [](Bytes& b) { b[CLASS] = 4; }},
        {"class object id", [](Bytes& b) { PutInt32(b, CLASS_ID, 3); }},
        {"class library id", [](Bytes& b) { PutInt32(b, CLASS_LIBRARY, 5); }},
        // names and counts
        {"class name", [](Bytes& b) { b[CLASS_NAME + 16] = 'f'; }},
        {"member count 13", [](Bytes& b) { PutInt32(b, MEMBER_COUNT, 13); }},
        {"member count 15", [](Bytes& b) { PutInt32(b, MEMBER_COUNT, 15); }},
        {"member count negative", [](Bytes& b) { PutInt32(b, MEMBER_COUNT, -1); }},
        {"member count huge", [](Bytes& b) { PutInt32(b, MEMBER_COUNT, 0x7fffffff); }},
        {"unknown member", [](Bytes& b) { b[FIRST_MEMBER_NAME + 10] = 'x'; }},
        {"duplicate member", [](Bytes& b) { PutText(b, FIRST_MEMBER_NAME + 12, "languageId"); }},
        {"well class name", [](Bytes& b) { PutText(b, WELL_CLASS_NAME, "System.Int64[,]"); }},
        // lengths
        {"string length prefix too long", [](Bytes& b) {
             // A string length is stored 7 bits to a byte, lowest first, with the top bit set
             // while more bytes follow. These five bytes carry 35 set bits, more than a 32-bit
             // length can hold. The next case decodes to a usable number instead, 0x70 + 0x7F *
             // 128 = 16368, but that runs far past the end of the input.
             const std::uint8_t prefix[5] = {0xFF, 0xFF, 0xFF, 0xFF, 0x7F};
             std::memcpy(b.data() + LIBRARY_NAME, prefix, 5);
         }},
        {"string longer than the input", [](Bytes& b) { b[LIBRARY_NAME] = 0xF0; b[LIBRARY_NAME + 1] = 0x7F; }},
        {"member name of another length", [](Bytes& b) { b[FIRST_MEMBER_NAME] = 0x7F; }},
        // type bytes
        {"binary type of an int", [](Bytes& b) { b[TYPES] = 1; }},
        {"binary type of the well", [](Bytes& b) { b[TYPES + 12] = 7; }},
        {"binary type of a piece array", [](Bytes& b) { b[TYPES + 10] = 0; }},
        {"primitive type of an int", [](Bytes& b) { b[EXTRA] = 9; }},
        {"primitive type of a bool", [](Bytes& b) { b[EXTRA + 4] = 8; }},
        {"primitive type of a piece array", [](Bytes& b) { b[EXTRA + 10] = 11; }},
        {"bool neither 0 nor 1", [](Bytes& b) { b[RESEND] = 2; }},
        // ids and references
        {"reference record type", [](Bytes& b) { b[QUEUE_REF] = 8; }},
        {"piece array none", [](Bytes& b) { b[QUEUE_REF] = 10; b.erase(b.begin() + QUEUE_REF + 1, b.begin() + QUEUE_REF + 5); }},
        {"reference to the root", [](Bytes& b) { PutInt32(b, QUEUE_REF + 1, 1); }},
        {"reference to the library", [](Bytes& b) { PutInt32(b, QUEUE_REF + 1, 2); }},
        {"reference id 0", [](Bytes& b) { PutInt32(b, QUEUE_REF + 1, 0); }},
        {"negative reference id", [](Bytes& b) { PutInt32(b, QUEUE_REF + 1, -3); }},
        {"duplicate reference", [](Bytes& b) { PutInt32(b, ACTIVE_REF + 1, 3); }},
        {"reference never resolved", [](Bytes& b) { PutInt32(b, WELL_REF + 1, 9); }},
        {"array nobody references", [](Bytes& b) { PutInt32(b, QUEUE + 1, 9); }},
        {"array given twice", [](Bytes& b) { PutInt32(b, ACTIVE + 1, 3); }},
        {"array record type", [](Bytes& b) { b[QUEUE] = 16; }},
        // array shapes
        {"well written as a piece array", [](Bytes& b) { PutInt32(b, QUEUE_REF + 1, 5); PutInt32(b, WELL_REF + 1, 3); }},
        {"piece array of 3", [](Bytes& b) { PutInt32(b, QUEUE + 5, 3); }},
        {"piece array of 1", [](Bytes& b) { PutInt32(b, QUEUE + 5, 1); }},
        {"piece array of longs", [](Bytes& b) { b[QUEUE + 9] = 9; }},
        {"well single", [](Bytes& b) { b[WELL + 5] = 0; }},
        {"well jagged", [](Bytes& b) { b[WELL + 5] = 1; }},
        {"well rectangular with offsets", [](Bytes& b) { b[WELL + 5] = 5; }},
        {"well rank 1", [](Bytes& b) { PutInt32(b, WELL + 6, 1); }},
        {"well rank 3", [](Bytes& b) { PutInt32(b, WELL + 6, 3); }},
        {"well of 0 rows", [](Bytes& b) { PutInt32(b, WELL + 10, 0); }},
        {"well of negative columns", [](Bytes& b) { PutInt32(b, WELL + 14, -10); }},
        {"well larger than the input", [](Bytes& b) { PutInt32(b, WELL + 10, 21); }},
        {"well of huge sides", [](Bytes& b) { PutInt32(b, WELL + 10, 0x7fffffff); PutInt32(b, WELL + 14, 0x7fffffff); }},
        {"well of strings", [](Bytes& b) { b[WELL + 18] = 1; }},
        {"well of longs", [](Bytes& b) { b[WELL + 19] = 9; }},
        // values out of range
        {"language 17", [](Bytes& b) { PutInt32(b, LANGUAGE, 17); }},
        {"language -2", [](Bytes& b) { PutInt32(b, LANGUAGE, -2); }},
        {"sound state 3", [](Bytes& b) { PutInt32(b, SOUND, 3); }},
        {"negative best score", [](Bytes& b) { PutInt32(b, HIGHSCORE, -1); }},
        {"negative speed level", [](Bytes& b) { PutInt32(b, SPEED, -1); }},
        {"level time NaN", [nan](Bytes& b) { PutSingle(b, LEVEL_TIME, nan); }},
        {"level time infinite", [inf](Bytes& b) { PutSingle(b, LEVEL_TIME, inf); }},
        {"negative level time", [](Bytes& b) { PutSingle(b, LEVEL_TIME, -1.f); }},
        {"negative save time", [](Bytes& b) { PutInt64(b, SAVE_TIME, -1); }},
        {"piece kind 7", [](Bytes& b) { PutInt32(b, QUEUE + 10, 7); }},
        {"negative piece kind", [](Bytes& b) { PutInt32(b, ACTIVE + 10, -1); }},
        {"negative block type", [](Bytes& b) { PutInt32(b, ACTIVE + 14, -1); }},
        {"negative well cell", [](Bytes& b) { PutInt32(b, CELLS + 4 * 57, -1); }},
        // the end
        {"missing MessageEnd", [](Bytes& b) { b[END] = 0; }},
        {"MessageEnd cut off", [](Bytes& b) { b.pop_back(); }},
        {"a record too many", [](Bytes& b) { b.insert(b.begin() + END, {15, 6, 0, 0, 0, 2, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0}); }},
    };
    for (const Case& c : cases) {
        Bytes b = RecordBytes(SampleRecord(true));
        c.change(b);
        const auto read = Read(b);
        EXPECT_FALSE(read) << c.name;
        EXPECT_FALSE(read.error().empty()) << c.name;
    }
}

}  // namespace
