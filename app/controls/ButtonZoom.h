#pragma once

#include "app/controls/Button.h"

// A labelled button that can show a magnifier icon left of its label.
class CButtonZoom : public CButton {
public:
    enum EZoomIcon { kIconNone = 0, kIconFit, kIconZoomIn, kIconZoomOut };

    CButtonZoom() = default;
    CButtonZoom(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
        : CButton(parent, id, pos, size, style) {}

    // Shows with the next repaint.
    void SetZoomIcon(EZoomIcon icon) { m_icon = icon; }

    void Draw(IPainter& painter, int width, int height, const SColor& colors) override;

private:
    void DrawIcon(IPainter& painter, const wxRect& area, const SColor& colors) const;

    EZoomIcon m_icon = kIconNone;

    wxDECLARE_DYNAMIC_CLASS(CButtonZoom);
};
