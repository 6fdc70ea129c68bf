#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "engine/core/ZeroedBytes.h"

namespace {

using eng::ZeroedBytes;

// Sizes on both sides of where blocks stop sharing the heap and take pages of their own.
class ZeroedBytesSizes : public testing::TestWithParam<std::size_t> {};

TEST_P(ZeroedBytesSizes, StartAsZerosKeepWhatIsWrittenAndMoveWhole) {
    const std::size_t size = GetParam();
    ZeroedBytes bytes(size);
    ASSERT_EQ(bytes.size(), size);
    EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == 0; }));
    bytes[0] = 7;
    bytes[size - 1] = 9;
    const std::uint8_t* at = bytes.data();

    ZeroedBytes moved(std::move(bytes));
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(bytes.data(), nullptr);
    ASSERT_EQ(moved.data(), at);
    EXPECT_EQ(moved[0], 7);
    EXPECT_EQ(moved[size - 1], 9);

    // Assigning over a block frees it and takes the other's.
    ZeroedBytes other(size);
    other = std::move(moved);
    EXPECT_EQ(other.data(), at);
    EXPECT_TRUE(moved.empty());
    other = ZeroedBytes();
    EXPECT_TRUE(other.empty());
}

INSTANTIATE_TEST_SUITE_P(Sizes, ZeroedBytesSizes,
                         testing::Values(std::size_t{2}, std::size_t{4095}, std::size_t{16 * 1024 - 1},
                                         std::size_t{16 * 1024}, std::size_t{1 << 20}));

TEST(ZeroedBytes, NoneIsEmpty) {
    const ZeroedBytes none(0);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(none.begin(), none.end());
}

}  // namespace
