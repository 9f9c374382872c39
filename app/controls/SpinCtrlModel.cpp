#include "app/controls/SpinCtrlModel.h"

namespace SpinCtrlModel {

wxString GetValueText(int value, const wxString& unit, bool separated) {
    return wxString::Format(separated ? "%d %s" : "%d%s", value, unit);
}

wxString GetValueText(float value, const wxString& unit, bool separated) {
    return wxString::Format(separated ? "%.0f %s" : "%.0f%s", double(value), unit);
}

wxString GetValueText(double value, const wxString& unit, bool separated) {
    return wxString::Format(separated ? "%0.1f %s" : "%0.1f%s", value, unit);
}

std::optional<long> ParseWholeNumber(wxString text, const wxString& unit) {
    text.Replace(" ", "");
    if (!unit.empty()) {
        text.Replace(unit, "");
    }
    long number = 0;
    if (text.empty() || !text.ToLong(&number, 10)) {
        return std::nullopt;
    }
    return number;
}

} // namespace SpinCtrlModel
