/*
 * Gives each part of the plot its own colour name, so drawing code need not know the palette.
 * Nearly all names are references and hold no colour of their own; the flag pens are functions
 * instead.
 */
#pragma once

#include "app/controls/skin/Palette.h"

#include <wx/pen.h>

// The named colours of the waveform plot, each one of the skin's palette colours.
namespace Plot::Color {

inline const wxColour& Curve_kOrange = C_kOrange;
inline const wxColour& Curve_kOrangeDark = C_kOrangeDark;
inline const wxColour& Curve_kRed = C_kRedVesk;
inline const wxColour& Curve_kBlack = kGreyDull;
inline const wxColour& Curve_kGreen = kGreenLight;
// A value rather than a reference, because the colour is calculated. This happens once at static
// initialisation, so C_kGreyLight has to be constructed before it.
inline const wxColour Curve_kGrey = G_Brighter(C_kGreyLight, 1.05);
inline const wxColour& Curve_kInvalid = C_kGreyDarker;
inline const wxColour& kPlayBar = C_kGreyLight;
inline const wxColour& kMarkerBegin = kGreyDark;
inline const wxColour& kMarkerEnd = kGreyDark;
inline const wxColour& kMarkerStartBrush = C_kGreyLighter;
inline const wxColour& kMarkerStopBrush = C_kGreyLighter;
inline const wxColour& kMarkerStart2nd = kGreenDull;
inline const wxColour& kMarkerShadow = C_kGreyDarker;
inline const wxColour& kLoopBody = C_kGreyLighter;
inline const wxColour& kSelectionPen = C_kGreyMid;
inline const wxColour& kSelectionBrush = C_kGreyMid;
inline const wxColour& kMouseCursor = Green_kBright;
inline const wxColour& kMouseShadow = C_kGreyMid;
// Grid lines, ruler lines and units share C_kGreyMid with the selection; to change one alone, bind
// its name to another palette colour.
inline const wxColour& kGridBorder = C_kGreyMid;
inline const wxColour& kGridLines = C_kGreyMid;
inline const wxColour& kGridUnit = C_kGreyMid;
inline const wxColour& kGridBackground = C_kGreyDarker;
inline const wxColour& kRulerBorder = C_kGreyMid;
inline const wxColour& kRulerLines = C_kGreyMid;
inline const wxColour& kRulerUnit = C_kGreyMid;
inline const wxColour& kHelpText = C_kGreyLighter;

// The outlines of start, stop and loop flags: the toolkit's transparent pen.
const wxPen& kMarkerStartPen();
const wxPen& kMarkerStopPen();
const wxPen& kLoopBeginFlagPen();

} // namespace Plot::Color
