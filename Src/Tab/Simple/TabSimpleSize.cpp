// The simple page's three layouts, chosen by the page's width.

#include "Src/Panel/TopPanel.h"
#include "Src/Tab/Simple/SimpleControls.h"
#include "Src/Tab/Simple/TabSimple.h"
#include "app/controls/Button.h"
#include "app/controls/ButtonToggle.h"
#include "app/controls/ButtonTransport.h"
#include "app/controls/ButtonZoom.h"
#include "app/controls/CheckBox.h"
#include "app/controls/Combo.h"
#include "app/controls/Progress.h"
#include "app/controls/Slider.h"
#include "app/controls/SpinCtrlCustom.h"
#include "app/controls/TextCtrl.h"
#include "app/core/App.h"
#include "lib/widget/StaticText.h"

#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/wupdlock.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

using namespace TabSimple;

namespace {

using SizeTable = CTabSimple::SizeTable;

constexpr int kMediumFrom = 1250;
constexpr int kLargeFrom = 1350;

const SizeTable kTransport{wxSize(35, 23), wxSize(40, 27), wxSize(40, 27)};
const SizeTable kVolume{wxSize(40, 21), wxSize(120, 23), wxSize(120, 23)};
const SizeTable kZoom{wxSize(75, 23), wxSize(90, 27), wxSize(90, 27)};
const SizeTable kSpin{wxSize(81, 23), wxSize(105, 27), wxSize(125, 27)};
const SizeTable kMonitor{wxSize(75, 23), wxSize(120, 27), wxSize(120, 27)};
const SizeTable kDynamics{wxSize(100, 23), wxSize(120, 27), wxSize(120, 27)};
const SizeTable kLoopBoxes{wxSize(125, 23), wxSize(155, 27), wxSize(155, 27)};
const SizeTable kLoopTune{wxSize(25, 23), wxSize(30, 27), wxSize(30, 27)};
const SizeTable kFades{wxSize(35, 23), wxSize(50, 27), wxSize(50, 27)};
const SizeTable kToggles{wxSize(40, 23), wxSize(45, 27), wxSize(45, 27)};
const SizeTable kTransfer{wxSize(210, 23), wxSize(230, 27), wxSize(230, 27)};
const SizeTable kSizeTexts{wxSize(50, -1), wxSize(90, -1), wxSize(90, -1)};
const SizeTable kProgress{wxSize(210, 6), wxSize(230, 6), wxSize(230, 6)};
const SizeTable kManage{wxSize(160, 23), wxSize(200, 27), wxSize(200, 27)};
const SizeTable kName{wxSize(150, 23), wxSize(250, 27), wxSize(250, 27)};
const SizeTable kCategory{wxSize(120, 23), wxSize(160, 27), wxSize(160, 27)};
const SizeTable kWavFile{wxSize(150, 23), wxSize(230, 27), wxSize(290, 27)};

double ScaleFactor() {
    const CApp* app = CApp::S_Get();
    return app ? app->GetScaleFactor() : 1.0;
}

// An extent of the table under the scale factor; the toolkit's default marker stays.
int Scaled(int extent) {
    return extent == -1 ? -1 : int(std::lround(extent * ScaleFactor()));
}

wxSize Scaled(const SizeTable& table, CTabSimple::EUISize size) {
    return wxSize(Scaled(table[size].x), Scaled(table[size].y));
}

// The skin's font of the layout, as the desktop's font makes it.
const wxFont& SkinLayoutFont(CTabSimple::EUISize size) {
    return CSkin::GetFont(size == CTabSimple::kSizeSmall ? kFontSmall : kFontNormal);
}

// A text takes the room of the widest text it shows, at least the width given, measured in the
// font it has now (see FitLabel).
void FitRoom(wxStaticText& text, const wxString& widest, int width) {
    const wxSize extent = text.GetTextExtent(widest);
    const wxSize room(std::max(width, extent.x), extent.y);
    text.SetSize(room);
    text.SetMinSize(room);
    S_LayOutContainingSizer(text);
}

// A label takes the extent of its text in the font given, measured in that font: the toolkit's
// own measure keeps the font the label had until it restyles the label after this pass, and the
// label would keep that extent until a later pass in the same font.
void FitLabel(wxStaticText& label, const wxFont& font) {
    label.SetFont(font);
    FitRoom(label, label.GetLabelText(), 0);
}

// For tests that drive the program from outside (WXTRACE=layout): the layout the page took, and each
// label narrower than its text in its font.
void TraceLayout(CTabSimple::EUISize size, std::initializer_list<wxStaticText*> labels) {
    wxLogTrace("layout", "%s",
               size == CTabSimple::kSizeSmall    ? "small"
               : size == CTabSimple::kSizeMedium ? "medium"
                                                 : "large");
    for (const wxStaticText* label : labels) {
        const int needed = label->GetTextExtent(label->GetLabelText()).x;
        if (label->GetSize().x < needed) {
            wxLogTrace("layout", "cut %s: %d of %d", label->GetName(), label->GetSize().x, needed);
        }
    }
}

} // namespace

void CTabSimple::OnSize(wxSizeEvent& event) {
    HandleUISize(event);
    if (m_textStatus) {
        FitStatusText(event.GetSize().x);
    }
    event.Skip();
}

const wxFont& CTabSimple::LayoutFont(EUISize size) {
    wxFont& font = m_layoutFonts[size];
    if (font.IsOk()) {
        return font;
    }
    // A button's text keeps clear of its one-pixel edge by a pixel each side.
    const wxSize buttonEdges(4, 2);
    std::vector<std::pair<wxString, wxSize>> texts;
    for (const auto& [table, buttons] :
         std::initializer_list<std::pair<const SizeTable&, std::vector<CButton*>>>{
             {kZoom, {m_zoomAll, m_zoomSample, m_zoomStart, m_zoomLoop}},
             {kTransfer, {m_cancel}},
             {kManage, {m_manage}}}) {
        for (const CButton* button : buttons) {
            texts.emplace_back(button->GetText(), Scaled(table, size) - buttonEdges);
        }
    }
    for (const char* label : {s_kSaveAndTransfer, s_kGenerateAndTransfer, s_kSave, s_kGenerate}) {
        texts.emplace_back(label, Scaled(kTransfer, size) - buttonEdges);
    }
    for (const CCheckBox* box : {m_loopQuantize, m_loopOutline}) {
        const wxSize room = Scaled(kLoopBoxes, size);
        texts.emplace_back(box->GetText(), wxSize(box->GetTextRoom(room), room.y));
    }
    font = S_FontToFit(SkinLayoutFont(size), texts);
    return font;
}

void CTabSimple::ChangeSize(wxWindow& window, const SizeTable& table, EUISize size, EFont font) {
    if (font == kFontOfLayout) {
        window.SetFont(LayoutFont(size));
    }
    wxSize scaled = Scaled(table, size);
    // The tables' widths suit another platform's fonts: a check box whose text is wider here takes
    // the width its text needs.
    if (const auto* box = dynamic_cast<const CCheckBox*>(&window); box && scaled.y > 0) {
        scaled.x = std::max(scaled.x, box->GetWidthForText(scaled.y));
    }
    window.SetSize(wxDefaultCoord, wxDefaultCoord, scaled.x, scaled.y, wxSIZE_USE_EXISTING);
    window.SetMinSize(scaled);
    S_LayOutContainingSizer(window);
}

void CTabSimple::FitInstrumentTexts(EUISize size) {
    // The instrument's texts keep their size beside the layout's fonts: they step down as far.
    wxFont font = CSkin::GetFont(kFontNormal);
    font.SetPointSize(font.GetPointSize() + LayoutFont(size).GetPointSize() -
                      SkinLayoutFont(size).GetPointSize());
    for (wxWindow* text :
         std::initializer_list<wxWindow*>{m_textConnected, m_textAvailableSpace, m_textInstrSize}) {
        text->SetFont(font);
    }
    // The small layout shows the free space without its word: room for the widest number, in the
    // others for the widest whole text. The size has room for its widest number with its unit,
    // and shows its word where that fits too.
    const bool words = size != kSizeSmall;
    FitRoom(*m_textConnected, s_kNoConnection, 0);
    FitRoom(*m_textAvailableSpace, S_FreeSpaceText(s_kLargestFreeSpace, words), Scaled(kSizeTexts[size].x));
    FitRoom(*m_textInstrSize, CTopPanel::S_GetSizeStr(s_kLargestFreeSpace, CTopPanel::kLengthShort),
            Scaled(kSizeTexts[size].x));
}

void CTabSimple::HandleUISize(const wxSizeEvent& event) {
    if (!m_textFile) {
        m_uiSize = kSizeNone;
        return;
    }
    const double scale = ScaleFactor();
    const int width = event.GetSize().x;
    const EUISize size = width < int(kMediumFrom * scale)  ? kSizeSmall
                         : width < int(kLargeFrom * scale) ? kSizeMedium
                                                           : kSizeLarge;
    if (size == m_uiSize) {
        return;
    }
    m_uiSize = size;
    wxWindowUpdateLocker frozen(this);
    m_logo->Show(size == kSizeLarge);
    m_textFile->SetFont(CSkin::GetFont(size == kSizeSmall ? kFontNormal : kFontLarge));
    FitInstrumentTexts(size);

    for (const auto& [table, controls] :
         std::initializer_list<std::pair<const SizeTable&, std::vector<wxWindow*>>>{
             {kTransport, {m_play}},
             {kTransport, {m_record}},
             {kVolume, {m_volume}},
             {kZoom, {m_zoomAll, m_zoomSample, m_zoomStart, m_zoomLoop}}}) {
        for (wxWindow* control : controls) {
            ChangeSize(*control, table, size, kFontOfLayout);
        }
    }
    for (CSpinCtrlCustom* spin : {m_spinFadeOut, m_spinGain, m_spinDetune, m_spinLoopXFade, m_spinRootKey}) {
        spin->ChangeSize(wxSize(Scaled(kSpin[size].x), Scaled(kSpin[size].y)));
        S_LayOutContainingSizer(*spin);
        spin->ChangeFont(LayoutFont(size));
    }
    m_monitor->SetText(size == kSizeSmall ? "THRESH" : "THRESHOLD");
    ChangeSize(*m_monitor, kMonitor, size, kFontOfLayout);
    for (const auto& [table, controls, font] :
         std::initializer_list<std::tuple<const SizeTable&, std::vector<wxWindow*>, EFont>>{
             {kDynamics, {m_dynamics}, kFontOfLayout},
             {kLoopBoxes, {m_loopQuantize, m_loopOutline}, kFontOfLayout},
             {kLoopTune, {m_loopTunePlus, m_loopTuneMinus}, kFontOfLayout},
             {kFades, {m_fadeIn, m_fadeOut}, kFontOfLayout},
             {kToggles,
              {m_unpitched, m_loopEnable, m_removeZone, m_selectZone, m_selectZoneAll},
              kFontOfLayout},
             {kTransfer, {m_transfer, m_cancel}, kFontOfLayout},
             {kProgress, {m_progress}, kFontKept},
             {kManage, {m_manage}, kFontOfLayout}}) {
        for (wxWindow* control : controls) {
            ChangeSize(*control, table, size, font);
        }
    }
    m_name->SetFont(CSkin::GetFont(size == kSizeSmall ? kFontNormal : kFontLarge));
    ChangeSize(*m_name, kName, size, kFontKept);
    ChangeSize(*m_category, kCategory, size, kFontOfLayout);
    ChangeSize(*m_wavFile, kWavFile, size, kFontOfLayout);
    const std::initializer_list<wxStaticText*> labels{
        m_textFade,          m_textFadeOut,    m_textUnpitched, m_textRootKey,  m_textLoopEnable,
        m_textLoopAdjust,    m_textLoopXFade,  m_textLevel,     m_textTune,     m_textSelectZone,
        m_textSelectZoneAll, m_textRemoveZone, m_textInstrName, m_textDynamics, m_textInstrCategory};
    for (wxStaticText* label : labels) {
        FitLabel(*label, LayoutFont(size));
    }
    Layout();
    ShowInstrumentSize();
    UpdateStatus(true);
    TraceLayout(size, labels);
}
