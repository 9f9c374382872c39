// The import page's selection arithmetic and result texts, without a window.
#include "Src/Tab/Import/ImportSelection.h"

#include <gtest/gtest.h>

namespace {

using namespace ImportSelection;

// Each row feeds the same frame to both setters. The other end and the data length come in as
// plain arguments, so neither call changes what the next one sees.
TEST(ImportSelectionTest, CheckedSettersKeepTheEndsApartAndInsideTheData) {
    struct SRow {
        // Here start and stop are the ends in force before the call; an empty newStart or newStop
        // means that the setter refuses the frame.
        int frame, start, stop, length;
        std::optional<int> newStart, newStop;
    };
    // Each row sets the frame as the start and, separately, as the stop.
    for (const SRow& row : {
             // A start beyond the stop goes two frames before it; a stop before the start two after.
             SRow{7000, 1000, 5000, 48000, 4998, 7000},
             SRow{500, 1000, 5000, 48000, 500, 1002},
             // Below 0 and beyond the data length are clamped.
             SRow{-20, 1000, 5000, 48000, 0, 1002},
             SRow{60000, 1000, 5000, 48000, 4998, 48000},
             // Without a stop no start can be kept.
             SRow{100, -1, -1, 48000, std::nullopt, 100},
         }) {
        // Clamping to the data comes before the distance to the stop: 60000 is first cut to 48000,
        // which still lies beyond the stop at 5000, so 4998 comes out.
        EXPECT_EQ(CheckedStart(row.frame, row.stop, row.length), row.newStart) << row.frame;
        // A missing start does not block the stop: with start -1 the frame 100 is kept, while the
        // same row gives no start.
        EXPECT_EQ(CheckedStop(row.frame, row.start, row.length), row.newStop) << row.frame;
    }
}

// The step depends on the sample rate: 0.05 s is 2400 frames at 48000 Hz and 2205 at 44100 Hz, so
// 1000 goes to 3205.
TEST(ImportSelectionTest, ASpinStepIsFiftyMillisecondsAndStepsDownStopAtZero) {
    EXPECT_EQ(StepFrom(10000, 48000.0, 1), 12400);
    EXPECT_EQ(StepFrom(10000, 48000.0, -1), 7600);
    EXPECT_EQ(StepFrom(1000, 44100.0, 1), 3205);
    // Only the pair of calls is held to 0 here, since CheckedStart clamps whatever the step down
    // from 0 returns.
    EXPECT_EQ(CheckedStart(StepFrom(0, 48000.0, -1), 5000, 48000), 0);
}

TEST(ImportSelectionTest, TypedTimesAreSecondsWithBlanksAndTheLetterSIgnored) {
    struct SRow {
        const char* text;
        double rate;
        bool ok;
        int frames;
    };
    // Frames are seconds times rate: 0.00001 s at 48000 Hz is 0.48 of a frame and gives 0, still a
    // valid time. Without its s, "250ms" leaves "250m", which is no number, and "s" leaves
    // nothing. 1e12 s is a number, but its frames do not fit an int.
    for (const SRow& row : {SRow{"1.5 s", 48000.0, true, 72000},
                            {"1.5s", 48000.0, true, 72000},
                            {"1.5", 48000.0, true, 72000},
                            {"2", 44100.0, true, 88200},
                            {"0.00001", 48000.0, true, 0},
                            {"250ms", 48000.0, false, -1},
                            {"abc", 48000.0, false, -1},
                            {"", 48000.0, false, -1},
                            {"s", 48000.0, false, -1},
                            {"1e12", 48000.0, false, -1}}) {
        // 7 is no row's expected value, so a refused text has to write -1 itself and cannot pass
        // by leaving the variable alone.
        int frames = 7;
        EXPECT_EQ(Text2Frames(row.text, row.rate, frames), row.ok) << row.text;
        EXPECT_EQ(frames, row.frames) << row.text;
    }
}

// The stop is exclusive: 48000 is allowed in data of 48000 frames and 48001 is not, and equal ends
// select nothing and are refused.
TEST(ImportSelectionTest, ASelectionIsValidOnlyInsideShownDataWithTheStartFirst) {
    EXPECT_TRUE(IsValid(true, 0, 48000, 48000));
    EXPECT_FALSE(IsValid(false, 0, 100, 48000));
    EXPECT_FALSE(IsValid(true, -1, -1, 48000));
    EXPECT_FALSE(IsValid(true, 100, 100, 48000));
    EXPECT_FALSE(IsValid(true, 100, 48001, 48000));
}

TEST(ImportSelectionTest, EveryResultHasItsLabelWithTheVerbOfTheMethod) {
    struct SRow {
        EImportResult result;
        EImportMethod method;
        const char* label;
    };
    // The verb is "Add" for MediaOnly and "Assign" for the other methods. A sample that is too
    // large also changes its sentence with the method: WholeFile has no stroke to show, Regions
    // may have assigned some. The cast value 40 stands for a result without a text of its own,
    // which falls back to the plain failure.
    for (const SRow& row : {
             SRow{kImportSuccess, EImportMethod::MediaOnly,
                  "Add completed successfully. Now assign the file(s) to the keyboard."},
             {kImportSuccess, EImportMethod::Regions, "Assign completed successfully."},
             {kImportDuplicateZone, EImportMethod::MediaOnly,
              "Add completed successfully. Duplicates were removed."},
             {kImportInvalidZone, EImportMethod::Auto,
              "Assign did not complete entirely due to invalid target zones."},
             {kImportCancelled, EImportMethod::MediaOnly, "Add cancelled."},
             {kImportCancelled, EImportMethod::WholeFile, "Assign cancelled."},
             {kImportSampleTooLarge, EImportMethod::WholeFile,
              "File is too large to be a single sample. No stroke assigned."},
             {kImportSampleTooLarge, EImportMethod::Regions,
              "Assign did not complete entirely due to invalid samples sizes."},
             {kImportFormatUnknown, EImportMethod::MediaOnly, "Add failed."},
             {kImportParseError, EImportMethod::ManualMulti, "Assign failed."},
             {static_cast<EImportResult>(40), EImportMethod::Range, "Assign failed."},
         }) {
        EXPECT_EQ(ResultLabel(row.result, row.method), row.label) << row.result;
    }
}

} // namespace
