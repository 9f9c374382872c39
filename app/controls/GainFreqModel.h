#pragma once

#include <wx/string.h>

#include <optional>

// What the gain and frequency spin controls know without a window.
namespace GainFreqModel {

// The gain to store for x dB: x held within the limits, and zero when nearer to zero
// than one step; nothing when the limits are crossed or x is not a number.
std::optional<double> LimitGaindB(double x, double minimum, double maximum, double step);
// "%.1f dB".
wxString GetGainText(double valuedB);
// The typed text without blanks and "dB" as a finite number.
std::optional<double> ParseGaindB(wxString text);

enum ECtrl {
    kCtrlStep = 0,
    kCtrlSemitone = 1,
    kCtrlFine = 2,
};
enum EAdjust {
    kAdjustUp = 0,
    kAdjustDown = 1,
};
// One arrow click makes value × factor + add.
struct SAdjust {
    double factor;
    double add;
};
// The step grows with the value; a step down undoes the step up before it.
SAdjust GetAdjust(int ctrl, int adjust, double value);
// "%.0f %s" with a blank before the unit, else "%.0f%s".
wxString GetFreqText(double value, const wxString& unit, bool spaceBeforeUnit);

} // namespace GainFreqModel
