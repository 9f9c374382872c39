#include "Src/Tab/Simple/SimpleControls.h"

#include "app/controls/Bitmap.h"
#include "app/controls/Button.h"
#include "app/controls/ButtonBitmap.h"
#include "app/controls/ButtonToolbar.h"
#include "app/controls/ButtonZoom.h"
#include "app/controls/CheckBox.h"
#include "app/controls/Tooltip.h"
#include "app/controls/skin/Skin.h"
#include "app/core/App.h"
#include "lib/widget/StaticText.h"
#include "resources/catalogue/LayoutCatalogue.h"

#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/menu.h>
#include <wx/mstream.h>
#include <wx/sizer.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <memory>

namespace TabSimple {

namespace {

// The layout set that carries the page's pictures; blanks of their file names are written as
// underscores there.
constexpr char kPictureSet[] = "resVZSimple";
constexpr char kPictureFolder[] = "icons_simple_";

// "BTN Keyboard On.png" is looked up as "icons_simple_BTN_Keyboard_On.png". A missing or
// undecodable picture gives an invalid bitmap, which the caller tests with IsOk to choose its
// fallback.
wxBitmap CompiledPicture(const wxString& fileName) {
    wxString stored = fileName;
    stored.Replace(" ", "_");
    wxFileSystem fileSystem;
    const std::unique_ptr<wxFSFile> file(
        fileSystem.OpenFile("memory:" + LayoutMemoryName(kPictureSet, kPictureFolder + stored)));
    if (!file) {
        return wxBitmap();
    }
    // Decoding needs the PNG handler, so it is added on first need; wxImage takes ownership of it,
    // and the check keeps it from being added twice.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) {
        wxImage::AddHandler(new wxPNGHandler);
    }
    const wxImage image(*file->GetStream(), wxBITMAP_TYPE_PNG);
    return image.IsOk() ? wxBitmap(image) : wxBitmap();
}

} // namespace

// The surface number is the offset from kColorSurface0, so ESurface must keep the order of the
// skin's surface colours. A number outside the enum gives colour 0.
wxColour S_GetBGColor(int surface) {
    switch (surface) {
    case kSurfaceToolbar:
    case kSurfaceInstr:
    case kSurfaceGraph:
    case kSurfaceZone:
    case kSurfaceKbd:
        return CSkin::GetColor(EColor(kColorSurface0 + surface));
    default:
        return CSkin::GetColor(EColor(0));
    }
}

wxWindow* S_FindOrCreate(wxWindow& parent, const char* name, const wxClassInfo* classInfo) {
    // FindWindow searches nested children too, so a control is found inside whichever panel holds
    // it. It matches by id only: the layout must give that name to a control of the requested
    // class, because S_Create casts without a check.
    if (wxWindow* control = parent.FindWindow(wxXmlResource::GetXRCID(name))) {
        return control;
    }
    return static_cast<wxWindow*>(CreateHiddenControl(&parent, classInfo->GetClassName(), name));
}

Quarn::Widget::CStaticText* S_CreateStaticText(wxWindow& parent, const char* name, int surface) {
    auto* text = S_Create<Quarn::Widget::CStaticText>(parent, name, surface);
    text->SetFont(CSkin::GetFont(kFontNormal));
    text->SetForegroundColour(CSkin::GetColor(kColorLabelEnabled));
    return text;
}

CButton* S_CreateButton(wxWindow& parent, const char* name, const wxString& label, int surface) {
    auto* button = S_Create<CButton>(parent, name, surface);
    button->SetText(label);
    return button;
}

CCheckBox* S_CreateCheckBox(wxWindow& parent, const char* name, const wxString& label, int surface) {
    auto* box = S_Create<CCheckBox>(parent, name, surface);
    box->SetText(label);
    return box;
}

CButtonSymbol* S_CreateButtonSymbol(wxWindow& parent, const char* name, int symbol, int surface) {
    auto* button = S_Create<CButtonSymbol>(parent, name, surface);
    button->SetSegment(CButtonSymbol::ESymbol(symbol));
    return button;
}

CButtonZoom* S_CreateZoomButton(wxWindow& parent, const char* name, const wxString& label, int icon) {
    auto* button = S_Create<CButtonZoom>(parent, name, kSurfaceGraph);
    button->SetText(label);
    button->SetZoomIcon(CButtonZoom::EZoomIcon(icon));
    return button;
}

CBitmap* S_CreateBitmap(wxWindow& parent, const char* name, int surface, const wxBitmap& image) {
    auto* bitmap = S_Create<CBitmap>(parent, name, surface);
    bitmap->Config(image, CSkin::GetColor(kColorTitle));
    bitmap->Enable();
    return bitmap;
}

CButtonBitmap* S_CreateButtonBitmap(wxWindow& parent, const char* name, int surface, const wxBitmap& normal,
                                    const wxBitmap& hover) {
    auto* button = S_Create<CButtonBitmap>(parent, name, surface);
    button->Config(normal, hover, CSkin::GetColor(kColorTitle));
    button->Enable();
    return button;
}

CButtonToolbar* S_CreateButtonToolbar(wxWindow& parent, const char* name, int surface, const wxBitmap& normal,
                                      const wxBitmap& hover, const wxString& label) {
    auto* button = S_Create<CButtonToolbar>(parent, name, surface);
    button->Config(normal, hover, label, CSkin::GetColor(kColorTitle), CSkin::GetFont(kFontNormal));
    button->Enable();
    return button;
}

// Created with no parent menu.
wxMenuItem* S_CreateMenuItem(int id, const wxString& label) {
    return new wxMenuItem(nullptr, id, label, wxEmptyString, wxITEM_NORMAL, nullptr);
}

// The desktop here names the modifiers in words.
wxString S_GetShiftModifierStr() {
    return "Shift+";
}

wxString S_GetCtrlModifierStr() {
    return "Ctrl+";
}

void S_Enable(Quarn::Widget::CStaticText& text, bool enabled) {
    text.SetForegroundColour(CSkin::GetColor(enabled ? kColorLabelEnabled : kColorLabelDisabled));
    text.Refresh();
}

// The change is relative to the window's present font, so repeated calls add up; set a new base
// font before calling this, not after.
void S_IncFontPointSize(wxWindow& window, int change) {
    wxFont font = window.GetFont();
    font.SetPointSize(font.GetPointSize() + change);
    window.SetFont(font);
}

// Tries the given size first, then one point less each round. If the texts overflow at 10 and 9
// but fit at 8, the result is 8. If 7 still overflows, 6 is returned without being measured, so
// the smallest size does not promise a fit. An empty list leaves the font as it is.
wxFont S_FontToFit(const wxFont& font, const std::vector<std::pair<wxString, wxSize>>& texts) {
    // Below this a text is no longer read comfortably: the steps end there.
    constexpr int kSmallestPointSize = 6;
    wxMemoryDC dc;
    wxFont fitted = font;
    for (; fitted.GetPointSize() > kSmallestPointSize; fitted.SetPointSize(fitted.GetPointSize() - 1)) {
        dc.SetFont(fitted);
        if (std::all_of(texts.begin(), texts.end(), [&dc](const auto& text) {
                const wxSize extent = dc.GetTextExtent(text.first);
                return extent.x <= text.second.x && extent.y <= text.second.y;
            })) {
            break;
        }
    }
    return fitted;
}

wxBitmap S_GetPngResourcePath(const wxString& path) {
    wxString name = wxFileName(path).GetFullName();
    const CApp* app = CApp::S_Get();
    if (app && app->GetScaleFactor() > 1.0 && name.EndsWith(".png")) {
        name = name.Left(name.length() - 4) + "@2x.png";
    }
    const wxBitmap compiled = CompiledPicture(name);
    return compiled.IsOk() ? compiled : Tooltip::S_GetPngResourcePath(name);
}

void S_LayOutContainingSizer(wxWindow& window) {
    if (wxSizer* sizer = window.GetContainingSizer()) {
        sizer->Layout();
    }
}

// The return value lets a caller lay out again only after a real change.
bool S_ShowChanged(wxWindow& window, bool show) {
    if (window.IsShown() == show) {
        return false;
    }
    window.Show(show);
    return true;
}

} // namespace TabSimple
