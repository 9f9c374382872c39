/*
 * Looks up the toolkit's transparent stock pen at each call, not during static initialisation.
 */
#include "Src/Panel/Graph/PlotColor.h"

namespace Plot::Color {

const wxPen& kMarkerStartPen() {
    return *wxTRANSPARENT_PEN;
}

const wxPen& kMarkerStopPen() {
    return *wxTRANSPARENT_PEN;
}

const wxPen& kLoopBeginFlagPen() {
    return *wxTRANSPARENT_PEN;
}

} // namespace Plot::Color
