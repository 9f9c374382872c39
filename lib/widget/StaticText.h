#pragma once

#include <wx/stattext.h>

namespace Quarn::Widget {

// A static text that paints no background of its own, so the parent's shows, and can
// switch between bold and normal or grow its font; layouts create it as "CStaticText".
class CStaticText : public wxStaticText {
public:
    CStaticText() = default;
    CStaticText(wxWindow* parent, int id, const wxString& label);

    // The system's face of the swiss family at the current point size, bold or normal.
    void SetBold(bool bold);
    void IncSize(int delta);

private:
    void OnEraseBackGround(wxEraseEvent&) {}

    wxDECLARE_DYNAMIC_CLASS(CStaticText);
    wxDECLARE_EVENT_TABLE();
};

} // namespace Quarn::Widget
