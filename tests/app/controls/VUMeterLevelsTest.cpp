/*
 * Checks the arithmetic behind a level meter: the scale between decibels and pixels, the colour
 * zones, and the bar and hold line of two channels. Blocks of levels are queued with AddMeterData,
 * and each Update empties the queue and moves the levels one step. Time is counted in updates, so
 * the tests need no clock and the expected values follow from the number of calls.
 */
#include "app/controls/VUMeterLevels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using namespace VUMeter;

TEST(VUMeterScaleTest, LevelsMapToPixelsZoneByZoneWithTruncation) {
    struct SCase {
        double dB;
        int height;
        int pos;
    };
    // Levels outside -60 to 0 are held at the ends, and not-a-number must give 0 too. For -30 dB
    // at height 400 the result is 40 + 18/36 of 160 = 120. At height 106 the zones give 10, 42 and
    // 53 pixels, which add up to 105.
    const double inf = std::numeric_limits<double>::infinity();
    // Height 400: -60..-48 take 40 px, -48..-12 take 160 px, -12..0 take 200 px.
    // Height 106: each zone is truncated before the next adds to it, so 0 dB sits at 105.
    const std::vector<SCase> cases = {
        {-75.0, 400, 0},  {-60.0, 400, 0}, {-48.0, 400, 40},       {-30.0, 400, 120}, {-12.0, 400, 200},
        {-6.0, 400, 300}, {0.0, 400, 400}, {3.0, 400, 400},        {-inf, 400, 0},    {-48.0, 106, 10},
        {-12.0, 106, 52}, {0.0, 106, 105}, {std::nan(""), 400, 0},
    };
    for (const SCase& c : cases) {
        EXPECT_EQ(GetPixelPosFromDB(c.dB, c.height), c.pos) << c.dB << " dB at height " << c.height;
    }
}

TEST(VUMeterScaleTest, PixelsMapBackToLevels) {
    struct SCase {
        int pos;
        int height;
        double dB;
    };
    // The row with height 360 has zones of 36, 144 and 180 pixels: pixel 67 is 31 into the second,
    // and 31/144 of 36 dB is 7.75, so -48 + 7.75 = -40.25. A height of 0 must give the lowest
    // level without dividing by it.
    const std::vector<SCase> cases = {
        {0, 400, -60.0},   {-5, 400, -60.0}, {20, 400, -54.0}, {40, 400, -48.0},  {120, 400, -30.0},
        {200, 400, -12.0}, {300, 400, -6.0}, {400, 400, 0.0},  {67, 360, -40.25}, {10, 0, -60.0},
    };
    for (const SCase& c : cases) {
        EXPECT_DOUBLE_EQ(GetDBFromPixelPos(c.pos, c.height), c.dB) << c.pos << " px at height " << c.height;
    }
}

TEST(VUMeterScaleTest, ColourZones) {
    // The edges matter most: 0 is already clip, -6 is still orange while -6.1 is green, and -60
    // itself belongs to the floor.
    const std::vector<std::pair<double, EMeterSegmentZone>> cases = {
        {2.0, kZoneClip},    {0.0, kZoneClip},    {-0.5, kZoneRed},   {-1.0, kZoneRed},
        {-3.0, kZoneOrange}, {-6.0, kZoneOrange}, {-6.1, kZoneGreen}, {-59.9, kZoneGreen},
        {-60.0, kZoneFloor}, {-90.0, kZoneFloor},
    };
    for (const auto& [dB, zone] : cases) {
        EXPECT_EQ(GetSegment(dB), zone) << dB;
    }
}

// Feeds one block before an update when the row has a level, none when it is empty.
struct STick {
    // Several values mean several blocks before one update, and the loudest counts: -30, -3 and
    // -20 give -3. The other two fields are the values expected after that update.
    std::vector<float> peaks;
    double peak;
    double hold;
};

void RunUpdates(CLevels& levels, const std::vector<STick>& ticks) {
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        for (float peak : ticks[i].peaks) {
            levels.AddMeterData(-100.0f, -100.0f, peak, peak);
        }
        levels.Update();
        for (int c = 0; c < 2; ++c) {
            // The small tolerance absorbs rounding from steps such as 0.3, which have no exact
            // binary value.
            EXPECT_NEAR(levels.GetChannel(c).m_peak, ticks[i].peak, 1e-9) << "update " << i + 1;
            EXPECT_NEAR(levels.GetChannel(c).m_hold, ticks[i].hold, 1e-9) << "update " << i + 1;
        }
    }
}

TEST(VUMeterLevelsTest, BarFallsTwoDbPerUpdateAndHoldWaitsFourteenUpdatesThenAccelerates) {
    CLevels levels;
    std::vector<STick> ticks = {{{-30.0f, -3.0f, -20.0f}, -3.0, -3.0}};
    // Quiet blocks: the bar falls while the hold line stays 14 more updates.
    for (int i = 1; i <= 14; ++i) {
        // The blocks at -120 lie far below the bar, so its fall is limited to 2 dB: the fourteenth
        // gives -3 - 28 = -31.
        ticks.push_back({{-120.0f}, -3.0 - 2.0 * i, -3.0});
    }
    // Then the hold falls by 0.3, 0.45, 0.6, ... per update.
    ticks.push_back({{-120.0f}, -33.0, -3.3});
    ticks.push_back({{-120.0f}, -35.0, -3.75});
    ticks.push_back({{-120.0f}, -37.0, -4.35});
    ticks.push_back({{-120.0f}, -39.0, -5.1});
    RunUpdates(levels, ticks);
}

TEST(VUMeterLevelsTest, HoldMeetsALevelThatStaysAndARiseRestartsIt) {
    CLevels levels;
    std::vector<STick> ticks = {{{-10.0f}, -10.0, -10.0}};
    for (int i = 1; i <= 14; ++i) {
        // The bar stops at the incoming level: a full step from -10 would reach -12, but the block
        // at -11 holds it there.
        ticks.push_back({{-11.0f}, -11.0, -10.0});
    }
    ticks.push_back({{-11.0f}, -11.0, -10.3});
    ticks.push_back({{-11.0f}, -11.0, -10.75});
    // Within 0.3 dB of the level the hold joins it.
    ticks.push_back({{-11.0f}, -11.0, -11.0});
    // A louder block lifts bar and hold at once, without any step limit.
    ticks.push_back({{-2.0f}, -2.0, -2.0});
    RunUpdates(levels, ticks);
}

TEST(VUMeterLevelsTest, WithoutDataTheLevelsStandUntilTheSixtySecondUpdateResetsThem) {
    CLevels levels;
    levels.AddMeterData(-9.0f, -9.0f, -3.0f, -6.0f);
    levels.Update();
    // An empty queue differs from quiet blocks: the bar does not fall at all. The update that
    // consumed the data is not counted, so the reset comes with the 62nd call after it.
    for (int i = 1; i <= 61; ++i) {
        levels.Update();
        ASSERT_DOUBLE_EQ(levels.GetChannel(0).m_peak, -3.0) << "update " << i << " without data";
        ASSERT_DOUBLE_EQ(levels.GetChannel(1).m_peak, -6.0) << "update " << i << " without data";
    }
    levels.Update();
    for (int c = 0; c < 2; ++c) {
        EXPECT_DOUBLE_EQ(levels.GetChannel(c).m_peak, kResetLevel);
        EXPECT_DOUBLE_EQ(levels.GetChannel(c).m_hold, kResetLevel);
        EXPECT_EQ(levels.GetChannel(c).m_holdTicks, 0);
        EXPECT_DOUBLE_EQ(levels.GetChannel(c).m_releaseFactor, 1.0);
    }
}

TEST(VUMeterLevelsTest, TheHundredAndFirstBlockPushesOutTheOldest) {
    CLevels levels;
    levels.AddMeterData(0.0f, 0.0f, 0.0f, -1.0f); // the loudest, and the oldest
    for (int i = 0; i < 100; ++i) {
        levels.AddMeterData(-50.0f, -50.0f, -40.0f, -45.0f);
    }
    // 101 blocks were added. Had the first one stayed, the channels would read 0 and -1 after the
    // update, not -40 and -45.
    EXPECT_EQ(levels.GetQueued(), kQueueLimit);
    levels.Update();
    EXPECT_EQ(levels.GetQueued(), 0u);
    EXPECT_DOUBLE_EQ(levels.GetChannel(0).m_peak, -40.0);
    EXPECT_DOUBLE_EQ(levels.GetChannel(1).m_peak, -45.0);
}

TEST(VUMeterLevelsTest, SilenceMeasuredAsMinusInfinityOrNotANumberIsTheLowestLevel) {
    const float inf = std::numeric_limits<float>::infinity();
    CLevels levels;
    levels.AddMeterData(-inf, std::nanf(""), -inf, std::nanf(""));
    // The values are replaced on entry, before they are queued; otherwise an infinity or
    // not-a-number would carry on through the later level arithmetic. The reference points into
    // the queue, so it is read before Update empties that.
    const CVUMonitorDataMsg& block = levels.GetQueue().front();
    EXPECT_EQ(block.m_peakLeft, float(kResetLevel));
    EXPECT_EQ(block.m_peakRight, float(kResetLevel));
    EXPECT_EQ(block.m_rmsLeft, float(kResetLevel));
    EXPECT_EQ(block.m_rmsRight, float(kResetLevel));
    levels.Update();
    for (int c = 0; c < 2; ++c) {
        EXPECT_TRUE(std::isfinite(levels.GetChannel(c).m_peak));
        EXPECT_TRUE(std::isfinite(levels.GetChannel(c).m_hold));
        EXPECT_EQ(GetPixelPosFromDB(levels.GetChannel(c).m_peak, 300), 0);
    }
}

TEST(VUMeterLevelsTest, BlocksKeepTheirFieldOrderNewestFirst) {
    CLevels levels;
    levels.AddMeterData(-20.0f, -21.0f, -2.0f, -3.0f);
    levels.AddMeterData(-30.0f, -31.0f, -12.0f, -13.0f);
    // AddMeterData takes both rms values before the peaks, left before right, and puts the new
    // block at the front. Reset empties the queue, so the reference must not be used after it.
    const CVUMonitorDataMsg& newest = levels.GetQueue().front();
    EXPECT_EQ(newest.m_peakLeft, -12.0f);
    EXPECT_EQ(newest.m_peakRight, -13.0f);
    EXPECT_EQ(newest.m_rmsLeft, -30.0f);
    EXPECT_EQ(newest.m_rmsRight, -31.0f);
    levels.Reset();
    EXPECT_EQ(levels.GetQueued(), 0u);
}

} // namespace
