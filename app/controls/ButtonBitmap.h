#pragma once

#include "app/controls/PaintedWidget.h"

#include <wx/bitmap.h>

// A button that is a picture: the highlight bitmap while hovered or highlighted by its
// owner, the normal one otherwise and while pressed.
class CButtonBitmap : public TPaintedWidget<CWidgetBase> {
public:
    CButtonBitmap() = default;
    CButtonBitmap(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style);

    bool Create(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style);
    bool CreateFromXML(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style) override;
    bool SetBackgroundColour(const wxColour& colour) override {
        return CWidgetBase::SetBackgroundColour(colour);
    }

    // Sizes the button to the normal bitmap; the colour is kept, painting does not use it.
    void Config(const wxBitmap& normal, const wxBitmap& highlight, const wxColour& colour);
    // No resize and no repaint.
    void SetBitmaps(const wxBitmap& normal, const wxBitmap& highlight);
    // No repaint.
    void SetHover(bool highlight) { m_highlight = highlight; }
    bool IsHoverForced() const { return m_highlight; }
    // The bitmap a repaint would show now.
    const wxBitmap& GetShownBitmap() const;

    void Draw(IPainter& painter, int width, int height, const SColor& colors) override;

private:
    wxBitmap m_normal;
    wxBitmap m_highlightBitmap;
    wxColour m_colour;
    wxColour m_background;
    bool m_highlight = false;

    wxDECLARE_DYNAMIC_CLASS(CButtonBitmap);
    wxDECLARE_EVENT_TABLE();
};
