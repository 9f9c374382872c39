#pragma once

#include <array>

// The small value types of the keyboard map.
namespace Kbd {

inline constexpr int kKeyCount = 127; // MIDI notes 0 to 126

enum EKeyType : int { kKeyWhite = 0, kKeyBlack = 1 };

// The note within the octave.
enum EKey : int { kC = 0, kCs, kD, kDs, kE, kF, kFs, kG, kGs, kA, kAs, kB };

// A take button of the focused zone, 0 to 15; kTakeNone when there is none.
enum ETakeArea : int { kTakeFirst = 0, kTakeLast = 15, kTakeNone = 17 };
inline constexpr int kMaxTakes = 16;

enum EZoneBorder : int { kBorderLeft = 0, kBorderRight = 1, kBorderNone = 2 };
enum EFlag : int { kFlagLeft = 0, kFlagRight = 1 };

// The note within the octave of a MIDI note (remainder of the integer division).
EKey S_GetKey(int note);
// "C", "C#" .. "B"; "X" for any other value.
const char* S_GetStr(EKey key);

// Where one key sits: its type and its position on a grid of half white keys
// (white keys 0, 2, 4 .. from the lowest white key, black keys 0, 2, 4 .. from
// the lowest black key, the gaps between E and F and between B and C counted).
struct CStaticKeyProps {
    EKeyType type = kKeyWhite;
    int position = 0;
    bool operator==(const CStaticKeyProps&) const = default;
};

// The keyboard: its key range, the instrument's (synth) range inside it, and
// the layout of every key; keys outside the range keep zero properties.
struct CStaticKeyboardProps {
    int lowestKey = 17;
    int highestKey = 106;
    int lowestSynthKey = 17;
    int highestSynthKey = 106;
    std::array<CStaticKeyProps, kKeyCount> keys{};
    bool operator==(const CStaticKeyboardProps&) const = default;
};

// The size record of the drawing, in pixels except the font size (points of
// the label font's pixel height).
struct SSize {
    int x0 = 34;            // left origin
    int takeRowHeight = 20; // the row of take buttons at the top
    int headerHeight = 11;  // the zone header strip below it
    int whiteHeight = 64;
    int blackHeight = 36;
    int whiteWidth = 14;
    int fontSize = 10;
    bool operator==(const SSize&) const = default;
};

// The keyboard configuration a panel hands its painter; no drawing rule reads it.
struct SConfig {
    bool flag = true;
};

} // namespace Kbd
