/*
 * Holds the window-free arithmetic and text conversion for gain and frequency values; the
 * functions share no state.
 */
#include "app/controls/GainFreqModel.h"

#include <algorithm>
#include <cmath>

namespace GainFreqModel {

std::optional<double> LimitGaindB(double x, double minimum, double maximum, double step) {
    // Without this test, the min and max below would turn a NaN into the maximum gain.
    if (std::isnan(x) || minimum > maximum) {
        return std::nullopt;
    }
    const double value = std::max(minimum, std::min(maximum, x));
    return std::fabs(value) < step ? 0.0 : value;
}

wxString GetGainText(double valuedB) {
    return wxString::Format("%.1f dB", valuedB);
}

std::optional<double> ParseGaindB(wxString text) {
    text.Replace(" ", "");
    text.Replace("dB", "");
    double number = 0;
    // ToCDouble expects a decimal point in every locale. It can also accept "inf" or "nan", which
    // the finite test rejects.
    if (text.empty() || !text.ToCDouble(&number) || !std::isfinite(number)) {
        return std::nullopt;
    }
    return number;
}

SAdjust GetAdjust(int ctrl, int adjust, double value) {
    const bool up = adjust == kAdjustUp;
    if (adjust != kAdjustUp && adjust != kAdjustDown) {
        return {0, 0};
    }
    switch (ctrl) {
    case kCtrlStep:
        if (up) {
            return {1, value < 100 ? 25.0 : value < 1000 ? 100.0 : 1000.0};
        }
        // The limits for down are those for up plus one step, so 100 goes up to 200 and 200 comes
        // back to 100, while 100 goes down to 75.
        return {1, value < 200 ? -25.0 : value < 2000 ? -100.0 : -1000.0};
    case kCtrlSemitone:
        return {up ? 1.0594630943592953 : 0.9438743126816934, 0};
    case kCtrlFine:
        return {up ? 1.0059463094359296 : 0.9940888401496658, 0};
    default:
        return {0, 0};
    }
}

wxString GetFreqText(double value, const wxString& unit, bool spaceBeforeUnit) {
    return wxString::Format(spaceBeforeUnit ? "%.0f %s" : "%.0f%s", value, unit);
}

} // namespace GainFreqModel
