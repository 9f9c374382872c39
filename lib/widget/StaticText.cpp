#include "lib/widget/StaticText.h"

namespace Quarn::Widget {

wxIMPLEMENT_DYNAMIC_CLASS(CStaticText, wxStaticText);

wxBEGIN_EVENT_TABLE(CStaticText, wxStaticText) EVT_ERASE_BACKGROUND(CStaticText::OnEraseBackGround)
    wxEND_EVENT_TABLE()

        CStaticText::CStaticText(wxWindow* parent, int id, const wxString& label)
    : wxStaticText(parent, id, label, wxDefaultPosition, wxDefaultSize, 0, "staticText") {}

void CStaticText::SetBold(bool bold) {
    SetFont(wxFont(GetFont().GetPointSize(), wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL,
                   bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL, false, wxEmptyString,
                   wxFONTENCODING_DEFAULT));
}

void CStaticText::IncSize(int delta) {
    wxFont font = GetFont();
    font.SetPointSize(font.GetPointSize() + delta);
    SetFont(font);
}

} // namespace Quarn::Widget
