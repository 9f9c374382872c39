/*
 * Runs a modal dialog whose state is held in members, with the controls as a view of it. The
 * handlers for the spin controls, the interval choice and the file button change the members and
 * then call Synchronize, which writes them back into the controls and lays the dialog out again.
 * Choosing a single file also goes through AnalyzeFile, which may replace the start key and the
 * interval. The OK handler ends the dialog only when the chosen files still exist; the caller then
 * reads the members through the getters, so the object has to outlive the modal loop.
 */
#include "Src/Panel/PnlMultiSample.h"

#include "Src/Panel/MainViewKeys.h"
#include "Src/Panel/MultiSampleKeys.h"
#include "app/audiofile/AudioFile.h"
#include "app/controls/Button.h"
#include "app/controls/Combo.h"
#include "app/controls/Line.h"
#include "app/controls/SpinCtrlCustom.h"
#include "app/core/App.h"
#include "app/core/DialogService.h"
#include "app/core/Registry.h"
#include "app/import/ImporterAudio.h"
#include "app/project/EditorLimits.h"
#include "app/project/NoteNames.h"

#include <wx/dcbuffer.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/stattext.h>
#include <wx/utils.h>
#include <wx/xrc/xmlres.h>

namespace {

// The background is the colour OnPaint fills the dialog with, so the labels blend into it. The
// pointer is used without a test and must not be null.
void SetUpText(wxStaticText* text) {
    text->SetFont(CSkin::GetFont(kFontNormal));
    text->SetForegroundColour(CSkin::GetColor(kColorWidgetText));
    text->SetBackgroundColour(CSkin::GetColor(kColorSurface1));
}

} // namespace

CPnlMultiSample::CPnlMultiSample(wxWindow* parent) : m_interval(kIntervalWhiteKeys) {
    // LoadDialog fills in this still uncreated dialog. When the layout can't be loaded, a plain
    // dialog is created instead, so that the calls below have a real window to work on.
    if (!wxXmlResource::Get()->LoadDialog(this, parent, "ID_PANEL_MULTI_SAMPLE")) {
        wxLogError("Missing wxXmlResource::Get()->Load() in OnInit()?");
        Create(parent, wxID_ANY, "Manual Import");
    }
    SetTitle("Manual Import");
    CreateControls();
    // The plain fallback dialog has no sizer.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    // OnPaint uses an auto-buffered paint DC, which needs this background style; the toolkit then
    // no longer erases the background itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
}

void CPnlMultiSample::CreateControls() {
    m_fileText = FindLayoutControl<wxStaticText>(*this, "wxID_STATIC_MULTI_FILENAME", "wxStaticText");
    SetUpText(m_fileText);
    m_fileText->SetLabel("Please browse for file(s)");
    for (const char* name :
         {"ID_TEXT_IMPORT_THRESHOLD", "ID_TEXT_IMPORT_START_KEY", "ID_TEXT_IMPORT_INTERVAL",
          "ID_TEXT_LABEL_IMPORT_INPUT", "ID_TEXT_LABEL_IMPORT_SETTINGS"})
        SetUpText(FindLayoutControl<wxStaticText>(*this, name, "wxStaticText"));

    const wxColour& controls = CSkin::GetColor(kColorSurface3);
    m_spinStart = FindLayoutControl<CSpinCtrlCustom>(*this, "ID_SPIN_MULTI_NOTESTART", "CSpinCtrlCustom");
    m_spinStart->SetBackgroundColour(controls);
    m_spinStart->SetValue(m_startKey);
    m_spinThreshold = FindLayoutControl<CSpinCtrlCustom>(*this, "ID_SPIN_MULTI_THRESHOLD", "CSpinCtrlCustom");
    m_spinThreshold->SetBackgroundColour(controls);
    m_buttonFiles = FindLayoutControl<CButton>(*this, "ID_CBUTTON_MULTI_FILES", "CButton");
    m_buttonFiles->SetBackgroundColour(controls);
    m_buttonFiles->SetText("Files...");
    m_buttonOk = FindLayoutControl<CButton>(*this, "wxID_OK_MULTI_DLG", "CButton");
    m_buttonOk->SetBackgroundColour(controls);
    m_buttonOk->SetText("OK");
    // No handler is bound for this button: wxDialog ends the modal loop itself on wxID_CANCEL.
    auto* cancel = FindLayoutControl<CButton>(*this, "wxID_CANCEL", "CButton");
    cancel->SetBackgroundColour(controls);
    cancel->SetText("Cancel");
    m_comboInterval = FindLayoutControl<CCombo>(*this, "ID_COMBO_INTERVAL", "CCombo");
    m_comboInterval->SetBackgroundColour(controls);
    m_comboInterval->SetStrings(MultiSampleKeys::IntervalEntries());
    // Provisional only; Synchronize below selects the entry that belongs to m_interval.
    m_comboInterval->SetSelection(0);
    for (const char* name : {"ID_LINE_IMPORT_INPUT1", "ID_LINE_IMPORT_INPUT2", "ID_LINE_IMPORT_SETTINGS1",
                             "ID_LINE_IMPORT_SETTINGS2"})
        FindLayoutControl<CLine>(*this, name, "CLine")->SetBackgroundColour(controls);

    m_spinStart->Enable(true);
    m_spinThreshold->Enable(true);
    m_comboInterval->Enable(true);
    m_buttonOk->Enable(false);

    // The handlers are bound on the dialog and told apart by control id, so the controls must have
    // been found before this point.
    Bind(EVENT_CUSTOM_SPINCTRL, &CPnlMultiSample::OnSpinMultiThreshold, this, m_spinThreshold->GetId());
    Bind(EVENT_CUSTOM_SPINCTRL, &CPnlMultiSample::OnSpinMultiNotestart, this, m_spinStart->GetId());
    Bind(wxEVT_BUTTON, &CPnlMultiSample::OnButtonFile, this, m_buttonFiles->GetId());
    Bind(wxEVT_BUTTON, &CPnlMultiSample::OnButtonOk, this, m_buttonOk->GetId());
    Bind(wxEVT_CHOICE, &CPnlMultiSample::OnChoiceInterval, this, m_comboInterval->GetId());
    Bind(wxEVT_PAINT, &CPnlMultiSample::OnPaint, this);

    // Brings the controls to the members' starting values: no paths, hence the browse prompt and a
    // disabled OK button.
    Synchronize();
    ForwardKeysToMainView(*this);
}

// Has to follow each change of the members. Layout comes last because the new file label may need
// a different width.
void CPnlMultiSample::Synchronize() {
    UpdateFiles();
    UpdateSettings();
    m_buttonOk->Enable(!m_paths.empty());
    Layout();
}

void CPnlMultiSample::UpdateFiles() {
    if (m_paths.size() == 1) {
        const wxString shortened = Utilities::GetPathWithOneParentFolder(m_paths[0]);
        // The shortened path is used only if its width, measured in the dialog's font, is within
        // the label's minimum width; otherwise the bare file name is shown. With a minimum of 300
        // pixels, a text of 300 still fits and one of 301 does not.
        const bool fits = GetTextExtent(shortened).x <= m_fileText->GetMinSize().x;
        m_fileText->SetLabel(fits ? shortened : wxFileName(m_paths[0]).GetFullName());
    } else if (m_paths.size() > 1) {
        m_fileText->SetLabel(wxString::Format("%i", static_cast<int>(m_paths.size())) + " files selected");
    } else {
        m_fileText->SetLabel("Please browse for file(s)");
    }
}

// Each spin control gets its type and range before its value. The interval is stored as a number
// of its own, not as a position in the box, so it is converted here and converted back in
// OnChoiceInterval.
void CPnlMultiSample::UpdateSettings() {
    m_spinStart->Config(CSpinCtrlCustom::EType::kTypeNote, Project::Limits::KbdLoNote(),
                        Project::Limits::KbdHiNote(), 1, false,
                        CSpinCtrlCustom::EIndeterminateDisplay::kShowDashes);
    m_spinStart->SetValue(m_startKey);
    m_spinThreshold->Config(CSpinCtrlCustom::EType::kTypedB, -80, 0, 1, false,
                            CSpinCtrlCustom::EIndeterminateDisplay::kShowDashes);
    m_spinThreshold->SetValue(m_threshold);
    m_comboInterval->SetSelection(MultiSampleKeys::S_NoteIntervalToSelection(m_interval));
}

void CPnlMultiSample::OnButtonFile(wxCommandEvent&) {
    // Without an application or registry the chooser gets an empty start folder, and the chosen
    // folder is not remembered.
    CRegistry* registry = CApp::S_Get() ? CApp::S_Get()->GetRegistry() : nullptr;
    const wxArrayString chosen =
        Quarn::AppLoops()
            .Dialogs(this)
            .ChooseFiles("Select Files to Import...", registry ? registry->GetMediaDir() : wxString(),
                         wxString(), CAudioFile::S_GetExtWildcard(),
                         wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_MULTIPLE)
            .value_or(wxArrayString());
    // A cancelled chooser yields an empty list, and the earlier choice with its settings stays as
    // it was.
    if (chosen.empty())
        return;
    wxBusyCursor busy;
    m_paths = chosen;
    // Only a single file is analysed. Several files leave the start key and interval alone and are
    // not a multi file in the sense of IsMulti.
    if (m_paths.size() == 1)
        AnalyzeFile(m_paths[0]);
    else
        m_multi = false;
    // The folder of the first file becomes the start folder of the next chooser.
    if (registry)
        registry->SetMediaDir(wxFileName(m_paths[0]).GetPath());
    Synchronize();
}

// Works only on local settings and a local importer; the results reach the controls when
// OnButtonFile calls Synchronize afterwards. The settings ask for estimated pitch and not for a
// note taken from the file name.
void CPnlMultiSample::AnalyzeFile(const wxString& path) {
    SImportSettings settings;
    settings.m_method = EImportMethod::ManualMulti;
    settings.m_fileType = EFileType::Audio;
    settings.m_estimatePitch = true;
    settings.m_noMargins = 1;
    settings.m_enableLoop = false;
    settings.m_noteFromFileName = false;
    CImporterAudio importer;
    importer.SetDefaults(settings);
    // Planning a file's strokes reads the file only; the project is left alone.
    std::vector<CAnalyzedStroke> strokes;
    // On failure the start key and interval keep their values.
    if (importer.AnalyzeFile(path, nullptr, strokes) != kImportSuccess)
        return;
    // The first stroke answers for the whole file; front() needs a non-empty list.
    if (!strokes.empty())
        m_multi = strokes.front().IsMultiFile();
    // Detection writes into locals, so a file without a recognisable pattern does not disturb what
    // the user has set. If it reports 48 and 3, the start key becomes 48 and the interval 3.
    int start = 60;
    int interval = 1;
    if (MultiSampleKeys::DetectStartNoteAndInterval(strokes, start, interval)) {
        m_interval = interval;
        m_startKey = start;
    }
}

void CPnlMultiSample::OnSpinMultiThreshold(CSpinCtrlCustomEvent& event) {
    // A reset request brings back -45; otherwise the event's value is cut to a whole number.
    m_threshold = event.GetRequest() == CSpinCtrlCustomEvent::kReset ? kDefaultThreshold
                                                                     : static_cast<int>(event.GetValue());
    Synchronize();
}

void CPnlMultiSample::OnSpinMultiNotestart(CSpinCtrlCustomEvent& event) {
    m_startKey = event.GetRequest() == CSpinCtrlCustomEvent::kReset ? kDefaultStartKey
                                                                    : static_cast<int>(event.GetValue());
    Synchronize();
}

void CPnlMultiSample::OnChoiceInterval(wxCommandEvent& event) {
    // The event carries the position of the entry in the box, not the interval.
    m_interval = MultiSampleKeys::S_SelectionToNoteInterval(event.GetInt());
    Synchronize();
}

void CPnlMultiSample::OnButtonOk(wxCommandEvent&) {
    // Files can vanish between choosing and confirming. The first missing one keeps the dialog
    // open, with the list unchanged.
    for (const wxString& path : m_paths) {
        if (!wxFileExists(path)) {
            Synchronize();
            return;
        }
    }
    // The OK button has an id of its own, not wxID_OK, so the dialog would not close by itself.
    EndModal(wxID_OK);
}

void CPnlMultiSample::OnPaint(wxPaintEvent&) {
    // The whole client area is filled because nothing else erases it.
    wxAutoBufferedPaintDC dc(this);
    const wxColour& colour = CSkin::GetColor(kColorSurface1);
    dc.SetPen(wxPen(colour, 1, wxPENSTYLE_SOLID));
    dc.SetBrush(wxBrush(colour, wxBRUSHSTYLE_SOLID));
    const wxSize size = GetClientSize();
    dc.DrawRectangle(0, 0, size.x + 1, size.y);
}
