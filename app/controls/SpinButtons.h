#pragma once

#include "app/controls/WidgetBase.h"

// The square step buttons beside a spin control's field: a plus and a minus sign on a
// rounded body. Both repeat while held.
class CButtonPlus : public CWidgetBase {
public:
    CButtonPlus();
    CButtonPlus(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0);

protected:
    void Paint(wxDC& dc, int width, int height, const SColor& colors) override;

    wxDECLARE_DYNAMIC_CLASS(CButtonPlus);
};

class CButtonMinus : public CWidgetBase {
public:
    CButtonMinus();
    CButtonMinus(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = 0);

protected:
    void Paint(wxDC& dc, int width, int height, const SColor& colors) override;

    wxDECLARE_DYNAMIC_CLASS(CButtonMinus);
};
