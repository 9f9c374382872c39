#pragma once

#include "app/controls/TooltipInterfaces.h"

#include <wx/event.h>
#include <wx/timer.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <functional>
#include <vector>

class CRegistry;

namespace Tooltip {

class CTooltip;

// Runs the help tooltips of an editor page: a poll that follows the pointer, a delay
// before a popup opens over the main view, and a quiet time after clicks, wheel turns
// and keys in which a change of item arms no popup.
class CTooltipDriver : public wxEvtHandler {
public:
    static constexpr int kPollMs = 150;
    static constexpr int kDelayMs = 250;
    static constexpr int kQuietMs = 250;
    static constexpr int kPopupTimeoutMs = 20000;

    // The desktop is the toolkit's when none is given.
    CTooltipDriver(CTooltip& tooltip, wxWindow& mainView, IDesktop* desktop = nullptr);
    ~CTooltipDriver() override;

    // The lower edge of the toolbar row in the main view's client coordinates.
    void SetVerticalLimit(std::function<int()> limit) { m_limit = std::move(limit); }
    // A dialog (by window name) over which popups stay enabled.
    void AllowDialog(const wxString& name) { m_allowedDialogs.push_back(name); }
    // The settings that switch help popups off; the application's when none is given.
    void UseRegistry(const CRegistry* registry) { m_registry = registry; }

    // While the page is shown.
    void Start();
    void Stop();
    void Poll();
    // Hides the popups, polls once and forgets an armed popup.
    void Dismiss();
    // A mouse event over a window of the page: presses dismiss; releases and wheel turns
    // dismiss and start the quiet time.
    void OnMouseEvent(const wxMouseEvent& event);
    // A key reported by the main view: it dismisses, or starts the quiet time.
    void OnKey(bool dismiss);

    const wxTimer& GetPollTimer() const { return m_poll; }
    const wxTimer& GetDelayTimer() const { return m_delay; }
    const wxTimer& GetQuietTimer() const { return m_quiet; }

private:
    void OnTimer(wxTimerEvent& event);
    void OnDelay();
    void OnViewSize(wxSizeEvent& event);
    // A modal window other than the allowed dialogs is shown, or the application is in the background.
    bool IsHelpHeldBack() const;
    bool AreHelpPopupsOn() const;

    CTooltip& m_tooltip;
    wxWindow& m_mainView;
    IDesktop& m_desktop;
    std::function<int()> m_limit;
    std::vector<wxString> m_allowedDialogs;
    const CRegistry* m_registry = nullptr;
    wxTimer m_poll;
    wxTimer m_delay;
    wxTimer m_quiet;
    bool m_pending = false;
    wxPoint m_lastPollPos;
    wxWeakRef<wxWindow> m_sizeSource;
};

} // namespace Tooltip
