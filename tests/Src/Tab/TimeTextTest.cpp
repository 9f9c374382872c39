/*
 * Checks the conversion between seconds and the time texts of the wave pages, and the choice of a
 * graph's time span for a number of frames. The functions are static, so the tests need neither a
 * window nor a project. Tables of rows hold the limits at which the unit or the span changes.
 */
#include "Src/Tab/WaveViewBase.h"

#include <gtest/gtest.h>

namespace {

struct STimeString {
    double seconds;
    const char* text;
};

// The unit changes at exactly 1.0: 0.999 still reads in milliseconds with two decimals, 1.0 in
// seconds with five. The comparison takes the sign into account, so -2.0 counts as short and gives
// -2000.00ms.
TEST(TimeTextTest, ShortTimesInMillisecondsLongOnesInSeconds) {
    for (const STimeString& row : {STimeString{0.25, "250.00ms"},
                                   {0.999, "999.00ms"},
                                   {1.0, "1.00000s"},
                                   {1.5, "1.50000s"},
                                   {-0.5, "-500.00ms"},
                                   {-2.0, "-2000.00ms"}}) {
        EXPECT_EQ(CWaveViewBase::GetTimeString(row.seconds), row.text) << row.seconds;
    }
}

struct STimeValue {
    const char* text;
    bool read;
    double seconds;
};

// "ms" is cut out wherever it stands and the rest is joined: "1.2ms3" becomes 1.23 milliseconds,
// or 0.00123 s. Otherwise a unit "s" is dropped, so "1.5 sec" fails on what remains.
TEST(TimeTextTest, ReadsMillisecondsWhereverMsStandsAndSecondsOtherwise) {
    // Preset before each parse; a failed one must leave it as it was.
    constexpr double kBefore = 7.0;
    for (const STimeValue& row : {STimeValue{"250ms", true, 0.25},
                                  {"250 ms", true, 0.25},
                                  {"0.25", true, 0.25},
                                  {"1.2ms3", true, 0.00123},
                                  {"1.5 s", true, 1.5},
                                  {"1.5s", true, 1.5},
                                  {"1.5", true, 1.5},
                                  {" 2 ", true, 2.0},
                                  {"1.5 sec", false, kBefore},
                                  {"ms", false, kBefore},
                                  {"", false, kBefore},
                                  {"abc", false, kBefore},
                                  {"2.5x", false, kBefore}}) {
        double seconds = kBefore;
        EXPECT_EQ(CWaveViewBase::GetTimeValue(row.text, seconds), row.read) << row.text;
        EXPECT_DOUBLE_EQ(seconds, row.seconds) << row.text;
    }
}

TEST(TimeTextTest, EachParserTakesAwayOnlyItsOwnUnit) {
    double seconds = 3.0;
    EXPECT_FALSE(CWaveViewBase::ParseSeconds("250ms", seconds)); // "m" is left
    EXPECT_DOUBLE_EQ(seconds, 3.0);
    // Without a unit the number is taken in the parser's own unit, so 40 becomes 0.04 s.
    EXPECT_TRUE(CWaveViewBase::ParseMilliSeconds("40", seconds));
    EXPECT_DOUBLE_EQ(seconds, 0.04);
}

struct SSpanRow {
    double frames;
    ESpanX span;
};

// The span must be strictly longer than the frames. At 48000 Hz, 479 frames fit into 10 ms, but
// 480 last exactly 10 ms and move on to 20 ms. From 50 s, or 2400000 frames, no fixed span is left
// and the whole is shown.
TEST(TimeTextTest, TheSecondGraphsSpanIsTheFirstLongerThanTheFrames) {
    constexpr double kRate = 48000.0;
    for (const SSpanRow& row : {SSpanRow{0, kSpanX10ms},
                                {479, kSpanX10ms},
                                {480, kSpanX20ms},
                                {959, kSpanX20ms},
                                {2399, kSpanX50ms},
                                {4799, kSpanX100ms},
                                {9599, kSpanX200ms},
                                {23999, kSpanX500ms},
                                {47999, kSpanX1s},
                                {48000, kSpanX2s}, // exactly one second
                                {239999, kSpanX5s},
                                {479999, kSpanX10s},
                                {959999, kSpanX20s},
                                {2399999, kSpanX50s},
                                {2400000, kSpanXAll}}) {
        EXPECT_EQ(CWaveViewBase::S_GetMinSpan(row.frames, kRate), row.span) << row.frames;
    }
}

} // namespace
