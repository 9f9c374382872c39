#pragma once

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <functional>

// A white bitmap drawn on through a memory device context and read back as an image.
inline wxImage DrawOnCanvas(wxSize size, const std::function<void(wxDC&)>& draw) {
    wxBitmap bitmap(size, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        draw(dc);
    }
    return bitmap.ConvertToImage();
}

// Whether any pixel inside rect (cut to the image) differs from white.
inline bool AnyInk(const wxImage& image, wxRect rect) {
    rect.Intersect(wxRect(image.GetSize()));
    for (int y = rect.y; y < rect.y + rect.height; ++y)
        for (int x = rect.x; x < rect.x + rect.width; ++x)
            if (image.GetRed(x, y) != 255 || image.GetGreen(x, y) != 255 || image.GetBlue(x, y) != 255)
                return true;
    return false;
}

// Whether some pixel inside rect (cut to the image) has exactly that colour.
inline bool HasColour(const wxImage& image, wxRect rect, const wxColour& colour) {
    rect.Intersect(wxRect(image.GetSize()));
    for (int y = rect.y; y < rect.y + rect.height; ++y)
        for (int x = rect.x; x < rect.x + rect.width; ++x)
            if (image.GetRed(x, y) == colour.Red() && image.GetGreen(x, y) == colour.Green() &&
                image.GetBlue(x, y) == colour.Blue())
                return true;
    return false;
}
