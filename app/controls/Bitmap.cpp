/*
 * Shows one bitmap as a widget: Config stores it and fixes the window to its logical size, and
 * Draw copies it at the width and height it is handed.
 */
#include "app/controls/Bitmap.h"

#include "app/controls/Painter.h"

wxIMPLEMENT_DYNAMIC_CLASS(CBitmap, CWidgetBase);

CBitmap::CBitmap(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
    : TPaintedWidget(parent, id, pos, size, style) {}

bool CBitmap::CreateFromXML(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style) {
    CWidgetBase::CreateFromXML(parent, id, pos, size, style);
    return true;
}

void CBitmap::Config(const wxBitmap& bitmap, const wxColour& colour) {
    m_bitmap = bitmap;
    m_colour = colour;
    FitWindow(*this, bitmap.GetLogicalSize());
}

void CBitmap::Draw(IPainter& painter, int width, int height, const SColor&) {
    // A default-constructed control holds no valid bitmap and paints nothing until it gets one.
    if (m_bitmap.IsOk()) {
        painter.CopyBitmap(m_bitmap, width, height);
    }
}

void FitWindow(wxWindow& window, const wxSize& size) {
    window.SetSize(size);
    window.SetMinSize(size);
}
