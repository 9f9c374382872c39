#pragma once

#include "app/controls/PnlCustomBase.h"
#include "app/controls/skin/Skin.h"

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/string.h>

#include <utility>
#include <vector>

class CBitmap;
class CButton;
class CButtonBitmap;
class CButtonSymbol;
class CButtonToolbar;
class CButtonZoom;
class CCheckBox;
class wxMenuItem;

namespace Quarn::Widget {
class CStaticText;
}

// How the single page finds and dresses its controls.
namespace TabSimple {

// The skin's colours of the page's labels and titles.
inline constexpr EColor kColorLabelDisabled = EColor(51);
inline constexpr EColor kColorLabelEnabled = EColor(52);
inline constexpr EColor kColorTitle = EColor(53);

// The background class of a control: one per horizontal panel of the page.
enum ESurface { kSurfaceToolbar = 0, kSurfaceInstr, kSurfaceGraph, kSurfaceZone, kSurfaceKbd };

wxColour S_GetBGColor(int surface);

// The descendant of parent with the layout name, or, when the layout lacks it, a hidden child of
// the class T made by its run-time class name; its background becomes that of the surface.
wxWindow* S_FindOrCreate(wxWindow& parent, const char* name, const wxClassInfo* classInfo);
template <class T> T* S_Create(wxWindow& parent, const char* name, int surface) {
    wxWindow* control = S_FindOrCreate(parent, name, wxCLASSINFO(T));
    control->SetBackgroundColour(S_GetBGColor(surface));
    return static_cast<T*>(control);
}

Quarn::Widget::CStaticText* S_CreateStaticText(wxWindow& parent, const char* name, int surface);
CButton* S_CreateButton(wxWindow& parent, const char* name, const wxString& label, int surface);
CCheckBox* S_CreateCheckBox(wxWindow& parent, const char* name, const wxString& label, int surface);
CButtonSymbol* S_CreateButtonSymbol(wxWindow& parent, const char* name, int symbol, int surface);
CButtonZoom* S_CreateZoomButton(wxWindow& parent, const char* name, const wxString& label, int icon);
CBitmap* S_CreateBitmap(wxWindow& parent, const char* name, int surface, const wxBitmap& image);
CButtonBitmap* S_CreateButtonBitmap(wxWindow& parent, const char* name, int surface, const wxBitmap& normal,
                                    const wxBitmap& hover);
CButtonToolbar* S_CreateButtonToolbar(wxWindow& parent, const char* name, int surface, const wxBitmap& normal,
                                      const wxBitmap& hover, const wxString& label);
// A plain item not yet in a menu; the menu it joins owns it.
wxMenuItem* S_CreateMenuItem(int id, const wxString& label);
// The modifier names shown in menu labels.
wxString S_GetShiftModifierStr();
wxString S_GetCtrlModifierStr();

// A label drawn in the enabled or the disabled text colour.
void S_Enable(Quarn::Widget::CStaticText& text, bool enabled);
// Lays out again the sizer that holds the window, when there is one.
void S_LayOutContainingSizer(wxWindow& window);
// Whether the text, in the control's font, fits the control's width.
bool S_Fits(const wxWindow& control, const wxString& text);
// Shows or hides the window; true when its visibility changed.
bool S_ShowChanged(wxWindow& window, bool show);
void S_IncFontPointSize(wxWindow& window, int change);
// The font, a point smaller at a time, until each text fits the room given with it; a desktop font
// larger than the one the page's sizes were drawn for keeps the texts whole in those sizes.
wxFont S_FontToFit(const wxFont& font, const std::vector<std::pair<wxString, wxSize>>& texts);

// A picture of the page by its file name (folders are ignored): the one compiled into the
// program, else the one in the application's resources folder; an empty image when neither
// exists. Under a scale factor above 1 the "@2x" variant is asked for.
wxBitmap S_GetPngResourcePath(const wxString& path);

} // namespace TabSimple
