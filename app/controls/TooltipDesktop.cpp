/*
 * Answers the tooltips' questions about pointer, mouse buttons, keys and modal windows from
 * wxWidgets, and from GTK where wxWidgets does not know all windows.
 */
#include "app/controls/PointerWindow.h"
#include "app/controls/TooltipInterfaces.h"

#include <wx/app.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <gtk/gtk.h>

#include <algorithm>

namespace Tooltip {

namespace {

class CWxDesktop : public IDesktop {
public:
    wxWindow* FindWindowAtPointer(wxPoint& pos) const override { return PointerWindow::FindAtPointer(pos); }
    wxPoint GetMousePosition() const override { return wxGetMousePosition(); }
    bool IsLeftDown() const override { return wxGetMouseState().LeftIsDown(); }
    bool IsAltDown() const override { return wxGetMouseState().AltDown(); }
    bool IsAppActive() const override { return wxTheApp && wxTheApp->IsActive(); }
    // Every modal window GTK shows counts, those the program made (boxes, choosers) and those
    // the toolkit makes itself (a chooser's own message), but the allowed dialogs.
    bool IsModalDialogShown(const std::vector<wxString>& allowedNames) const override {
        GList* windows = gtk_window_list_toplevels();
        bool modal = false;
        // Stops at the first modal window found, but by the loop condition and not a return, so
        // the list is still freed.
        for (GList* item = windows; item && !modal; item = item->next) {
            GtkWindow* window = GTK_WINDOW(item->data);
            modal = gtk_widget_get_visible(GTK_WIDGET(window)) && gtk_window_get_modal(window) &&
                    !IsAllowed(window, allowedNames);
        }
        // The list belongs to the caller, the windows in it do not, so only the list is freed.
        g_list_free(windows);
        return modal;
    }

private:
    static bool IsAllowed(GtkWindow* window, const std::vector<wxString>& allowedNames) {
        for (const wxWindow* top : wxTopLevelWindows) {
            if (top->GetHandle() == GTK_WIDGET(window)) {
                return std::find(allowedNames.begin(), allowedNames.end(), top->GetName()) !=
                       allowedNames.end();
            }
        }
        // A GTK window with no wxWidgets counterpart has no name to compare and is not allowed.
        return false;
    }
};

} // namespace

IDesktop& IDesktop::S_Get() {
    // Created at the first call and kept until the program ends, so callers may hold the
    // reference.
    static CWxDesktop s_desktop;
    return s_desktop;
}

} // namespace Tooltip
