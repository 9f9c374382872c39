#pragma once

#include "app/controls/TooltipInterfaces.h"

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/popupwin.h>
#include <wx/region.h>
#include <wx/richtooltip.h>
#include <wx/timer.h>

#include <optional>
#include <vector>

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
    // Where the tail points (on the screen), and from which side.
    struct SPlace {
        wxPoint target;
        wxTipKind kind;
    };
    // Shows the balloon at the first of the places where it fits inside bounds (a screen
    // rectangle), moved sideways into them as far as needed, its tail still at the target.
    // False, and nothing shown, when it fits at none.
    bool ShowInside(const wxRect& bounds, const std::vector<SPlace>& places);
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
    // The balloon's rectangle for a place, or nothing when it does not fit inside bounds.
    static std::optional<wxRect> Fit(const wxSize& size, const SPlace& place, const wxRect& bounds);
    static bool IsTailOnTop(wxTipKind kind) {
        return kind == wxTipKind_TopLeft || kind == wxTipKind_TopRight;
    }
    static bool IsTailOnRight(wxTipKind kind) {
        return kind == wxTipKind_TopRight || kind == wxTipKind_BottomRight;
    }
    bool IsTailOnTop() const { return IsTailOnTop(m_kind); }
    wxSize Measure();
    // Draws the body and the tail with the dc's pen and brush.
    void DrawBalloon(wxDC& dc, const wxSize& size) const;
    // The window's shape: the balloon alone.
    wxRegion Outline(const wxSize& size) const;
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
    // The tail's x in the balloon: the body may have moved sideways to stay inside its window.
    int m_tailX = kTailInset;
    bool m_dismissed = false;
};

} // namespace Tooltip
