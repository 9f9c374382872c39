#pragma once

#include <wx/gdicmn.h>

#include <functional>
#include <optional>

class wxConfigBase;

namespace Quarn {

// The application's window size limits and defaults. A maximum of -1 by -1 means none.
struct SWindowDefaults {
    wxPoint m_defaultPos{44, 22};
    wxSize m_defaultSize{800, 600};
    wxSize m_minSize{100, 50};
    wxSize m_maxSize{-1, -1};
};

// The full rectangle of the display that contains a point, if one does.
using DisplayLookup = std::function<std::optional<wxRect>(const wxPoint&)>;
// The displays the toolkit knows.
DisplayLookup ToolkitDisplays();

// The main window's position, size and maximised state in the group "/Window" of the
// configuration store, fitted to the displays and to the size limits.
class CWindowPlacement {
public:
    CWindowPlacement(wxConfigBase& config, const SWindowDefaults& defaults, DisplayLookup displays);

    bool IsWindowStateValid() const;
    void LoadWindowState(wxPoint& pos, wxSize& size, bool* maximized) const;
    void SaveWindowState(const wxPoint& pos, const wxSize& size, bool maximized) const;
    void CenterInScreen(wxPoint& pos, const wxSize& size) const;
    void RestrictPosToScreen(wxPoint& pos) const;
    void RestrictSizeToScreen(const wxPoint& pos, wxSize& size) const;

    static const char* const s_kWinRegPath;
    static const char* const s_kWinMaximize;
    static const char* const s_kWinPosX;
    static const char* const s_kWinPosY;
    static const char* const s_kWinSizeX;
    static const char* const s_kWinSizeY;

private:
    // Reads the stored placement; false when it is not valid.
    bool ReadStored(wxPoint& pos, wxSize& size) const;

    wxConfigBase& m_config;
    SWindowDefaults m_defaults;
    DisplayLookup m_displays;
};

} // namespace Quarn
