// The import page's imports: the file and folder dialogs, automatic import of files
// whose names carry a key, single and multi-sample assignment, a frame range of the
// shown file and the remapping of its strokes.
#include "Src/Framework/Progress.h"
#include "Src/Panel/PnlMultiSample.h"
#include "Src/Tab/Import/ImportSelection.h"
#include "Src/Tab/Import/TabImport.h"
#include "app/audio/ThumbCache.h"
#include "app/audiofile/AudioFile.h"
#include "app/controls/AudioFileList.h"
#include "app/controls/SpinCtrl.h"
#include "app/controls/SpinCtrlNote.h"
#include "app/core/App.h"
#include "app/core/DialogService.h"
#include "app/core/Registry.h"
#include "app/import/AudioFileImporter.h"
#include "app/import/ImportReport.h"
#include "app/project/EditorLimits.h"
#include "app/project/NoteAssign.h"
#include "app/project/Project.h"
#include "lib/foundation/filesystem/FileCollection.h"

#include <wx/checkbox.h>
#include <wx/dir.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/radiobut.h>

#include <algorithm>
#include <set>

namespace {

// Shared by the file chooser, the automatic import and the single-sample import, so the three
// dialogs carry the same title.
constexpr const char* kFilesDialogTitle = "Select Files to Import...";

// Without an application object this does nothing, so an import can still run and simply has no
// input to block.
void EnableUserInput(bool enable) {
    if (CApp* app = CApp::S_Get())
        app->EnableUserInput(enable);
}

// Paths chosen in a file dialog: those with a name or extension are files, the rest folders.
void SplitFilesAndFolders(const wxArrayString& paths, wxArrayString& files, wxArrayString& folders) {
    // The split is made on the text of the path and never looks at the disk. "/a/kick.wav" counts
    // as a file and "/a/drums/" as a folder because nothing follows its last separator, while
    // "/a/drums" without that separator has the name "drums" and goes to the files.
    for (const wxString& path : paths) {
        const wxFileName name(path);
        if (!name.GetName().empty() || !name.GetExt().empty())
            files.Add(path);
        else
            folders.Add(path);
    }
}

} // namespace

// Disabled user input is the sign of being busy. ImportFilesAndFolders disables it for its whole
// run, so a drop that arrives through the event loop during an import is refused here. With no
// application object nothing is refused.
bool CTabImport::RefuseWhileBusy() {
    const CApp* app = CApp::S_Get();
    if (!app || app->IsUserInputEnabled())
        return false;
    // The project's edit lock only picks the wording; the decision to refuse has already been made
    // above.
    const Project::CProject* project = Project_();
    m_progress->Refuse(project && project->Edit_IsLocked() ? "Not imported: the project is being generated."
                                                           : "Not imported: the program is busy.");
    return true;
}

// An empty string means no store is set, and the choosers then open without a starting folder of
// ours.
wxString CTabImport::MediaFolder() const {
    return m_registry ? m_registry->GetMediaDir() : wxString();
}

// Takes the path of a file and stores the folder around it: "/a/drums/kick.wav" is remembered as
// "/a/drums". A folder passed without a trailing separator would therefore lose its last part.
void CTabImport::RememberMediaFolderOf(const wxString& path) {
    if (m_registry)
        m_registry->SetMediaDir(wxFileName(path).GetPath());
}

// Fills only what the page's controls and the project decide; the other settings keep the values
// they had. Callers run it first and then set their method and overrides, since a later call would
// overwrite a start key they had chosen.
void CTabImport::WidgetsToSettings(SImportSettings& settings) const {
    settings.m_noteStart = m_autoStartNote->GetNoteNumber();
    // An interval of 0 is turned into 1 for imports, whereas the remap button reads the control
    // itself and treats 0 as nothing to do.
    settings.m_noteInterval = m_interval->GetValue() == 0 ? 1 : m_interval->GetValue();
    settings.m_multiStroke = Project::Limits::MaxStrokesPerZone() > 1;
    settings.m_thresholdDb = m_threshold->GetValue();
    const Project::CProject* project = Project_();
    // True only when a project is open and its focused tab is the simple one; on the expert page
    // it is false.
    settings.m_noMargins = project && project->System_Get(Project::EParamSystem::tabFocus).ToInt() ==
                                          static_cast<int>(Project::ETabId::kSimple);
}

wxArrayString CTabImport::SupportedAudioFiles(const wxArrayString& paths) {
    Quarn::FileSystem::CFileCollection collection;
    // Each path is looked up on disk. A folder contributes the files directly in it, without its
    // subfolders, and a path that is neither an existing folder nor an existing file is dropped
    // silently.
    for (const wxString& path : paths) {
        if (wxDir::Exists(path))
            collection.AddFolder(Quarn::FileSystem::CFolder(path),
                                 Quarn::FileSystem::CFileCollection::ESubFolderSearch_None);
        else if (wxFileName::FileExists(path))
            collection.Add(path);
    }
    collection.Filter();
    wxArrayString files;
    // The extension list does the selection, so an empty result means nothing importable was
    // given, and callers stop on that.
    collection.GetFileNames(CAudioFile::S_GetSupportedExts(), files);
    return files;
}

bool CTabImport::HasDstKeyInfo(const wxArrayString& names) const {
    // The name pattern is the default one of a fresh settings object, not something read from the
    // page.
    const SImportSettings settings;
    for (const wxString& name : names) {
        // The key and type are needed only as outputs of the parse and are thrown away: the first
        // name that yields a key settles the answer, and an empty list gives false.
        int key = -1;
        Project::EStrokeType type = Project::EStrokeType::kType0;
        if (CImporter::S_NameString2NoteNumber(settings.m_noteRegex, name, key, type))
            return true;
    }
    return false;
}

// The common route for imports of whole files and folders, whichever dialog, button or drop began
// them. It does not test for a running import itself; the automatic entry points do so through
// RefuseWhileBusy before they get here.
bool CTabImport::ImportFilesAndFolders(const wxArrayString& files, const wxArrayString& folders,
                                       SImportSettings& settings) {
    Project::CProject* project = Project_();
    if (!project)
        return false;
    // Starting from success means that a call with no files and no folders ends as a success. A
    // failure from the files stays in place unless a folder fails later and replaces it.
    EImportResult result = kImportSuccess;
    const wxString verb = ImportSelection::Verb(settings.m_method);
    // The media ids present before the import, kept so that the added files can be told apart
    // afterwards.
    std::set<int32_t> before;
    // The files and folders are one import, which says what it refused and changed once it ended.
    CImportReport report(project);
    {
        // Yielding lasts to the end of this block, so the closing steps below, up to re-enabling
        // input, still fall within it, while the final state and the report come after it.
        Progress::CScopedYieldEnable yield(*m_progress);
        // The import runs from its first turn: a close that comes in it is a close during an import.
        EnableUserInput(false);
        m_importing = true;
        m_progress->CancelEnable(true);
        m_progress->SetProgress(0);
        // The page is handed over as the progress sink, so the importer's progress, labels and
        // cancel checks come back to SetProgress, SetLabel and GoOn.
        CAudioFileImporter importer(settings, this);
        for (auto it = project->Media_CBegin(); it != project->Media_CEnd(); ++it)
            before.insert((*it)->GetId());
        {
            // Project access is held over the files, the folders and the thumbnail read, and ends
            // with this inner block before the result label is shown.
            Project::CScopedAccess access(*project);
            if (!files.empty()) {
                SetLabel(wxString::Format("%sing...", verb));
                result = importer.ImportFiles(files, project);
            }
            for (const wxString& folder : folders) {
                SetLabel(wxString::Format("%sing...", verb));
                const EImportResult folderResult = importer.ImportDir(folder, project);
                // The first folder that does not return plain success ends the loop, and the
                // folders after it are not read.
                if (folderResult != kImportSuccess) {
                    result = folderResult;
                    break;
                }
            }
            // The views show the focused file as the import ends: its thumbnail is read here, with
            // the window's turns as the import's own reads give them, not in one go as they
            // synchronise.
            if ((result == kImportSuccess || result == kImportDuplicateZone) && project->Focus_IsMediaValid())
                if (VAudio::CThumbCache* thumbs = VAudio::CThumbCache::S_Get())
                    thumbs->Prepare(*project->Focus_GetMedia(), [this] { return GoOn(); });
        }
        m_progress->SetProgress(100);
        SetLabel(ImportSelection::ResultLabel(result, settings.m_method));
        // Cleared before input is enabled again, the reverse of the order at the start, so that
        // input is never enabled while IsImporting still answers true.
        m_importing = false;
        EnableUserInput(true);
        m_progress->CancelEnable(false);
    }
    // Removed duplicates count as success here as in the return value. A cancelled import takes
    // the error branch and shows its own error text as the status.
    if (result != kImportSuccess && result != kImportDuplicateZone)
        m_progress->SetAppState(kAppStateError, "Import Failed: " + S_GetErrorString(result), -1);
    else
        m_progress->SetAppState(kAppStateIdle, Progress::kNoMsg, -1);
    // Selects the files this import added. With ids 1 and 2 before and 1, 2 and 5 after, only 5 is
    // selected. It also runs after a failure, so files added before the failure are still shown as
    // selected.
    if (settings.m_method == EImportMethod::MediaOnly) {
        std::vector<int32_t> added;
        for (auto it = project->Media_CBegin(); it != project->Media_CEnd(); ++it) {
            if (!before.count((*it)->GetId()))
                added.push_back((*it)->GetId());
        }
        m_fileList->SelectFileIDs(added);
    }
    // A cancelled import says no more than its status: a close that cancelled it goes on to its own
    // question, over no box of the ended work's.
    if (result != kImportCancelled)
        report.Say(this);
    // Duplicates removed is an import that did what was asked.
    return result == kImportSuccess || result == kImportDuplicateZone;
}

wxArrayString CTabImport::ChooseAudioFiles(const wxString& title, long style) {
    // Cancelling yields an empty array rather than an empty optional, so callers need only test
    // for no paths. Without wxFD_MULTIPLE in the style the user can pick one file at most.
    return Quarn::AppLoops()
        .Dialogs(this)
        .ChooseFiles(title, MediaFolder(), "", CAudioFile::S_GetExtWildcard(),
                     wxFD_OPEN | wxFD_FILE_MUST_EXIST | style)
        .value_or(wxArrayString());
}

// True means that something was chosen, not that the import succeeded: the results of both import
// calls are dropped.
bool CTabImport::ImportFilesDialog(bool automatic) {
    const wxArrayString paths = ChooseAudioFiles(kFilesDialogTitle, wxFD_MULTIPLE);
    if (paths.empty()) {
        SetLabel("Add cancelled.");
        return false;
    }
    wxArrayString files, folders;
    SplitFilesAndFolders(paths, files, folders);
    SImportSettings settings;
    WidgetsToSettings(settings);
    // Files are only added to the project's list here, and no strokes are cut from them. The
    // automatic branch ignores these settings and any folders, since ImportAuto builds its own
    // settings.
    settings.m_method = EImportMethod::MediaOnly;
    if (automatic)
        ImportAuto(files, false);
    else
        ImportFilesAndFolders(files, folders, settings);
    // The folder is remembered whatever the import's outcome, but not when the choice held folders
    // only.
    if (!files.empty())
        RememberMediaFolderOf(files.front());
    return true;
}

// Unlike the files dialog, this returns the result of the import itself.
bool CTabImport::ImportDirDialog(bool automatic) {
    SetLabel("Adding folder...");
    const wxString folder =
        Quarn::AppLoops().Dialogs(this).ChooseFolder("Adding folder...", MediaFolder()).value_or(wxString());
    if (folder.empty()) {
        SetLabel("Add cancelled.");
        return false;
    }
    // The chosen folder is stored as it is. RememberMediaFolderOf would strip its last part and
    // turn "/a/drums" into "/a".
    if (m_registry)
        m_registry->SetMediaDir(folder);
    SImportSettings settings;
    WidgetsToSettings(settings);
    // The automatic route needs file names to sort and parse, so the folder is expanded to its
    // supported files first; the other route passes the folder on whole.
    if (automatic)
        return ImportAuto(SupportedAudioFiles(wxArrayString(1, &folder)), false);
    return ImportFilesAndFolders(wxArrayString(), wxArrayString(1, &folder), settings);
}

bool CTabImport::ImportSingleFileDialog(int key, bool loopEnabled) {
    const wxArrayString paths = ChooseAudioFiles("Select file to add...", 0);
    if (paths.empty()) {
        SetLabel("Add cancelled.");
        return false;
    }
    wxArrayString files, folders;
    SplitFilesAndFolders(paths, files, folders);
    // ImportSingleFiles also remembers the media folder, so this dialog does not do it again.
    ImportSingleFiles(key, files, loopEnabled);
    return true;
}

bool CTabImport::ImportAutoDialog(bool) {
    const wxArrayString paths = ChooseAudioFiles(kFilesDialogTitle, wxFD_MULTIPLE);
    if (paths.empty())
        return false;
    // The result is dropped: the dialog answers true once files were chosen, even if ImportAuto
    // refuses or fails.
    ImportAuto(paths, false);
    RememberMediaFolderOf(paths.front());
    return true;
}

bool CTabImport::ImportSingleDialog(bool) {
    const wxArrayString paths = ChooseAudioFiles(kFilesDialogTitle, wxFD_MULTIPLE);
    // A cancelled chooser gives no paths and so no files, which makes the one test below cover
    // both cases.
    const wxArrayString files = SupportedAudioFiles(paths);
    if (files.empty())
        return false;
    // The page's controls are not consulted, so the start key and interval keep their defaults.
    SImportSettings settings;
    settings.m_method = EImportMethod::ManualSingle;
    settings.m_fileType = EFileType::Audio;
    settings.m_enableLoop = false;
    settings.m_estimatePitch = false;
    settings.m_noMargins = 1;
    // Here the media folder is remembered only after a successful import.
    const bool imported = ImportFilesAndFolders(files, wxArrayString(), settings);
    if (imported)
        RememberMediaFolderOf(files.front());
    return imported;
}

bool CTabImport::ImportManualDialog(bool) {
    // The dialog lives on the stack until the function returns, so its choices can still be read
    // after the modal loop has ended.
    CPnlMultiSample dialog(wxTheApp->GetTopWindow());
    if (Quarn::AppLoops().Dialogs(this).ShowModal(dialog) != wxID_OK)
        return false;
    wxArrayString paths;
    dialog.GetPaths(paths);
    return ImportManual(paths, dialog.IsMulti(), dialog.GetNoteStart(), dialog.GetNoteAssignInterval());
}

bool CTabImport::ImportManual(const wxArrayString& paths, bool multi, int startKey, int interval) {
    const wxArrayString files = SupportedAudioFiles(paths);
    if (files.empty())
        return false;
    SImportSettings settings;
    // Several samples in one file also switch pitch estimation on below; with one sample per file
    // it stays off.
    settings.m_method = multi ? EImportMethod::ManualMulti : EImportMethod::ManualSingle;
    settings.m_fileType = EFileType::Audio;
    settings.m_noteStart = startKey;
    settings.m_noteInterval = interval;
    settings.m_enableLoop = false;
    settings.m_estimatePitch = multi;
    settings.m_noMargins = 1;
    return ImportFilesAndFolders(files, wxArrayString(), settings);
}

bool CTabImport::ImportSingleFiles(int key, const wxArrayString& files, bool loopEnabled) {
    SImportSettings settings;
    WidgetsToSettings(settings);
    // These overrides must follow WidgetsToSettings, which would otherwise put the page's start
    // note in place of the given key. The interval still comes from the page.
    settings.m_noteFromFileName = false;
    settings.m_method = EImportMethod::WholeFile;
    settings.m_noteStart = key;
    settings.m_enableLoop = loopEnabled;
    const bool imported = ImportFilesAndFolders(files, wxArrayString(), settings);
    if (!files.empty())
        RememberMediaFolderOf(files.front());
    return imported;
}

bool CTabImport::ImportAuto(const wxArrayString& paths, int key, bool twoMakeMulti) {
    if (RefuseWhileBusy())
        return false;
    // Two or more paths, at least one with a key in its name, are assigned by name and the given
    // key is ignored. A single file, or a group without such names, goes to the given key, and the
    // answer is then true whatever the import returned.
    if (paths.size() >= 2 && HasDstKeyInfo(paths))
        return ImportAuto(paths, twoMakeMulti);
    ImportSingleFiles(key, paths, false);
    return true;
}

bool CTabImport::ImportAuto(const wxArrayString& paths, bool twoMakeMulti) {
    if (RefuseWhileBusy())
        return false;
    wxArrayString files = SupportedAudioFiles(paths);
    if (files.empty())
        return false;
    // Sorting makes the result independent of the order in which paths were chosen or found. The
    // comparison is by character, so "C10.wav" comes before "C2.wav".
    std::sort(files.begin(), files.end());
    SImportSettings settings;
    settings.m_method = EImportMethod::Auto;
    settings.m_noteFromFileName = true;
    settings.m_fileNameNoteMode = 0;
    settings.m_fileType = EFileType::Audio;
    settings.m_enableLoop = false;
    settings.m_estimatePitch = true;
    settings.m_twoRegionsSuffice = twoMakeMulti;
    settings.m_noMargins = 1;
    return ImportFilesAndFolders(files, wxArrayString(), settings);
}

// Cuts the range from the focused file without the blocking and yielding of ImportFilesAndFolders,
// so IsImporting stays false meanwhile. Success or failure is not returned; what there is to say
// goes through the report.
void CTabImport::ImportRange(const VAudio::SFrmRange& range) {
    Project::CProject* project = Project_();
    if (!project || !project->Focus_IsMediaValid() || !project->Focus_GetMedia())
        return;
    SImportSettings settings;
    settings.m_method = EImportMethod::Range;
    settings.m_enableLoop = false;
    settings.m_range = range;
    // Created before the importer runs, as in the file import, and asked to speak only once the
    // work has ended.
    CImportReport report(project);
    CAudioFileImporter importer(settings, this);
    importer.ImportRangeFromFile(project->Focus_GetMedia()->GetFullName(), project);
    report.Say(this);
}

void CTabImport::OnButtonImportFiles(wxCommandEvent&) {
    ImportFilesDialog(false);
}

void CTabImport::OnButtonSingleAssign(wxCommandEvent&) {
    const Project::CProject* project = Project_();
    if (!project)
        return;
    // The list selection comes first, and the focused file is used only when nothing is selected.
    std::vector<int32_t> ids = SelectedFileIds();
    if (ids.empty() && project->Focus_IsMediaValid())
        ids.push_back(project->Focus_GetMediaId());
    wxArrayString files;
    for (int32_t id : ids) {
        // Ids for which the project has no media file are skipped.
        if (const Project::CMediaFile* media = project->Media_Get(id))
            files.Add(media->GetFullName());
    }
    if (files.empty())
        return;
    SImportSettings settings;
    WidgetsToSettings(settings);
    settings.m_method = EImportMethod::WholeFile;
    settings.m_noteFromFileName = true;
    // Names decide the keys for this button, and the radio buttons choose how they are read: 1
    // when the number button is set, otherwise 0.
    settings.m_fileNameNoteMode = m_assignNumber->GetValue() ? 1 : 0;
    ImportFilesAndFolders(files, wxArrayString(), settings);
}

// Works on the focused file alone, even when several files are selected in the list.
void CTabImport::OnButtonAnalyze(wxCommandEvent&) {
    const Project::CProject* project = Project_();
    if (!project || !project->Focus_IsMediaValid() || !project->Focus_GetMedia())
        return;
    SImportSettings settings;
    WidgetsToSettings(settings);
    settings.m_method = EImportMethod::Regions;
    settings.m_noteFromFileName = false;
    settings.m_fileType = EFileType::Audio;
    settings.m_endMode = m_continuous->GetValue() ? 1 : 0;
    // The one-element array holds its own copy of the file name, so the import does not depend on
    // the project's string staying in place.
    ImportFilesAndFolders(wxArrayString(1, &project->Focus_GetMedia()->GetFullName()), wxArrayString(),
                          settings);
}

void CTabImport::OnButtonNoteAssign(wxCommandEvent&) {
    const int interval = m_interval->GetValue();
    // Checked before the project is touched, so an interval of 0 leaves the strokes as they are
    // and only sets the label.
    if (interval == 0) {
        SetLabel("Nothing to do since remap interval is 0.");
        return;
    }
    Project::CProject* project = Project_();
    if (!project)
        return;
    // The remapping is done by constructing this object; afterwards it is only asked for its
    // success and, if it failed, its message.
    const Algorithm::CNoteAssign assign(*project, project->Focus_GetMediaId(),
                                        m_autoStartNote->GetNoteNumber(), interval);
    SetLabel(assign.Success() ? wxString("Remapping completed.") : assign.GetMessage());
}
