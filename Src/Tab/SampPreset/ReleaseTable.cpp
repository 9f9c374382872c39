/*
 * Turns a release value into the text shown for it by a plain table lookup, with a range check in
 * front.
 */
#include "Src/Tab/SampPreset/ReleaseTable.h"
#include <cstddef>

namespace ReleaseTable {

namespace {

// The position in the table is the release value, eight to a row: value 17 is the second text of
// the third row, "26 ms". Missing entries at the end would still compile and become null pointers.
// Neighbours may share a text, such as 97 and 98 with "11 s", so a text cannot be turned back into
// its value.
constexpr std::array<const char*, kMaxValue + 1> kReleaseTexts = {
    "3.0 ms", "3.5 ms", "4.0 ms", "4.6 ms", "5.3 ms", "6.0 ms", "6.9 ms", "7.9 ms", //
    "9.0 ms", "10 ms",  "12 ms",  "13 ms",  "15 ms",  "17 ms",  "19 ms",  "21 ms",  //
    "23 ms",  "26 ms",  "29 ms",  "33 ms",  "36 ms",  "41 ms",  "45 ms",  "50 ms",  //
    "55 ms",  "61 ms",  "68 ms",  "75 ms",  "82 ms",  "91 ms",  "100 ms", "110 ms", //
    "120 ms", "132 ms", "144 ms", "158 ms", "173 ms", "188 ms", "206 ms", "224 ms", //
    "244 ms", "265 ms", "288 ms", "313 ms", "340 ms", "368 ms", "399 ms", "432 ms", //
    "467 ms", "505 ms", "545 ms", "588 ms", "634 ms", "683 ms", "736 ms", "792 ms", //
    "851 ms", "915 ms", "983 ms", "1.05 s", "1.13 s", "1.21 s", "1.30 s", "1.39 s", //
    "1.49 s", "1.59 s", "1.70 s", "1.82 s", "1.94 s", "2.07 s", "2.21 s", "2.36 s", //
    "2.51 s", "2.67 s", "2.85 s", "3.03 s", "3.22 s", "3.42 s", "3.64 s", "3.86 s", //
    "4.10 s", "4.35 s", "4.61 s", "4.89 s", "5.18 s", "5.49 s", "5.81 s", "6.15 s", //
    "6.50 s", "6.88 s", "7.27 s", "7.68 s", "8.11 s", "8.57 s", "9.04 s", "9.54 s", //
    "10 s",   "11 s",   "11 s",   "12 s",   "12 s",   "13 s",   "14 s",   "14 s",   //
    "15 s",   "16 s",   "17 s",   "18 s",   "19 s",   "20 s",   "20 s",   "22 s",   //
    "23 s",   "24 s",   "25 s",   "26 s",   "27 s",   "29 s",   "30 s",   "31 s",   //
    "33 s",   "34 s",   "36 s",   "38 s",   "39 s",   "41 s",   "43 s",   "45 s",
};

} // namespace

const char* GetReleaseText(int32_t value) {
    // The check comes before the cast, which would turn a negative value into a huge index.
    if (value < kMinValue || value > kMaxValue)
        return "";
    return kReleaseTexts[static_cast<size_t>(value)];
}

} // namespace ReleaseTable
