/*
 * Checks when a stored pitch estimate may answer for another frame range of the same stroke. The
 * cache is one shared instance, so it is emptied after each test to keep entries from reaching the
 * next.
 */
#include "app/analysis/PitchEstimateCache.h"

#include <gtest/gtest.h>

namespace {

using Algorithm::CPitchEstimateCache;
using Algorithm::SPitchEstimate;
using VAudio::SFrmRange;

class PitchCacheTest : public ::testing::Test {
protected:
    void TearDown() override { Algorithm::ClearCache(); }
    CPitchEstimateCache& cache = CPitchEstimateCache::S_Get();
};

struct OverlapCase {
    SFrmRange query;
    bool hit;
};

TEST_F(PitchCacheTest, HitNeedsHalfOfEachRangeCovered) {
    cache.Add(7, {220.0, 0.9f, {1000, 2000}});
    // {1500, 2500} shares 500 frames, just half of both ranges; {1600, 2600} shares only 400. {0,
    // 4000} covers the stored range fully but is itself covered by just a quarter.
    const OverlapCase cases[] = {
        {{1000, 2000}, true},  {{1500, 2500}, true},  {{1600, 2600}, false},
        {{500, 1500}, true},   {{0, 4000}, false},    {{1250, 1750}, true},
        {{1300, 1700}, false}, {{2000, 3000}, false}, {{0, 1000}, false},
    };
    for (const auto& c : cases) {
        SPitchEstimate out;
        EXPECT_EQ(cache.Get(7, c.query, out), c.hit) << c.query.m_first << ".." << c.query.m_end;
        if (c.hit) {
            EXPECT_EQ(out.pitch, 220.0);
        }
    }
    SPitchEstimate out;
    EXPECT_FALSE(cache.Get(8, {1000, 2000}, out));
}

TEST_F(PitchCacheTest, SecondAddForAnOverlappingRangeStoresNothing) {
    cache.Add(3, {220.0, 0.9f, {1000, 2000}});
    // Shares 900 of 1000 frames with the first entry, so 220 stays; the third range touches
    // neither and is stored.
    cache.Add(3, {440.0, 0.9f, {1100, 2100}});
    cache.Add(3, {330.0, 0.9f, {5000, 6000}});
    SPitchEstimate out;
    ASSERT_TRUE(cache.Get(3, {1100, 2100}, out));
    EXPECT_EQ(out.pitch, 220.0);
    ASSERT_TRUE(cache.Get(3, {5000, 6000}, out));
    EXPECT_EQ(out.pitch, 330.0);
    EXPECT_EQ(out.range, (SFrmRange{5000, 6000}));
}

TEST_F(PitchCacheTest, ClearingOneStrokeForgetsOnlyThatStroke) {
    // Each pitch is 100 times its id, so an answer from the wrong stroke would show.
    for (int id : {9, 2, 5})
        cache.Add(id, {100.0 * id, 0.9f, {0, 100}});
    Algorithm::ClearCache(5);
    SPitchEstimate out;
    EXPECT_FALSE(cache.Get(5, {0, 100}, out));
    ASSERT_TRUE(cache.Get(2, {0, 100}, out));
    EXPECT_EQ(out.pitch, 200.0);
    ASSERT_TRUE(cache.Get(9, {0, 100}, out));
    EXPECT_EQ(out.pitch, 900.0);
    Algorithm::ClearCache();
    EXPECT_FALSE(cache.Get(9, {0, 100}, out));
}

} // namespace
