/*
 * Checks which frames CFrameCache keeps and which it asks its user to compute. A request goes
 * through GetPopulateRange, which makes room, sets the new valid range and returns the part still
 * to be filled, and Fill then writes each of those frames' own index into it. A frame that
 * survives growth, copying or trimming can therefore be recognised by its value. Ranges include
 * their first frame and exclude their end.
 */
#include "app/audio/FrameCache.h"

#include <gtest/gtest.h>

using VAudio::CFrameCache;
using VAudio::SFrmRange;

namespace {

// Asks the cache for the request and marks the computed frames with their index.
SFrmRange Fill(CFrameCache& cache, CFrameCache::EMode mode, SFrmRange request) {
    // GetPopulateRange has to come first: it provides the array that At then writes to.
    SFrmRange populate;
    cache.GetPopulateRange(mode, request, populate);
    for (int32_t f = populate.m_first; f < populate.m_end; ++f)
        cache.At(f).m_ch[0] = static_cast<float>(f);
    return populate;
}

} // namespace

TEST(FrameCache, StartsEmptyWithRoomForOneBlock) {
    const CFrameCache cache;
    EXPECT_EQ(cache.GetCapacity(), 8320);
    EXPECT_EQ(cache.GetValidRange(), (SFrmRange{0, 0}));
}

TEST(FrameCache, GrowingModeComputesOnlyTheTailAndFixedModeRefillsTheRequest) {
    struct SCase {
        CFrameCache::EMode mode;
        SFrmRange second;
        SFrmRange populate;
        SFrmRange valid;
    };
    // Each case starts from a cache holding {0, 1000}. The second request leaves a gap from 1000
    // to 1500, which is computed too, so that the valid range stays in one piece. The third lies
    // inside the held frames but is refilled all the same and becomes the whole valid range.
    const SCase cases[] = {
        {CFrameCache::kGrow, {1000, 2000}, {1000, 2000}, {0, 2000}},
        {CFrameCache::kGrowAlt, {1500, 3000}, {1000, 3000}, {0, 3000}},
        {CFrameCache::kGrow, {500, 900}, {500, 900}, {500, 900}},
        {CFrameCache::kFixed, {1000, 2000}, {1000, 2000}, {1000, 2000}},
    };
    for (const SCase& c : cases) {
        CFrameCache cache;
        Fill(cache, c.mode, {0, 1000});
        EXPECT_EQ(Fill(cache, c.mode, c.second), c.populate);
        EXPECT_EQ(cache.GetValidRange(), c.valid);
        for (int32_t f = c.valid.m_first; f < c.valid.m_end; f += 250)
            EXPECT_EQ(cache.At(f).m_ch[0], static_cast<float>(f));
    }
}

TEST(FrameCache, ARequestBeforeTheHeldRangeRefillsExactlyThatRequest) {
    CFrameCache cache;
    Fill(cache, CFrameCache::kGrow, {1000, 2000});
    EXPECT_EQ(Fill(cache, CFrameCache::kGrow, {500, 1500}), (SFrmRange{500, 1500}));
    // Frames 1500 to 1999 are given up, although they were valid and adjoin the request.
    EXPECT_EQ(cache.GetValidRange(), (SFrmRange{500, 1500}));
}

TEST(FrameCache, GrowthStopsAtTheLimit) {
    CFrameCache cache;
    Fill(cache, CFrameCache::kGrow, {0, 1000});
    const SFrmRange far{CFrameCache::kGrowLimit, CFrameCache::kGrowLimit + 10};
    // Plain growth would compute everything from frame 1000 up to the request. At the limit the
    // cache starts over with just the ten frames asked for.
    EXPECT_EQ(Fill(cache, CFrameCache::kGrow, far), far);
}

TEST(FrameCache, CopiesShareFramesUntilOneWrites) {
    CFrameCache original;
    Fill(original, CFrameCache::kGrow, {0, 100});
    CFrameCache copy(original);
    EXPECT_TRUE(original.IsShared());
    EXPECT_EQ(&copy.At(0), &original.At(0));

    SFrmRange populate;
    // A request that needs new frames is what separates the two: the copy gets an array of its own
    // with frames 0 to 99 copied over, so only 100 to 199 remain to be computed.
    copy.GetPopulateRange(CFrameCache::kGrow, {0, 200}, populate);
    EXPECT_EQ(populate, (SFrmRange{100, 200}));
    EXPECT_FALSE(copy.IsShared());
    EXPECT_FALSE(original.IsShared());
    EXPECT_NE(&copy.At(0), &original.At(0));
    // The kept frames were copied; the original's frames are untouched.
    EXPECT_EQ(copy.At(50).m_ch[0], 50.0f);
    copy.At(50).m_ch[0] = -1.0f;
    EXPECT_EQ(original.At(50).m_ch[0], 50.0f);
}

TEST(FrameCache, CopiesOfACacheNeverFilledFillArraysOfTheirOwn) {
    CFrameCache original;
    CFrameCache copy(original);
    // Before the first fill there is no common array to share, so copying links nothing.
    EXPECT_FALSE(original.IsShared());
    Fill(copy, CFrameCache::kFixed, {0, 100});
    Fill(original, CFrameCache::kFixed, {0, 50});
    EXPECT_NE(&copy.At(0), &original.At(0));
    EXPECT_EQ(copy.At(99).m_ch[0], 99.0f);
    EXPECT_EQ(original.At(49).m_ch[0], 49.0f);
    EXPECT_EQ(copy.GetCapacity(), 8320);
}

TEST(FrameCache, KeepingAPrefixMovesOnlyTheEnd) {
    CFrameCache cache;
    Fill(cache, CFrameCache::kGrow, {10, 1000});
    const VAudio::SFrameValue* before = &cache.At(10);
    // The kept range begins where the valid one does, so shortening it needs no move of frames and
    // pointers to them stay good.
    cache.InvalidateKeepRange({10, 400});
    EXPECT_EQ(cache.GetValidRange(), (SFrmRange{10, 400}));
    EXPECT_EQ(&cache.At(10), before);
    EXPECT_EQ(cache.At(399).m_ch[0], 399.0f);

    cache.SetAnchour(7);
    cache.InvalidateKeepRange({20, 300});
    // A kept range that begins later, at 20 instead of 10, is not a prefix: the cache is emptied
    // and stands at the anchor, 7.
    EXPECT_EQ(cache.GetValidRange(), (SFrmRange{7, 7}));
}

TEST(FrameCache, ASharedCacheEmptiedGetsAPrivateArray) {
    CFrameCache original;
    Fill(original, CFrameCache::kGrow, {0, 100});
    CFrameCache copy(original);
    copy.Invalidate();
    EXPECT_FALSE(original.IsShared());
    EXPECT_EQ(original.At(99).m_ch[0], 99.0f);
}

TEST(FrameCache, CapacityDoublesAndKeepsTheFrames) {
    CFrameCache cache;
    Fill(cache, CFrameCache::kGrow, {0, 8000});
    Fill(cache, CFrameCache::kGrow, {0, 9000});
    // 8000 frames fit into the initial 8320, 9000 do not, so the capacity doubles once to 16640. A
    // range that already fits leaves it alone and returns false.
    EXPECT_EQ(cache.GetCapacity(), 16640);
    EXPECT_EQ(cache.At(7999).m_ch[0], 7999.0f);
    EXPECT_FALSE(cache.IncreaseCapacity({0, 100}));
}
