/*
 * Builds SVG documents at compile time by joining string literals. A size macro wraps the body in
 * an svg element, and the ring and sign macros insert the colour, so one drawing serves the four
 * states of a button. The numbers before each document repeat its natural size and must agree with
 * the macro used. Attributes use single quotes so that the literals need no escaping.
 */
#include "lib/filemanager/gui/SoundLibraryImages.h"

namespace Quarn::FileManager::View::Images {

// The body has to be a string literal, since adjacent literals are what the compiler joins; a
// const char* variable would not compile.
#define VESK_SVG66(body)                                                                                     \
    "<svg xmlns='http://www.w3.org/2000/svg' width='66' height='66' viewBox='0 0 66 66'>" body "</svg>"
#define VESK_SVG34(body)                                                                                     \
    "<svg xmlns='http://www.w3.org/2000/svg' width='34' height='34' viewBox='0 0 34 34'>" body "</svg>"
#define VESK_SVG30(body)                                                                                     \
    "<svg xmlns='http://www.w3.org/2000/svg' width='30' height='30' viewBox='0 0 30 30'>" body "</svg>"

// A ring in the state's colour around the action's sign.
#define VESK_RING(colour) "<circle cx='33' cy='33' r='30' fill='none' stroke='" colour "' stroke-width='4'/>"
// The arrow spans x 16 to 52 and y 20 to 46, around the centre line y = 33. The ring's inner edge
// has radius 30 - 2 = 28, so the signs must stay within 28 units of the centre (33, 33).
#define VESK_ARROW_RIGHT(colour) "<path d='M16 29h22v-9l14 13-14 13v-9H16z' fill='" colour "'/>"
// The upper arrow points right with its tip at (53, 27), the lower one left with its tip at (13,
// 45).
#define VESK_SWAP(colour)                                                                                    \
    "<path d='M14 24h28v-7l11 10-11 10v-7H14z' fill='" colour "'/>"                                          \
    "<path d='M52 42H24v-7L13 45l11 10v-7h28z' fill='" colour "'/>"
// The colour is needed twice because the bar is a separate rect. Its lower corners lie about 27
// units from the centre, just inside the ring, so it cannot grow much.
#define VESK_ARROW_DOWN(colour)                                                                              \
    "<path d='M29 13h8v22h9L33 50 20 35h9z' fill='" colour                                                   \
    "'/><rect x='17' y='51' width='32' height='4' fill='" colour "'/>"

// Title drawings come in pairs: a dark shape with white details for light appearance, and a light
// grey shape with dark details for dark appearance.
const SImage TitleSoundLibraryLight{34, 34,
                                    VESK_SVG34("<circle cx='17' cy='17' r='15' fill='#333333'/><path d='M13 "
                                               "9v13a4 4 0 1 0 2 3V13h7V9z' fill='#ffffff'/>")};
const SImage TitleSoundLibraryDark{34, 34,
                                   VESK_SVG34("<circle cx='17' cy='17' r='15' fill='#d0d0d0'/><path d='M13 "
                                              "9v13a4 4 0 1 0 2 3V13h7V9z' fill='#202020'/>")};
// After each z the pen is back at the start of its bar, so every "m6 0" moves on by 6: the bars
// begin at x = 6, 12, 18 and 24.
const SImage TitleInstrumentLight{
    34, 34,
    VESK_SVG34("<rect x='2' y='8' width='30' height='18' rx='2' fill='#333333'/><path d='M6 12h3v10H6zm6 "
               "0h3v10h-3zm6 0h3v10h-3zm6 0h3v10h-3z' fill='#ffffff'/>")};
const SImage TitleInstrumentDark{
    34, 34,
    VESK_SVG34("<rect x='2' y='8' width='30' height='18' rx='2' fill='#d0d0d0'/><path d='M6 12h3v10H6zm6 "
               "0h3v10h-3zm6 0h3v10h-3zm6 0h3v10h-3z' fill='#202020'/>")};
// The list images have a single version for both appearances, so their colours must stay readable
// on light and dark rows.
const SImage ListInstrument{
    30, 30,
    VESK_SVG30("<rect x='3' y='8' width='24' height='14' rx='2' fill='#3875d8'/><path d='M7 11h2v8H7zm5 "
               "0h2v8h-2zm5 0h2v8h-2zm5 0h2v8h-2z' fill='#ffffff'/>")};
// The ellipse is the lighter top of a cylinder; the path adds the darker side below it.
const SImage ListCache{
    30, 30,
    VESK_SVG30("<ellipse cx='15' cy='9' rx='10' ry='4' fill='#3aa655'/><path d='M5 9v12c0 2.2 4.5 4 10 "
               "4s10-1.8 10-4V9c0 2.2-4.5 4-10 4S5 11.2 5 9z' fill='#2d8a45'/>")};
const SImage ButtonTransferNormal{66, 66, VESK_SVG66(VESK_RING("#3875d8") VESK_ARROW_RIGHT("#3875d8"))};
// The hover red #dd514a equals kTextHoverLight (221, 81, 74), and the greys #bfbfbf and #606060
// equal the disabled text colours. Changing one side alone makes image and text differ.
const SImage ButtonTransferHover{66, 66, VESK_SVG66(VESK_RING("#dd514a") VESK_ARROW_RIGHT("#dd514a"))};
const SImage ButtonTransferDisabledLight{66, 66,
                                         VESK_SVG66(VESK_RING("#bfbfbf") VESK_ARROW_RIGHT("#bfbfbf"))};
const SImage ButtonTransferDisabledDark{66, 66, VESK_SVG66(VESK_RING("#606060") VESK_ARROW_RIGHT("#606060"))};
const SImage ButtonSubstituteNormal{66, 66, VESK_SVG66(VESK_RING("#3875d8") VESK_SWAP("#3875d8"))};
const SImage ButtonSubstituteHover{66, 66, VESK_SVG66(VESK_RING("#dd514a") VESK_SWAP("#dd514a"))};
const SImage ButtonSubstituteDisabledLight{66, 66, VESK_SVG66(VESK_RING("#bfbfbf") VESK_SWAP("#bfbfbf"))};
const SImage ButtonSubstituteDisabledDark{66, 66, VESK_SVG66(VESK_RING("#606060") VESK_SWAP("#606060"))};
const SImage ButtonCacheNormal{66, 66, VESK_SVG66(VESK_RING("#3875d8") VESK_ARROW_DOWN("#3875d8"))};
const SImage ButtonCacheHover{66, 66, VESK_SVG66(VESK_RING("#dd514a") VESK_ARROW_DOWN("#dd514a"))};
const SImage ButtonCacheDisabledLight{66, 66, VESK_SVG66(VESK_RING("#bfbfbf") VESK_ARROW_DOWN("#bfbfbf"))};
// CSoundLibraryButton also takes the aspect ratio for all its images from this entry, so new
// proportions here affect every such button.
const SImage ButtonCacheDisabledDark{66, 66, VESK_SVG66(VESK_RING("#606060") VESK_ARROW_DOWN("#606060"))};

} // namespace Quarn::FileManager::View::Images
