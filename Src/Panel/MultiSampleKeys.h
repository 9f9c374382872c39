#pragma once

#include "app/import/AnalyzedStroke.h"

#include <wx/arrstr.h>

#include <vector>

// The keys of a manual import: the entries of the interval choice and the proposal
// of a start key and an interval from the keys of a file's strokes.
namespace MultiSampleKeys {

// "1 semi", "White Keys", then "2 semi" to "12 semi".
wxArrayString IntervalEntries();
// Entry 0 is an interval of 1, entry 1 the white keys (23), entry n the interval n.
int S_SelectionToNoteInterval(int selection);
// The inverse; an interval without an entry (the black keys, 13 and more, a step
// down) gives an index that names no entry.
int S_NoteIntervalToSelection(int interval);

// From the strokes' keys in stroke order: a constant step (or a single stroke, which
// keeps the interval), the white keys in a row (23) or the black keys in a row (24),
// starting at the first stroke's key. False, leaving both as they were, without
// strokes, with a stroke without key or with two strokes on one key, or when the keys
// follow none of these.
bool DetectStartNoteAndInterval(const std::vector<CAnalyzedStroke>& strokes, int& start, int& interval);

} // namespace MultiSampleKeys
