#include "app/kbd/KeyLayout.h"

namespace Kbd {

namespace {

// Each octave has 14 slots of half a white key; a slot names the white key
// and the black key (-1: none) that sit on it.
constexpr int kSlots = 14;
constexpr int kWhiteNote[kSlots] = {0, 0, 2, 2, 4, 4, 5, 5, 7, 7, 9, 9, 11, 11};
constexpr int kBlackNote[kSlots] = {-1, 1, 1, 3, 3, -1, -1, 6, 6, 8, 8, 10, 10, -1};
constexpr int kGridSize = 256;

int SlotKey(const int (&notes)[kSlots], int index) {
    const int note = notes[index % kSlots];
    return note < 0 ? -1 : 12 * (index / kSlots) + note;
}

// Marks every second grid index from the first to the last one of the kind
// whose key lies in the range.
void LayOutKind(CStaticKeyboardProps& props, const int (&notes)[kSlots], EKeyType type) {
    int first = -1;
    int last = -1;
    for (int index = 0; index < kGridSize; ++index) {
        const int key = SlotKey(notes, index);
        if (key < 0)
            continue;
        if (first < 0 && key >= props.lowestKey)
            first = index;
        if (key <= props.highestKey)
            last = index;
    }
    if (first < 0)
        return;
    for (int index = first; index <= last; index += 2) {
        const int key = SlotKey(notes, index);
        if (key >= 0 && key < kKeyCount)
            props.keys[key] = {type, index - first};
    }
}

} // namespace

void LayOutKeys(CStaticKeyboardProps& props) {
    props.keys.fill(CStaticKeyProps{});
    if (props.lowestKey < 0 || props.highestKey >= kKeyCount || props.lowestKey > props.highestKey)
        return;
    LayOutKind(props, kWhiteNote, kKeyWhite);
    LayOutKind(props, kBlackNote, kKeyBlack);
}

} // namespace Kbd
