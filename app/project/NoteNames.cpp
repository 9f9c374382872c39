/*
 * Converts between note numbers and names and finds white and black keys, all by the position
 * within the octave.
 */
#include "app/project/NoteNames.h"

#include <wx/filename.h>

namespace Utilities {

namespace {

// The twelve notes of an octave; each natural letter stands first at its own position.
const char kNoteLetters[] = "CCDDEFFGGAAB";
// Bits 0, 2, 4, 5, 7, 9 and 11: the white keys.
constexpr int kWhiteKeyMask = 0xAB5;

// Position within the octave, also for negative note numbers.
int PitchClass(int noteNumber) {
    // The remainder keeps the sign in C++: -1 gives -1, then 11.
    return ((noteNumber % 12) + 12) % 12;
}

bool IsSharpClass(int pitchClass) {
    return ((kWhiteKeyMask >> pitchClass) & 1) == 0;
}

} // namespace

wxString GetNoteName(int noteNumber) {
    const int pitchClass = PitchClass(noteNumber);
    // Taking the position off first makes the division exact, also below zero: -1 gives (-1 - 11)
    // / 12 - 1 = -2.
    const int octave = (noteNumber - pitchClass) / 12 - 1;
    wxString name(kNoteLetters[pitchClass]);
    if (IsSharpClass(pitchClass))
        name += '#';
    return name + wxString::Format("%d", octave);
}

int GetNoteNo(const wxString& name) {
    const wxString upper = name.Upper();
    int semitone = -1;
    // A natural is tried before the sharp sharing its letter, so a sharp's position is never the
    // result.
    for (int i = 0; i < 12 && semitone < 0; ++i) {
        if (upper.find(kNoteLetters[i]) != wxString::npos)
            semitone = i;
    }
    if (semitone < 0)
        return -1;
    // An empty name has already returned above, so there is a last character.
    const wxUniChar last = name.Last();
    if (last < '0' || last > '9')
        return -1;
    const int octave = static_cast<int>(last.GetValue() - '0');
    const int sharp = name.find('#') != wxString::npos ? 1 : 0;
    // Searched in the name as given, because in upper case a flat would look like the note B.
    // "Bb3" gives 36 + 12 + 11 - 1 = 58.
    const int flat = name.find('b') != wxString::npos ? 1 : 0;
    return 12 * octave + 12 + semitone + sharp - flat;
}

bool IsNoteWhite(int noteNumber) {
    return !IsSharpClass(PitchClass(noteNumber));
}

int GetNextWhiteKey(int noteNumber) {
    // Steps before testing, so a white key never returns itself: 64 gives 65.
    do
        ++noteNumber;
    while (!IsNoteWhite(noteNumber));
    return noteNumber;
}

int GetNextBlackKey(int noteNumber) {
    do
        ++noteNumber;
    while (IsNoteWhite(noteNumber));
    return noteNumber;
}

wxString GetPathWithOneParentFolder(const wxString& path) {
    const wxFileName name(path);
    if (name.GetDirCount() == 0)
        return path;
    return name.GetDirs().Last() + wxFileName::GetPathSeparator() + name.GetFullName();
}

} // namespace Utilities
