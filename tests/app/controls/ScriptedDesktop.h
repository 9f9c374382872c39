#pragma once

#include "app/controls/TooltipInterfaces.h"

#include <wx/window.h>

#include <vector>

namespace TestSupport {

// The desktop as the test sets it: one window under the pointer, the buttons and keys.
class CScriptedDesktop : public Tooltip::IDesktop {
public:
    wxWindow* FindWindowAtPointer(wxPoint& pos) const override {
        pos = mouse;
        return window;
    }
    wxPoint GetMousePosition() const override { return mouse; }
    bool IsLeftDown() const override { return leftDown; }
    bool IsAltDown() const override { return alt; }
    bool IsAppActive() const override { return active; }
    bool IsModalDialogShown(const std::vector<wxString>& allowedNames) const override {
        allowed = allowedNames;
        return modal;
    }

    wxWindow* window = nullptr;
    wxPoint mouse{1, 1};
    bool leftDown = false;
    bool alt = false;
    bool active = true;
    bool modal = false;
    mutable std::vector<wxString> allowed;
};

} // namespace TestSupport
