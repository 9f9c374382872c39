#include "lib/widget/ButtonBase.h"

#include "lib/widget/Appearance.h"
#include "lib/widget/Geometry.h"

#include <wx/dcclient.h>

#include <algorithm>

namespace Quarn::Widget {

wxBEGIN_EVENT_TABLE(CButtonBase, wxControl) EVT_ERASE_BACKGROUND(CButtonBase::OnEraseBackground)
    EVT_PAINT(CButtonBase::OnPaint) EVT_MOUSE_EVENTS(CButtonBase::OnMouse) EVT_MAGNIFY(CButtonBase::OnMouse)
        EVT_MOUSE_CAPTURE_LOST(CButtonBase::OnMouseCaptureLost) EVT_SIZE(CButtonBase::OnSize)
            EVT_TIMER(CPressScheme::kRepeatTimerId, CButtonBase::OnRepeat)
                EVT_TIMER(CPressScheme::kAnimateTimerId, CButtonBase::OnAnimate)
                    EVT_CHAR(CButtonBase::OnKeyPressed)
                        EVT_SYS_COLOUR_CHANGED(CButtonBase::OnSysColourChangedEvent) wxEND_EVENT_TABLE()

                            namespace {

    const wxColour kBlack(0, 0, 0);
    const wxColour kDarkGrey(140, 140, 140);
    const wxColour kLightGrey(200, 200, 200);

} // namespace

CButtonBase::CButtonBase(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
    : wxControl(parent, id, pos, size, style, wxDefaultValidator, "control"),
      m_press(*this, *this), m_colors{SColor{kBlack, kDarkGrey, kBlack, kBlack},
                                      SColor{kBlack, kLightGrey, kBlack, kBlack},
                                      SColor{kBlack, kDarkGrey, kBlack, kBlack},
                                      SColor{kBlack, kLightGrey, kBlack, kBlack}} {
    m_dark = IsDarkAppearance();
    SetFont(wxFont(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "Arial"));
}

bool CButtonBase::CreateFromXML(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                                long style) {
    return wxControl::Create(parent, id, pos, size, style, wxDefaultValidator, "control");
}

void CButtonBase::SetEdgeColor(const wxColour& colour) {
    m_colors[0].m_edge = colour;
    Refresh();
}

bool CButtonBase::SetBackgroundColour(const wxColour& colour) {
    m_colors[0].m_background = colour;
    Refresh();
    return wxControl::SetBackgroundColour(colour);
}

void CButtonBase::SetTextColor(const wxColour& colour) {
    m_colors[0].m_text = colour;
    Refresh();
}

bool CButtonBase::SetFont(const wxFont& font) {
    m_font = font;
    return wxControl::SetFont(font);
}

bool CButtonBase::Enable(bool enable) {
    Refresh();
    return wxControl::Enable(enable);
}

bool CButtonBase::Show(bool show) {
    if (!show) {
        m_press.Reset();
    }
    return wxControl::Show(show);
}

double CButtonBase::GetButtonRadius() const {
    return 5.0 * GetScaleFactor();
}

wxSize CButtonBase::GetTextSize(const wxString& text) const {
    return GetTextExtent(text);
}

void CButtonBase::DoClick() {
    if (!OnClick()) {
        return;
    }
    wxCommandEvent event(wxEVT_BUTTON, GetId());
    event.SetEventObject(this);
    event.SetInt(0);
    ProcessWindowEvent(event);
}

void CButtonBase::OnKeyPressed(wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_SPACE) {
        DoClick();
    }
}

void CButtonBase::OnSysColourChangedEvent(wxSysColourChangedEvent&) {
    m_dark = IsDarkAppearance();
    OnSysColourChanged();
}

void CButtonBase::OnSize(wxSizeEvent& event) {
    Refresh(true);
    event.Skip();
}

void CButtonBase::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    const wxSize size = GetClientSize();
    dc.SetBackground(wxBrush(GetWindowBackgroundColor()));
    Paint(dc, std::max(size.x, 1), std::max(size.y, 1), m_colors.at(GetColorState()));
}

void CButtonBase::Paint(wxDC& dc, int width, int height, const SColor& colors) {
    dc.SetBrush(wxBrush(colors.m_background));
    dc.SetPen(wxPen(colors.m_outline, 1, wxPENSTYLE_SOLID));
    dc.DrawRoundedRectangle(0, 0, width, height, GetButtonRadius());
}

void CButtonBase::DrawCenteredText(wxDC& dc, const wxRect& rect, const wxColour& colour, const wxString& text,
                                   int xOffset) {
    dc.SetFont(m_font);
    dc.SetTextForeground(colour);
    const wxSize extent = dc.GetTextExtent(text);
    dc.DrawText(text, rect.x + xOffset + (rect.width - extent.x) / 2, rect.y + (rect.height - extent.y) / 2);
}

} // namespace Quarn::Widget
