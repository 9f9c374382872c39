/*
 * Maps a note to its octave position and name: 61 gives 1, "C#".
 */
#include "app/kbd/KbdTypes.h"

namespace Kbd {

EKey S_GetKey(int note) {
    return static_cast<EKey>(note % 12);
}

const char* S_GetStr(EKey key) {
    static const char* const s_kNames[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    return key >= 0 && key < 12 ? s_kNames[key] : "X";
}

} // namespace Kbd
