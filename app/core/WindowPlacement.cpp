/*
 * Keeps the main window's placement in the configuration and corrects it against the displays both
 * on loading and on saving. Loading fits the stored placement, or centres the default size when
 * the stored one is not valid. In both directions the position is settled before the size, because
 * the display found at that position bounds the size.
 */
#include "app/core/WindowPlacement.h"

#include <wx/confbase.h>
#include <wx/display.h>

#include <algorithm>

namespace Quarn {

const char* const CWindowPlacement::s_kWinRegPath = "/Window";
const char* const CWindowPlacement::s_kWinMaximize = "IsMaximized";
const char* const CWindowPlacement::s_kWinPosX = "PosX";
const char* const CWindowPlacement::s_kWinPosY = "PosY";
const char* const CWindowPlacement::s_kWinSizeX = "SizeX";
const char* const CWindowPlacement::s_kWinSizeY = "SizeY";

namespace {
// Below this the title bar would sit under the desktop's top bar.
const int kMinTop = 22;
} // namespace

DisplayLookup ToolkitDisplays() {
    return [](const wxPoint& pos) -> std::optional<wxRect> {
        int const index = wxDisplay::GetFromPoint(pos);
        // wxNOT_FOUND is -1, which the cast below would turn into a huge display number.
        if (index == wxNOT_FOUND) {
            return std::nullopt;
        }
        return wxDisplay(static_cast<unsigned>(index)).GetGeometry();
    };
}

CWindowPlacement::CWindowPlacement(wxConfigBase& config, const SWindowDefaults& defaults,
                                   DisplayLookup displays)
    : m_config(config), m_defaults(defaults), m_displays(std::move(displays)) {}

// The reads stop at the first missing entry and leave the rest 0. Both outputs are written even
// when the result is false, so they must not be used then. The configuration's current path stays
// at the window group afterwards.
bool CWindowPlacement::ReadStored(wxPoint& pos, wxSize& size) const {
    m_config.SetPath(s_kWinRegPath);
    long x = 0, y = 0, width = 0, height = 0;
    const bool present = m_config.Read(s_kWinPosX, &x) && m_config.Read(s_kWinPosY, &y) &&
                         m_config.Read(s_kWinSizeX, &width) && m_config.Read(s_kWinSizeY, &height);
    pos = wxPoint(int(x), int(y));
    size = wxSize(int(width), int(height));
    return present && x >= 0 && y >= 0 && width > 0 && height > 0;
}

bool CWindowPlacement::IsWindowStateValid() const {
    wxPoint pos;
    wxSize size;
    return ReadStored(pos, size);
}

// *maximized is written only when the stored placement is valid, so the caller must initialise it.
void CWindowPlacement::LoadWindowState(wxPoint& pos, wxSize& size, bool* maximized) const {
    if (!ReadStored(pos, size)) {
        pos = m_defaults.m_defaultPos;
        size = m_defaults.m_defaultSize;
        CenterInScreen(pos, size);
        // Centring 800 by 600 on a 1920 by 1080 display at the origin gives 560, 240. A window
        // taller than its display can come out with a negative top, which this lifts to 22.
        pos.y = std::max(pos.y, kMinTop);
        return;
    }
    // Relies on ReadStored having moved to the window group.
    const bool isMaximized = m_config.ReadBool(s_kWinMaximize, false);
    if (maximized) {
        *maximized = isMaximized;
    }
    RestrictPosToScreen(pos);
    // The minimum comes first and the display second, so on a display smaller than the minimum the
    // display's side wins.
    size.x = std::max(size.x, m_defaults.m_minSize.x);
    size.y = std::max(size.y, m_defaults.m_minSize.y);
    if (const auto display = m_displays(pos)) {
        size.x = std::min(size.x, display->width);
        size.y = std::min(size.y, display->height);
    } else {
        size = m_defaults.m_defaultSize;
    }
    // A side without a maximum (-1) is not cut.
    if (m_defaults.m_maxSize != wxSize(-1, -1)) {
        if (m_defaults.m_maxSize.x >= 0) {
            size.x = std::min(size.x, m_defaults.m_maxSize.x);
        }
        if (m_defaults.m_maxSize.y >= 0) {
            size.y = std::min(size.y, m_defaults.m_maxSize.y);
        }
    }
    // A stored top of 10 becomes 22 for a normal window but stays 10 for a maximised one.
    if (!isMaximized && pos.y < kMinTop) {
        pos.y = kMinTop;
    } else if (pos.y < 0) {
        pos.y = 0;
    }
}

void CWindowPlacement::SaveWindowState(const wxPoint& pos, const wxSize& size, bool maximized) const {
    m_config.SetPath(s_kWinRegPath);
    m_config.Write(s_kWinMaximize, maximized);
    wxPoint fitted = pos;
    RestrictPosToScreen(fitted);
    m_config.Write(s_kWinPosX, long(fitted.x));
    m_config.Write(s_kWinPosY, long(fitted.y));
    wxSize fittedSize = size;
    // Takes the corrected position, so the size is fitted to the display the window will be
    // restored on.
    RestrictSizeToScreen(fitted, fittedSize);
    m_config.Write(s_kWinSizeX, long(fittedSize.x));
    m_config.Write(s_kWinSizeY, long(fittedSize.y));
}

// The position passed in picks the display; it stays as it is when no display contains it.
void CWindowPlacement::CenterInScreen(wxPoint& pos, const wxSize& size) const {
    if (const auto display = m_displays(pos)) {
        pos.x = display->x + (display->width - size.x) / 2;
        pos.y = display->y + (display->height - size.y) / 2;
    }
}

void CWindowPlacement::RestrictPosToScreen(wxPoint& pos) const {
    if (!m_displays(pos)) {
        pos = m_defaults.m_defaultPos;
    }
}

void CWindowPlacement::RestrictSizeToScreen(const wxPoint& pos, wxSize& size) const {
    const auto display = m_displays(pos);
    if (!display) {
        size = m_defaults.m_defaultSize;
        return;
    }
    // With a minimum of 100 and a display side of 1920, 60 gives 100, 800 stays and 2500 gives
    // 1920.
    const auto fit = [](int side, int minimum, int displaySide) {
        return side < minimum ? minimum : std::min(side, displaySide);
    };
    size.x = fit(size.x, m_defaults.m_minSize.x, display->width);
    size.y = fit(size.y, m_defaults.m_minSize.y, display->height);
}

} // namespace Quarn
