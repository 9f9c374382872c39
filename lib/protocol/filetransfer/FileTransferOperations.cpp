#include "lib/protocol/filetransfer/FileTransfer.h"
#include "lib/protocol/filetransfer/Messages.h"
#include "lib/protocol/filetransfer/WireName.h"

namespace Quarn::Protocol::FileTransfer {

// Requests on files of the open partition, each answered by one reply.

template <typename TRequest> EResult CFileTransfer::RequestFile(const SFileSpec& spec, EState state) {
    TRequest request(this);
    request.bank = spec.bank;
    request.location = spec.location;
    return Request(request, state);
}

template <typename TRequest>
EResult CFileTransfer::RequestTwoFiles(const SFileSpec& first, const SFileSpec& second, EState state) {
    if (const EResult refused = Check(first.partition))
        return refused;
    TRequest request(this);
    request.srcBank = first.bank;
    request.srcLocation = first.location;
    request.dstBank = second.bank;
    request.dstLocation = second.location;
    return Request(request, state);
}

void CFileTransfer::Finish(uint32_t result, EState state, const char* name, const char* format,
                           const std::function<void(EResult, const wxString&)>& report) {
    StopTimer();
    if (!Expect({state}, name))
        return;
    m_state = result == 0 ? kIdle : kFailed;
    report(result == 0 ? kSuccess : kError, result == 0 ? wxString("Success") : FailureText(format, result));
}

SFileSpec CFileTransfer::OpenAddress(uint32_t bank, uint32_t location) const {
    return SFileSpec(static_cast<unsigned int>(m_currentPartition), bank, location);
}

EResult CFileTransfer::DeleteAsync(const SFileSpec& spec) {
    if (const EResult refused = Check(spec.partition))
        return refused;
    m_callback->OnDeleteStarted();
    return RequestFile<Wire::CReqFileDelete>(spec, kDeleteSent);
}

EResult CFileTransfer::ConvertAsync(const SFileSpec& spec) {
    if (const EResult refused = Check(spec.partition))
        return refused;
    m_callback->OnConvertStarted();
    return RequestFile<Wire::CReqFileConvert>(spec, kConvertSent);
}

EResult CFileTransfer::CopyAsync(const SFileSpec& src, const SFileSpec& dst) {
    return RequestTwoFiles<Wire::CReqFileCopy>(src, dst, kCopySent);
}

EResult CFileTransfer::MoveAsync(const SFileSpec& src, const SFileSpec& dst) {
    return RequestTwoFiles<Wire::CReqFileMove>(src, dst, kMoveSent);
}

EResult CFileTransfer::SwapAsync(const SFileSpec& a, const SFileSpec& b) {
    return RequestTwoFiles<Wire::CReqFileSwap>(a, b, kSwapSent);
}

EResult CFileTransfer::RenameAsync(const SFileSpec& spec, const wxString& name) {
    if (const EResult refused = Check(spec.partition))
        return refused;
    Wire::CReqFileRename rename(this);
    rename.bank = spec.bank;
    rename.location = spec.location;
    ToWireName(name, rename.name);
    return Request(rename, kRenameSent);
}

EResult CFileTransfer::GetDependencyAsync(const SFileSpec& spec) {
    if (const EResult refused = Check(spec.partition))
        return refused;
    return RequestFile<Wire::CQryFileGetDependency>(spec, kDepsAsked);
}

EResult CFileTransfer::SetDependencyAsync(const SFileSpec& spec, const std::vector<SDepSpec>& deps) {
    if (const EResult refused = Check(spec.partition))
        return refused;
    if (deps.size() > Wire::CDepBase::kMaxDeps)
        return kError;
    Wire::CReqFileSetDependency request(this);
    request.bank = spec.bank;
    request.location = spec.location;
    request.count = static_cast<uint32_t>(deps.size());
    std::copy(deps.begin(), deps.end(), request.deps.begin());
    return Request(request, kSetDepsSent);
}

EResult CFileTransfer::SendInvalidateEnableAsync(unsigned int partition, bool enable) {
    if (m_state != kIdle)
        return kBusy;
    Wire::CReqInvalidateEnable request(this);
    request.partition = partition;
    request.enable = enable;
    return Request(request, kInvalidateEnableSent);
}

EResult CFileTransfer::SetFocusAsync(const SFileSpec& spec) {
    if (const EResult refused = Check(spec.partition))
        return refused;
    return RequestFile<Wire::CReqFileSetFocus>(spec, kSetFocusSent);
}

EResult CFileTransfer::GetFocusAsync(unsigned int partition) {
    if (const EResult refused = Check(partition))
        return refused;
    return Request(Wire::CQryFileGetFocus(this), kFocusAsked);
}

EResult CFileTransfer::SetCategoryAsync(const SFileSpec& spec, unsigned int category) {
    if (const EResult refused = Check(spec.partition))
        return refused;
    Wire::CReqFileSetCategory request(this);
    request.bank = spec.bank;
    request.location = spec.location;
    request.category = category;
    return Request(request, kSetCategorySent);
}

void CFileTransfer::OnReply(const Wire::CAckFileDelete& msg) {
    StopTimer();
    if (!Expect({kDeleteSent, kDownloadCancelDeleteSent, kDownloadFailedDeleteSent}, "CAckFileDelete"))
        return;
    if (m_state != kDeleteSent) {
        OnPartialFileDeleted(msg.result);
        return;
    }
    m_state = msg.result == 0 ? kIdle : kFailed;
    m_callback->OnDeleteCompleted(
        msg.result == 0 ? kSuccess : kError,
        msg.result == 0 ? wxString("Success") : FailureText("CReqFileDelete failed: %s (%d)", msg.result));
}

void CFileTransfer::OnReply(const Wire::CAckFileConvert& msg) {
    Finish(msg.result, kConvertSent, "CAckFileConvert", "CReqFileConvert failed: %s (%d)",
           [&](EResult result, const wxString& text) {
               m_callback->OnConvertCompleted(result, OpenAddress(msg.bank, msg.location), text);
           });
}

void CFileTransfer::OnReply(const Wire::CAckFileCopy& msg) {
    Finish(msg.result, kCopySent, "CAckFileCopy", "CReqFileCopy failed: %s (%d)",
           [&](EResult result, const wxString& text) {
               m_callback->OnCopyCompleted(result, OpenAddress(msg.dstBank, msg.dstLocation), text);
           });
}

void CFileTransfer::OnReply(const Wire::CAckFileMove& msg) {
    Finish(msg.result, kMoveSent, "CAckFileMove", "CReqFileMove failed: %s (%d)",
           [&](EResult result, const wxString& text) {
               m_callback->OnMoveCompleted(result, OpenAddress(msg.dstBank, msg.dstLocation), text);
           });
}

void CFileTransfer::OnReply(const Wire::CAckFileSwap& msg) {
    Finish(msg.result, kSwapSent, "CAckFileSwap", "CReqFileSwap failed: %s (%d)",
           [&](EResult result, const wxString& text) { m_callback->OnSwapCompleted(result, text); });
}

void CFileTransfer::OnReply(const Wire::CAckFileRename& msg) {
    Finish(msg.result, kRenameSent, "CAckFileRename", "CReqFileRename failed: %s (%d)",
           [&](EResult result, const wxString& text) {
               m_callback->OnRenameCompleted(result, OpenAddress(msg.bank, msg.location), text);
           });
}

void CFileTransfer::OnReply(const Wire::CAckFileSetDependency& msg) {
    Finish(msg.result, kSetDepsSent, "CAckFileSetDependency", "CReqFileSetDependency failed: %s (%d)",
           [&](EResult result, const wxString& text) {
               m_callback->OnSetDependency(result, OpenAddress(msg.bank, msg.location), text);
           });
}

void CFileTransfer::OnReply(const Wire::CAckFileSetFocus& msg) {
    Finish(msg.result, kSetFocusSent, "CAckFileSetFocus", "CReqFileSetFocus failed: %s (%d)",
           [&](EResult result, const wxString& text) { m_callback->OnSetFocusCompleted(result, text); });
}

void CFileTransfer::OnReply(const Wire::CRpyFileGetFocus& msg) {
    Finish(msg.result, kFocusAsked, "CRpyFileGetFocus", "CQryFileGetFocus failed: %s (%d)",
           [&](EResult result, const wxString& text) {
               m_callback->OnGetFocusCompleted(result, OpenAddress(msg.bank, msg.location), text);
           });
}

void CFileTransfer::OnReply(const Wire::CAckFileSetCategory& msg) {
    Finish(msg.result, kSetCategorySent, "CAckFileSetCategory", "CReqFileSetCategory failed: %s (%d)",
           [&](EResult result, const wxString& text) { m_callback->OnSetCategoryCompleted(result, text); });
}

// Dependencies: asked for alone, during a listing, or for one file's information. A
// listing or file information never fails because of the list.

void CFileTransfer::AskDependencies(unsigned int bank, unsigned int location, EState state) {
    RequestFile<Wire::CQryFileGetDependency>(SFileSpec(0, bank, location), state);
}

void CFileTransfer::OnReply(const Wire::CRpyFileGetDependency& msg) {
    StopTimer();
    if (!Expect({kDepsAsked, kListDepsAsked, kFileInfoDepsAsked}, "CRpyFileGetDependency"))
        return;
    const SFileSpec spec = OpenAddress(msg.bank, msg.location);
    std::vector<SDepSpec> deps;
    if (msg.result == 0)
        deps.assign(msg.deps.begin(),
                    msg.deps.begin() + std::min<uint32_t>(msg.count, Wire::CDepBase::kMaxDeps));
    const auto store = [&](CFile* file) {
        if (!file)
            return;
        if (msg.result == 0)
            file->SetDeps(deps);
        file->SetDepState(msg.result == 0 ? CFile::kDepsValid : CFile::kDepsFailed);
    };
    switch (m_state) {
    case kDepsAsked:
        m_state = kIdle;
        m_callback->OnGetDependency(msg.result == 0 ? kSuccess : kError, spec, deps,
                                    Wire::GetErrorString(Wire::EResult(msg.result)));
        return;
    case kListDepsAsked:
        store(m_files.Find(spec));
        FileIterateNext(m_iterBank, m_iterLocation);
        return;
    default:
        store(m_pendingFile.get());
        m_state = kIdle;
        OnSingleFileInfoCompleted();
        return;
    }
}

// The instrument's notices of changes, switched on per partition.

void CFileTransfer::OnReply(const Wire::CAckInvalidateEnable& msg) {
    StopTimer();
    if (!Expect({kInvalidateEnableSent}, "CAckInvalidateEnable"))
        return;
    m_state = kIdle;
    m_callback->OnInvalidateEnableCompleted(msg.result == 0 ? kSuccess : kError, msg.partition);
}

void CFileTransfer::OnInvalidate(const Wire::CInvalidatePart& msg) {
    m_callback->OnInvalidatePartition(msg.partition);
}

void CFileTransfer::OnInvalidate(const Wire::CInvalidateBank& msg) {
    m_callback->OnInvalidateBank(msg.partition, msg.bank);
}

void CFileTransfer::OnInvalidate(const Wire::CInvalidateFile& msg) {
    m_callback->OnInvalidateFile(msg.partition, msg.bank, msg.location);
}

} // namespace Quarn::Protocol::FileTransfer
