// The simple page's help tooltips: the page gives the tooltip driver its windows, its mouse
// buttons and keys, and keeps the TOOLTIP button's pictures in step with the setting.

#include "Src/Panel/TopPanel.h"
#include "Src/Tab/Simple/SimpleControls.h"
#include "Src/Tab/Simple/TabSimple.h"
#include "app/controls/ButtonToolbar.h"
#include "app/controls/Tooltip.h"
#include "app/controls/TooltipDriver.h"
#include "app/core/App.h"
#include "app/core/Registry.h"

#include <wx/sizer.h>

using namespace TabSimple;

// Connects the page to the tooltip driver. ToolTip_Init creates the driver and binds the mouse
// events of the page and the windows below it; the handlers then pass clicks, wheel turns and keys
// on. It has to run before the first of these events, because the handlers use the driver without
// a check. The on/off setting is kept in the registry, and the button's pictures are chosen from
// it.
void CTabSimple::ToolTip_Init() {
    m_tooltip->Init(m_topPanel, GetGraph(kGraph1), m_recordHandler.get());
    // The page sits directly in the main view.
    wxWindow& mainView = *GetParent();
    m_tooltipDriver = std::make_unique<Tooltip::CTooltipDriver>(*m_tooltip, mainView, m_desktop);
    m_tooltipDriver->UseRegistry(Registry());
    m_tooltipDriver->AllowDialog("ID_PANEL_MULTI_SAMPLE");
    m_tooltipDriver->AllowDialog("ID_PANEL_CONFIGURATION_DIALOG");
    // Help opens below the toolbar row.
    m_tooltipDriver->SetVerticalLimit([this, &mainView] {
        const wxSizer* row = m_toolNew->GetContainingSizer();
        const wxWindow* holder = m_toolNew->GetParent();
        const int bottom = row ? row->GetPosition().y + row->GetSize().y : m_toolNew->GetRect().GetBottom();
        return mainView.ScreenToClient(holder->ClientToScreen(wxPoint(0, bottom))).y;
    });
    ListenToMouseRecursively(this);
}

// Each window is bound on its own because mouse events do not travel up to the parent. Windows
// created later are not covered.
void CTabSimple::ListenToMouseRecursively(wxWindow* window) {
    if (!window) {
        return;
    }
    for (const auto& type :
         {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP, wxEVT_MOUSEWHEEL}) {
        window->Bind(type, &CTabSimple::OnMouseEvent, this);
    }
    for (wxWindow* child : window->GetChildren()) {
        ListenToMouseRecursively(child);
    }
}

void CTabSimple::OnMouseEvent(wxMouseEvent& event) {
    // A turn of the wheel hides the help without holding new help back.
    if (event.GetEventType() == wxEVT_MOUSEWHEEL) {
        DismissTooltipPopup();
    } else {
        m_tooltipDriver->OnMouseEvent(event);
    }
    // Lets the window's own handlers still receive the event.
    event.Skip();
}

void CTabSimple::DismissTooltipPopup() {
    m_tooltipDriver->Dismiss();
}

// Does nothing before the driver exists, and does not start a timer that is already running.
void CTabSimple::EnableToolTipTimer(bool enable) {
    if (!m_tooltipDriver) {
        return;
    }
    if (!enable) {
        m_tooltipDriver->Stop();
    } else if (!m_tooltipDriver->GetPollTimer().IsRunning()) {
        m_tooltipDriver->Start();
    }
}

void CTabSimple::OnTooltipKey(bool pressed) {
    m_tooltipDriver->OnKey(pressed);
}

// Without a registry the tooltips count as enabled.
bool CTabSimple::IsTooltipEnable() const {
    const CRegistry* registry = Registry();
    return !registry || registry->GetToolTipEnable();
}

void CTabSimple::OnButtonHelpTooltip(wxCommandEvent&) {
    if (CRegistry* registry = Registry()) {
        registry->SetToolTipEnable(!registry->GetToolTipEnable());
    }
    if (CApp* app = CApp::S_Get()) {
        app->StealFocus();
    }
    // Comes after the setting is written, since the pictures are chosen by reading it back.
    UpdateTooltipButtonIcon();
}

void CTabSimple::UpdateTooltipButtonIcon() {
    const char* state = IsTooltipEnable() ? "On" : "Off";
    m_toolHelp->SetBitmaps(S_GetPngResourcePath(wxString::Format("ICO Tooltip %s Normal.png", state)),
                           S_GetPngResourcePath(wxString::Format("ICO Tooltip %s Hover.png", state)));
}
