#include "app/controls/skin/Colour.h"

namespace {

// Brighter saturates at 255 and darker stops at 0; each also keeps the other bound, so a
// factor on the wrong side of 1 never converts an out-of-range value.
unsigned char Scaled(unsigned char channel, double factor) {
    const double value = channel * factor;
    if (value > 255) {
        return 255;
    }
    return value > 0 ? static_cast<unsigned char>(value) : 0;
}

wxColour ScaledColour(const wxColour& colour, double factor) {
    return wxColour(Scaled(colour.Red(), factor), Scaled(colour.Green(), factor),
                    Scaled(colour.Blue(), factor), wxALPHA_OPAQUE);
}

} // namespace

wxColour G_Brighter(const wxColour& colour, double factor) {
    return ScaledColour(colour, factor);
}

wxColour G_Darker(const wxColour& colour, double factor) {
    return ScaledColour(colour, factor);
}
