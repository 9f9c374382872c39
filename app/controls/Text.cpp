#include "app/controls/Text.h"

#include "app/controls/Bitmap.h"
#include "app/controls/Painter.h"

wxIMPLEMENT_DYNAMIC_CLASS(CText, CWidgetBase);

CText::CText(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
    : TPaintedWidget(parent, id, pos, size, style) {}

bool CText::CreateFromXML(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style) {
    CWidgetBase::CreateFromXML(parent, id, pos, size, style);
    return true;
}

void CText::Config(const wxString& text, const wxColour& colour, const wxFont& font) {
    m_string = text;
    SetFont(font);
    SetForegroundColour(colour);
    UpdateSize();
}

void CText::SetText(const wxString& text) {
    m_string = text;
    UpdateSize();
    Refresh();
}

void CText::UpdateSize() {
    FitWindow(*this, GetTextExtent(m_string));
}

void CText::Draw(IPainter& painter, int width, int height, const SColor&) {
    // The window is as large as its text: centred without the lift a button's label takes, which
    // would cut the tops of the capitals of a font with no room above them.
    painter.SetFont(GetWidgetFont());
    painter.SetTextForeground(GetForegroundColour());
    const wxSize extent = painter.GetTextExtent(m_string);
    painter.DrawText(m_string, (width - extent.x) / 2, (height - extent.y) / 2);
}
