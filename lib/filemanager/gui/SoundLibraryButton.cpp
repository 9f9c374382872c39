/*
 * Draws a large button from an SVG image and two text lines, both following the button's colour
 * state. The constructor measures the lines in the bold font, derives the image size and fixes the
 * button's size from them. Paint centres everything with those stored sizes, so text or font
 * changed later would not be measured again.
 */
#include "lib/filemanager/gui/SoundLibraryButton.h"

#include "lib/filemanager/gui/SoundLibraryImages.h"

#include <wx/dc.h>

#include <algorithm>
#include <cmath>

namespace Quarn::FileManager::View {

// These constants have external linkage because the header declares them extern; a namespace-scope
// const would otherwise be private to this file.
const wxColour kTextNormalLight(0, 0, 0);
const wxColour kTextNormalDark(191, 191, 191);
const wxColour kTextHoverLight(221, 81, 74);
const wxColour kTextHoverDark(255, 255, 255);
const wxColour kTextDisabledLight(191, 191, 191);
const wxColour kTextDisabledDark(96, 96, 96);

namespace {

// The vertical layout in pixels: the image fills 0 to 48, the 14-pixel lines start at 56 and 72,
// and the second ends near 86, inside the height of 88.
constexpr int kImageHeight = 48;
constexpr int kMargin = 5;
constexpr int kHeight = 88;
constexpr int kFirstLineY = 56;
constexpr int kSecondLineY = 72;

} // namespace

CSoundLibraryButton::CSoundLibraryButton(wxWindow* parent, int id, const wxString& firstLine,
                                         const wxString& secondLine, const char* normalSvg,
                                         const char* hoverSvg, const char* disabledLightSvg,
                                         const char* disabledDarkSvg)
    : CButton(parent, id, firstLine + " " + secondLine, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE),
      m_firstLine(firstLine), m_secondLine(secondLine) {
    wxFont font(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false, "Arial");
    // The pixel height replaces the 10 points given above, so the text fits the fixed line
    // positions.
    font.SetPixelSize(wxSize(0, 14));
    SetFont(font);
    // Arial may be missing: the sizes come from the font the system really gave.
    m_firstLineSize = GetTextSize(m_firstLine);
    m_secondLineSize = GetTextSize(m_secondLine);

    // One shape sets the aspect ratio for the four images, so they need equal proportions. With 66
    // by 66 the width is 48 * 66 / 66 = 48.
    const Images::SImage& shape = Images::ButtonCacheDisabledDark;
    m_imageSize =
        wxSize(static_cast<int>(std::ceil(kImageHeight * shape.width / shape.height)), kImageHeight);
    m_normal = wxBitmapBundle::FromSVG(normalSvg, m_imageSize);
    m_hover = wxBitmapBundle::FromSVG(hoverSvg, m_imageSize);
    m_disabledLight = wxBitmapBundle::FromSVG(disabledLightSvg, m_imageSize);
    m_disabledDark = wxBitmapBundle::FromSVG(disabledDarkSvg, m_imageSize);

    // The widest part decides, with a margin on both sides: a line of 100 pixels gives 100 + 2 * 5
    // = 110.
    m_minSize =
        wxSize(std::max({m_firstLineSize.x, m_secondLineSize.x, m_imageSize.x}) + 2 * kMargin, kHeight);
    SetSize(wxRect(GetPosition(), m_minSize));
    SetMinSize(m_minSize);
}

void CSoundLibraryButton::Paint(wxDC& dc, int, int, const SColor&) {
    const bool dark = IsDark();
    const int state = GetColorState();
    const wxBitmapBundle* image = &m_normal;
    wxColour text = dark ? kTextNormalDark : kTextNormalLight;
    // State 3 draws as disabled, 1 and 2 share the hover look, and the rest is normal. Normal and
    // hover have one image for both appearances; there only the text colour changes.
    if (state == 3) {
        image = dark ? &m_disabledDark : &m_disabledLight;
        text = dark ? kTextDisabledDark : kTextDisabledLight;
    } else if (state == 1 || state == 2) {
        image = &m_hover;
        text = dark ? kTextHoverDark : kTextHoverLight;
    }
    // Centring uses m_minSize, not the size passed in: a 48-pixel image in 110 starts at x = 31.
    // GetBitmapFor picks the bitmap for the window's display scale.
    dc.DrawBitmap(image->GetBitmapFor(this), (m_minSize.x - m_imageSize.x) / 2, 0, true);
    dc.SetFont(GetButtonFont());
    dc.SetTextForeground(text);
    dc.DrawText(m_firstLine, (m_minSize.x - m_firstLineSize.x) / 2, kFirstLineY);
    dc.DrawText(m_secondLine, (m_minSize.x - m_secondLineSize.x) / 2, kSecondLineY);
}

} // namespace Quarn::FileManager::View
