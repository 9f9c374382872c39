/*
 * Checks the arithmetic that turns gains and levels into heights and a width into segments, using
 * plain numbers without an engine or window. Heights count down from the top edge, so a louder
 * value gives a smaller y.
 */
#include "app/kbd/KeyScale.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Kbd;

TEST(KeyScaleTest, GainGraphHeights) {
    const int h = 50;
    EXPECT_EQ(GainToY(1.0, 9, h), 25) << "0 dB on the centre line";
    EXPECT_EQ(GainToY(std::pow(10.0, 9.0 / 20.0), 9, h), 0) << "+9 dB at the top edge";
    EXPECT_EQ(GainToY(std::pow(10.0, -9.0 / 20.0), 9, h), 50) << "-9 dB at the bottom edge";
    // -20 x log10(2) / 9 x 25 + 25 = 8.27..
    EXPECT_EQ(GainToY(2.0, 9, h), 8);
    // Half of 51 is 25.5; the half pixel is dropped.
    EXPECT_EQ(GainToY(1.0, 9, 51), 25);
}

TEST(KeyScaleTest, SegmentsTileTheWidthEvenly) {
    // 88 keys over 1000 pixels: 11 each and 32 pixels spread.
    const std::vector<SSegment> segments = DivideEvenly(40, 1040, 88);
    ASSERT_EQ(segments.size(), 88u);
    EXPECT_EQ(segments.front().xs, 40);
    EXPECT_EQ(segments.back().xe, 1040);
    int wide = 0;
    for (size_t i = 0; i < segments.size(); ++i) {
        const int width = segments[i].xe - segments[i].xs;
        EXPECT_TRUE(width == 11 || width == 12) << i;
        wide += width == 12;
        // The end xe is exclusive: it equals the start of the next segment.
        if (i > 0) {
            EXPECT_EQ(segments[i].xs, segments[i - 1].xe) << "no gaps";
        }
    }
    EXPECT_EQ(wide, 32);
    // The extra pixels are spread: never two wide segments in a row at this ratio.
    for (size_t i = 1; i < segments.size(); ++i)
        EXPECT_FALSE(segments[i].xe - segments[i].xs == 12 && segments[i - 1].xe - segments[i - 1].xs == 12);
    EXPECT_EQ(DivideEvenly(0, 880, 88).back(), (SSegment{870, 880}));
    EXPECT_TRUE(DivideEvenly(0, 10, 0).empty());
}

TEST(KeyScaleTest, MapViewLevels) {
    const int h = 68;
    // The range from -20 to +14 dB spans 34 dB, so 68 pixels give 2 per dB and 0 dB lies at 68 -
    // 40 = 28. A level above the range stops at 1, not at the 0 that +14 dB itself gets.
    EXPECT_EQ(MapLevelToY(14.5, h), 1);
    EXPECT_EQ(MapLevelToY(-20.5, h), h);
    EXPECT_EQ(MapLevelToY(14.0, h), 0);
    EXPECT_EQ(MapLevelToY(-20.0, h), h);
    EXPECT_EQ(MapLevelToY(0.0, h), 28);
    const std::array<int, 6> lines = MapLevelLines(h);
    EXPECT_EQ(lines, (std::array<int, 6>{4, 16, 28, 40, 52, 64}));
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i], MapLevelToY(12.0 - 6.0 * static_cast<double>(i), h));
    // h = 50: 50 - trunc(32 x 50 / 34 + 0.5) = 50 - 47.
    EXPECT_EQ(MapLevelLines(50)[0], 3);
    EXPECT_STREQ(kMapLevelLabels[0], "+12 dB");
    EXPECT_STREQ(kMapLevelLabels[5], "-18 dB");
}

TEST(KeyScaleTest, ASampleAtTheGlobalPeakSitsAtZeroDecibels) {
    // The level is 20 x log10 of the first argument over the second, with the third as a factor:
    // 0.25 / 0.5 gives -6.02 dB, and a factor of 2 adds 6.02 dB.
    EXPECT_DOUBLE_EQ(*MapLevel(0.5, 0.5, 1.0, 1.0), 0.0);
    EXPECT_NEAR(*MapLevel(0.25, 0.5, 1.0, 1.0), -6.0206, 1e-4);
    EXPECT_NEAR(*MapLevel(0.5, 0.5, 2.0, 1.0), 6.0206, 1e-4);
    // No level without a peak: a silent sample, or no enabled stroke at all.
    EXPECT_FALSE(MapLevel(0.0, 0.5, 1.0, 1.0));
    EXPECT_FALSE(MapLevel(0.5, 0.0, 1.0, 1.0));
    EXPECT_FALSE(MapLevel(0.0, 0.0, 1.0, 1.0));
}
