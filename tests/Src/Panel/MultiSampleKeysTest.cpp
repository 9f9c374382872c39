// The interval entries of the manual import and the proposal of a start key and an
// interval from the keys of a file's strokes, without a window.
#include "Src/Panel/MultiSampleKeys.h"

#include "app/import/ImportTypes.h"
#include "app/project/NoteNames.h"

#include <gtest/gtest.h>

namespace {

using namespace MultiSampleKeys;

// Strokes with these notes; an empty name is a stroke whose key was not found.
std::vector<CAnalyzedStroke> Strokes(std::initializer_list<const char*> notes) {
    std::vector<CAnalyzedStroke> strokes;
    for (const char* note : notes) {
        CAnalyzedStroke stroke;
        if (*note)
            stroke.SetNote(Utilities::GetNoteNo(note), 0.9f);
        strokes.push_back(stroke);
    }
    return strokes;
}

TEST(MultiSampleKeys, EntriesAndIntervalsMapBothWays) {
    const wxArrayString entries = IntervalEntries();
    ASSERT_EQ(entries.size(), 13u);
    EXPECT_EQ(entries[0], "1 semi");
    EXPECT_EQ(entries[1], "White Keys");
    EXPECT_EQ(entries[2], "2 semi");
    EXPECT_EQ(entries[12], "12 semi");
    const std::pair<int, int> table[] = {{0, 1}, {1, 23}, {2, 2}, {7, 7}, {12, 12}};
    for (const auto& [selection, interval] : table) {
        EXPECT_EQ(S_SelectionToNoteInterval(selection), interval) << selection;
        EXPECT_EQ(S_NoteIntervalToSelection(interval), selection) << interval;
    }
    // Intervals without an entry map to indexes that name none.
    EXPECT_EQ(S_NoteIntervalToSelection(kIntervalBlackKeys), 24);
    EXPECT_EQ(S_NoteIntervalToSelection(13), 13);
    EXPECT_EQ(S_NoteIntervalToSelection(-2), -2);
}

TEST(MultiSampleKeys, KeysInStepsOrOnWhiteOrBlackKeysGiveStartAndInterval) {
    struct SCase {
        std::vector<CAnalyzedStroke> strokes;
        int start, interval;
    };
    const SCase cases[] = {
        {Strokes({"C4", "D4", "E4"}), 60, 2},
        {Strokes({"C4", "D4", "E4", "F4"}), 60, kIntervalWhiteKeys},
        {Strokes({"C#4", "D#4", "F#4"}), 61, kIntervalBlackKeys},
        {Strokes({"E4", "D4", "C4"}), 64, -2},
        {Strokes({"C2", "C#3", "D4"}), 36, 13},
        {Strokes({"A4"}), 69, 5}, // one stroke keeps the interval
    };
    for (const SCase& c : cases) {
        int start = 40;
        int interval = 5;
        EXPECT_TRUE(DetectStartNoteAndInterval(c.strokes, start, interval)) << c.start;
        EXPECT_EQ(start, c.start);
        EXPECT_EQ(interval, c.interval) << c.start;
    }
}

TEST(MultiSampleKeys, NoProposalLeavesBothValues) {
    const std::vector<CAnalyzedStroke> refused[] = {
        {},
        Strokes({"C4", "C4"}),
        Strokes({"C4", "", "E4"}),
        Strokes({"C4", "D4", "F4"}),
        Strokes({"C#4", "D#4", "G4"}),
    };
    for (const auto& strokes : refused) {
        int start = 36;
        int interval = 3;
        EXPECT_FALSE(DetectStartNoteAndInterval(strokes, start, interval)) << strokes.size();
        EXPECT_EQ(start, 36);
        EXPECT_EQ(interval, 3);
    }
}

} // namespace
