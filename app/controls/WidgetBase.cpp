/*
 * Routes window events to the press scheme, which calls back into the widget's hooks, and draws
 * the widget in the colours of its current state. The state is worked out anew at each paint, so a
 * change of state needs only a repaint. The constructors take a font from CSkin, so a skin must
 * exist before the first widget is made.
 */
#include "app/controls/WidgetBase.h"

#include "app/controls/Painter.h"

#include "app/core/App.h"

#include <wx/dcclient.h>

#include <algorithm>

// Registered with its true base: a window class claiming to be a panel would let a
// dynamic cast to wxPanel succeed on it.
wxIMPLEMENT_DYNAMIC_CLASS(CWidgetBase, wxWindow);
wxIMPLEMENT_DYNAMIC_CLASS(CWidgetBaseXmlHandler, wxXmlResourceHandler);

using Quarn::Widget::CPressScheme;

// The handlers are virtual, so an override in a subclass is reached without a table entry of its
// own. The erase handler does nothing because OnPaint covers the whole area itself.
wxBEGIN_EVENT_TABLE(CWidgetBase, wxWindow) EVT_ERASE_BACKGROUND(CWidgetBase::OnEraseBackground)
    EVT_PAINT(CWidgetBase::OnPaint) EVT_MOUSE_EVENTS(CWidgetBase::OnMouse) EVT_MAGNIFY(CWidgetBase::OnMouse)
        EVT_MOUSE_CAPTURE_LOST(CWidgetBase::OnMouseCaptureLost)
            EVT_TIMER(CPressScheme::kRepeatTimerId, CWidgetBase::OnRepeat)
                EVT_TIMER(CPressScheme::kAnimateTimerId, CWidgetBase::OnAnimate) wxEND_EVENT_TABLE()

                    CWidgetBase::CWidgetBase()
    : m_press(*this, *this), m_font(CSkin::GetFont(kFontNormal)) {
    UpdateColors();
}

CWidgetBase::CWidgetBase(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
    : wxWindow(parent, id, pos, size, style, wxPanelNameStr), m_press(*this, *this),
      m_font(CSkin::GetFont(kFontNormal)) {
    UpdateColors();
}

// Makes the window for an object built with the default constructor, which has set only colours
// and font.
bool CWidgetBase::CreateFromXML(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                                long style) {
    return wxWindow::Create(parent, id, pos, size, style, wxPanelNameStr);
}

void CWidgetBase::UpdateColors() {
    for (int state = 0; state < 4; ++state) {
        // Relies on sixteen consecutive values in EColor: edge, body, outline and text for each
        // state in turn. State 2 starts at kColorWidgetEdge + 8. The reload replaces colours set
        // through the setters and does not repaint.
        const int first = kColorWidgetEdge + 4 * state;
        m_colors[state] = {CSkin::GetColor(kColorWidgetBackground), CSkin::GetColor(EColor(first)),
                           CSkin::GetColor(EColor(first + 1)), CSkin::GetColor(EColor(first + 2)),
                           CSkin::GetColor(EColor(first + 3))};
    }
}

bool CWidgetBase::SetBackgroundColour(const wxColour& colour) {
    for (SColor& colors : m_colors) {
        colors.m_background = colour;
    }
    return wxWindow::SetBackgroundColour(colour);
}

void CWidgetBase::SetEdgeColor(const wxColour& colour) {
    m_colors[0].m_edge = colour;
    Refresh();
}

void CWidgetBase::SetBodyColor(const wxColour& colour) {
    m_colors[0].m_body = colour;
    Refresh();
}

void CWidgetBase::SetTextColor(const wxColour& colour) {
    m_colors[0].m_text = colour;
    Refresh();
}

bool CWidgetBase::SetFont(const wxFont& font) {
    // Text is drawn with this copy, so it has to follow the window's font.
    m_font = font;
    return wxWindow::SetFont(font);
}

void CWidgetBase::SetMouseCursor(ECursor cursor) {
    wxSetCursor(CSkin::GetCursor(cursor));
}

bool CWidgetBase::Enable(bool enable) {
    // Refresh only marks the window for painting; the paint comes later and already sees the new
    // enabled state.
    Refresh();
    return wxWindow::Enable(enable);
}

bool CWidgetBase::Show(bool show) {
    if (!show) {
        // A press that was under way when the widget is hidden must not still count when it is
        // shown again.
        m_press.Reset();
    }
    return wxWindow::Show(show);
}

double CWidgetBase::GetScaleFactor() const {
    const CApp* app = CApp::S_Get();
    // Without an application object sizes stay unscaled.
    return app ? app->GetScaleFactor() : 1.0;
}

double CWidgetBase::GetButtonRadius() const {
    return 5.0 * GetScaleFactor();
}

void CWidgetBase::OnPressReleased() {
    if (CApp* app = CApp::S_Get()) {
        app->StealFocus();
    }
}

void CWidgetBase::DoClick() {
    // A subclass that returns false from OnClick has dealt with the click itself, and no button
    // event is sent.
    if (!OnClick()) {
        return;
    }
    wxCommandEvent event(wxEVT_BUTTON, GetId());
    event.SetEventObject(this);
    ProcessWindowEvent(event);
}

void CWidgetBase::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    const wxSize size = GetClientSize();
    // At least one pixel each way, so the paint methods never get an empty area.
    const int width = std::max(size.x, 1);
    const int height = std::max(size.y, 1);
    const SColor& colors = m_colors.at(GetColorState());
    Paint_Background(dc, width, height, colors);
    Paint(dc, width, height, colors);
}

// The pen has the fill colour, so the border pixels are covered too. An override must also fill
// the whole area, as nothing else clears it.
void CWidgetBase::Paint_Background(wxDC& dc, int width, int height, const SColor& colors) {
    dc.SetPen(wxPen(colors.m_background, 1, wxPENSTYLE_SOLID));
    dc.SetBrush(wxBrush(colors.m_background, wxBRUSHSTYLE_SOLID));
    dc.DrawRectangle(0, 0, width, height);
}

// The plain look uses neither edge nor body colour; those are there for subclasses.
void CWidgetBase::Paint(wxDC& dc, int width, int height, const SColor& colors) {
    dc.SetBrush(wxBrush(colors.m_background));
    dc.SetPen(wxPen(colors.m_outline, 1, wxPENSTYLE_SOLID));
    dc.DrawRoundedRectangle(0, 0, width, height, GetButtonRadius());
}

void CWidgetBase::DrawCenteredText(wxDC& dc, const wxRect& rect, const wxColour& colour, const wxString& text,
                                   int xOffset) {
    CDCPainter painter(dc);
    PaintCenteredText(painter, m_font, rect, colour, text, xOffset);
}

bool CWidgetBaseXmlHandler::CanHandle(wxXmlNode* node) {
    return IsOfClass(node, "CWidgetBase");
}

wxObject* CWidgetBaseXmlHandler::DoCreateResource() {
    return CreateCustom<CWidgetBase>();
}
