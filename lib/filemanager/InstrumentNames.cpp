/*
 * Defines the two built-in name tables and their row counts, which the header declares for the
 * rest of the program.
 */
#include "lib/filemanager/InstrumentNames.h"

#include <iterator>

namespace Quarn::InstrumentNames {

// Each text may have at most 55 characters, as the field also holds the closing NUL; the rest of a
// row is zero-filled.
const char g_instrListPiano[][kPianoField] = {
    "Concert Grand lrg 2.1",   "Concert Grand med 2.1",   "Concert Grand sml 2.1",
    "Studio Upright lrg 1.4",  "Studio Upright med 1.4",  "Bright Stage Grand xl 3.0",
    "Felt Room Piano sml 1.2", "Hall Grand Deep xxl 1.0", "Parlour Upright 1.3",
    "Tack Saloon Piano 2.0",   "Electric Tines lrg 1.6",  "Electric Reeds med 1.1",
};
// Taken here, where the number of rows is known; the header's declaration leaves that dimension
// open.
const size_t g_instrListPianoCnt = std::size(g_instrListPiano);

const char g_instrListSampLib[][kSampLibField] = {
    "Warm Pad",       "Glass Bells",   "Bowed Strings Ensemble", "Solo Cello",     "Brass Section",
    "Nylon Guitar",   "Choir Ooh",     "Analog Sweep",           "Tine Bass",      "Marimba",
    "Breath Flute",   "Muted Trumpet", "Drawbar Organ Full",     "Harp Glissando", "Kalimba",
    "Steel Drum Pan", "Vibes Soft",    "Synth Brass Stab",       "Upright Bass",   "Clav",
};
const size_t g_instrListSampLibCnt = std::size(g_instrListSampLib);

} // namespace Quarn::InstrumentNames
