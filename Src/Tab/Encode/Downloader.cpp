/*
 * Carries one request at a time through a chain of asynchronous manager commands: delete,
 * transfer, select. m_state records which command the next ready notice answers, and OnReady
 * passes the notice on to the matching step. The path and target kept in members carry the request
 * across a deletion, after which DoDownloadAsync takes it up again. Results reach the receiver
 * through OnDone, which first makes the state idle. OnConnect must come before any request, and
 * when a dialog ends because the connection went, the request returns at once without touching the
 * manager.
 */
#include "Src/Tab/Encode/Downloader.h"

#include "Src/Tab/Encode/DlgDelete.h"
#include "Src/Tab/Encode/UserInput.h"
#include "lib/codec/SampleName.h"
#include "lib/filemanager/LocalFile.h"
#include "lib/filemanager/LocalFileCollection.h"
#include "lib/filemanager/Space.h"
#include "lib/product/Product.h"
#include "lib/protocol/filetransfer/WireName.h"
#include "lib/protocolmanager/Manager.h"

#include <wx/defs.h>
#include <wx/filename.h>

#include <algorithm>

using Quarn::FileManager::CPartition;
using Quarn::FileManager::ICommand;
using Quarn::ProtocolManager::CManager;
namespace PM = Quarn::ProtocolManager;

namespace {

constexpr uint32_t kAny = Dufa::Protocol::FileTransfer::kNone;
// Selection of a file on the instrument came after this version of the file-transfer protocol.
constexpr int32_t kLastProtocolWithoutFocus = 3;

// The sample's name as the instrument keeps it: a longer file name reaches it cut.
wxString SampleName(const wxString& path) {
    // GetName drops the folder and the extension. Comparing the uncut name would never find a
    // long-named sample on the instrument.
    return Quarn::Protocol::FileTransfer::KeptName(wxFileName(path).GetName());
}

// What the instrument takes in its sample library, for a sample file it refused for its type.
wxString SampleTypeRefusal(const wxString& path, uint32_t sampLib) {
    const Quarn::Product::CProductBase& product = *Quarn::Product::Get();
    // An unknown partition and one without file specs read alike: the list stays empty, and the
    // text says that no sample files are taken.
    wxString types;
    if (const Quarn::Product::SPartition* partition = product.GetPartition(sampLib))
        for (const auto& spec : partition->fileSpecs)
            types << (types.empty() ? "" : ", ") << spec->GetExt().GetString();
    const wxFileName file(path);
    const wxString takes = types.empty() ? wxString::Format("The %s takes no sample files", product.GetName())
                                         : wxString::Format("The %s takes sample files of type %s only",
                                                            product.GetName(), types);
    return wxString::Format("%s, and \"%s\" is of type %s.\n\nTransfer the project with Save And Transfer "
                            "(Ctrl+T) in simple mode: it generates the sample file in the type the connected "
                            "instrument takes.",
                            takes, file.GetFullName(), file.GetExt());
}

} // namespace

CDownloader::CDownloader(IDownloader& receiver) : m_receiver(receiver) {}

// Fixes the partition only and leaves the other two fields open, for a sample that has no old
// place to keep.
CDownloader::SFileSpec CDownloader::AnyLocation() const {
    return SFileSpec(m_sampLib, kAny, kAny);
}

void CDownloader::OnConnect(CManager* manager) {
    m_manager = manager;
    // OnDisconnect disposed of the previous owner, so each connection needs a fresh one for its
    // dialogs.
    m_loops = std::make_unique<Quarn::CLoopOwner>();
    m_sampLib = 0;
    bool programFound = false;
    bool sampLibFound = false;
    for (uint32_t i = 0; i < manager->GetPartitionCnt(); ++i) {
        const wxString name = manager->GetPartitionName(i);
        if (!programFound && name == "Program") {
            manager->GetPartition(i)->SetRegistered(true);
            programFound = true;
        }
        // The first partition of this name wins; later ones are ignored.
        if (!sampLibFound && name == "Samp Lib") {
            m_sampLib = i;
            sampLibFound = true;
        }
    }
}

void CDownloader::OnDisconnect() {
    // Ends an open dialog of this connection, whose caller then gets no answer and returns kGone.
    // The idle state set below makes OnReady ignore a notice that still comes in.
    m_loops->Dispose();
    m_manager = nullptr;
    m_state = kIdle;
}

bool CDownloader::IsConnected() const {
    return m_manager && m_manager->IsConnected();
}

// Leaves spec untouched when nothing matches, so a caller can go on to GetFileSpec_NoRev with the
// same variable.
bool CDownloader::GetFileSpec(const wxString& path, SFileSpec& spec) const {
    const wxString name = SampleName(path);
    for (const auto& file : *m_manager->GetPartitionConst(m_sampLib))
        if (file.GetMetaData().GetName() == name) {
            spec = file.GetSpec();
            return true;
        }
    return false;
}

// Revisions match when they agree after division by 10: 123 and 127 both give 12 and match, while
// 129 and 130 give 12 and 13 and do not. The first match in partition order wins.
bool CDownloader::GetFileSpec_NoRev(const wxString& path, SFileSpec& spec) const {
    wxString main, sub, aux;
    uint32_t format = 0, revision = 0;
    Quarn::Codec::Util::SmpName_Split(SampleName(path), main, sub, aux, format, revision);
    for (const auto& file : *m_manager->GetPartitionConst(m_sampLib)) {
        wxString fileMain, fileSub, fileAux;
        uint32_t fileFormat = 0, fileRevision = 0;
        Quarn::Codec::Util::SmpName_Split(file.GetMetaData().GetName(), fileMain, fileSub, fileAux,
                                          fileFormat, fileRevision);
        if (fileMain == main && fileSub == sub && fileAux == aux && fileFormat == format &&
            (fileRevision == revision || fileRevision / 10 == revision / 10)) {
            spec = file.GetSpec();
            return true;
        }
    }
    return false;
}

// Answers for space only: a refusal with neither blocks nor a file entry missing returns false. It
// can also return true with missing at 0, when only an entry is lacking; the dialog then accepts
// any one selected row.
bool CDownloader::IsShort(const wxString& path, const SFileSpec& target, const SFileSpec* old,
                          uint32_t& missing) const {
    Quarn::FileManager::CLocalFileCollection files;
    files.Add(path);
    Quarn::FileManager::SFileFitDeficit deficit;
    if (m_manager->DoesFileFit(files.Get(0), target, ICommand::kReplaceAlways, deficit) ==
        ICommand::kSuccess) {
        missing = 0;
        return false;
    }
    missing = deficit.missingBlocks;
    bool noEntry = deficit.noFreeEntry != 0;
    // The fit check counts a file of the same name as replaced; an older version under another
    // name is freed too, since it goes before the transfer.
    const CPartition& partition = *m_manager->GetPartitionConst(m_sampLib);
    Quarn::FileManager::CFile* oldFile = nullptr;
    if (old && partition.GetFile(*old, &oldFile) == 0 && oldFile) {
        // With unique names, a file of the same name is already counted as replaced by the fit
        // check. Subtracting its blocks again would make a file that is too large seem to fit.
        const bool counted =
            partition.IsNamesUnique() && oldFile->GetMetaData().GetName() == SampleName(path);
        if (!counted) {
            const uint32_t freed =
                Quarn::FileManager::Space::BlockCnt(partition.GetProps(), oldFile->GetMetaData().GetSize());
            // The minimum keeps the unsigned value from wrapping: 30 missing and 20 freed leave
            // 10, while 5 missing and 8 freed leave 0. The freed file gives up its entry as well.
            missing -= std::min(missing, freed);
            noEntry = false;
        }
    }
    return missing > 0 || noEntry;
}

// User input is let through for the dialog and blocked again afterwards, as the job goes on. The
// selection is copied into chosen only on Delete, while the dialog still exists.
std::optional<bool> CDownloader::AskDelete(uint32_t blocksNeeded, bool browse, FileSpecs& chosen) const {
    EncodeEnableUserInput(true);
    CDlgDelete dialog(*m_manager, m_sampLib, blocksNeeded, browse);
    const std::optional<int> answer = m_loops->Dialogs(nullptr).ShowModal(dialog);
    // The job ended with the connection, and the user's input stays let through.
    if (!answer)
        return std::nullopt;
    const bool ok = *answer == wxID_OK;
    if (ok)
        dialog.GetSelectedItems(chosen);
    EncodeEnableUserInput(false);
    return ok;
}

// m_path and m_target must be set before this call, since OnDeleteCompleted starts the transfer
// from them.
CDownloader::EStart CDownloader::DeleteThenTransfer(const FileSpecs& files) {
    if (const auto refused = m_manager->DeleteAsync(files); refused != ICommand::kSuccess) {
        OnDone(IDownloader::kFailed, "Delete failed: " + m_manager->GetCommandErrorString(refused));
        return kFailed;
    }
    // Set only once the manager has accepted the command; a refusal has gone through OnDone and
    // left the state idle.
    m_state = kDeleting;
    return kStarted;
}

CDownloader::EStart CDownloader::DownloadAsync(const wxString& path) {
    if (!m_manager->IsIdle()) {
        // The receiver is told before the box opens, so the request is already over while the box
        // waits for the user.
        OnDone(IDownloader::kFailed, "Download failed: Instrument is busy");
        m_loops->Dialogs(nullptr).MessageBox("Unable to download the generated file: Instrument is busy",
                                             "Download Failed", wxOK | wxCENTRE);
        return kFailed;
    }
    SFileSpec old = AnyLocation();
    // An exact name is preferred; a close revision is tried only when there is none.
    const bool found = GetFileSpec(path, old) || GetFileSpec_NoRev(path, old);
    m_path = path;
    if (!found)
        return DoDownloadAsync(path, AnyLocation());

    // Only a replacement in the same bank keeps the old location.
    m_target = old;
    if (Quarn::FileManager::CLocalFile::S_GetPtr(path)->GetMetaData().GetBank() != old.bank)
        m_target = AnyLocation();

    FileSpecs doomed{old};
    uint32_t missing = 0;
    if (IsShort(path, m_target, &old, missing)) {
        FileSpecs chosen;
        const std::optional<bool> pressed = AskDelete(missing, false, chosen);
        // The manager pointer may be null by now, so nothing more is done and the receiver is not
        // told.
        if (!pressed)
            return kGone;
        if (!*pressed) {
            OnDone(IDownloader::kFailed, "Sample memory is full");
            return kStopped;
        }
        // The user may also have picked the older version, which already heads the list. With old
        // A and picks A and B, the list becomes A, B, and no file is named twice.
        for (const SFileSpec& spec : chosen)
            if (std::find(doomed.begin(), doomed.end(), spec) == doomed.end())
                doomed.push_back(spec);
    }
    return DeleteThenTransfer(doomed);
}

// Runs directly for a new sample and again after a deletion. Space is checked each time, so a
// deletion that freed too little leads to the dialog again. No older version is passed on, as
// there is none or it has been deleted.
CDownloader::EStart CDownloader::DoDownloadAsync(const wxString& path, const SFileSpec& target) {
    m_path = path;
    m_target = target;
    uint32_t missing = 0;
    if (IsShort(path, target, nullptr, missing)) {
        FileSpecs chosen;
        const std::optional<bool> pressed = AskDelete(missing, false, chosen);
        if (!pressed)
            return kGone;
        if (!*pressed) {
            OnDone(IDownloader::kFailed, "Sample memory is full");
            return kStopped;
        }
        return DeleteThenTransfer(chosen);
    }

    Quarn::FileManager::CLocalFileCollection files;
    files.Add(path);
    ICommand::SDownloadSpec spec;
    spec.spec = target;
    spec.stayInBank = 0;
    const auto result = m_manager->DownloadAsyncEx(spec, files, ICommand::kReplaceAlways);
    // No transfer runs, so no ready notice would come: the completion step is called by hand, and
    // the sample is still selected. That selection may be under way when kUpToDate is returned.
    if (result == ICommand::kUpToDate) {
        OnDownloadCompleted(PM::kResultSuccess);
        return kUpToDate;
    }
    if (result != ICommand::kSuccess) {
        OnDone(IDownloader::kFailed, "Download failed: " + m_manager->GetCommandErrorString(result));
        // Only a wrong file type gets a box of its own, as the text can name the types taken;
        // other refusals go to the receiver alone.
        if (result == ICommand::kTypeError)
            m_loops->Dialogs(nullptr).MessageBox(SampleTypeRefusal(path, m_sampLib), "Download Failed",
                                                 wxOK | wxICON_WARNING);
        return kFailed;
    }
    m_state = kTransferring;
    return kStarted;
}

void CDownloader::OnDeleteCompleted(PM::EResult result) {
    if (result == PM::kResultSuccess) {
        // The answer can be dropped here, because refusals and cancels inside have already reached
        // the receiver through OnDone.
        DoDownloadAsync(m_path, m_target);
        return;
    }
    // A failed deletion ends the job: nothing was transferred.
    OnDone(result == PM::kResultCancelled ? IDownloader::kCancelled : IDownloader::kFailed, "Delete failed");
}

void CDownloader::OnDownloadCompleted(PM::EResult result) {
    if (result != PM::kResultSuccess) {
        OnDone(result == PM::kResultCancelled ? IDownloader::kCancelled : IDownloader::kFailed,
               "Download failed");
        return;
    }
    // Version 3 ends here as done, without a selection; version 4 goes on to select the sample.
    if (m_manager->GetProtocolVersion_FileTransfer() <= kLastProtocolWithoutFocus) {
        OnDone(IDownloader::kDone, "Success, but no focus since not supported");
        return;
    }
    // The address is looked up by name again, because the target may have left the place open.
    SFileSpec spec;
    if (!GetFileSpec(m_path, spec)) {
        OnDone(IDownloader::kFailed, "Select failed: Cannot find downloaded instrument");
        return;
    }
    // The state is set before the request; if that is refused, OnDone makes it idle again.
    m_state = kSelecting;
    if (const auto refused = m_manager->SetFocusAsync(spec); refused != ICommand::kSuccess)
        OnDone(IDownloader::kFailed, "Select failed: " + m_manager->GetCommandErrorString(refused));
}

CDownloader::EStart CDownloader::DeleteDlgAsync() {
    if (!m_manager->IsIdle()) {
        OnDone(IDownloader::kFailed, "Browse failed: Instrument is busy");
        m_loops->Dialogs(nullptr).MessageBox("Instrument is busy", "Browse Failed", wxOK | wxCENTRE);
        return kFailed;
    }
    FileSpecs chosen;
    // Zero blocks needed means that any selection enables Delete in the dialog.
    const std::optional<bool> pressed = AskDelete(0, true, chosen);
    if (!pressed)
        return kGone;
    if (!*pressed) {
        OnDone(IDownloader::kFailed, "Browse/Delete Cancel");
        return kStopped;
    }
    if (const auto refused = m_manager->DeleteAsync(chosen); refused != ICommand::kSuccess) {
        OnDone(IDownloader::kFailed, "Delete failed: " + m_manager->GetCommandErrorString(refused));
        return kFailed;
    }
    // A state apart from kDeleting, so that the notice ends the request instead of starting a
    // transfer.
    m_state = kBrowseDeleting;
    return kStarted;
}

// A cancel during a request gives the receiver two calls: Downloader_OnCancel first, then OnDone.
// The second carries kCancelled for a deletion before a transfer or the transfer itself, and
// kFailed for a selection or a browse deletion.
void CDownloader::OnReady(PM::EResult result) {
    if (result == PM::kResultCancelled && m_state != kIdle)
        m_receiver.Downloader_OnCancel();
    switch (m_state) {
    case kDeleting:
        OnDeleteCompleted(result);
        break;
    case kTransferring:
        OnDownloadCompleted(result);
        break;
    case kSelecting:
        if (result == PM::kResultSuccess)
            OnDone(IDownloader::kDone, "Success");
        else
            OnDone(IDownloader::kFailed, "SetFocus failed");
        break;
    case kBrowseDeleting:
        if (result == PM::kResultSuccess)
            OnDone(IDownloader::kDone, "Success");
        else
            OnDone(IDownloader::kFailed, "Delete failed");
        break;
    // With no request under way the notice belongs to none of the steps above, so it is dropped.
    case kIdle:
        break;
    }
}

void CDownloader::OnDone(IDownloader::EResult result, const wxString& text) {
    // Idle comes first, so that the receiver finds the request finished if it asks for the state
    // or starts another one inside the call.
    m_state = kIdle;
    m_receiver.Downloader_OnDone(result, text);
}
