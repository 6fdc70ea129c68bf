#include <gtest/gtest.h>

#include <set>

#include "engine/render/soft/CopyStore.h"

namespace {

using eng::CopyStore;

TEST(CopyStore, BlocksHoldWhatIsAskedAndComeBackForTheirSizeClass) {
    CopyStore store;
    store.Reset(1 << 20);
    // Every size gets a block that holds it, and no more than a quarter octave (or 16 pixels) over.
    for (std::size_t pixels : {1u, 16u, 17u, 33u, 100u, 1000u, 4097u, 100000u}) {
        const CopyStore::Block b = store.Take(pixels);
        ASSERT_NE(b.pixels, nullptr) << pixels;
        EXPECT_GE(b.capacity, pixels);
        EXPECT_LE(b.capacity, std::max<std::size_t>(16, pixels + pixels / 4)) << pixels;
        store.Give(b);
    }
    // A freed block serves the next copy of its class, whatever its exact size.
    const CopyStore::Block a = store.Take(1000);
    store.Give(a);
    const CopyStore::Block b = store.Take(990);
    EXPECT_EQ(b.pixels, a.pixels);
    // Blocks in use never overlap.
    const CopyStore::Block c = store.Take(990);
    EXPECT_TRUE(c.pixels >= b.pixels + b.capacity || c.pixels + c.capacity <= b.pixels);
}

TEST(CopyStore, ASpentSlabGivesEmptyBlocksUntilReset) {
    CopyStore store;
    store.Reset(1100);
    const CopyStore::Block most = store.Take(900);
    ASSERT_NE(most.pixels, nullptr);
    EXPECT_EQ(store.Take(200).pixels, nullptr);
    // Freed blocks of another class do not help; those of the same class do.
    store.Give(most);
    EXPECT_EQ(store.Take(200).pixels, nullptr);
    EXPECT_EQ(store.Take(900).pixels, most.pixels);
    store.Reset(1100);
    EXPECT_NE(store.Take(200).pixels, nullptr);
}

}  // namespace
