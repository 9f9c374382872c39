#include "lib/protocol/filetransfer/FileTransfer.h"

#include "lib/protocol/filetransfer/Messages.h"
#include "lib/protocol/filetransfer/TransferRecords.h"

#include <wx/log.h>

#include <algorithm>

namespace Quarn::Protocol::FileTransfer {

namespace {

// The fixed fields of the largest body that carries data (a read reply), with room to spare.
constexpr unsigned int kDataBodyFields = 24;

} // namespace

CFileTransfer::CFileTransfer(Dufa::Port::CPortBase* port, IFileTransfer* callback)
    : CFileTransferBase(port, Wire::kVersion10), m_callback(callback) {
    // Registered again now that the client is whole, so that a port that is already
    // open tells this client, not its base, that it is.
    if (port)
        port->RegisterProtocol(this);
}

CFileTransfer::~CFileTransfer() {
    StopTimer();
    StopTimerSecond();
    FreeFileList();
}

void CFileTransfer::Reset() {
    StopTimer();
    StopTimerSecond();
    if (m_state != kNotConnected)
        m_state = kIdle;
}

wxString CFileTransfer::GetFileTransferErrorString(EResult result) {
    switch (result) {
    case kSuccess:
        return "Success";
    case kError:
        return "Error";
    case kBusy:
        return "Busy";
    case kPartitionError:
        return "Partition error";
    default:
        return "Unknown error";
    }
}

bool CFileTransfer::IsDepsSupported() const {
    return m_currentPartition >= 0 && m_partitions[m_currentPartition].props.depsSupported;
}

unsigned int CFileTransfer::ChunkBufferCheckAlignment(unsigned int size, unsigned int partition) const {
    const unsigned int align = partition < kMaxPartitions ? m_partitions[partition].props.writeAlign : 0;
    return align == 0 ? size : size - size % align;
}

int CFileTransfer::SendMsg(const Dufa::Port::CMsgBase& msg) {
    Dufa::CBitStreamO out(m_sendBuffer.data(), static_cast<unsigned int>(m_sendBuffer.size() * 8));
    msg.Write(&out);
    return SendAsync(out);
}

int CFileTransfer::SendAsyncTimeout(const Dufa::Port::CMsgBase& msg) {
    const int result = SendMsg(msg);
    StartTimer(Port::ReplyTimeoutMs());
    return result;
}

EResult CFileTransfer::Request(const Dufa::Port::CMsgBase& msg, EState state) {
    m_state = state;
    SendAsyncTimeout(msg);
    return kSuccess;
}

EResult CFileTransfer::Check(unsigned int partition) const {
    if (m_state != kIdle)
        return kBusy;
    return m_currentPartition >= 0 && partition == static_cast<unsigned int>(m_currentPartition)
               ? kSuccess
               : kPartitionError;
}

bool CFileTransfer::Expect(std::initializer_list<EState> states, const wxString& name) {
    if (std::find(states.begin(), states.end(), m_state) != states.end())
        return true;
    if (const auto late = std::find(m_lateReplies.begin(), m_lateReplies.end(), name);
        late != m_lateReplies.end()) {
        m_lateReplies.erase(late);
        DropLateReply(name);
        return false;
    }
    HandleDefaultCase(name);
    return false;
}

void CFileTransfer::DropLateReply(const wxString& name) const {
    wxLogDebug("Late reply dropped: %s (m_state == %d)", name, int(m_state));
}

void CFileTransfer::HandleDefaultCase(const wxString& name) {
    // A reply still on its way when the port closed belongs to no request: it neither
    // fails anything nor makes the client look connected again.
    if (m_state == kNotConnected)
        return;
    if (m_state == kCancelRequested) {
        Cancel();
        return;
    }
    const wxString text = wxString::Format("Unexpected message: %s (m_state == %d)", name, int(m_state));
    m_callback->OnError(text, text);
    m_state = kFailed;
}

wxString CFileTransfer::FailureText(const char* format, uint32_t result) {
    return wxString::Format(format, Wire::GetErrorString(Wire::EResult(result)), int(result));
}

void CFileTransfer::FreeFileList() {
    m_pendingFile.reset();
    m_files.Free();
}

void CFileTransfer::OnOpen() {
    StopTimer();
    StopTimerSecond();
    const unsigned int size = GetPort()->GetPeerRecvBufferSize();
    m_sendBuffer.assign(size, 0);
    // A buffer without room for data leaves no chunk: transfers are then refused.
    const unsigned int overhead = GetPort()->GetEpilogSize() + GetPort()->GetPrologSize() + kDataBodyFields;
    m_maxChunkSize = size > overhead ? std::min(size - overhead, kMaxChunkSize) : 0;
    m_chunkSize = m_maxChunkSize;
    m_chunkBuffer.assign(m_maxChunkSize, 0);
    m_state = kIdle;
    FreeFileList();
    m_lateReplies.clear();
    m_callback->OnDeviceConnect();
}

void CFileTransfer::OnClose() {
    m_state = kNotConnected;
    StopTimer();
    StopTimerSecond();
    FreeFileList();
    m_lateReplies.clear();
    m_sendBuffer.clear();
    m_sendBuffer.shrink_to_fit();
    m_chunkBuffer.clear();
    m_chunkBuffer.shrink_to_fit();
    m_callback->OnDeviceDisconnect();
}

void CFileTransfer::OnError(const Dufa::Port::SResult& result) {
    if (m_state <= kNotConnected)
        return;
    const wxString text = GetErrorString(result);
    // A write that failed ends the download: its partial file is closed and deleted.
    if (m_state == kDownloadWriting) {
        FailDownload(text);
        return;
    }
    m_callback->OnError(text, text);
}

void CFileTransfer::OnTimeout() {
    const wxString text = "Timeout: No reply from synth";
    if (OnDownloadTimeout(text))
        return;
    m_state = kFailed;
    m_callback->OnError(text, text);
}

void CFileTransfer::Cancel() {
    if (m_erase) {
        StopTimerSecond();
        Request(Wire::CReqEraseCancel(this), kEraseCancelSent);
    } else if (m_download) {
        FileCloseAsync(m_download->spec.bank, m_download->spec.location, kDownloadCancelCloseSent);
    } else if (m_upload) {
        FileCloseAsync(m_upload->spec.bank, m_upload->spec.location, kUploadCancelCloseSent);
    } else {
        m_state = kCancelRequested;
    }
}

void CFileTransfer::FileCloseAsync(unsigned int bank, unsigned int location, EState state) {
    Wire::CReqFileClose close(this);
    close.bank = bank;
    close.location = location;
    Request(close, state);
}

EResult CFileTransfer::SendResetAsync() {
    if (m_state != kIdle)
        return kBusy;
    return Request(Wire::CReqReset(this), kResetSent);
}

EResult CFileTransfer::GetContentVersionAsync() {
    if (m_state != kIdle)
        return kBusy;
    return Request(Wire::CQryContentVersion(this), kContentVersionAsked);
}

EResult CFileTransfer::SendBeginAsync(unsigned int partition) {
    if (m_state != kIdle)
        return kBusy;
    if (partition >= kMaxPartitions)
        return kPartitionError;
    Wire::CReqBegin begin(this);
    begin.partition = partition;
    return Request(begin, kBeginSent);
}

EResult CFileTransfer::SendEndAsync(unsigned int partition) {
    if (const EResult refused = Check(partition))
        return refused;
    return Request(Wire::CReqEnd(this), kEndSent);
}

void CFileTransfer::OnReply(const Wire::CAckReset& msg) {
    StopTimer();
    if (!Expect({kResetSent}, "CAckReset"))
        return;
    m_state = msg.result == 0 ? kIdle : kFailed;
    m_callback->OnResetSent(msg.result == 0 ? kSuccess : kError,
                            msg.result == 0 ? wxString("Success")
                                            : FailureText("CReqReset failed: %s (%d)", msg.result));
}

void CFileTransfer::OnReply(const Wire::CRpyContentVersion& msg) {
    StopTimer();
    if (!Expect({kContentVersionAsked}, "CRpyContentVersion"))
        return;
    m_state = kIdle;
    m_callback->OnContentVersion(msg.contentVersion);
}

void CFileTransfer::OnReply(const Wire::CAckBegin& msg) {
    StopTimer();
    if (!Expect({kBeginSent}, "CAckBegin"))
        return;
    // A partition the records cannot hold is not opened.
    const bool opened = msg.result == 0 && msg.partition < kMaxPartitions;
    m_state = opened ? kIdle : kFailed;
    m_currentPartition = opened ? static_cast<int>(msg.partition) : -1;
    const uint32_t result = msg.result == 0 && !opened ? uint32_t(Wire::kPartitionError) : msg.result;
    m_callback->OnBeginSent(opened ? kSuccess : kError, msg.partition,
                            opened ? wxString("Success") : FailureText("CReqBegin failed: %s (%d)", result));
}

void CFileTransfer::OnReply(const Wire::CAckEnd& msg) {
    StopTimer();
    if (!Expect({kEndSent}, "CAckEnd"))
        return;
    const auto partition = static_cast<unsigned int>(m_currentPartition);
    m_currentPartition = -1;
    m_state = msg.result == 0 ? kIdle : kFailed;
    m_callback->OnEndSent(msg.result == 0 ? kSuccess : kError, partition,
                          msg.result == 0 ? wxString("Success")
                                          : FailureText("CReqEnd failed: %s (%d)", msg.result));
}

} // namespace Quarn::Protocol::FileTransfer
