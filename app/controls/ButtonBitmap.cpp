/*
 * Paints a button as one of two bitmaps, chosen at each repaint from the press state, the colour
 * state and the owner's highlight flag. Both constructing with arguments and CreateFromXML go
 * through Create; Config then supplies the bitmaps and the size.
 */
#include "app/controls/ButtonBitmap.h"

#include "app/controls/Bitmap.h"
#include "app/controls/Painter.h"

wxIMPLEMENT_DYNAMIC_CLASS(CButtonBitmap, CWidgetBase);

wxBEGIN_EVENT_TABLE(CButtonBitmap, CWidgetBase) wxEND_EVENT_TABLE()

    CButtonBitmap::CButtonBitmap(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                                 long style) {
    Create(parent, id, pos, size, style);
}

bool CButtonBitmap::Create(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style) {
    CWidgetBase::CreateFromXML(parent, id, pos, size, style);
    return true;
}

bool CButtonBitmap::CreateFromXML(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                                  long style) {
    return Create(parent, id, pos, size, style);
}

void CButtonBitmap::Config(const wxBitmap& normal, const wxBitmap& highlight, const wxColour& colour) {
    SetBitmaps(normal, highlight);
    // Only the normal bitmap sets the size; the highlight bitmap is drawn at the same width and
    // height.
    FitWindow(*this, normal.GetLogicalSize());
    m_colour = colour;
    m_background = GetBackgroundColour();
}

void CButtonBitmap::SetBitmaps(const wxBitmap& normal, const wxBitmap& highlight) {
    m_normal = normal;
    m_highlightBitmap = highlight;
}

const wxBitmap& CButtonBitmap::GetShownBitmap() const {
    const bool pressed = GetPressScheme().IsPressed();
    // Pressing wins over both hover and the owner's highlight.
    return !pressed && (GetColorState() == 1 || m_highlight) ? m_highlightBitmap : m_normal;
}

void CButtonBitmap::Draw(IPainter& painter, int width, int height, const SColor&) {
    // Both bitmaps must be valid, even though only one is drawn.
    if (m_normal.IsOk() && m_highlightBitmap.IsOk()) {
        painter.CopyBitmap(GetShownBitmap(), width, height);
    }
}
