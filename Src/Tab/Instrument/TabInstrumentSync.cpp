// What the instrument page shows of the project: the controls at every change set, the
// name parts taken from the project file's name, the name monitor and the category lists.
#include "Src/Tab/Instrument/TabInstrument.h"

#include "Src/Panel/Keyboard/PnlMapView.h"
#include "Src/Panel/Keyboard/PnlNoteAttrGraph.h"
#include "Src/Panel/TopPanel.h"
#include "app/controls/SpinCtrl.h"
#include "app/controls/SpinCtrlNote.h"
#include "app/controls/SpinCtrldB.h"
#include "app/encode/CodecSelect.h"
#include "app/namemonitor/CategoryList.h"
#include "app/namemonitor/NameMonitor.h"
#include "app/namemonitor/VSMPName.h"
#include "app/project/MediaFile.h"
#include "app/project/NoteNames.h"
#include "app/project/Project.h"
#include "lib/widget/StaticText.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

using Project::EParamGlobal;
using Project::EParamStroke;
using Project::EParamZone;

// The index GetCategoryIndex gives for a pair that is not in the list; it must be tested before
// the cast to int, which would turn it into -1.
constexpr uint32_t kNotListed = 0xFFFFFFFF;

// Gives the label the background of the result and repaints it at once.
void S_SetTextColor(wxStaticText& label, NameMonitor::EResult result) {
    // The result of formatting is shown by the background colour; the text colour stays as it is.
    const NameMonitor::SColour colour = NameMonitor::GetTextColor(result);
    label.SetBackgroundColour(wxColour(colour.m_red, colour.m_green, colour.m_blue));
    label.Refresh();
    label.Update();
}

void ShowDisplay(wxStaticText& label, const NameMonitor::SDisplay& display) {
    label.SetLabel(display.m_text);
    S_SetTextColor(label, display.m_result);
}

// The suffix of a sample name of the format, or none for a format without one.
const char* FormatSuffix(Dufa::VeskSmp::EFormat format) {
    // The leading space belongs to the suffix, as it follows the name directly. A null result
    // tells OnSynchronize to keep the text it has.
    switch (format) {
    case Dufa::VeskSmp::kFormat1:
        return " v";
    case Dufa::VeskSmp::kFormat2:
        return " 2.";
    case Dufa::VeskSmp::kFormat3:
        return " 3.";
    case Dufa::VeskSmp::kFormat4:
        return " 4.";
    default:
        return nullptr;
    }
}

} // namespace

// Asks the codec selection on each call and keeps no copy, so a changed output format takes effect
// at the next synchronisation.
Dufa::VeskSmp::EFormat CTabInstrument::S_GetOutputFormat() {
    return CCodecSelect::S_Get()->GetCodec(Project::EOutputCodec{3}).m_format;
}

// Takes the name parts from the project's file name without folder and extension, so a file
// Piano.ext is parsed as Piano. Members are filled before the fields, and the displays are
// refreshed at the end from the members.
void CTabInstrument::OnProjectOpen(const Project::CProject& project) {
    m_mapView->OnProjectOpen(project);
    const NameMonitor::CVSMPName parsed(wxFileName(project.GetName()).GetName());
    m_mainName = parsed.GetMainName();
    m_subName = parsed.GetSubName();
    m_auxName = parsed.GetAuxName();
    // Only names of format 3 and later supply a revision here.
    if (parsed.GetFormat() >= Dufa::VeskSmp::kFormat3)
        m_revision = static_cast<int32_t>(parsed.GetRevision());
    // ChangeValue sends no text event, unlike SetValue. The name handlers therefore do not run
    // while just some of the fields hold the new project's name.
    m_mainNameField->ChangeValue(m_mainName);
    m_subNameField->ChangeValue(m_subName);
    m_auxNameField->ChangeValue(m_auxName);
    m_formatField->ChangeValue(m_formatText);
    m_revisionSpin->SetValue(m_revision);
    // Makes the call below enable the rename button, although nothing has been typed yet.
    m_nameEdited = true;
    SynchronizeVSMPName(project);
}

void CTabInstrument::OnProjectClose(const Project::CProject& project) {
    m_mapView->OnProjectClose(project);
}

// Brings the page in line with the project after a change set, whichever control or command caused
// it. Controls are set from the project's values and not from what the user entered, so the page
// shows what was really stored.
void CTabInstrument::OnSynchronize(const Project::CProject& project, const Project::CSync& sync) {
    CTabBase::OnSynchronize(project, sync);
    m_topPanel->OnSynchronize(project, sync);

    // Transposing and mapping act on zones, so their buttons are of no use in an empty project.
    const bool hasZones = project.Zone_Cnt() > 0;
    for (wxButton* button : {m_transposeUp, m_transposeDown, m_map})
        button->Enable(hasZones);
    m_globalGain->SetValue(project.GetGain());
    m_globalDetune->SetValue(project.GetDetune());

    const bool focused = project.Focus_IsValid();
    if (focused) {
        const Project::CStroke& stroke = *project.Focus_GetStroke();
        const Project::CZone& zone = *project.Focus_GetZone();
        // A disabled stroke still shows its values, but its key, gain and detune controls are
        // greyed.
        const bool enabled = stroke.Get(EParamStroke::m_isEnabled).ToBool();
        m_upperKey->SetNoteNumber(zone.Get(EParamZone::m_topNote).ToInt());
        // The list type is spelled out because the controls have different classes, from which a
        // common element type cannot be deduced.
        for (wxWindow* control :
             std::initializer_list<wxWindow*>{m_upperKey, m_sampleGain, m_sampleDetune, m_rootKey})
            control->Enable(enabled);
        m_sampleGain->SetValue(stroke.Get(EParamStroke::m_gain).GetNumber());
        m_sampleDetune->SetValue(stroke.Get(EParamStroke::m_detune).ToInt());
        m_rootKey->SetNoteNumber(zone.Get(EParamZone::m_rootKey).ToInt());
        m_enable->SetValue(enabled);
        if (const Project::CMediaFile* media = project.Media_Get(stroke.Get(EParamStroke::m_fileID).ToInt()))
            m_currentFile->SetLabel(Utilities::GetPathWithOneParentFolder(media->GetFullName()));
    } else {
        // Without a focus the gain and detune controls fall back to neutral values, 1.0 and 0, so
        // they do not go on showing the last stroke.
        m_rootKey->Disable();
        m_upperKey->Disable();
        m_sampleGain->Disable();
        m_sampleGain->SetValue(1.0);
        m_sampleDetune->Disable();
        m_sampleDetune->SetValue(0);
        m_currentFile->SetLabel("No Audio File Opened");
    }

    const Dufa::VeskSmp::EFormat format = S_GetOutputFormat();
    // A new output format changes the composed name and so counts as an edit: going from " 3." to
    // " 2." raises m_nameEdited, and the rename button is enabled further down. A format without a
    // suffix leaves the previous text in place.
    if (const char* suffix = FormatSuffix(format)) {
        if (m_formatText != suffix)
            m_nameEdited = true;
        m_formatText = suffix;
    }
    m_formatField->ChangeValue(m_formatText);

    // The focus is tested before the zone is read, since there may be none. Format 1, or no focus,
    // shows as pitched.
    const int32_t mode = format != Dufa::VeskSmp::kFormat1 && focused
                             ? project.Focus_GetZone()->Get(EParamZone::m_zoneMode).ToInt()
                             : 0;
    m_pitched->SetValue(mode == 0);
    m_unpitched->SetValue(mode == 1);

    // Both buttons need at least one enabled stroke, although their commands then change disabled
    // strokes too.
    const bool playing = project.Stroke_GetEnabledCnt() > 0;
    m_normalize->Enable(playing);
    m_resetGain->Enable(playing);
    for (size_t i = 0; i < std::size(m_macroGain); ++i) {
        const auto param = MacroGainParam(i);
        m_macroGain[i]->SetValue(project.Get(param).GetNumber());
    }
    // A provisional state: SynchronizeVSMPName, called next, sets the button from m_nameEdited.
    m_rename->Disable();
    SynchronizeVSMPName(project);
    SynchronizeCategory(project);
    m_gainGraph->Refresh();
    m_mapView->OnSynchronize(project, sync);
}

// Composes the name as the displays would show it and as the project would be called. The name
// parts come from the page's members, the category from the project, so this must run again after
// a change of either.
void CTabInstrument::SynchronizeVSMPName(const Project::CProject& project) {
    NameMonitor::SName name;
    name.m_main = m_mainName;
    name.m_sub = m_subName;
    name.m_aux = m_auxName;
    name.m_revision = static_cast<uint32_t>(m_revision);
    name.m_category = static_cast<Dufa::VeskSmp::EMainCat>(project.Category_GetCategory());
    // The project keeps the sub-category as a wider integer; only its low byte is used, as in
    // SynchronizeCategory, so 0x102 would count as 2.
    name.m_subCategory = static_cast<uint8_t>(project.Category_GetSubCategory() & 0xFF);

    NameMonitor::SDisplay row1, row2, oled;
    // The LCD product fills two rows, while the OLED product has a single one and gets null for
    // the second.
    NameMonitor::FormatName(NameMonitor::kProductLCD2, name, &row1, &row2);
    NameMonitor::FormatName(NameMonitor::kProductOLED, name, &oled, nullptr);
    ShowDisplay(*m_lcdRow1, row1);
    ShowDisplay(*m_lcdRow2, row2);
    ShowDisplay(*m_oledRow, oled);

    m_projectName->SetLabel(NameMonitor::CVSMPName::GetProjectName(
        S_GetOutputFormat(), m_mainName, m_subName, m_auxName, static_cast<uint32_t>(m_revision)));
    m_rename->Enable(m_nameEdited);
}

// Selects the project's category in both lists. SetSelection sends no event in wxWidgets, so this
// does not lead back into SetCategory. A pair that is not listed leaves the selection as it was.
void CTabInstrument::SynchronizeCategory(const Project::CProject& project) {
    const auto main = static_cast<Dufa::VeskSmp::EMainCat>(project.Category_GetCategory());
    const auto sub = static_cast<uint8_t>(project.Category_GetSubCategory() & 0xFF);
    const uint32_t index = GetCategoryIndex(main, sub);
    if (index != kNotListed) {
        m_category->SetSelection(static_cast<int>(index));
        m_categoryList->SetSelection(static_cast<int>(index));
    }
    // The sub-category list must be filled before an entry is selected, because the sub-category
    // is used as a position in it. With 5 entries, sub-categories 0 to 4 can be selected, and a 7
    // is passed over.
    PopulateSubCategoryComboBox(project);
    if (sub < m_subCategory->GetCount())
        m_subCategory->SetSelection(sub);
}

void CTabInstrument::PopulateSubCategoryComboBox(const Project::CProject& project) {
    const int32_t main = project.Category_GetCategory();
    // This runs at every change set, so the list is rebuilt only for another main category. The
    // cache is updated together with the list; anything else that changes the list must reset it.
    if (main == m_cachedMainCategory)
        return;
    m_cachedMainCategory = main;
    m_subCategory->Clear();
    const uint32_t count = Dufa::VeskSmp::GetSubCategoryCnt(static_cast<uint32_t>(main));
    for (uint32_t sub = 0; sub < count; ++sub)
        m_subCategory->Append(
            wxString::FromUTF8(Dufa::VeskSmp::GetSubCategoryName(static_cast<uint32_t>(main), sub, false)));
}
