#pragma once

#include "app/controls/TooltipInterfaces.h"

#include <wx/bitmap.h>
#include <wx/font.h>
#include <wx/popupwin.h>
#include <wx/richtooltip.h>
#include <wx/timer.h>

namespace Tooltip {

// A balloon with a title, an icon and a message whose tail points at a spot of a
// window. It tells its handler when it is created and when it goes away: on its
// timeout, a click on it, or Hide. It never takes the mouse or the focus.
class CToolTipPopup : public wxPopupWindow, public IToolTipPopup {
public:
    static constexpr int kTailHeight = 10;
    static constexpr int kTailInset = 18;

    CToolTipPopup(IToolTipHandler& handler, const wxString& title, const wxString& message);

    void SetTitleFont(const wxFont& font) { m_titleFont = font; }
    void SetTimeout(int milliseconds) { m_timeoutMs = milliseconds; }
    void SetIcon(const wxBitmap& icon, const wxString& name);
    void SetTipKind(wxTipKind kind) { m_kind = kind; }
    // Shows the balloon with its tail at the rectangle of window (client coordinates).
    void ShowFor(wxWindow* window, const wxRect& rect);
    // Dismisses the popup; it destroys itself.
    void Hide() override;

    const wxString& GetTitle() const { return m_title; }
    const wxString& GetMessage() const { return m_message; }
    const wxString& GetIconName() const { return m_iconName; }
    wxTipKind GetTipKind() const { return m_kind; }
    const wxTimer& GetTimer() const { return m_timer; }
    // The screen point the tail points at.
    const wxPoint& GetTarget() const { return m_target; }

private:
    bool IsTailOnTop() const { return m_kind == wxTipKind_TopLeft || m_kind == wxTipKind_TopRight; }
    bool IsTailOnRight() const { return m_kind == wxTipKind_TopRight || m_kind == wxTipKind_BottomRight; }
    wxSize Measure();
    void OnPaint(wxPaintEvent& event);
    void OnTimer(wxTimerEvent& event);

    IToolTipHandler& m_handler;
    wxString m_title;
    wxString m_message;
    wxFont m_titleFont;
    wxBitmap m_icon;
    wxString m_iconName;
    wxTipKind m_kind = wxTipKind_TopLeft;
    int m_timeoutMs = 0;
    wxTimer m_timer;
    wxPoint m_target;
    bool m_dismissed = false;
};

} // namespace Tooltip
