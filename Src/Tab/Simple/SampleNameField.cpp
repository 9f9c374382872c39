/*
 * Checks a typed sample name and words the display check's result, touching the layout only when
 * the info line appears or disappears.
 */
#include "Src/Tab/Simple/SampleNameField.h"

#include "lib/widget/StaticText.h"

#include <wx/sizer.h>

namespace TabSimple {

namespace {

void ShowInfo(Quarn::Widget::CStaticText& info, const wxString& text, bool shown) {
    info.SetLabel(text);
    if (info.IsShown() != shown) {
        info.Show(shown);
        if (wxSizer* sizer = info.GetContainingSizer()) {
            sizer->Layout();
        }
    }
}

} // namespace

wxString S_RefusedNameReason(const wxString& name) {
    // Separators are tested first, so "../" gets the separator message and not the one about dots.
    if (name.find_first_of("/\\") != wxString::npos) {
        return "Name cannot contain / or \\";
    }
    // "..." is refused, ".a" passes. An empty name has no reason against it here.
    if (!name.empty() && name.find_first_not_of('.') == wxString::npos) {
        return "Name cannot be dots only";
    }
    return wxString();
}

void S_HandleNameMonitorResult(NameMonitor::EResult result, Quarn::Widget::CStaticText& info) {
    switch (result) {
    case NameMonitor::kResultOk:
    // A compressed name still counts as fitting and clears the line like a plain success.
    case NameMonitor::kResultCompressed:
        ShowInfo(info, wxString(), false);
        break;
    case NameMonitor::kResultTruncated:
        ShowInfo(info, "Name is too long for Vesk display", true);
        break;
    default:
        ShowInfo(info, "NameMonitor error", true);
        break;
    }
}

} // namespace TabSimple
