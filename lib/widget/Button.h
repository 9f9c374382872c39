#pragma once

#include "lib/widget/ButtonBase.h"

namespace Quarn::Widget {

// The in-house push button with a centred text label; the label is also its help text.
class CButton : public CButtonBase {
public:
    CButton(wxWindow* parent, int id, const wxString& label, const wxPoint& pos = wxDefaultPosition,
            const wxSize& size = wxDefaultSize, long style = 0);

    void SetLabel(const wxString& label) override;
    wxString GetLabel() const override { return m_label; }
    wxString GetLabelText() const override { return m_label; }

protected:
    void Paint(wxDC& dc, int width, int height, const SColor& colors) override;

private:
    wxString m_label;
};

} // namespace Quarn::Widget
