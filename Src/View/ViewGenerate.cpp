// Save, generate and transfer: the commands that turn the project into the instrument's
// sample file, the end of an encode, and the instrument connection passed on to the pages.
#include "Src/View/View.h"

#include "Src/Framework/Progress.h"
#include "Src/Tab/Encode/TabEncode.h"
#include "Src/Tab/Simple/TabSimple.h"
#include "Src/Tab/Synth/TabSynth.h"
#include "Src/View/NoteBook.h"
#include "Src/View/OutputChoice.h"
#include "app/audio/StrokeCache.h"
#include "app/core/App.h"
#include "app/core/DialogService.h"
#include "app/core/Registry.h"
#include "app/encode/CodecSelect.h"
#include "app/encode/EncodeName.h"
#include "app/kbd/ZoneStatus.h"
#include "app/project/Project.h"
#include "app/project/ProjectOwner.h"
#include "app/project/UndoHandler.h"
#include "app/projectmanager/ProjectManager.h"
#include "app/singlepage/CategoryPresetSet.h"
#include "lib/product/Product.h"

#include <wx/filename.h>
#include <wx/modalhook.h>
#include <wx/weakref.h>

#include <functional>
#include <utility>
#include <vector>

namespace {

using Project::EParamGlobal;
using Project::EParamSystem;

uint32_t GlobalCrc(const Project::CProject& project, EParamGlobal param) {
    return static_cast<uint32_t>(project.Get(param).GetNumber());
}

void SetCrcs(Project::CProject& project, uint32_t crc, uint32_t crcProj) {
    project.Set(EParamGlobal::m_crc, Project::SValue(crc));
    project.Set(EParamGlobal::m_crcProj, Project::SValue(crcProj));
}

// The checksums of the files of the other formats under the output's folder and name.
std::vector<uint32_t> OtherFormatsCrcs(Project::EOutputCodec format, const wxString& folder,
                                       const wxString& name) {
    std::vector<uint32_t> crcs;
    for (const Project::EOutputCodec other :
         {OutputChoice::kCodecVsmp, OutputChoice::kCodecVsmp3, OutputChoice::kCodecVsmp4})
        if (other != format) {
            const Codec::CEncodeName path(CCodecSelect::S_Get()->GetCodec(other), folder, name);
            crcs.push_back(path.GetInstrumentName().empty()
                               ? OutputChoice::kNoCrc
                               : SampleFiles::FileCrc(
                                     Quarn::FileManager::CLocalFile::S_GetPtr(path.GetInstrumentName())));
        }
    return crcs;
}

// The quick save that stores the generated sample's checksum with the project. The status says
// the project is being saved while it is, under the box of a save that fails as well: a
// generation's "Saved" stands only for a save that was done. After a failed one the status says
// what the close asks about.
void SaveAfterGeneration(CProjectManager& manager, Progress::CProgress& progress) {
    progress.SetAppState(kAppStateGenerating, "Saving project...", 100);
    if (manager.SaveProjectQuick() == CProjectManager::kDone)
        progress.SetAppState(kAppStateGenerateComplete, "Generate completed.");
    else
        progress.SetAppState(kAppStateIdle, "Project save failed.");
}

void RenderInBackground(bool enable) {
    if (VAudio::CStrokeCache* cache = VAudio::CStrokeCache::S_Get())
        cache->RenderEnable(enable);
}

// Counts the modal dialogs that are open. A box runs an event loop of its own, in which a
// command that waits for the end of a generation must not run: the engine reports the end
// first and then shows its box.
class COpenModalDialogs : public wxModalDialogHook {
public:
    COpenModalDialogs() { Register(); }

    bool Any() const { return m_open > 0; }
    // Runs once the last open dialog has closed.
    void AfterLast(std::function<void()> run) { m_afterLast = std::move(run); }

protected:
    int Enter(wxDialog*) override {
        ++m_open;
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {
        // One opened before the count began is not counted.
        if (m_open > 0 && --m_open == 0 && m_afterLast)
            std::exchange(m_afterLast, nullptr)();
    }

private:
    int m_open = 0;
    std::function<void()> m_afterLast;
};

COpenModalDialogs& OpenModalDialogs() {
    static COpenModalDialogs s_dialogs;
    return s_dialogs;
}

} // namespace

Project::EOutputCodec CView::GetPreferredOutputCodec() const {
    const CTabSimple* simple = m_notebook->GetTab_Simple();
    return OutputChoice::Preferred(CApp::S_Get()->GetRegistry()->GetOutputCodec(),
                                   simple && simple->IsConnected(),
                                   Quarn::Product::Get()->GetPartitionByName("Samp Lib"));
}

void CView::SaveAndGenerate_Simple(bool transfer) {
    CProjectManager& manager = *CProjectManager::S_Get();
    Project::CProject& project = manager.GetProjectRef();
    // What the generation of a save sets in the project is saved with it, whatever the
    // generation does then.
    const bool keepSaved = !transfer && !manager.HasUnsavedChanges();
    CCategoryPresetSet presets(project);

    const Project::EOutputCodec format = GetPreferredOutputCodec();
    CRegistry& registry = *CApp::S_Get()->GetRegistry();
    registry.SetOutputCodec(CRegistry::EOutputCodec(OutputChoice::SettingFromFormat(format)));

    manager.VerifyProjectName();
    if (!manager.IsProjectOnDisk() || !manager.IsProjectAndSampleNameMatch() ||
        (keepSaved && manager.HasUnsavedChanges()))
        if (manager.SaveProjectQuick() != CProjectManager::kDone)
            return;

    // The instrument name joins the project folder only through the file-name sanitiser, so
    // the output stays in that folder whatever the name holds; without a fitting name nothing
    // is written.
    const Quarn::Codec::SCodec& codec = CCodecSelect::S_Get()->GetCodec(format);
    const wxString instrumentName = project.Get(EParamGlobal::m_name).GetText();
    const Codec::CEncodeName name(codec, registry.GetProjectDir(), instrumentName);
    if (name.GetInstrumentName().empty())
        return;

    const uint32_t crcProj = GlobalCrc(project, EParamGlobal::m_crcProj);
    const Quarn::FileManager::CLocalFilePtr output =
        Quarn::FileManager::CLocalFile::S_GetPtr(name.GetInstrumentName());
    const uint32_t fileCrc = SampleFiles::FileCrc(output);
    const CUndoHandler* undo = CUndoHandler::S_Get();
    const OutputChoice::SOwnFiles own = OutputChoice::OwnFiles(
        fileCrc, OtherFormatsCrcs(format, registry.GetProjectDir(), instrumentName), [&](uint32_t crc) {
            return (crcProj != OutputChoice::kNoCrc && crc == crcProj) ||
                   (undo && undo->DoesProjCRCExist(crc));
        });
    bool generate = true;
    if (output->DoesExist()) {
        if (OutputChoice::AskBeforeOverwrite(crcProj, fileCrc, own.target)) {
            const wxString question = wxString::Format(
                "The file %s\nis not generated by the current project.\n\nDo you want to overwrite?",
                name.GetInstrumentName());
            generate = Quarn::AppLoops()
                           .Dialogs(wxTheApp->GetTopWindow())
                           .MessageBox(question, "File mismatch", wxYES_NO | wxNO_DEFAULT | wxICON_WARNING)
                           .value_or(Quarn::SafeAnswer(wxYES_NO | wxNO_DEFAULT | wxICON_WARNING)) == wxYES;
        }
    }
    if (generate)
        Generate(codec, name, transfer, own.others);
    if (CZoneStatus* status = CZoneStatus::S_Get())
        status->ClearAll();
}

void CView::EncodeOnly() {
    EncodeExpert(false);
}

void CView::EncodeAndDownload() {
    const bool download = Project::CProject::S_System().Get(EParamSystem::download).ToBool();
    EncodeExpert(download);
}

void CView::EncodeExpert(bool download) {
    CProjectManager& manager = *CProjectManager::S_Get();
    const Quarn::Codec::SCodec& codec = CCodecSelect::S_Get()->GetCodec(OutputChoice::kCodecVsmp3);
    const Codec::CEncodeName name(codec, CApp::S_Get()->GetRegistry()->GetMediaDir(),
                                  manager.IsProjectOnDisk(), manager.GetProjectName());
    if (name.GetInstrumentName().empty())
        return;
    Generate(codec, name, download, 0);
}

void CView::Generate(const Quarn::Codec::SCodec& codec, const Codec::CEncodeName& name, bool transfer,
                     uint32_t otherFormatsCrc) {
    CTabEncode* encode = m_notebook->GetTab_Encode();
    if (!encode)
        return;
    // A running generation is the one asked for; a transfer's end is not waited for.
    const CEncodeEngine::EPhase phase = encode->GetEngine().GetPhase();
    if (phase == CEncodeEngine::kTransferring)
        m_progress->Refuse("Not generated: a transfer is in progress.");
    if (phase != CEncodeEngine::kIdle)
        return;
    // Counted from before the engine can show a box.
    OpenModalDialogs();
    // Undo and redo replace the project object without opening it again, which would leave
    // the page with the one they replaced.
    m_generatedProject = Project::IProjectOwner::S_GetProject();
    m_otherFormatsCrc = otherFormatsCrc;
    encode->GetEngine().SetProject(m_generatedProject);
    encode->EncodeAndDownloadAsync(codec, name, transfer, this);
}

bool CView::IsGenerating() const {
    CTabEncode* encode = m_notebook->GetTab_Encode();
    if (!encode)
        return false;
    const CEncodeEngine::EPhase phase = encode->GetEngine().GetPhase();
    return phase == CEncodeEngine::kBuffering || phase == CEncodeEngine::kGenerating;
}

void CView::OnEncodeStarted() {
    RenderInBackground(false);
}

void CView::OnEncodeCompleted(EResult result, const Quarn::FileManager::CLocalFilePtr& file) {
    CProjectManager& manager = *CProjectManager::S_Get();
    Project::CProject& project = manager.GetProjectRef();
    // The checksum belongs to the project that was generated, and to no other opened since.
    if (result == kEnded && &project == m_generatedProject) {
        const bool generated = file->DoesExist();
        if (generated) {
            Quarn::FileManager::CLocalFile::EResult read{};
            const uint32_t crc = file->GetMetaData(&read).GetCRC();
            if (read == Quarn::FileStream::EResult_Success) {
                Project::CScopedAccess access(project);
                SetCrcs(project, crc, crc ^ m_otherFormatsCrc);
                if (!m_advancedMode)
                    SaveAfterGeneration(manager, *m_progress);
            }
        } else if (!m_advancedMode) {
            Project::CScopedAccess access(project);
            SetCrcs(project, OutputChoice::kNothingGeneratedCrc, OutputChoice::kNothingGeneratedCrc);
            SaveAfterGeneration(manager, *m_progress);
        }
    }
    m_generatedProject = nullptr;
    RenderInBackground(true);
    RunPendingCloseWhenIdle();
}

void CView::RunPendingCloseWhenIdle() {
    // The engine reports the end while still in its generating phase, and the command that
    // stored the close has not returned yet when nothing was generated: the close runs later,
    // once the result has been handled, its boxes included.
    CallAfter([this] {
        if (!IsCloseEventPending() || IsGenerating())
            return;
        if (OpenModalDialogs().Any()) {
            OpenModalDialogs().AfterLast([view = wxWeakRef<CView>(this)] {
                if (view)
                    view->RunPendingCloseWhenIdle();
            });
            return;
        }
        wxCommandEvent close(wxEVT_MENU, m_pendingClose);
        close.SetEventObject(this);
        GetEventHandler()->ProcessEvent(close);
        // Refused or not, it is not run again by the next project command.
        m_pendingClose = -1;
    });
}

void CView::OnPartitionRegistration(Quarn::ProtocolManager::CManager* manager,
                                    Quarn::ProtocolManager::IProgress* progress) {
    if (CTabEncode* encode = m_notebook->GetTab_Encode())
        encode->OnPartitionRegistration(manager, progress);
    if (CTabSynth* synth = m_notebook->GetTab_Manager())
        synth->OnPartitionRegistration(manager, progress);
    if (CTabSimple* simple = m_notebook->GetTab_Simple())
        simple->OnPartitionRegistration(manager);
}

void CView::OnUSBOpened(Quarn::ProtocolManager::EResult result) {
    if (Project::CProject* project = Project::IProjectOwner::S_GetProject()) {
        const Quarn::Product::CProductBase& model = *Quarn::Product::Get();
        Project::CScopedAccess access(*project);
        project->System_Set(EParamSystem::instLoNote,
                            Project::SValue(static_cast<int32_t>(model.GetKeyboardLoKey())));
        project->System_Set(EParamSystem::instHiNote,
                            Project::SValue(static_cast<int32_t>(model.GetKeyboardHiKey())));
    }
    if (CTabEncode* encode = m_notebook->GetTab_Encode())
        encode->OnUSBOpened(result);
}

void CView::OnUSBReady(Quarn::ProtocolManager::EResult result) {
    if (CTabSimple* simple = m_notebook->GetTab_Simple())
        simple->OnUSBReady();
    if (CTabEncode* encode = m_notebook->GetTab_Encode())
        encode->OnReady(result);
    if (CTabSynth* synth = m_notebook->GetTab_Manager())
        synth->OnUSBReady();
}

void CView::OnUSBBusy() {
    if (CTabSimple* simple = m_notebook->GetTab_Simple())
        simple->OnUSBBusy();
    if (CTabEncode* encode = m_notebook->GetTab_Encode())
        encode->OnBusy();
    if (CTabSynth* synth = m_notebook->GetTab_Manager())
        synth->OnUSBBusy();
}

void CView::OnUSBClosed() {
    if (CTabSimple* simple = m_notebook->GetTab_Simple())
        simple->OnUSBClosed();
    if (CTabEncode* encode = m_notebook->GetTab_Encode())
        encode->OnUSBClosed();
    if (CTabSynth* synth = m_notebook->GetTab_Manager())
        synth->OnUSBClosed();
}
