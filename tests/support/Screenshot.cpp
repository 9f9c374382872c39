#include "tests/support/Screenshot.h"

#include "tests/support/GuiEnvironment.h"

#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/window.h>

namespace TestSupport {

wxString SaveScreenshot(wxWindow& window, const wxString& name) {
    window.Raise();
    window.Refresh();
    window.Update();
    // Lets the display server finish drawing what the window asked for.
    int rounds = 0;
    RunEventsUntil([&rounds] { return ++rounds > 20; });
    const wxRect rect = window.GetScreenRect();
    wxBitmap bitmap(rect.GetSize());
    {
        wxScreenDC screen;
        wxMemoryDC memory(bitmap);
        memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
    }
    const wxString dir = VESK_SCREENSHOT_DIR;
    if (!wxFileName::Mkdir(dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL)) {
        return wxString();
    }
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) {
        wxImage::AddHandler(new wxPNGHandler);
    }
    const wxString path = wxFileName(dir, name + ".png").GetFullPath();
    return bitmap.ConvertToImage().SaveFile(path, wxBITMAP_TYPE_PNG) ? path : wxString();
}

} // namespace TestSupport
