#pragma once

#include "lib/widget/PressScheme.h"

#include <wx/control.h>

#include <array>

namespace Quarn::Widget {

// The in-house owner-drawn push button: a rounded rectangle in the colours of its
// state (normal, hover, pressed, disabled) that follows the mouse and the space bar,
// may repeat its click while held and reports every click as a wxEVT_BUTTON command
// event with its id, processed at once.
class CButtonBase : public wxControl, protected CPressScheme::IHooks {
public:
    struct SColor {
        wxColour m_edge;
        wxColour m_background;
        wxColour m_outline;
        wxColour m_text;
    };

    CButtonBase(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0);

    // The creation step of the control alone; the constructor does not call it.
    virtual bool CreateFromXML(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style);

    void SetEdgeColor(const wxColour& colour);
    bool SetBackgroundColour(const wxColour& colour) override;
    void SetTextColor(const wxColour& colour);
    void SetRepeatEnabled(bool enabled) { m_press.SetRepeatEnabled(enabled); }
    bool SetFont(const wxFont& font) override;
    bool Enable(bool enable = true) override;
    bool Show(bool show = true) override;

    int GetColorState() const { return m_press.GetColorState(IsThisEnabled()); }
    double GetButtonRadius() const;
    wxColour GetWindowBackgroundColor() const { return wxColour(0, 0, 0, wxALPHA_TRANSPARENT); }
    wxSize GetTextSize(const wxString& text) const;
    const SColor& GetColors(int state) const { return m_colors.at(state); }
    bool IsDark() const { return m_dark; }

    void DoClick() override;
    void AnimateClick() { m_press.AnimateClick(); }
    const CPressScheme& GetPressScheme() const { return m_press; }

protected:
    virtual void OnMouse(wxMouseEvent& event) { m_press.HandleMouse(event); }
    virtual void OnMouseCaptureLost(wxMouseCaptureLostEvent&) { m_press.Reset(); }
    virtual void OnSize(wxSizeEvent& event);
    virtual void OnPaint(wxPaintEvent& event);
    virtual void OnEraseBackground(wxEraseEvent&) {}
    virtual void OnSysColourChanged() {}
    virtual void Paint(wxDC& dc, int width, int height, const SColor& colors);
    void OnEnter() override {}
    void OnLeave() override {}
    void OnLeftDown() override {}
    void OnLeftUp() override {}
    void OnRightDown() override {}
    void OnRightUp() override {}
    virtual bool OnClick() { return true; }
    void OnDoubleClick() override {}
    void OnMotion(const wxPoint&) override {}
    void OnDrag(const wxPoint&, const wxPoint&) override {}
    void OnPressReleased() override {}

    void DrawCenteredText(wxDC& dc, const wxRect& rect, const wxColour& colour, const wxString& text,
                          int xOffset);
    void SetStateColors(int state, const SColor& colors) { m_colors.at(state) = colors; }

    const wxFont& GetButtonFont() const { return m_font; }

private:
    void OnRepeat(wxTimerEvent&) { m_press.HandleRepeatTimer(); }
    void OnAnimate(wxTimerEvent&) { m_press.HandleAnimateTimer(); }
    void OnKeyPressed(wxKeyEvent& event);
    void OnSysColourChangedEvent(wxSysColourChangedEvent& event);

    CPressScheme m_press;
    bool m_dark = false;
    std::array<SColor, 4> m_colors;
    wxFont m_font;

    wxDECLARE_EVENT_TABLE();
};

} // namespace Quarn::Widget
