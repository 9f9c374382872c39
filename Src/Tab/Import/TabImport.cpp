/*
 * Builds and drives the page that lists the project's audio files, shows the focused one as a
 * waveform and assigns parts of it to keys. The handlers, tied to the controls by the event table
 * at the end, mostly change the project and leave the display alone; the change then comes back
 * through OnSynchronize, which refreshes list, graph and widgets. m_audioData holds the opened
 * file and m_openedMediaId the file last tried, and the mouse selection counts in frames of that
 * data. CreateFromXML has to run before anything else, since it finds the controls.
 */
#include "Src/Tab/Import/TabImport.h"
#include "Src/Tab/Import/ImportMenuIds.h"

#include "Src/Framework/Progress.h"
#include "Src/Panel/Graph/PnlGraphAxisManager.h"
#include "Src/Panel/Graph/PnlWaveGraph.h"
#include "Src/Panel/TopPanel.h"
#include "app/audio/AThumb.h"
#include "app/audio/ThumbCache.h"
#include "app/controls/AudioFileList.h"
#include "app/controls/SpinCtrl.h"
#include "app/controls/SpinCtrlNote.h"
#include "app/core/App.h"
#include "app/project/EditorLimits.h"
#include "app/project/Project.h"
#include "app/projectmanager/ProjectManager.h"
#include "lib/widget/StaticText.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filename.h>
#include <wx/listctrl.h>
#include <wx/log.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/xrc/xmlres.h>

namespace {

// The graph whose events the page takes.
constexpr int kImportGraphId = 0;

// Event table entry for the note control's change event, in the form of the EVT_ macros of
// wxWidgets.
#define EVT_SPINCTRLNOTE(id, fn) wx__DECLARE_EVT1(EVT_SPINCTRLNOTE_CHANGED, id, wxCommandEventHandler(fn))

} // namespace

// Registered under the page base, so that the notebook finds it among the pages.
wxIMPLEMENT_DYNAMIC_CLASS(CTabImport, CTabBase);

CTabImport::CTabImport() : CTabBase(Project::ETabId::kImport, "Audio File/Assign") {
    // The page can also be constructed without an application object; m_registry is then not set
    // here.
    if (CApp* app = CApp::S_Get())
        m_registry = app->GetRegistry();
}

CTabImport::~CTabImport() = default;

// The steps build on each other: the controls are found first, then the graph is joined to its
// axis managers, and only then is the page measured. Position, size and style come from the
// layout, so those arguments are unused.
bool CTabImport::CreateFromXML(wxWindow* parent, int, const wxPoint&, const wxSize&, long) {
    CreateControls(parent);
    Init_Graph();
    if (wxSizer* sizer = GetSizer())
        sizer->SetSizeHints(this);
    m_fileList->Init();
    // The list announces only a single selection; the file widgets follow every selection.
    m_fileList->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& event) {
        // Lets the list's own handling of the event go on.
        event.Skip();
        // Put off until the current event is done, so that the selection is read in its final
        // state. Selecting several files in one go then also ends with the right widgets.
        CallAfter([this] { OnSynchronize_Widgets_AudioFile(); });
    });
    // Four octaves, 48 semitones, either way. Here and below the limits are set before the value,
    // so that the value is judged by the new range.
    m_interval->SetLimits(-48, 48);
    m_interval->SetUnit("semi", true);
    m_interval->SetValue(1);
    m_threshold->SetLimits(-80, 0);
    m_threshold->SetUnit("dB", true);
    m_threshold->SetValue(-45);
    return true;
}

void CTabImport::CreateControls(wxWindow* parent) {
    // If the layout can't be loaded, the error is logged and a bare panel takes its place, so that
    // the object is still a window.
    if (!wxXmlResource::Get()->LoadPanel(this, parent, "ID_DIALOG")) {
        wxLogError("Missing wxXmlResource::Get()->Load() in OnInit()?");
        wxPanel::Create(parent, wxID_ANY);
    }
    // The pointers are borrowed: the controls are child windows, which wxWidgets destroys together
    // with the page.
    m_topPanel = FindLayoutControl<CTopPanel>(*this, "ID_IMPORT_TOPPANEL", "CTopPanel");
    m_fileList = FindLayoutControl<CAudioFileList>(*this, "ID_LISTCTRL_FILE_LIST", "CAudioFileList");
    m_removeFile = FindLayoutControl<wxButton>(*this, "ID_BUTTON_REMOVE_AUDIO_FILE", "wxButton");
    m_addFile = FindLayoutControl<wxButton>(*this, "ID_BUTTON_ADD_AUDIO_FILE", "wxButton");
    m_enableFile = FindLayoutControl<wxCheckBox>(*this, "ID_CHECKBOX_ENABLE_AUDIO_FILE", "wxCheckBox");
    m_focusedStrokeEnabled =
        FindLayoutControl<wxCheckBox>(*this, "ID_CHECKBOX_FOCUSED_STROKE_ENABLED", "wxCheckBox");
    m_manualDeassign = FindLayoutControl<wxButton>(*this, "ID_BUTTON_MANUAL_DEASSIGN", "wxButton");
    m_manualAssign = FindLayoutControl<wxButton>(*this, "ID_BUTTON_MANUAL_ASSIGN", "wxButton");
    m_multiAssign = FindLayoutControl<wxButton>(*this, "ID_BUTTON_MULTI_ASSIGN", "wxButton");
    m_multiRemap = FindLayoutControl<wxButton>(*this, "ID_BUTTON_MULTI_REMAP", "wxButton");
    m_continuous = FindLayoutControl<wxCheckBox>(*this, "ID_CHECKBOX_MULTI_SAMPLE_CONTINUOUS", "wxCheckBox");
    m_manualNote = FindLayoutControl<CSpinCtrlNote>(*this, "ID_PANEL_MANUAL_STROKE_NOTE", "CSpinCtrlNote");
    m_autoStartNote =
        FindLayoutControl<CSpinCtrlNote>(*this, "ID_PANEL_SPINNOTE_AUTO_STROKE_START", "CSpinCtrlNote");
    m_threshold = FindLayoutControl<CSpinCtrl>(*this, "ID_SPINCTRL_ANALYZE_THRESHOLD", "CSpinCtrl");
    m_interval = FindLayoutControl<CSpinCtrl>(*this, "ID_SPINCTRL_NOTE_ASSIGN_INTERVAL", "CSpinCtrl");
    m_fileLabel =
        FindLayoutControl<Quarn::Widget::CStaticText>(*this, "ID_STATIC_IMPORT_VIEW_FILE", "CStaticText");
    m_selStartText = FindLayoutControl<wxTextCtrl>(*this, "ID_TEXTCTRL_SELECTION_START", "wxTextCtrl");
    m_selStopText = FindLayoutControl<wxTextCtrl>(*this, "ID_TEXTCTRL_SELECTION_STOP", "wxTextCtrl");
    m_selStartSpin = FindLayoutControl<wxSpinButton>(*this, "ID_SPINBUTTON_SELECTION_START", "wxSpinButton");
    m_selStopSpin = FindLayoutControl<wxSpinButton>(*this, "ID_SPINBUTTON_SELECTION_STOP", "wxSpinButton");
    m_deassignAll = FindLayoutControl<wxButton>(*this, "ID_BUTTON_DEASSIGN_ALL", "wxButton");
    m_singleAssign = FindLayoutControl<wxButton>(*this, "ID_BUTTON_SINGLE_ASSIGN", "wxButton");
    m_assignName = FindLayoutControl<wxRadioButton>(*this, "ID_RADIOBUTTON_ASSIGN_NAME", "wxRadioButton");
    m_assignNumber = FindLayoutControl<wxRadioButton>(*this, "ID_RADIOBUTTON_ASSIGN_NUMBER", "wxRadioButton");
    m_graph = FindLayoutControl<CPnlWaveGraph>(*this, "ID_PANEL_IMPORT_WAVEGRAPH", "CPnlWaveGraph");
    m_xAxisManager =
        FindLayoutControl<CPnlGraphXAxisManager>(*this, "ID_PANEL_XAXISMANAGER", "CPnlGraphXAxisManager");
    m_yAxisManager =
        FindLayoutControl<CPnlGraphYAxisManager>(*this, "ID_PANEL_YAXISMANAGER", "CPnlGraphYAxisManager");
    m_fileLabel->SetFont(*wxNORMAL_FONT);
}

void CTabImport::Init_Graph() {
    m_graph->ConnectXAxisManager(m_xAxisManager);
    m_graph->ConnectYAxisManager(m_yAxisManager);
    // Has to be the id used in the EVT_GRAPH_ entries of the event table, or the page would not
    // receive the graph's events.
    m_graph->SetEventID(kImportGraphId);
    SGraphConfig config;
    config.m_preRoll = false;
    config.m_xScrollBar = true;
    config.m_xAllButton = true;
    config.m_mousePosition = true;
    config.m_mouseSelection = true;
    config.m_selectionOnDrag = true;
    config.m_xZoomWidgets = false;
    config.m_yZoomWidgets = false;
    config.m_xSpanButtons = true;
    config.m_xGrid = false;
    config.m_yGrid = true;
    config.m_helpText = false;
    // The graph starts out showing the whole width and height of the data.
    config.m_spanX = kSpanXAll;
    config.m_spanY = kSpanYAll;
    config.m_anchor = SAnchor(0, 0.0);
    // The settings are gathered in a local object and handed over in one call.
    m_graph->SetConfig(config);
}

// Null without a project manager or without an open project. The result is fetched anew for each
// action and not kept, as the project can be closed in between.
Project::CProject* CTabImport::Project_() const {
    CProjectManager* manager = CProjectManager::S_Get();
    return manager ? manager->GetProject() : nullptr;
}

// Turns the answer of the progress object round, as GoOn does: true from here means carry on,
// false means stop.
bool CTabImport::SetProgress(int percent) {
    return !m_progress->SetProgress(percent);
}

bool CTabImport::GoOn() {
    return !m_progress->Poll();
}

void CTabImport::SetLabel(const wxString& text) {
    m_progress->SetLabel(text);
}

void CTabImport::SelectAllAudioFiles() {
    m_fileList->SelectAllFiles();
}

void CTabImport::OnProjectOpen(const Project::CProject& project) {
    CTabBase::OnProjectOpen(project);
    // -1 stands for no file. Without the reset, a file of the new project whose id equals the last
    // one opened would be taken for already open.
    m_openedMediaId = -1;
}

void CTabImport::OnProjectClose(const Project::CProject& project) {
    CTabBase::OnProjectClose(project);
    // The selection is a range of frames in m_audioData and means nothing once that is gone, so
    // both are dropped together with the list and the remembered ids.
    MouseSelection_Clear();
    m_fileList->Clear();
    m_audioData.reset();
    m_openedMediaId = -1;
    m_plottedMediaId = -1;
}

void CTabImport::OnSynchronize(const Project::CProject& project, const Project::CSync& sync) {
    CTabBase::OnSynchronize(project, sync);
    m_topPanel->OnSynchronize(project, sync);
    // The file comes first because the later steps use m_audioData: the selection texts, for one,
    // need its sample rate.
    OnSynchronize_MediaFile(project, sync);
    OnSynchronize_MediaFileList(project, sync);
    OnSynchronize_Graph(project, sync);
    OnSynchronize_Widgets(project, sync);
}

void CTabImport::OnSynchronize_MediaFile(const Project::CProject& project, const Project::CSync& sync) {
    if (!sync[Project::EParamFocus::m_mediaID] || !project.Focus_IsMediaValid())
        return;
    const Project::CMediaFile* media = project.Focus_GetMedia();
    // The focus can be reported again for the file already open; that must not load it a second
    // time.
    if (!media || media->GetId() == m_openedMediaId)
        return;
    // Noted before the attempt, so that a file that can't be read is not tried again each time the
    // same focus is reported.
    m_openedMediaId = media->GetId();
    // Shows the wait cursor until the method returns, on the early return as well.
    wxBusyCursor busy;
    SetLabel(wxString::Format("Opening %s...", media->GetName()));
    VAudio::CThumbCache* cache = VAudio::CThumbCache::S_Get();
    std::shared_ptr<const VAudio::CAThumbFile> thumb = cache ? cache->Get(*media) : nullptr;
    // A file moved, cut short or damaged since it was imported leaves the graph empty.
    if (!thumb || !thumb->IsReadable() || !wxFileName::IsFileReadable(media->GetFullName())) {
        // Drops the data of the previous file, which would otherwise stay on show under the new
        // file's name.
        m_audioData.reset();
        SetLabel(wxString::Format("File %s could not be read.", media->GetFullName()));
        return;
    }
    m_audioData = std::move(thumb);
    SetLabel(wxString::Format("File %s opened successfully.", media->GetFullName()));
    m_progress->SetProgress(100);
}

void CTabImport::OnSynchronize_MediaFileList(const Project::CProject& project, const Project::CSync& sync) {
    // The filter changes the object it is called on, so it gets a copy; the full set is asked
    // again below for the focus.
    Project::CSync media(sync);
    media.Flt_Any(Project::EClass::kMedia);
    if (media.IsAdd(Project::EClass::kMedia) || media.IsRemove(Project::EClass::kMedia) || sync.IsAll()) {
        // The list is filled again only when the ids differ from those it already shows, in
        // content or in order of the project's files as IsContentsSame judges it.
        std::vector<int32_t> ids;
        for (auto it = project.Media_CBegin(); it != project.Media_CEnd(); ++it)
            ids.push_back((*it)->GetId());
        if (!m_fileList->IsContentsSame(ids))
            m_fileList->SetContents(ids);
    } else if (media[Project::EParamMedia::m_isEnabled]) {
        // A changed enable flag leaves the set of files as it is, so a repaint is enough.
        m_fileList->Refresh();
    }
    // Comes after the contents are set, because a file just added has to be in the list before it
    // can be selected.
    if ((sync[Project::EParamFocus::m_mediaID] || media[Project::EParamMedia::m_id]) &&
        project.Focus_IsMediaValid())
        m_fileList->SelectFileID(project.Focus_GetMediaId());
}

void CTabImport::OnSynchronize_Widgets(const Project::CProject& project, const Project::CSync& sync) {
    // These two buttons depend on the focused file alone, so they are touched only when that focus
    // changes.
    if (sync[Project::EParamFocus::m_mediaID]) {
        m_multiAssign->Enable(project.Focus_IsMediaValid());
        m_singleAssign->Enable(project.Focus_IsMediaValid());
    }
    // The stroke's check box keeps its last value when there is no focus.
    if (sync[Project::EParamFocus::m_strokeID]) {
        m_deassignAll->Enable(project.Focus_IsValid());
        if (project.Focus_IsValid())
            m_focusedStrokeEnabled->SetValue(
                project.Focus_GetStroke()->Get(Project::EParamStroke::m_isEnabled).ToBool());
    }
    // From here on nothing asks the change set: the zone count, the list's selection and the mouse
    // selection are read afresh each time.
    m_multiRemap->Enable(project.Zone_Cnt() > 0);
    OnSynchronize_Widgets_AudioFile();
    OnSynchronize_Widgets_ManualSampleAssign();
}

std::vector<int32_t> CTabImport::SelectedFileIds() const {
    std::vector<int32_t> ids;
    m_fileList->GetSelectedFileIDs(ids);
    return ids;
}

void CTabImport::OnSynchronize_Widgets_AudioFile() {
    const std::vector<int32_t> ids = SelectedFileIds();
    const Project::CProject* project = Project_();
    if (!ids.empty() && project) {
        // With several files selected the check box shows the state of the first, even if the
        // others differ. The id may no longer be in the project, hence the test for null.
        if (const Project::CMediaFile* first = project->Media_Get(ids.front()))
            m_enableFile->SetValue(first->Get(Project::EParamMedia::m_isEnabled).ToBool());
    }
    m_removeFile->Enable(!ids.empty());
    m_enableFile->Enable(!ids.empty());
}

void CTabImport::OnSynchronize_Widgets_ManualSampleAssign() {
    const bool valid = MouseSelection_IsValid();
    if (valid) {
        // A valid selection implies loaded data, which is why m_audioData is used here without a
        // test.
        const double rate = m_audioData->GetSampleRate();
        // Frames become seconds in the form Text2Frames reads back: 66150 at 44100 is "1.50s". Two
        // decimals round to 10 ms, so the text is coarser than the selection. ChangeValue sends no
        // text event.
        m_selStartText->ChangeValue(wxString::Format("%.2fs", m_selStart / rate));
        m_selStopText->ChangeValue(wxString::Format("%.2fs", m_selStop / rate));
    } else {
        m_selStartText->ChangeValue("n/a");
        m_selStopText->ChangeValue("n/a");
    }
    const Project::CProject* project = Project_();
    const bool focus = project && project->Focus_IsValid();
    // Assigning and deassigning exclude each other: with a selection the assign controls are live,
    // without one those of the focused stroke.
    m_manualDeassign->Enable(focus && !valid);
    m_focusedStrokeEnabled->Enable(focus && !valid);
    for (wxWindow* control : std::initializer_list<wxWindow*>{m_manualAssign, m_selStartText, m_selStopText,
                                                              m_selStartSpin, m_selStopSpin})
        control->Enable(valid);
    // When a key can hold only one stroke, the note field is moved to a free key, so that the next
    // manual assignment has a place to go.
    if (Project::Limits::MaxStrokesPerZone() == 1 && project) {
        // Looks upward from the shown note first, and downward only when nothing is free above,
        // which the project reports as -1.
        int key = project->GetNextFreeZone(m_manualNote->GetNoteNumber(), Project::CProject::kUp, false);
        if (key == -1)
            key = project->GetNextFreeZone(m_manualNote->GetNoteNumber(), Project::CProject::kDown, false);
        if (key != m_manualNote->GetNoteNumber())
            m_manualNote->SetNoteNumber(key);
    }
}

int CTabImport::NextFreeManualKey(int key, bool up) const {
    const Project::CProject* project = Project_();
    // Without a project no key is taken, so the key comes back unchanged.
    return project
               ? project->GetNextFreeZone(key, up ? Project::CProject::kUp : Project::CProject::kDown, false)
               : key;
}

// ---- Files and strokes ----

void CTabImport::OnAudioFileSelected(wxCommandEvent&) {
    const std::vector<int32_t> ids = SelectedFileIds();
    Project::CProject* project = Project_();
    // The focus follows only a selection of exactly one file. With several selected it stays where
    // it was, and so does the waveform.
    if (ids.size() == 1 && project)
        project->Focus_SetMedia(ids.front());
    OnSynchronize_Widgets_AudioFile();
}

void CTabImport::OnAudioFileDeselected(wxCommandEvent&) {
    OnSynchronize_Widgets_AudioFile();
}

void CTabImport::OnCheckboxEnableAudioFile(wxCommandEvent&) {
    const std::vector<int32_t> ids = SelectedFileIds();
    const Project::CProject* project = Project_();
    if (ids.empty() || !project)
        return;
    const Project::CMediaFile* first = project->Media_Get(ids.front());
    // The new state is the opposite of what the project holds for the first file, not the state of
    // the check box, and it goes to the whole selection. If the first file is on and the second
    // off, both end up off.
    EnableCurrentAudioFileSelection(first && !first->Get(Project::EParamMedia::m_isEnabled).ToBool());
}

void CTabImport::EnableCurrentAudioFileSelection(bool enable) {
    Project::CProject* project = Project_();
    if (!project)
        return;
    // Spans the whole loop, so all the selected files are changed within one access.
    Project::CScopedAccess access(*project);
    for (int32_t id : SelectedFileIds()) {
        // Passes over an id that is in the list but no longer in the project.
        if (project->Media_Get(id))
            project->Media_Enable(id, enable);
    }
}

void CTabImport::OnAudioFileListEnable(wxCommandEvent&) {
    EnableCurrentAudioFileSelection(true);
}

void CTabImport::OnAudioFileListDisable(wxCommandEvent&) {
    EnableCurrentAudioFileSelection(false);
}

void CTabImport::OnButtonRemoveAudioFile(wxCommandEvent&) {
    DeleteAudioFiles(SelectedFileIds());
}

void CTabImport::OnAudioFileListDelete(wxCommandEvent&) {
    DeleteAudioFiles(SelectedFileIds());
}

// The callers pass a fresh copy of the selected ids, so the loop isn't disturbed when the list
// changes because of the removals.
void CTabImport::DeleteAudioFiles(const std::vector<int32_t>& ids) {
    Project::CProject* project = Project_();
    if (ids.empty() || !project)
        return;
    {
        // The inner block ends the access before the label reports the removal.
        Project::CScopedAccess access(*project);
        for (int32_t id : ids)
            project->Media_Remove(id);
    }
    SetLabel("Audio file removed from project.");
}

void CTabImport::OnCheckboxFocusedStrokeEnabled(wxCommandEvent&) {
    Project::CProject* project = Project_();
    if (!project || !project->Focus_IsValid())
        return;
    Project::CScopedAccess access(*project);
    // Stroke_SetEnabled opens an access of its own inside this one, so CScopedAccess has to allow
    // nesting.
    Stroke_SetEnabled(project->Focus_GetStrokeId(), m_focusedStrokeEnabled->GetValue());
}

void CTabImport::Stroke_SetEnabled(int id, bool enable) {
    if (Project::CProject* project = Project_()) {
        Project::CScopedAccess access(*project);
        project->Stroke_Enable(id, enable);
    }
}

void CTabImport::OnButtonFocusedStrokeRemove(wxCommandEvent&) {
    Project::CProject* project = Project_();
    if (!project || !project->Focus_IsValid())
        return;
    Project::CScopedAccess access(*project);
    Stroke_Remove(project->Focus_GetStrokeId());
}

// Opens no access itself; OnButtonFocusedStrokeRemove holds one around the call. The label also
// reports a failure when there is no project.
void CTabImport::Stroke_Remove(int id) {
    Project::CProject* project = Project_();
    const bool removed = project && project->Stroke_Remove(id, Project::CProject::kFocusMedia);
    SetLabel(removed ? "Sample deassigned." : "Sample deassign failed.");
}

void CTabImport::OnButtonClearStrokes(wxCommandEvent&) {
    Project::CProject* project = Project_();
    if (!project)
        return;
    Project::CScopedAccess access(*project);
    // Goes by the focused file, so strokes taken from other files stay assigned.
    project->Stroke_RemoveBasedOnAudioFile(project->Focus_GetMediaId(), Project::CProject::kFocusMedia);
}

void CTabImport::OnRadioButtonAssignName(wxCommandEvent&) {
    // Both buttons are set explicitly, so exactly one is on even if the layout does not put them
    // into one group.
    m_assignName->SetValue(true);
    m_assignNumber->SetValue(false);
}

void CTabImport::OnRadioButtonAssignNumber(wxCommandEvent&) {
    m_assignName->SetValue(false);
    m_assignNumber->SetValue(true);
}

void CTabImport::OnSpinNoteAnalyzeChanged(wxCommandEvent&) {
    Project::CProject* project = Project_();
    if (!project || !project->Focus_IsValid())
        return;
    Project::CScopedAccess access(*project);
    // Moves the focus to the chosen note as a single selection, and does nothing when no focus
    // exists yet.
    project->Focus_SetNote(m_autoStartNote->GetNoteNumber(), Project::EMultiSel::kSingle);
}

void CTabImport::OnSpinNoteManualChanged(wxCommandEvent& event) {
    // Where a key can hold several strokes, an occupied one is no obstacle and the chosen note
    // stands.
    if (Project::Limits::MaxStrokesPerZone() != 1)
        return;
    const int note = m_manualNote->GetNoteNumber();
    // Goes on in the direction the user was moving: if 61 is taken and 62 is free, a step up from
    // 60 lands on 62. Every change other than kNoteDown counts as upward.
    const int key = NextFreeManualKey(note, event.GetInt() != CSpinCtrlNote::kNoteDown);
    if (key != note)
        m_manualNote->SetNoteNumber(key);
}

// The page's one event table.
// clang-format off
wxBEGIN_EVENT_TABLE(CTabImport, CTabBase)
    EVT_BUTTON(XRCID("ID_BUTTON_ADD_AUDIO_FILE"), CTabImport::OnButtonImportFiles)
    EVT_BUTTON(XRCID("ID_BUTTON_REMOVE_AUDIO_FILE"), CTabImport::OnButtonRemoveAudioFile)
    EVT_CHECKBOX(XRCID("ID_CHECKBOX_ENABLE_AUDIO_FILE"), CTabImport::OnCheckboxEnableAudioFile)
    EVT_CHECKBOX(XRCID("ID_CHECKBOX_FOCUSED_STROKE_ENABLED"), CTabImport::OnCheckboxFocusedStrokeEnabled)
    EVT_BUTTON(XRCID("ID_BUTTON_MANUAL_DEASSIGN"), CTabImport::OnButtonFocusedStrokeRemove)
    EVT_BUTTON(XRCID("ID_BUTTON_MANUAL_ASSIGN"), CTabImport::OnButtonCreateStrokeFromSelection)
    EVT_BUTTON(XRCID("ID_BUTTON_MULTI_ASSIGN"), CTabImport::OnButtonAnalyze)
    EVT_BUTTON(XRCID("ID_BUTTON_MULTI_REMAP"), CTabImport::OnButtonNoteAssign)
    EVT_BUTTON(XRCID("ID_BUTTON_DEASSIGN_ALL"), CTabImport::OnButtonClearStrokes)
    EVT_RADIOBUTTON(XRCID("ID_RADIOBUTTON_ASSIGN_NAME"), CTabImport::OnRadioButtonAssignName)
    EVT_RADIOBUTTON(XRCID("ID_RADIOBUTTON_ASSIGN_NUMBER"), CTabImport::OnRadioButtonAssignNumber)
    EVT_BUTTON(XRCID("ID_BUTTON_SINGLE_ASSIGN"), CTabImport::OnButtonSingleAssign)
    EVT_MENU(kMenuPlaySelection, CTabImport::OnPopupPlaySelection)
    EVT_MENU(kMenuZoomSelection, CTabImport::OnPopupZoomSelection)
    EVT_MENU(kMenuZoomSample, CTabImport::OnPopupZoomStroke)
    EVT_MENU(kMenuZoomIn, CTabImport::OnPopupZoomIn)
    EVT_MENU(kMenuZoomOut, CTabImport::OnPopupZoomOut)
    EVT_MENU(kMenuZoomOutFull, CTabImport::OnPopupZoomOutFull)
    EVT_MENU(kMenuAssignSample, CTabImport::OnCreatestrokebutton)
    EVT_MENU(kMenuDeassignSample, CTabImport::OnPopupDeleteStroke)
    EVT_MENU(kMenuDisableSample, CTabImport::OnPopupDisableStroke)
    EVT_MENU(kMenuSplitSample, CTabImport::OnPopupSplitStroke)
    EVT_MENU(kMenuEnableSample, CTabImport::OnPopupEnableStroke)
    EVT_MENU(kMenuPlayStroke, CTabImport::OnPopupPlayStroke)
    EVT_COMMAND(wxID_ANY, wxEVT_FILELIST_ITEM_SELECTED, CTabImport::OnAudioFileSelected)
    EVT_COMMAND(wxID_ANY, wxEVT_FILELIST_ITEM_DESELECTED, CTabImport::OnAudioFileDeselected)
    EVT_COMMAND(wxID_ANY, wxEVT_FILELIST_DELETE_REQUEST, CTabImport::OnAudioFileListDelete)
    EVT_COMMAND(wxID_ANY, wxEVT_FILELIST_ENABLE_REQUEST, CTabImport::OnAudioFileListEnable)
    EVT_COMMAND(wxID_ANY, wxEVT_FILELIST_DISABLE_REQUEST, CTabImport::OnAudioFileListDisable)
    EVT_GRAPH_MOUSE(kImportGraphId, CTabImport::OnGraphMouseEvent)
    EVT_GRAPH_MARKER(kImportGraphId, CTabImport::OnWaveGraphSelection)
    EVT_SPINCTRLNOTE(XRCID("ID_PANEL_SPINNOTE_AUTO_STROKE_START"), CTabImport::OnSpinNoteAnalyzeChanged)
    EVT_SPINCTRLNOTE(XRCID("ID_PANEL_MANUAL_STROKE_NOTE"), CTabImport::OnSpinNoteManualChanged)
    EVT_TEXT_ENTER(XRCID("ID_TEXTCTRL_SELECTION_START"), CTabImport::OnSpinSelectionStartEnter)
    EVT_TEXT_ENTER(XRCID("ID_TEXTCTRL_SELECTION_STOP"), CTabImport::OnSpinSelectionStopEnter)
    EVT_SPIN_UP(XRCID("ID_SPINBUTTON_SELECTION_START"), CTabImport::OnSpinSelectionStartUpClicked)
    EVT_SPIN_DOWN(XRCID("ID_SPINBUTTON_SELECTION_START"), CTabImport::OnSpinSelectionStartDownClicked)
    EVT_SPIN_UP(XRCID("ID_SPINBUTTON_SELECTION_STOP"), CTabImport::OnSpinSelectionStopUpClicked)
    EVT_SPIN_DOWN(XRCID("ID_SPINBUTTON_SELECTION_STOP"), CTabImport::OnSpinSelectionStopDownClicked)
wxEND_EVENT_TABLE()
    // clang-format on
