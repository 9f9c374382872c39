// Entry point of the Vesk Sample Editor. The main window is not built yet;
// until it is, the program starts, says so, and ends.
#include <wx/wx.h>

class CApp : public wxApp {
public:
    bool OnInit() override {
        wxMessageBox("Vesk Sample Editor v4.36: the main window is not built yet; there is nothing to show.",
                     "Vesk Sample Editor", wxOK | wxICON_INFORMATION);
        return false;
    }
};

wxIMPLEMENT_APP(CApp);
