#include "Src/Tab/Encode/EncodeEngine.h"

#include "Src/Framework/Progress.h"
#include "Src/Tab/Encode/SampleFiles.h"
#include "Src/Tab/Encode/UserInput.h"
#include "app/core/DialogService.h"
#include "app/encode/EncodeName.h"
#include "app/encode/Project2Struct.h"
#include "app/project/Instrument.h"
#include "app/project/Project.h"
#include "lib/codec/util/EncodeBundle.h"

#include <malloc.h>
#include <wx/app.h>
#include <wx/filename.h>

#include <algorithm>
#include <limits>

namespace Util = Quarn::Codec::Util;

namespace {

const wxString kGenerateFailed = "Generate Failed";
const wxString kEditRefused = "Not changed: the project is being generated.";

// What became of the sample when the instrument went while the downloader was at the step: before
// the file's first block nothing was sent (an older version may have been deleted), and once the
// file was written whole only its selection was lost.
wxString UnpluggedTransfer(CDownloader::EState step) {
    switch (step) {
    case CDownloader::kTransferring:
        return "Transfer lost: the instrument was disconnected.";
    case CDownloader::kSelecting:
        return "Sent, not selected: instrument disconnected.";
    default:
        return "Not sent: the instrument was disconnected.";
    }
}

// Once the events queued so far have run (the renderings the workers read are let go in them), gives
// the system back the pages the allocator keeps free: the codec's workers free their strokes into arenas
// of their own, which the allocator otherwise holds on to after the generation.
void ReturnFreedMemory() {
    if (wxAppConsole* const app = wxAppConsole::GetInstance())
        app->CallAfter([] { malloc_trim(0); });
    else
        malloc_trim(0);
}

// The bytes of the file on disk; 0 when there is none.
uint64_t FileBytes(const wxFileName& file) {
    const wxULongLong bytes = file.FileExists() ? file.GetSize() : wxInvalidSize;
    return bytes == wxInvalidSize ? 0 : bytes.GetValue();
}

} // namespace

CEncodeEngine::CEncodeEngine(Progress::CProgress& progress, wxWindow* parent)
    : m_progress(progress), m_parent(parent) {}

CEncodeEngine::~CEncodeEngine() = default;

bool CEncodeEngine::EncodeAndDownloadAsync(const Quarn::Codec::SCodec& codec, const Codec::CEncodeName& name,
                                           bool transfer, IEncode* receiver) {
    // Only one generation or transfer at a time: the running one keeps its receiver.
    if (m_phase != kIdle)
        return false;
    m_receiver = receiver;
    if (!m_project || m_project->Zone_EnabledCnt() == 0) {
        m_progress.SetLabel("Nothing to generate.");
        m_progress.SetAppState(kAppStateError, "No Zones Enabled");
        NotifyEncodeCompleteDummy();
        return false;
    }
    m_transfer = transfer;
    LockProject();
    LockUI();
    SetSizeLabel(0);
    m_path = name.GetInstrumentName();
    m_progress.CancelEnable(true);
    // Progress updates run the event loop, so that Cancel is heard while the strokes are made.
    m_progress.Hack_SetYieldEnabled(true);
    m_phase = kBuffering;
    m_progress.SetAppState(kAppStateGenerating, "Buffering...", 0);
    if (m_receiver)
        m_receiver->OnEncodeStarted();

    m_codec = codec;
    m_conversion = std::make_unique<Codec::CProject2Struct>(m_codec, *m_project, *this);
    if (m_conversion->Populate(name) == Codec::CProject2Struct::kStopped) {
        UnlockProject();
        m_progress.CancelEnable(false);
        m_progress.Hack_SetYieldEnabled(false);
        EncodeEnableUserInput(true);
        m_phase = kIdle;
        m_progress.SetAppState(kAppStateError);
        NotifyEncodeCompleteDummy();
        return false;
    }
    m_phase = kGenerating;
    m_progress.SetLabel("Generating...");
    return EncodeAsync(m_codec, m_conversion->ShareAttributes(), m_conversion->ShareStrokeList()) ==
           Util::kResultSuccess;
}

Util::EResult CEncodeEngine::EncodeAsync(const Quarn::Codec::SCodec& codec,
                                         std::shared_ptr<const Quarn::Codec::CAttributes> attributes,
                                         std::shared_ptr<const Util::CStrokeList> strokes) {
    m_encoder.reset();
    m_encoder = std::make_unique<Util::CEncodeBundle>(codec, m_path, *this, *this);
    const Util::EResult result = m_encoder->EncodeAsync(std::move(attributes), std::move(strokes));
    if (result != Util::kResultSuccess)
        OnEncodeError(result);
    return result;
}

void CEncodeEngine::OnProgress(unsigned percent) {
    int value = 0;
    if (m_phase == kBuffering)
        value = static_cast<int>(percent / 100.0 * 50);
    else if (m_phase == kGenerating)
        value = static_cast<int>(percent / 100.0 * 50) + 50;
    else
        return;
    const EPhase phase = m_phase;
    if (!m_progress.SetProgress(value))
        return;
    if (phase == kBuffering && m_conversion)
        m_conversion->Quit();
    else if (phase == kGenerating && m_encoder)
        m_encoder->Quit();
}

void CEncodeEngine::OnSetStatus(const wxString& status) {
    m_progress.SetLabel(status);
}

void CEncodeEngine::OnLog(const wxString&) {}

void CEncodeEngine::OnEncodeCompleted(Util::EResult result) {
    ReturnFreedMemory();
    m_progress.CancelEnable(false);
    m_progress.Hack_SetYieldEnabled(false);
    m_conversion.reset();
    UnlockProject();
    if (result != Util::kResultSuccess) {
        OnEncodeError(result);
        return;
    }
    m_progress.SetAppState(kAppStateGenerateComplete, "Generate completed.");
    if (m_receiver)
        m_receiver->OnEncodeCompleted(IEncode::kEnded, Quarn::FileManager::CLocalFile::S_GetPtr(m_path));
    // The size is the file's, as a reopen shows it: the encoder's count of produced bytes is
    // no file size.
    SetSizeLabel(FileBytes(wxFileName(m_path)));
    DownloadAsync();
}

void CEncodeEngine::OnEncodeError(Util::EResult result) {
    UnlockProject();
    if (m_receiver)
        m_receiver->OnEncodeCompleted(IEncode::kFailed, Quarn::FileManager::CLocalFilePtr());
    const bool failed = result != Util::kResultSuccess && result != Util::kEncodeCancelled;
    const wxString text = result == Util::kEncodeUnableToOpen
                              ? wxString::Format("Unable to open %s", m_path)
                              : Util::CEncodeMultiThreaded::GetErrorText(result);
    // The state comes with the text that tells the failure: the status shows it under the box.
    wxString label = Progress::kNoMsg;
    if (failed)
        label = "Generate failed: " + text;
    else if (result == Util::kEncodeCancelled)
        label = "Generate cancelled.";
    m_progress.SetAppState(kAppStateError, label);
    m_progress.CancelEnable(false);
    m_progress.Hack_SetYieldEnabled(false);
    EndIdle();
    if (!failed)
        return;
    // Nothing to remove: the job writes its file whole or not at all, and a file that stood at
    // the output path before stays.
    const wxString message =
        result == Util::kEncodeUnableToOpen
            ? wxString::Format("Unable to open %s.\n\nPlease verify that the output folder is not read-only "
                               "(such as a CD/DVD), and that %s is not marked as read-only.\n\nIf this does "
                               "not solve the problem, please save your project in another folder and "
                               "re-generate the instrument.",
                               m_path, wxFileName(m_path).GetFullName())
            : text;
    Quarn::AppLoops()
        .Dialogs(m_parent)
        .MessageBox(message, kGenerateFailed, wxOK | wxICON_ERROR)
        .value_or(Quarn::SafeAnswer(wxOK | wxICON_ERROR));
}

bool CEncodeEngine::DownloadAsync() {
    if (!m_transfer) {
        m_progress.SetLabel("Generate complete.");
        if (m_downloader.IsConnected())
            m_progress.SetAppState(kAppStateIdle);
        EndIdle();
        return false;
    }
    if (!m_downloader.IsConnected()) {
        m_progress.SetLabel("Generate complete. Not downloading since synth is not connected.");
        EndIdle();
        return false;
    }
    m_progress.SetAppState(kAppStateDownloading, "Initiating file transfer...", 0);
    m_phase = kTransferring;
    switch (m_downloader.DownloadAsync(m_path)) {
    case CDownloader::kStarted:
        EncodeEnableUserInput(true);
        return true;
    case CDownloader::kUpToDate:
        m_progress.SetAppState(kAppStateDownloadComplete, "Synth is up to date");
        break;
    case CDownloader::kFailed:
        m_progress.SetAppState(kAppStateError, "Download error");
        break;
    default:
        break;
    }
    EndIdle();
    return false;
}

void CEncodeEngine::Downloader_OnDone(IDownloader::EResult result, const wxString& text) {
    if (IsGenerating())
        return;
    ReturnFreedMemory();
    if (m_phase == kTransferring) {
        if (result == IDownloader::kDone)
            m_progress.SetAppState(kAppStateDownloadComplete, "Download completed successfully.", 100);
        else if (result == IDownloader::kCancelled)
            m_progress.SetAppState(kAppStateCancel, "Cancelled By User");
        else
            m_progress.SetAppState(kAppStateError, text);
    }
    EndIdle();
}

void CEncodeEngine::Downloader_OnCancel() {
    m_progress.SetAppState(kAppStateCancel);
}

void CEncodeEngine::UpdateSizeFromFile(const std::vector<Codec::CEncodeName>& names) {
    uint64_t size = 0;
    if (m_project) {
        std::vector<uint32_t> crcs;
        for (const Codec::CEncodeName& name : names)
            crcs.push_back(name.GetInstrumentName().empty()
                               ? Project::kNoCrc
                               : SampleFiles::FileCrc(
                                     Quarn::FileManager::CLocalFile::S_GetPtr(name.GetInstrumentName())));
        const auto stored = [&](Project::EParamGlobal param) {
            return static_cast<uint32_t>(m_project->Get(param).GetNumber());
        };
        const uint32_t last = stored(Project::EParamGlobal::m_crc);
        const uint32_t record = stored(Project::EParamGlobal::m_crcProj);
        // The file generated last, whose checksum the project stored with it; else one its record
        // of its files covers. A file's age tells nothing: the project is stamped when the
        // checksum is stored, after the file is written.
        const auto own = [&](size_t i) {
            std::vector<uint32_t> others = crcs;
            others.erase(others.begin() + static_cast<std::ptrdiff_t>(i));
            return SampleFiles::OwnFiles(
                       crcs[i], others,
                       [record](uint32_t crc) { return record != Project::kNoCrc && crc == record; })
                .target;
        };
        auto found = std::find_if(crcs.begin(), crcs.end(),
                                  [last](uint32_t crc) { return crc != Project::kNoCrc && crc == last; });
        for (size_t i = 0; found == crcs.end() && i < crcs.size(); ++i)
            if (crcs[i] != Project::kNoCrc && own(i))
                found = crcs.begin() + static_cast<std::ptrdiff_t>(i);
        if (found != crcs.end())
            size =
                FileBytes(wxFileName(names[static_cast<size_t>(found - crcs.begin())].GetInstrumentName()));
    }
    SetSizeLabel(size);
}

bool CEncodeEngine::LockUI() {
    if (m_phase != kIdle)
        return false;
    EncodeEnableUserInput(false);
    m_phase = kGenerating;
    return true;
}

void CEncodeEngine::LockProject() {
    m_lockedProject = m_project;
    m_lockedProject->Edit_Lock([this] { m_progress.Refuse(kEditRefused); });
}

void CEncodeEngine::UnlockProject() {
    if (m_lockedProject)
        m_lockedProject->Edit_Unlock();
    m_lockedProject = nullptr;
}

void CEncodeEngine::UnLockUI() {
    EndIdle();
}

void CEncodeEngine::EndIdle() {
    EncodeEnableUserInput(true);
    m_phase = kIdle;
}

void CEncodeEngine::SetSizeLabel(uint64_t size) {
    if (!m_project)
        return;
    const auto shown = std::min<uint64_t>(size, std::numeric_limits<uint32_t>::max());
    m_project->System_Set(Project::EParamSystem::vsmpSize,
                          Project::SValue(Project::SValue::eUInt32, double(shown)));
}

void CEncodeEngine::NotifyEncodeCompleteDummy() {
    if (m_receiver)
        m_receiver->OnEncodeCompleted(IEncode::kEnded, Quarn::FileManager::CLocalFilePtr());
}

void CEncodeEngine::OnPartitionRegistration(Quarn::ProtocolManager::CManager* manager) {
    m_downloader.OnConnect(manager);
}

void CEncodeEngine::OnUSBClosed() {
    const CDownloader::EState step = m_downloader.GetState();
    m_downloader.OnDisconnect();
    // No ready notice comes from an instrument that went away.
    if (m_phase == kTransferring)
        m_progress.SetAppState(kAppStateError, UnpluggedTransfer(step));
    if (!IsGenerating())
        EndIdle();
}
