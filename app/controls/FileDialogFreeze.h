#pragma once

#include "app/core/DialogService.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/wupdlock.h>

namespace Utilities {

// Shows a file dialog modally with the application's top window frozen, so
// the window does not repaint half-updated behind it; answers the dialog's result.
inline int ShowFileDialogFreeze(wxDialog& dialog) {
    wxWindowUpdateLocker freeze;
    if (wxWindow* top = wxTheApp ? wxTheApp->GetTopWindow() : nullptr)
        freeze.Lock(top);
    return Quarn::AppLoops().Dialogs(nullptr).ShowModal(dialog).value_or(wxID_CANCEL);
}

} // namespace Utilities
