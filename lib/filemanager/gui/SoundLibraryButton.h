#pragma once

// The large button of the sound-library panel: a 48-pixel state image over two centred bold
// text lines ("Transfer" over "To Instrument"). Only the drawing is its own; clicks, hover,
// press, enabling and help text are the in-house button's.

#include "lib/widget/Button.h"

#include <wx/bmpbndl.h>

namespace Quarn::FileManager::View {

extern const wxColour kTextNormalLight;
extern const wxColour kTextNormalDark;
extern const wxColour kTextHoverLight;
extern const wxColour kTextHoverDark;
extern const wxColour kTextDisabledLight;
extern const wxColour kTextDisabledDark;

class CSoundLibraryButton : public Widget::CButton {
public:
    // The four SVG documents draw the normal, hover, disabled-light and disabled-dark states.
    CSoundLibraryButton(wxWindow* parent, int id, const wxString& firstLine, const wxString& secondLine,
                        const char* normalSvg, const char* hoverSvg, const char* disabledLightSvg,
                        const char* disabledDarkSvg);

    wxSize GetImageSize() const { return m_imageSize; }
    wxSize GetFirstLineSize() const { return m_firstLineSize; }
    wxSize GetSecondLineSize() const { return m_secondLineSize; }

protected:
    void Paint(wxDC& dc, int width, int height, const SColor& colors) override;

private:
    wxString m_firstLine;
    wxString m_secondLine;
    wxBitmapBundle m_normal;
    wxBitmapBundle m_hover;
    wxBitmapBundle m_disabledLight;
    wxBitmapBundle m_disabledDark;
    wxSize m_firstLineSize;
    wxSize m_secondLineSize;
    wxSize m_imageSize;
    wxSize m_minSize;
};

} // namespace Quarn::FileManager::View
