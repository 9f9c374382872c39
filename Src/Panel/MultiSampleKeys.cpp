/*
 * Converts between entries of the interval choice and key intervals, and derives a start key and
 * interval from detected notes. Both conversions depend on the entry order built by
 * IntervalEntries, so the three have to change together. The detection tries a constant step
 * first, then white keys, then black keys.
 */
#include "Src/Panel/MultiSampleKeys.h"

#include "app/import/ImportTypes.h"
#include "app/project/NoteNames.h"

#include <algorithm>
#include <functional>
#include <set>

namespace MultiSampleKeys {

namespace {

// Whether every key is the one next(before) gives for the key before it.
bool Follows(const std::vector<int>& keys, const std::function<int(int)>& next) {
    // With fewer than two keys there is nothing to compare and the result is true.
    for (size_t i = 1; i < keys.size(); ++i)
        if (keys[i] != next(keys[i - 1]))
            return false;
    return true;
}

} // namespace

wxArrayString IntervalEntries() {
    wxArrayString entries;
    entries.Add(wxString::Format("%d semi", 1));
    entries.Add("White Keys");
    for (int interval = 2; interval <= 12; ++interval)
        entries.Add(wxString::Format("%d semi", interval));
    return entries;
}

int S_SelectionToNoteInterval(int selection) {
    if (selection == 0)
        return 1;
    // From entry 2 on, index and interval coincide, because "White Keys" fills index 1.
    return selection == 1 ? kIntervalWhiteKeys : selection;
}

int S_NoteIntervalToSelection(int interval) {
    if (interval == kIntervalWhiteKeys)
        return 1;
    return interval == 1 ? 0 : interval;
}

bool DetectStartNoteAndInterval(const std::vector<CAnalyzedStroke>& strokes, int& start, int& interval) {
    if (strokes.empty())
        return false;
    std::vector<int> keys;
    for (const CAnalyzedStroke& stroke : strokes) {
        if (!stroke.IsNoteDetected())
            return false;
        keys.push_back(stroke.GetNote());
    }
    if (std::set<int>(keys.begin(), keys.end()).size() != keys.size())
        return false;
    const int first = keys.front();
    if (keys.size() == 1) {
        start = first;
        return true;
    }
    // Can be negative, as for 60, 57, 54, but not zero, since repeated keys were refused above.
    const int step = keys[1] - keys[0];
    if (Follows(keys, [step](int key) { return key + step; })) {
        // Two keys fit here whatever their distance. 60, 62, 64, 65 fails with step 2 at 65 and is
        // then recognised as white keys.
        interval = step;
    } else if (Utilities::IsNoteWhite(first) && Follows(keys, Utilities::GetNextWhiteKey)) {
        interval = kIntervalWhiteKeys;
    } else if (!Utilities::IsNoteWhite(first) && Follows(keys, Utilities::GetNextBlackKey)) {
        interval = kIntervalBlackKeys;
    } else {
        return false;
    }
    start = first;
    return true;
}

} // namespace MultiSampleKeys
