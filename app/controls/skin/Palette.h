/*
 * Defines the colours as inline constants, so all source files that include them share one object
 * each. They are set up at program start in the order written here, so a colour made from another
 * must stay below it.
 */
#pragma once

// The named colours every part of the program draws with; the skin takes its
// colours from them.

#include "app/controls/skin/Colour.h"

// Channels are given as red, green, blue; alpha is left at its opaque default.
inline const wxColour Green_kBright(0, 240, 0);
inline const wxColour kGreenLight(3, 213, 3);
inline const wxColour kGreenMid(16, 147, 16);
inline const wxColour kGreenDull(0, 140, 0);
inline const wxColour kYellowBright(210, 220, 0);
inline const wxColour kYellowDull(239, 220, 128);
inline const wxColour kYellowHighlight(255, 255, 183);
inline const wxColour kBlueWhite(239, 240, 247);
inline const wxColour kBlueGrey(227, 228, 235);
inline const wxColour kBlueBaby(217, 226, 254);
inline const wxColour kBluePurple(126, 135, 220);
inline const wxColour kBlueIntense(76, 75, 170);
inline const wxColour kBlueOrdinary(146, 171, 205);
inline const wxColour kBlueDark(153, 158, 207);
// Red is the strongest channel and blue the weakest, which gives a beige; kLightBlue below is a
// different, bluish colour.
inline const wxColour kBlueLight(236, 224, 199);
inline const wxColour kBlueBright(189, 192, 219);
inline const wxColour kDeepBlue(0, 120, 215);
inline const wxColour kLightBlue(229, 241, 251);
inline const wxColour kRedDark(150, 0, 0);
inline const wxColour kRedBright(230, 0, 0);
inline const wxColour kGreyBright(230, 230, 230);
// The number in such a name is the value of all three channels. From here to kGreyDull the greys
// run from light to dark.
inline const wxColour kGrey_245(245, 245, 245);
inline const wxColour kGrey_241(241, 241, 241);
inline const wxColour kGrey_224(224, 224, 224);
inline const wxColour kGrey_213(213, 213, 213);
inline const wxColour kGreyLight(210, 210, 210);
inline const wxColour kGrey_170(170, 170, 170);
inline const wxColour kGrey_140(140, 140, 140);
inline const wxColour kGrey(128, 128, 128);
inline const wxColour kGrey_120(120, 120, 120);
inline const wxColour kGrey_100(100, 100, 100);
inline const wxColour kGreyDark(90, 90, 90);
inline const wxColour kGreyDull(65, 65, 65);
inline const wxColour C_kRedVesk(153, 0, 0);
// This group of greys runs from dark to light, with blue the strongest channel and red the weakest
// in each.
inline const wxColour C_kGreyDarker(25, 29, 31);
inline const wxColour C_kGreyDark2(34, 39, 45);
inline const wxColour C_kGreyDark(42, 49, 56);
inline const wxColour C_kGreyMid(93, 102, 107);
inline const wxColour C_kGreyLight(164, 175, 183);
inline const wxColour C_kGreyLighter(213, 225, 233);
inline const wxColour C_kOrange(224, 116, 44);
// Half of each channel: (224, 116, 44) becomes (112, 58, 22).
inline const wxColour C_kOrangeDark = G_Darker(C_kOrange, 0.5);
inline const wxColour C_kRedLight(255, 66, 78);
inline const wxColour C_kRedDark(104, 44, 46);
inline const wxColour C_kBlack(0, 0, 0);
inline const wxColour C_kWhite(255, 255, 255);
inline const wxColour C_kToolbarGrey(168, 178, 183);
// The keyboard colours come in sets of header, white key, black key and pen; the selected state
// has only a header colour.
inline const wxColour C_kKbdBlueHeader(124, 153, 170);
inline const wxColour C_kKbdBlueWhiteKey(168, 189, 201);
inline const wxColour C_kKbdBlueBlackKey(93, 110, 121);
inline const wxColour C_kKbdBluePen(80, 97, 107);
inline const wxColour C_kKbdBrownHeader(166, 136, 108);
inline const wxColour C_kKbdBrownWhiteKey(189, 180, 170);
inline const wxColour C_kKbdBrownBlackKey(114, 102, 90);
inline const wxColour C_kKbdBrownPen(101, 88, 76);
inline const wxColour C_kKbdFocusHeader(224, 136, 54);
inline const wxColour C_kKbdSelectHeader(165, 94, 29);
inline const wxColour C_kKbdFocusWhiteKey(235, 240, 245);
inline const wxColour C_kKbdFocusBlackKey(61, 67, 71);
inline const wxColour C_kKbdFocusPen(35, 40, 43);
// Taken from C_kGreyDarker, as is the black key below, so changing that grey changes both.
inline const wxColour C_kKbdDisableHeader = C_kGreyDarker;
inline const wxColour C_kKbdDisableWhiteKey(94, 102, 107);
inline const wxColour C_kKbdDisableBlackKey = C_kGreyDarker;
// Equal to C_kKbdFocusBlackKey but written out separately, so the two can be changed
// independently.
inline const wxColour C_kKbdMarkerPen(61, 67, 71);
inline const wxColour C_kKbdMarkerSymbol(99, 104, 109);
