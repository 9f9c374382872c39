// The simple page follows the project: every control is brought into line with the change set
// of each transaction.

#include "Src/Panel/TopPanel.h"
#include "Src/Tab/Simple/CatList.h"
#include "Src/Tab/Simple/GraphHandler.h"
#include "Src/Tab/Simple/SampleNameField.h"
#include "Src/Tab/Simple/SimpleControls.h"
#include "Src/Tab/Simple/TabSimple.h"
#include "app/audio/AThumb.h"
#include "app/audio/ThumbCache.h"
#include "app/audiohandler/MonitorEvents.h"
#include "app/controls/Button.h"
#include "app/controls/ButtonBitmap.h"
#include "app/controls/ButtonSegment3.h"
#include "app/controls/ButtonToggle.h"
#include "app/controls/ButtonToolbar.h"
#include "app/controls/ButtonZoom.h"
#include "app/controls/CheckBox.h"
#include "app/controls/Combo.h"
#include "app/controls/Progress.h"
#include "app/controls/Slider.h"
#include "app/controls/SpinCtrlCustom.h"
#include "app/controls/TextCtrl.h"
#include "app/controls/VUMeter.h"
#include "app/core/App.h"
#include "app/core/Registry.h"
#include "app/kbd/ZoneStatus.h"
#include "app/namemonitor/CategoryList.h"
#include "app/project/NoteNames.h"
#include "app/project/Project.h"
#include "app/project/ProjectOwner.h"
#include "app/projectmanager/ProjectManager.h"
#include "app/singlepage/Status.h"
#include "app/singlepage/StrokeValues.h"
#include "app/singlepage/XFadeHandler.h"
#include "lib/widget/StaticText.h"

#include <wx/bmpbuttn.h>
#include <wx/sizer.h>

#include <algorithm>
#include <cmath>

using namespace TabSimple;
using Project::EParamFocus;
using Project::EParamGlobal;
using Project::EParamStroke;
using Project::EParamSystem;
using Project::EParamZone;

// Reads the change set entry by entry and refreshes the matching controls, while a change of
// selection or graph makes the stroke controls be read again. Media comes first in OnSynchronize,
// because the thumbnail data it fetches decides whether the page counts as focused and supplies
// the sample rate for fade times. Values shared by a selection come from the FGet calls, and a
// false return shows as an indeterminate control. The resolve methods work the other way and write
// derived loop decay flags into the project.
int32_t CTabSimple::s_lastPercent = 0;

namespace {

// Twenty blanks rather than an empty text; the file label shows them too while recording is armed
// or running.
const wxString kNoFolder(' ', 20);

// A new selection can change what the stroke controls must show although no stroke parameter is
// marked, so callers treat this as a reason to read the values again.
bool SelectionOrGraph(const Project::CSync& sync) {
    return sync[EParamFocus::m_selection] || sync.IsGraph();
}

using TabSimple::StrokeNumber;

// A stroke's loop cross-fade in percent: its short-loop value, or the long loop's fade over its
// length.
int32_t XFadePercentOf(const Project::CStroke& stroke) {
    if (StrokeNumber(stroke, EParamStroke::m_shortLoopEnabled) != 0) {
        // The short loop's value is already a percentage; only its fraction is dropped.
        return int32_t(StrokeNumber(stroke, EParamStroke::m_loopXFadeShort));
    }
    // A fade of 333 over a length of 1000 gives 33.3 and is cut to 33. A length of zero gives 0
    // instead of a division by zero.
    const double length = StrokeNumber(stroke, EParamStroke::m_loopLengthLong);
    return length > 0 ? int32_t(StrokeNumber(stroke, EParamStroke::m_loopXFadeLengthLong) / length * 100.0)
                      : 0;
}

} // namespace

void CTabSimple::OnProjectOpen(const Project::CProject& project) {
    CWaveViewBase::OnProjectOpen(project);
    OnOpen_SampleName(project.Get(EParamGlobal::m_name).GetText());
    m_graphHandler->OnProjectOpen();
    UpdateStatus(false);
    // The resolve methods write to the owner's project, not to the one passed in, so they run only
    // when both are the same object.
    if (Project::CProject* owned = Project::IProjectOwner::S_GetProject(); owned == &project) {
        ResolveLoopDecayGlobal();
        if (project.Focus_IsValid()) {
            ResolveLoopDecayStroke(*project.Focus_GetStroke());
        }
    }
}

void CTabSimple::OnProjectClose(const Project::CProject& project) {
    CWaveViewBase::OnProjectClose(project);
    m_graphData.reset();
    // Media ids are compared with this one in SyncMedia. Without the reset, a file in the next
    // project with the same id would pass as already loaded, and its thumbnail data would not be
    // fetched.
    m_mediaId = -1;
    UpdateStatus(false);
}

void CTabSimple::OnSynchronize(const Project::CProject& project, const Project::CSync& sync) {
    CWaveViewBase::OnSynchronize(project, sync);
    if (sync[EParamSystem::volume]) {
        // Adding a half before the cut rounds to the nearest step: 0.756 becomes 75.6, then 76.1,
        // and the slider gets 76.
        m_volume->SetValue(int(float(project.System_Get(EParamSystem::volume).GetNumber()) * 100.0f + 0.5f));
    }
    if (sync[EParamSystem::playKbd]) {
        m_kbdPlay->SetBitmapLabel(project.System_Get(EParamSystem::playKbd).GetNumber() != 0 ? m_kbdOn
                                                                                             : m_kbdOff);
        m_kbdPlay->SetBitmapPosition(wxLEFT);
    }
    if (sync[EParamSystem::loopQuant]) {
        m_loopQuantize->SetChecked(project.System_Get(EParamSystem::loopQuant).GetNumber() != 0);
    }
    if (sync[EParamSystem::loopOut]) {
        m_loopOutline->SetChecked(project.System_Get(EParamSystem::loopOut).GetNumber() != 0);
    }
    if (sync[EParamGlobal::m_categoryCategory] || sync[EParamGlobal::m_categorySubCategory]) {
        SyncCategory(project);
    }
    if (sync[EParamGlobal::m_categoryDynamicsEnable]) {
        m_dynamics->SetChecked(project.Get(EParamGlobal::m_categoryDynamicsEnable).GetNumber() != 0);
    }
    if (sync[EParamSystem::vsmpSize]) {
        m_instrumentSize = uint64_t(project.System_Get(EParamSystem::vsmpSize).GetNumber());
        ShowInstrumentSize();
    }
    // Must run before the focus test below, which reads the m_graphData that this call may
    // replace.
    SyncMedia(project, sync);

    // A valid focus without thumbnail data counts as no focus: the widgets are disabled and the
    // graph is closed, just as with nothing selected.
    const bool focused = project.Focus_IsValid() && m_graphData != nullptr;
    const bool armedOrRecording = m_recordHandler->IsArmedOrRecording();
    // Done once per page, on the first synchronization. The meter, its room in the layout and the
    // monitor request all start from the stored trigger setting, and a missing registry counts as
    // trigger off.
    if (!m_firstSync) {
        m_firstSync = true;
        const CRegistry* registry = Registry();
        const bool trigger = registry && registry->GetRecordTrig() == 1;
        m_vuMeter->Activate(trigger);
        UpdateRecordMonitor(trigger);
        // Id 0 goes with the trigger on and id 1 with it off.
        RequestRecordMonitor(trigger ? 0 : 1);
    }
    m_showFile->Enable(focused);
    if (focused && sync[EParamFocus::m_strokeID]) {
        SyncFileText(project, armedOrRecording);
    }
    // Unlike the focused case, this does not wait for a marked stroke id, so the placeholder
    // follows the recording state on each pass.
    if (!focused) {
        m_textFolder->SetLabel(kNoFolder);
        m_textFile->SetLabel(armedOrRecording ? kNoFolder : wxString("No Audio File Opened"));
    }
    // The stroke widgets need a focus as well as an idle recorder. The toolbar below depends on
    // the recorder alone, so it stays usable while no stroke is in focus.
    EnableWidgets(focused && !armedOrRecording);
    EnableToolBar(!armedOrRecording);
    // Rewriting the field moves the caret to its end. The comparison spares someone typing in the
    // middle of a name, since the text they just stored comes back equal.
    if (sync[EParamGlobal::m_name] && m_name->GetValue() != project.Get(EParamGlobal::m_name).GetText()) {
        OnOpen_SampleName(project.Get(EParamGlobal::m_name).GetText());
    }
    if (focused) {
        SyncFocusedStroke(project, *project.Focus_GetStroke(), sync);
    } else {
        if (S_ShowChanged(*m_reanalyze, false)) {
            S_LayOutContainingSizer(*m_reanalyze);
        }
        m_textZoneOptsZone->SetLabel(wxString());
        m_graphHandler->Close();
        m_graphData.reset();
    }
    if (m_status->OnSynchronize(project, sync)) {
        UpdateStatus(false);
        UpdateTransferLabel();
    }
}

// The choice depends on the label's present room, so it has to be made again after a layout change
// as well as after a new size; HandleUISize calls this for that reason.
void CTabSimple::ShowInstrumentSize() {
    const wxString longText = CTopPanel::S_GetSizeStr(m_instrumentSize, CTopPanel::kLengthLong);
    m_textInstrSize->SetLabel(S_Fits(*m_textInstrSize, longText)
                                  ? longText
                                  : CTopPanel::S_GetSizeStr(m_instrumentSize, CTopPanel::kLengthShort));
}

void CTabSimple::SyncCategory(const Project::CProject& project) {
    const uint32_t index = GetCategoryIndex(
        Dufa::VeskSmp::EMainCat(uint32_t(project.Get(EParamGlobal::m_categoryCategory).GetNumber())),
        uint8_t(project.Get(EParamGlobal::m_categorySubCategory).GetNumber()));
    // The category pair has no index, so the combo keeps the selection it has.
    if (index == 0xFFFFFFFF) {
        return;
    }
    const std::vector<CCatList::SCat>& entries = m_catList->GetEntries();
    // The combo wants a position in the list, not a category index. With entries of index 7, 3 and
    // 9, index 3 selects position 1. An index that is not in the list falls back to the first
    // entry.
    int position = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (uint32_t(entries[i].m_catIndex) == index) {
            position = int(i);
            break;
        }
    }
    m_category->SetSelection(position);
}

void CTabSimple::SyncFileText(const Project::CProject& project, bool armedOrRecording) {
    const Project::CStroke& stroke = *project.Focus_GetStroke();
    const Project::CMediaFile* media = project.Media_Get(stroke.Get(EParamStroke::m_fileID).ToInt());
    const wxString fullName = media ? media->GetFullName() : wxString();
    const wxString shortened = Utilities::GetPathWithOneParentFolder(fullName);
    const wxString separator = wxString(wxFILE_SEP_PATH);
    // A leading separator means there is no folder name in front to split off, so the whole text
    // goes into the file label.
    if (shortened.StartsWith(separator)) {
        m_textFolder->SetLabel(kNoFolder);
        m_textFile->SetLabel(shortened);
    } else {
        const CApp* app = CApp::S_Get();
        const CProjectManager* manager = CProjectManager::S_Get();
        // Files in the temporary folder or the consolidate path show their name without a folder.
        // If the application or the manager does not exist, its test simply counts as false.
        const bool hidden =
            (app && app->IsTempFolderPath(fullName)) || (manager && manager->IsConsolidatePath(fullName));
        m_textFolder->SetLabel(hidden ? kNoFolder : shortened.BeforeFirst(wxFILE_SEP_PATH) + separator);
        // Both halves split at the first separator: with a slash as separator, drums/kick.wav
        // gives the folder drums/ and the file kick.wav.
        m_textFile->SetLabel(armedOrRecording ? kNoFolder : shortened.AfterFirst(wxFILE_SEP_PATH));
    }
    // OnSynchronize calls this method when the focused stroke's id is marked, so the handler is
    // given the new stroke here.
    if (CXFadeHandler* xfade = CXFadeHandler::S_Get()) {
        xfade->SetXFadePercent(stroke);
    }
}

void CTabSimple::SyncFocusedStroke(const Project::CProject& project, const Project::CStroke& stroke,
                                   const Project::CSync& sync) {
    const CZoneStatus* zoneStatus = CZoneStatus::S_Get();
    // The warning has no entry in the change set, so it is asked for on each pass. Layout and the
    // context menu item are touched only when S_ShowChanged returns true.
    const bool warning = zoneStatus && zoneStatus->GetStatusStroke(stroke.GetId());
    if (S_ShowChanged(*m_reanalyze, warning)) {
        S_LayOutContainingSizer(*m_reanalyze);
        S_LayOutContainingSizer(*m_spinRootKey);
        m_spinRootKey->EnableCustomContextItem(1, "Clear Warning", warning);
    }
    // The focus may move to another zone without any root key being edited, so either mark
    // refreshes the note name and the spin control together.
    if (sync[EParamFocus::m_zoneID] || sync[EParamZone::m_rootKey]) {
        const int root = project.Focus_GetZone()->Get(EParamZone::m_rootKey).ToInt();
        m_textZoneOptsZone->SetLabel(Utilities::GetNoteName(root));
        m_spinRootKey->SetValue(root);
    }
    const bool selectionOrGraph = SelectionOrGraph(sync);
    Project::SValue value;
    if (sync[EParamZone::m_zoneMode] || selectionOrGraph) {
        if (project.Zone_FGet(EParamZone::m_zoneMode, value)) {
            m_unpitched->SetValue(value.ToInt() == 1);
        } else {
            m_unpitched->SetIndeterminate();
        }
    }
    if (sync[EParamStroke::m_loopEnabled] || selectionOrGraph) {
        SyncLoopEnable(project);
    }
    // The long loop's percentage is a quotient of fade and length, so a changed length must
    // refresh it even when the fade itself stayed the same.
    if (sync[EParamStroke::m_loopXFadeShort] || sync[EParamStroke::m_loopXFadeLengthLong] ||
        sync[EParamStroke::m_loopLengthShort] || sync[EParamStroke::m_loopLengthLong] || selectionOrGraph) {
        SyncLoopXFade(project);
    }
    if (sync[EParamStroke::m_fadeInEnable] || selectionOrGraph) {
        if (project.Stroke_FGet(EParamStroke::m_fadeInEnable, value)) {
            m_fadeIn->SetValue(value.GetNumber() != 0);
        } else {
            m_fadeIn->SetIndeterminate();
        }
    }
    // The loop state matters here because the toggle is usable only when the whole selection
    // agrees on it.
    if (sync[EParamStroke::m_fadeOutEnable] || sync[EParamStroke::m_loopEnabled] || selectionOrGraph) {
        SyncFadeOutToggle(project);
    }
    // The time shown has two sources, the loop decay for looped strokes and the fade-out length
    // for others. Both values and the two switches that choose between them therefore trigger a
    // refresh.
    if (sync[EParamStroke::m_fadeOutLength] || sync[EParamStroke::m_loopEnabled] ||
        sync[EParamStroke::m_fadeOutEnable] || sync[EParamStroke::m_loopDecay] || selectionOrGraph) {
        SyncFadeOutTime(project);
    }
    if (sync[EParamStroke::m_gain] || selectionOrGraph) {
        // Turns the linear gain into decibels: 1.0 shows as 0 and 0.5 as about -6.02. The value is
        // the focused stroke's own, also when several strokes are selected.
        m_spinGain->SetValue(20.0 * std::log10(StrokeNumber(stroke, EParamStroke::m_gain)));
    }
    if (sync[EParamStroke::m_detune] || selectionOrGraph) {
        if (project.Stroke_FGet(EParamStroke::m_detune, value)) {
            m_spinDetune->SetValue(value.ToInt());
        } else {
            m_spinDetune->SetIndeterminate();
        }
    }
    m_graphHandler->OnSynchronize(&stroke, sync);
}

void CTabSimple::SyncLoopEnable(const Project::CProject& project) {
    Project::SValue value;
    // Stays false when the selected strokes disagree, so a mixed selection disables the loop
    // controls just as a switched-off loop does.
    bool loop = false;
    if (project.Stroke_FGet(EParamStroke::m_loopEnabled, value)) {
        loop = value.GetNumber() != 0;
        m_loopEnable->SetValue(loop);
    } else {
        m_loopEnable->SetIndeterminate();
    }
    // The two tune buttons and their label need a single selected stroke in addition to a loop;
    // the other loop controls also work on several.
    const bool multi = project.Focus_Selection_IsMulti(Project::CFocus::kStrokes);
    for (wxWindow* control : std::initializer_list<wxWindow*>{
             m_zoomLoop, m_loopXFadeSegments, m_spinLoopXFade, m_loopQuantize, m_loopOutline}) {
        control->Enable(loop);
    }
    S_Enable(*m_textLoopXFade, loop);
    m_loopTunePlus->Enable(loop && !multi);
    m_loopTuneMinus->Enable(loop && !multi);
    S_Enable(*m_textLoopAdjust, loop && !multi);
}

void CTabSimple::SyncLoopXFade(const Project::CProject& project) {
    Project::SValue value;
    // This shortcut needs short loops throughout the selection. Long loops and mixtures of both
    // kinds go on to the stroke-by-stroke comparison, where XFadePercentOf picks the right source
    // for each.
    if (project.Stroke_FGet(EParamStroke::m_shortLoopEnabled, value) && value.GetNumber() != 0) {
        if (project.Stroke_FGet(EParamStroke::m_loopXFadeShort, value)) {
            SetBtnLoopXFadePercent(value.ToInt());
        } else {
            m_spinLoopXFade->SetIndeterminate();
        }
        return;
    }
    bool first = true;
    int32_t percent = 0;
    for (int32_t id : project.Focus_Selection_Get(Project::CFocus::kStrokes)) {
        const Project::CStroke* stroke = project.Stroke_Get(id);
        // An id without a stroke is passed over. If none is left, the control shows 0.
        if (!stroke) {
            continue;
        }
        // Each stroke is held against the first one with a tolerance of one, because cutting
        // fractions can separate nearly equal fades: 24.99 gives 24 and 25.0 gives 25. After a
        // first value of 20, both 19 and 21 pass, while 22 makes the control indeterminate.
        const int32_t own = XFadePercentOf(*stroke);
        if (first) {
            percent = own;
            first = false;
        } else if (own < percent - 1 || own > percent + 1) {
            m_spinLoopXFade->SetIndeterminate();
            return;
        }
    }
    SetBtnLoopXFadePercent(percent);
}

void CTabSimple::SyncFadeOutToggle(const Project::CProject& project) {
    Project::SValue value;
    // Only whether the strokes agree counts here, not the loop value itself. Without agreement the
    // time field would stand for loop decay in some strokes and fade length in others, so both
    // controls are disabled.
    const bool loopShared = project.Stroke_FGet(EParamStroke::m_loopEnabled, value);
    if (project.Stroke_FGet(EParamStroke::m_fadeOutEnable, value)) {
        const bool on = value.GetNumber() != 0;
        m_fadeOut->SetValue(on);
        m_fadeOut->Enable(loopShared);
        m_spinFadeOut->Enable(loopShared && on);
    } else {
        m_fadeOut->Enable(loopShared);
        // With the fade on in some strokes and off in others there is no common time to edit, even
        // if the loop state is shared.
        m_spinFadeOut->Enable(false);
        if (loopShared) {
            m_fadeOut->SetIndeterminate();
        }
    }
}

void CTabSimple::SyncFadeOutTime(const Project::CProject& project) {
    Project::SValue value;
    if (!project.Stroke_FGet(EParamStroke::m_fadeOutEnable, value)) {
        m_spinFadeOut->SetIndeterminate();
        return;
    }
    // Strokes that disagree about the loop are treated like unlooped ones and go on to the fade
    // length below.
    const bool looped = project.Stroke_FGet(EParamStroke::m_loopEnabled, value) && value.GetNumber() != 0;
    if (looped) {
        if (project.Stroke_FGet(EParamStroke::m_loopDecay, value)) {
            // The decay is held in seconds and shown in milliseconds, so 0.25 appears as 250.
            m_spinFadeOut->SetValue(value.GetNumber() * 1000.0);
        } else {
            m_spinFadeOut->SetIndeterminate();
        }
        return;
    }
    // The fade length is counted in samples, so it needs the rate of the focused file: 22050
    // samples at 44100 show as 500 milliseconds. Without graph data the rate is 0, and the control
    // becomes indeterminate instead of dividing by it.
    const double rate = m_graphData ? m_graphData->GetSampleRate() : 0.0;
    if (project.Stroke_FGet(EParamStroke::m_fadeOutLength, value) && rate > 0) {
        m_spinFadeOut->SetValue(value.GetNumber() * 1000.0 / rate);
    } else {
        m_spinFadeOut->SetIndeterminate();
    }
}

void CTabSimple::SyncMedia(const Project::CProject& project, const Project::CSync& sync) {
    if (!sync[EParamFocus::m_mediaID]) {
        return;
    }
    const Project::CMediaFile* focused = project.Focus_IsMediaValid() ? project.Focus_GetMedia() : nullptr;
    if (!focused) {
        m_wavFile->Clear();
        m_mediaId = -1;
        return;
    }
    // The thumbnail data is fetched only when another file takes the focus, whereas the list below
    // is rebuilt whenever the media id is marked.
    if (focused->GetId() != m_mediaId) {
        m_mediaId = focused->GetId();
        VAudio::CThumbCache* thumbs = VAudio::CThumbCache::S_Get();
        // A missing cache leaves no graph data, which OnSynchronize then treats as no focus.
        m_graphData = thumbs ? thumbs->Get(*focused) : nullptr;
    }
    m_wavFile->Clear();
    int selection = -1;
    int position = 0;
    // The position counts from zero in step with the appended entries, so it can serve as the
    // combo's selection index.
    for (auto media = project.Media_CBegin(); media != project.Media_CEnd(); ++media, ++position) {
        const wxString name = (*media)->GetName();
        m_wavFile->Append(name);
        if (selection < 0 && name == focused->GetName()) {
            selection = position;
        }
    }
    m_wavFile->SetSelection(selection);
}

void CTabSimple::EnableToolBar(bool enable) {
    // OnSynchronize calls this on each pass, so an unchanged state returns at once. A button
    // enabled or disabled elsewhere keeps that state until the flag flips.
    if (enable == m_toolbarEnabled) {
        return;
    }
    m_toolbarEnabled = enable;
    for (wxWindow* button : std::initializer_list<wxWindow*>{
             m_toolNew, m_toolOpen, m_toolSave, m_toolImport, m_toolUndo, m_toolRedo, m_toolConfig,
             m_toolHelp, m_toolTools, m_toolCopy, m_toolPaste, m_dropOpen, m_dropImport, m_dropTools,
             m_dropSave, m_dropHelp}) {
        button->Enable(enable);
    }
}

void CTabSimple::EnableTransferButton(bool enable) {
    m_transfer->Enable(enable);
}

void CTabSimple::UpdateRecordMonitor(bool show) {
    if (show) {
        // The meter stands as high as the first graph, so its size has to be taken again whenever
        // the graph's height changes.
        const wxSize size(80, GetGraph(kGraph1)->GetSize().y);
        m_vuMeter->SetSize(size);
        m_vuMeter->SetMinSize(size);
        S_LayOutContainingSizer(*m_vuMeter);
        m_vuMeter->Show();
    } else {
        m_vuMeter->Hide();
        m_vuMeter->SetSize(wxSize(0, 0));
        // The minimum size has to shrink along with the size; a remaining minimum of 80 would go
        // on asking the sizer for that width.
        m_vuMeter->SetMinSize(wxSize(0, 0));
        S_LayOutContainingSizer(*m_vuMeter);
    }
    Layout();
}

// Applies the monitor check box's state again, which lets a visible meter take up the graph's new
// height.
void CTabSimple::GraphUpdateSizeNofity() {
    UpdateRecordMonitor(m_monitor->IsChecked());
}

void CTabSimple::RequestRecordMonitor(int id) {
    wxCommandEvent request(EVENT_RECORD_MOINITOR_REQUEST, id);
    request.SetEventObject(this);
    // ProcessEvent runs the handlers before it returns, so a caller can count on the request
    // having been handled, unlike with a queued event.
    GetEventHandler()->ProcessEvent(request);
}

void CTabSimple::OnOpen_SampleName(const wxString& name) {
    NameMonitor::SName checked;
    checked.m_main = name;
    NameMonitor::SDisplay display;
    const NameMonitor::EResult result =
        NameMonitor::FormatName(NameMonitor::kProductOLED, checked, &display, nullptr);
    S_HandleNameMonitorResult(result, *m_textInstrInfo);
    // ChangeValue sends no text event, so filling the field from the project does not run
    // OnTextSampleName and write the name back. The field shows the formatted text, whatever the
    // result was.
    m_name->ChangeValue(display.m_text);
    m_name->SetInsertionPointEnd();
}

void CTabSimple::SetBtnLoopXFadePercent(int32_t percent) {
    const Project::CProject* project = Project::IProjectOwner::S_GetProject();
    // While several zones are selected the remembered percentage is left alone and shown again:
    // with 30 remembered, a call with 45 still shows 30. The memory is static, so it is shared by
    // all instances of the page.
    if (!project || !project->Focus_Selection_IsMulti(Project::CFocus::kZones)) {
        s_lastPercent = percent;
    }
    m_spinLoopXFade->SetValue(s_lastPercent);
}

void CTabSimple::SetText(const wxString& text) {
    // Status updates come often with the same text; returning here saves measuring it and laying
    // out the page again.
    if (m_textStatus->GetLabel() == text) {
        return;
    }
    m_textStatus->SetLabel(text);
    // The fit measures the label's current text, so it must come after SetLabel.
    FitStatusText(m_panelInstr->GetClientSize().x);
}

// A text longer than the layout's width takes the room it needs from the row's stretching space,
// as far as the row has room; a text longer still ends in an ellipsis within that width (the
// label ellipsizes itself), so that the groups beside it stay where they are.
void CTabSimple::FitStatusText(int rowWidth) {
    wxSizer* row = m_panelInstr->GetSizer();
    wxSizer* group = m_textStatus->GetContainingSizer();
    const int height = m_textStatus->GetMinSize().y;
    // Starts from the room the text would like. If either sizer is missing, this width is used
    // without an upper bound.
    int width = std::max(m_textStatusWidth, m_textStatus->GetTextExtent(m_textStatus->GetLabel()).x);
    if (row && group) {
        // The minimum goes back to the layout's width before the sizers are asked. Otherwise a
        // width granted to an earlier, longer text would count as required space and falsify the
        // room worked out next.
        m_textStatus->SetMinSize(wxSize(m_textStatusWidth, height));
        // The room is the group's own minimum plus what the row has left over. With a layout width
        // and group minimum of 200, a row minimum of 900 and a row of 1000, it is 300, so a text
        // of 320 gets 300.
        const int room = group->CalcMin().x + std::max(0, rowWidth - row->CalcMin().x);
        width = std::max(m_textStatusWidth, std::min(width, room));
    }
    // The minimum was just reset, so a text wider than the layout's width always enters here and
    // gets its minimum back. A text that fits and already has the right size causes no layout.
    if (m_textStatus->GetMinSize().x != width || m_textStatus->GetSize().x != width) {
        m_textStatus->SetMinSize(wxSize(width, height));
        Layout();
    }
}

void CTabSimple::SetProgress(int percent) {
    m_progress->SetProgress(percent);
}

bool CTabSimple::IsSyncOneShot(const Project::CSync& sync) {
    using Project::EParamPreset;
    return sync[EParamPreset::m_voiceMode] || sync[EParamPreset::m_release] || sync[EParamPreset::m_decay];
}

void CTabSimple::ResolveLoopDecayGlobal() {
    Project::CProject* project = Project::IProjectOwner::S_GetProject();
    if (!project) {
        return;
    }
    bool any = false;
    // The break below leaves only the stroke loop; the test of any in this condition ends the walk
    // over the zones.
    for (auto zone = project->Zone_CBegin(); zone != project->Zone_CEnd() && !any; ++zone) {
        for (auto stroke = (*zone)->Stroke_CBegin(); stroke != (*zone)->Stroke_CEnd(); ++stroke) {
            if (StrokeNumber(**stroke, EParamStroke::m_fadeOutEnable) != 0 &&
                StrokeNumber(**stroke, EParamStroke::m_loopEnabled) != 0) {
                any = true;
                break;
            }
        }
    }
    // Written also when no stroke has both a fade-out and a loop, so that a flag set earlier is
    // cleared.
    project->Set(EParamGlobal::m_loopDecayEnabled, Project::SValue(any));
}

void CTabSimple::ResolveLoopDecayStroke(const Project::CStroke& stroke) {
    Project::CProject* project = Project::IProjectOwner::S_GetProject();
    if (!project || !project->Focus_IsValid()) {
        return;
    }
    // The same rule as for the whole project, applied to one stroke: decay counts only where
    // fade-out and loop are both on, and switching either off writes false.
    const bool decay = StrokeNumber(stroke, EParamStroke::m_fadeOutEnable) != 0 &&
                       StrokeNumber(stroke, EParamStroke::m_loopEnabled) != 0;
    project->Stroke_Set(stroke, EParamStroke::m_loopDecayEnabled, Project::SValue(decay),
                        Project::EStrokeSet::kNormal);
}

// Updates the flags of the selected strokes only; the project-wide flag is left to
// ResolveLoopDecayGlobal.
void CTabSimple::ResolveLoopDecaySelection() {
    Project::CProject* project = Project::IProjectOwner::S_GetProject();
    if (!project || !project->Focus_IsValid()) {
        return;
    }
    Project::CScopedAccess access(*project);
    // The ids are copied before the first write, so the walk does not depend on the selection
    // object while strokes are being changed.
    const std::vector<int32_t> ids = project->Focus_Selection_Get(Project::CFocus::kStrokes).GetIds();
    for (int32_t id : ids) {
        if (const Project::CStroke* stroke = project->Stroke_Get(id)) {
            ResolveLoopDecayStroke(*stroke);
        }
    }
}
