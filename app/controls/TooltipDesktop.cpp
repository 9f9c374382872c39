#include "app/controls/TooltipInterfaces.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/utils.h>

#include <algorithm>

namespace Tooltip {

namespace {

class CWxDesktop : public IDesktop {
public:
    wxWindow* FindWindowAtPointer(wxPoint& pos) const override { return wxFindWindowAtPointer(pos); }
    wxPoint GetMousePosition() const override { return wxGetMousePosition(); }
    bool IsLeftDown() const override { return wxGetMouseState().LeftIsDown(); }
    bool IsAltDown() const override { return wxGetMouseState().AltDown(); }
    bool IsAppActive() const override { return wxTheApp && wxTheApp->IsActive(); }
    bool IsModalDialogShown(const std::vector<wxString>& allowedNames) const override {
        bool modal = false;
        for (wxWindow* window : wxTopLevelWindows) {
            const auto* dialog = dynamic_cast<const wxDialog*>(window);
            if (!dialog || !dialog->IsShown()) {
                continue;
            }
            if (std::find(allowedNames.begin(), allowedNames.end(), dialog->GetName()) !=
                allowedNames.end()) {
                return false;
            }
            modal = modal || dialog->IsModal();
        }
        return modal;
    }
};

} // namespace

IDesktop& IDesktop::S_Get() {
    static CWxDesktop s_desktop;
    return s_desktop;
}

} // namespace Tooltip
