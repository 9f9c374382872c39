#pragma once

#include "app/controls/PaintedWidget.h"

#include <wx/bitmap.h>

// A static picture, as large as its bitmap once configured.
class CBitmap : public TPaintedWidget<CWidgetBase> {
public:
    CBitmap() = default;
    CBitmap(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style);

    bool CreateFromXML(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style) override;
    // The colour is kept with the control; painting does not use it.
    void Config(const wxBitmap& bitmap, const wxColour& colour);
    // No resize and no repaint.
    void SetBitmap(const wxBitmap& bitmap) { m_bitmap = bitmap; }

    void Draw(IPainter& painter, int width, int height, const SColor& colors) override;

private:
    wxBitmap m_bitmap;
    wxColour m_colour;

    wxDECLARE_DYNAMIC_CLASS(CBitmap);
};

// Resizes the window to size and makes that its minimum size, keeping its position.
void FitWindow(wxWindow& window, const wxSize& size);
