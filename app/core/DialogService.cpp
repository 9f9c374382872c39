#include "app/core/DialogService.h"

#include <wx/msgdlg.h>

namespace Quarn {

namespace {

class CToolkitDialogs : public IDialogService {
public:
    int MessageBox(const wxString& message, const wxString& caption, long style, wxWindow* parent) override {
        return wxMessageBox(message, caption, style, parent);
    }
};

CToolkitDialogs s_toolkitDialogs;
IDialogService* s_service = &s_toolkitDialogs;

} // namespace

IDialogService& GetDialogService() {
    return *s_service;
}

void SetDialogService(IDialogService* service) {
    s_service = service ? service : &s_toolkitDialogs;
}

} // namespace Quarn
