/*
 * Lets the user pick audio files or a folder and holds the choice for the caller. Both ways of
 * choosing take the same path: UpdateState to the choosing state, new values for m_paths and
 * m_isDir, UpdateState to the chosen state, then Synchronize. UpdateState redraws the result
 * lines, while Synchronize covers the file label, the OK button and the layout, so a change of the
 * choice needs both. m_isDir decides whether the label and the OK button go by the folder or by
 * the list of files.
 */
#include "Src/Panel/PnlSmartImport.h"

#include "Src/Panel/MainViewKeys.h"
#include "app/audiofile/AudioFile.h"
#include "app/controls/PnlCustomBase.h"
#include "app/controls/skin/Skin.h"
#include "app/core/App.h"
#include "app/core/DialogService.h"
#include "app/core/Registry.h"
#include "app/project/NoteNames.h"
#include "lib/foundation/filesystem/FileCollection.h"
#include "lib/widget/StaticText.h"

#include <wx/button.h>
#include <wx/dcbuffer.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/xrc/xmlres.h>

using Quarn::Widget::CStaticText;

namespace {

// Empty without an application or a registry; the choosers are then given no start folder.
wxString MediaDir() {
    const CApp* app = CApp::S_Get();
    const CRegistry* registry = app ? app->GetRegistry() : nullptr;
    return registry ? registry->GetMediaDir() : wxString();
}

} // namespace

CPnlSmartImport::CPnlSmartImport(wxWindow* parent) {
    // The controls must exist before ChooseFiles, which writes to the labels and the OK button and
    // uses this dialog for its chooser. The constructor returns only after that chooser is closed;
    // if it is cancelled, the dialog simply starts without a choice.
    Create(parent);
    // Needed by the auto-buffered paint DC in OnPaint, which fills the whole background itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    ChooseFiles();
}

void CPnlSmartImport::Create(wxWindow* parent) {
    CreateControls(parent);
    // The plain dialog created when the layout is missing has no sizer.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
}

void CPnlSmartImport::CreateControls(wxWindow* parent) {
    // LoadDialog fills in this still uncreated dialog; on failure a plain one is created so that
    // the rest works on a real window.
    if (!wxXmlResource::Get()->LoadDialog(this, parent, "ID_PANEL_SMART_IMPORT")) {
        wxLogError("Missing wxXmlResource::Get()->Load() in OnInit()?");
        wxDialog::Create(parent, wxID_ANY, "Add Files");
    }
    const auto text = [this](const char* name) {
        return FindLayoutControl<CStaticText>(*this, name, "CStaticText");
    };
    m_sourceHeading = text("ID_STATIC_TEXT_SMART_SOURCE");
    m_fileName = text("ID_STATIC_TEXT_SMART_FILENAME");
    m_resultHeading = text("ID_STATIC_TEXT_SMART_RESULT");
    m_filesParsed = text("ID_STATIC_TEXT_SMART_FILES");
    m_samplesIdentified = text("ID_STATIC_TEXT_SMART_STROKES");
    m_pitchFailed = text("ID_CSTATIC_TEXT_PE_FAIL");
    m_collisions = text("ID_STATIC_TEXT_SMART_COL");
    m_buttonFile = FindLayoutControl<wxButton>(*this, "ID_BUTTON_BROWSE_SMART_FILE", "wxButton");
    m_buttonFolder = FindLayoutControl<wxButton>(*this, "ID_BUTTON_BROWSE_SMART_FOLDER", "wxButton");
    m_buttonOk = FindLayoutControl<wxButton>(*this, "wxID_OK_SMART_DLG", "wxButton");
    for (CStaticText* heading : {m_sourceHeading, m_resultHeading}) {
        heading->SetBold(true);
        heading->IncSize(1);
        heading->SetForegroundColour(CSkin::GetColor(kColorGrey100));
    }
    // The ids are read from the controls, so these calls have to come after the lookups above.
    Bind(wxEVT_BUTTON, &CPnlSmartImport::OnButtonFile, this, m_buttonFile->GetId());
    Bind(wxEVT_BUTTON, &CPnlSmartImport::OnButtonFolder, this, m_buttonFolder->GetId());
    Bind(wxEVT_BUTTON, &CPnlSmartImport::OnButtonOk, this, m_buttonOk->GetId());
    Bind(wxEVT_PAINT, &CPnlSmartImport::OnPaint, this);

    m_buttonOk->Enable(false);
    Sizers_Init();
    UpdateFileNameLabel();
    UpdateButtonOk();
    Layout();
    ForwardKeysToMainView(*this);
}

// The two groups are drawn as boxes around the sizers that hold their marks; a
// layout without a mark has no box there.
void CPnlSmartImport::Sizers_Init() {
    // The sizers belong to the dialog's layout and are only borrowed here. OnPaint reads their
    // position and size afresh, so the boxes follow a new layout.
    for (const char* mark : {"ID_DUMMY_SMART_SOURCE", "ID_DUMMY_SMART_RESULT"})
        if (wxWindow* window = FindWindow(wxXmlResource::GetXRCID(mark));
            window && window->GetContainingSizer())
            m_groupSizers.push_back(window->GetContainingSizer());
}

void CPnlSmartImport::UpdateState(ESmartImportState state) {
    // Setting the same state again does nothing, not even when the counts have changed. That is
    // why both choosers pass through the choosing state first: a second choice would otherwise
    // leave the old number of files on display.
    if (state == m_state)
        return;
    m_state = state;
    UpdateResultPanel();
}

void CPnlSmartImport::Synchronize() {
    UpdateFileNameLabel();
    UpdateButtonOk();
    Layout();
}

void CPnlSmartImport::UpdateFileNameLabel() {
    wxString label;
    // The folder is tested first because m_paths then holds the files found in it, and their
    // number would hide the folder's name.
    if (m_isDir)
        label = m_dirPath;
    else if (m_paths.size() == 1)
        label = Utilities::GetPathWithOneParentFolder(m_paths[0]);
    else if (m_paths.size() > 1)
        label = wxString::Format("%d", static_cast<int>(m_paths.size())) + " files selected";
    else
        label = "Please browse for file(s)";
    m_fileName->SetLabelText(label);
}

void CPnlSmartImport::UpdateButtonOk() {
    // A folder counts by its path alone, whatever number of files was found in it.
    const bool enable = m_isDir ? !m_dirPath.empty() : !m_paths.empty();
    m_buttonOk->Enable(enable);
    if (enable)
        m_buttonOk->SetFocus();
}

void CPnlSmartImport::UpdateResultPanel() {
    // For a list of 12 files the first line reads "Files parsed: -" before a choice, "Files
    // parsed: " while choosing and "Files parsed: 12" afterwards.
    const auto show = [this](CStaticText* text, const char* label, int count) {
        if (m_state == kSmartImportNone)
            text->SetLabelText(wxString(label) + "-");
        else if (m_state == kSmartImportChoosing)
            text->SetLabelText(label);
        else
            text->SetLabelText(wxString(label) + wxString::Format("%d", count));
    };
    show(m_filesParsed, "Files parsed: ", static_cast<int>(m_paths.size()));
    show(m_samplesIdentified, "Samples identified: ", m_samplesIdentifiedCnt);
    show(m_pitchFailed, "Pitch estimates failed: ", m_pitchEstimatesFailed);
    show(m_collisions, "Collisions detected: ", m_collisionsDetected);
}

void CPnlSmartImport::ChooseFiles() {
    const wxArrayString chosen =
        Quarn::AppLoops()
            .Dialogs(this)
            .ChooseFiles("Select Files to Import...", MediaDir(), wxString(), CAudioFile::S_GetExtWildcard(),
                         wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_MULTIPLE)
            .value_or(wxArrayString());
    // A cancelled chooser gives an empty list and leaves the earlier choice and state untouched.
    if (chosen.empty())
        return;
    UpdateState(kSmartImportChoosing);
    m_paths = chosen;
    // m_dirPath keeps an earlier folder, so GetDirPath has a meaning only while GetIsDir is true.
    m_isDir = false;
    // Comes after the list is set, because the result lines take their count from m_paths.
    UpdateState(kSmartImportChosen);
    Synchronize();
}

void CPnlSmartImport::OnButtonFile(wxCommandEvent&) {
    ChooseFiles();
}

void CPnlSmartImport::OnButtonFolder(wxCommandEvent&) {
    const wxString folder =
        Quarn::AppLoops().Dialogs(this).ChooseFolder("Adding folder...", MediaDir()).value_or(wxString());
    // Cancelling keeps the earlier choice.
    if (folder.empty())
        return;
    UpdateState(kSmartImportChoosing);
    // Drops the earlier choice before the list is filled from the folder.
    m_paths.clear();
    m_dirPath = folder;
    Quarn::FileSystem::CFileCollection files;
    // Subfolders are searched too; the next call then picks the files with supported audio
    // extensions.
    files.AddFolder(Quarn::FileSystem::CFolder(folder),
                    Quarn::FileSystem::CFileCollection::ESubFolderSearch_All);
    files.GetFileNames(CAudioFile::S_GetSupportedExts(), m_paths);
    m_isDir = true;
    // The list has to be complete by now, since its size is shown as the number of files.
    UpdateState(kSmartImportChosen);
    Synchronize();
}

void CPnlSmartImport::OnButtonOk(wxCommandEvent&) {
    for (const wxString& path : m_paths) {
        // A chosen file may have been removed in the meantime. The whole list is then dropped;
        // after a choice of files this brings back the browse prompt and disables OK. The return
        // must follow at once, as the loop cannot go on over a list that has been cleared.
        if (!wxFileExists(path)) {
            m_paths.clear();
            Synchronize();
            return;
        }
    }
    // The button's id is not wxID_OK, so the modal loop has to be ended here.
    EndModal(wxID_OK);
}

void CPnlSmartImport::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    // The colours are taken once and kept for the run.
    static const wxColour background = CSkin::GetColor(kColorGrey245);
    static const wxColour group = CSkin::GetColor(kColorWidgetBackground);
    const wxSize size = GetClientSize();
    dc.SetPen(wxPen(background));
    dc.SetBrush(wxBrush(background));
    // The background goes first, as it would cover the group boxes.
    dc.DrawRectangle(0, 0, size.x, size.y);
    dc.SetPen(wxPen(group, 1, wxPENSTYLE_SOLID));
    dc.SetBrush(wxBrush(group, wxBRUSHSTYLE_SOLID));
    for (const wxSizer* sizer : m_groupSizers) {
        const wxPoint at = sizer->GetPosition();
        const wxSize extent = sizer->GetSize();
        // The box reaches 10 pixels beyond the sizer on each side: a sizer at (30, 40) of 200 by
        // 100 gets a box at (20, 30) of 220 by 120.
        dc.DrawRoundedRectangle(at.x - 10, at.y - 10, extent.x + 20, extent.y + 20, 5);
    }
}
