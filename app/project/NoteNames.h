#pragma once

#include <wx/string.h>

// Note numbers are MIDI note numbers; note 60 is C4 and note 0 is C-1.
// Names are written with sharps; flats are understood when read.
namespace Utilities {

// 60 gives "C4", 61 "C#4", 11 "B-1".
wxString GetNoteName(int noteNumber);
// The note number of a name ("C4" and "c4" give 60, "Db4" 61), or -1 when the
// name holds no note letter or does not end in an octave digit. The first of
// C, D, E, F, G, A, B found anywhere gives the note; a "#" anywhere raises it and
// a lower-case "b" anywhere lowers it; only the last character is the octave.
int GetNoteNo(const wxString& name);

bool IsNoteWhite(int noteNumber);
// The nearest white (black) key strictly above the note.
int GetNextWhiteKey(int noteNumber);
int GetNextBlackKey(int noteNumber);

// Comparisons for sorting note numbers ascending and descending.
inline bool NoteNoLower(int a, int b) {
    return a < b;
}
inline bool NoteNoHigher(int a, int b) {
    return a > b;
}

// The path cut down to its last folder and file name, for labels:
// /Users/me/Samples/Strings/C4.wav gives Strings/C4.wav.
wxString GetPathWithOneParentFolder(const wxString& path);

} // namespace Utilities
