/*
 * Keeps a window registered with the engine for its whole life, fits the keyboard drawing to a
 * given width and paints it on request.
 */
#include "tests/app/kbd/KeyboardWindow.h"

#include "app/kbd/Engine.h"

#include <wx/dcclient.h>

CKeyboardWindow::CKeyboardWindow(wxWindow* parent, Kbd::CEngine& engine)
    : wxWindow(parent, wxID_ANY), m_engine(engine), m_base(engine) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CKeyboardWindow::OnPaint, this);
    m_engine.Register(this);
}

CKeyboardWindow::~CKeyboardWindow() {
    m_engine.Unregister(this);
}

void CKeyboardWindow::FitToWidth(int width) {
    Kbd::SSize size;
    wxSize panelSize = GetSize();
    // The window is resized only when the calculation returns true; the key sizes are applied
    // either way.
    if (m_base.CalcPanelSize(wxSize(width, 0), &size, &panelSize))
        SetSize(panelSize);
    m_base.SetKbdSize(size);
}

void CKeyboardWindow::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    const wxSize size = GetClientSize();
    m_base.Paint(dc, size.x, size.y);
    ++m_paints;
}
