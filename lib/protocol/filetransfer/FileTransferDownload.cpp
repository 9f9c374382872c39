#include "lib/protocol/filetransfer/FileTransfer.h"
#include "lib/protocol/filetransfer/Messages.h"
#include "lib/protocol/filetransfer/TransferRecords.h"
#include "lib/protocol/filetransfer/WireName.h"

namespace Quarn::Protocol::FileTransfer {

namespace {

// Whole seconds since 1970, or none when the date is unknown, negative or too late.
uint32_t WireDate(const wxDateTime& date) {
    if (!date.IsValid() || date.GetValue() < 0)
        return Wire::kNone;
    const wxLongLong seconds = date.GetValue() / 1000;
    return seconds >= 0x7FFFFFFF ? Wire::kNone : static_cast<uint32_t>(seconds.GetValue());
}

// Chunks follow each other directly for this long; the next one then waits for a turn of the main loop,
// so that a fast instrument never keeps the loop from its input, timers and painting.
constexpr auto kChunkRun = std::chrono::milliseconds(20);

} // namespace

EResult CFileTransfer::DownloadAsync(const CFile& file, Stream::IInput& input) {
    if (const EResult refused = Check(file.GetPartition()))
        return refused;
    if (m_maxChunkSize == 0)
        return kError;
    const unsigned int aligned = ChunkBufferCheckAlignment(m_maxChunkSize, file.GetPartition());
    // An alignment above the largest chunk cannot be kept; the chunks then fill the buffer.
    m_chunkSize = aligned == 0 ? m_maxChunkSize : aligned;
    m_pendingWrite = -1;
    m_chunkDue = false;
    m_callback->OnDownloadStarted();

    const FileStream::CMetaData& metadata = file.GetMetaData();
    m_download = std::make_unique<CDownload>(input);
    m_download->spec = file.GetSpec();
    m_download->totalSize = metadata.GetSize();

    Wire::CReqFileCreate create(this);
    create.bank = metadata.GetBank();
    create.location = metadata.GetEntry();
    create.size = metadata.GetSize();
    create.type = metadata.GetFileType().GetType();
    create.date = WireDate(metadata.GetDate());
    create.category = metadata.GetCategory();
    ToWireName(metadata.GetName(), create.name);
    return Request(create, kDownloadCreateSent);
}

void CFileTransfer::OnReply(const Wire::CAckFileCreate& msg) {
    StopTimer();
    if (!Expect({kDownloadCreateSent}, "CAckFileCreate"))
        return;
    if (msg.result != 0) {
        m_state = kFailed;
        DownloadCompleted(kError, FailureText("CReqCreateFile failed: %s (%d)", msg.result));
        return;
    }
    const SFileSpec requested = m_download->spec;
    const SFileSpec actual(static_cast<unsigned int>(m_currentPartition), msg.bank, msg.location);
    if (!(requested == actual))
        m_callback->OnDownloadFileCreateLocationChange(requested, actual);
    m_download->spec = actual;
    m_download->bytesCompleted = 0;
    m_download->Start();
    if (m_download->totalSize == 0) {
        FileCloseAsync(actual.bank, actual.location, kDownloadCloseSent);
        return;
    }
    m_state = kDownloadWriting;
    m_chunkRunStart = std::chrono::steady_clock::now();
    SendChunk();
}

void CFileTransfer::SendDueChunk() {
    if (!m_chunkDue || m_state != kDownloadWriting)
        return;
    m_chunkDue = false;
    m_chunkRunStart = std::chrono::steady_clock::now();
    SendChunk();
}

void CFileTransfer::SendChunk() {
    CDownload& download = *m_download;
    const uint32_t length = std::min(m_chunkSize, download.totalSize - download.bytesCompleted);
    download.input.Read(m_chunkBuffer.data(), length);
    if (download.input.LastRead() < length) {
        FailDownload("Read from stream failed");
        return;
    }
    download.lastChunkLength = length;
    download.bytesSent = download.bytesCompleted + length;
    Wire::CReqFileWrite write(this);
    write.bank = download.spec.bank;
    write.location = download.spec.location;
    write.offset = download.bytesCompleted;
    write.length = length;
    write.data = m_chunkBuffer.data();
    const int transaction = SendMsg(write);
    // A port failure while sending has already ended the writing.
    if (m_state != kDownloadWriting)
        return;
    m_pendingWrite = transaction;
    // The instrument must take each chunk, and answer the last one, within the reply time.
    StartTimer(Port::ReplyTimeoutMs());
}

void CFileTransfer::OnSendDone(int transactionId) {
    if (m_state != kDownloadWriting || transactionId != m_pendingWrite)
        return;
    CDownload& download = *m_download;
    download.bytesCompleted += download.lastChunkLength;
    download.UpdateRate();
    if (m_callback->OnDownloadProgress(download.Percent(), download.GetRate()) == 1) {
        Cancel();
        return;
    }
    if (download.bytesCompleted >= download.totalSize)
        return;
    if (std::chrono::steady_clock::now() - m_chunkRunStart < kChunkRun) {
        SendChunk();
        return;
    }
    m_chunkDue = true;
    StartTimerSecond(0);
}

void CFileTransfer::OnReply(const Wire::CAckFileWrite& msg) {
    // Only the writing waits for this acknowledgement: one that comes after a failure, a
    // cancel or a timeout ended the writing early answers nothing still open.
    if (m_state != kDownloadWriting) {
        DropLateReply("CAckFileWrite");
        return;
    }
    // The reply timer runs on: every way on from here sends a request that re-arms it.
    if (msg.result != 0) {
        FailDownload(FailureText("CReqFileWrite failed: %s (%d)", msg.result));
        return;
    }
    if (m_download->bytesSent < m_download->totalSize) {
        FailDownload(wxString::Format("CReqFileWrite failed: writing ended after %u of %u bytes",
                                      m_download->bytesSent, m_download->totalSize));
        return;
    }
    m_download->UpdateRate();
    FileCloseAsync(m_download->spec.bank, m_download->spec.location, kDownloadCloseSent);
}

void CFileTransfer::FailDownload(const wxString& text) {
    m_storedFailure = text;
    FileCloseAsync(m_download->spec.bank, m_download->spec.location, kDownloadFailedCloseSent);
}

bool CFileTransfer::OnDownloadTimeout(const wxString& text) {
    // A download that stops answering still takes its partial file away: the writing, the
    // close and the delete each end after their own wait in the next step of the clean-up.
    switch (m_state) {
    case kDownloadWriting:
        FailDownload(text);
        return true;
    case kDownloadFailedCloseSent:
    case kDownloadCancelCloseSent:
        m_lateReplies.emplace_back("CAckFileClose");
        DeletePartialFile();
        return true;
    case kDownloadFailedDeleteSent:
    case kDownloadCancelDeleteSent: {
        m_lateReplies.emplace_back("CAckFileDelete");
        const bool failed = m_state == kDownloadFailedDeleteSent;
        m_state = kFailed;
        DownloadCompleted(kError, failed ? m_storedFailure : text);
        return true;
    }
    default:
        return false;
    }
}

void CFileTransfer::DeletePartialFile() {
    Wire::CReqFileDelete remove(this);
    remove.bank = m_download->spec.bank;
    remove.location = m_download->spec.location;
    Request(remove,
            m_state == kDownloadCancelCloseSent ? kDownloadCancelDeleteSent : kDownloadFailedDeleteSent);
}

void CFileTransfer::OnReply(const Wire::CAckFileClose& msg) {
    StopTimer();
    if (!Expect({kUploadCloseSent, kDownloadCloseSent, kUploadCancelCloseSent, kDownloadCancelCloseSent,
                 kDownloadFailedCloseSent},
                "CAckFileClose"))
        return;
    if (m_state == kUploadCloseSent || m_state == kUploadCancelCloseSent) {
        OnUploadClosed(msg.result);
        return;
    }
    const bool closed = msg.result == 0 || msg.result == Wire::kFileIncomplete;
    if (m_state == kDownloadCloseSent) {
        m_state = msg.result == 0 ? kIdle : kFailed;
        DownloadCompleted(msg.result == 0 ? kSuccess : kError,
                          msg.result == 0 ? wxString("Success")
                                          : FailureText("CReqFileClose failed: %s (%d)", msg.result));
    } else if (closed) {
        DeletePartialFile();
    } else {
        const bool cancelled = m_state == kDownloadCancelCloseSent;
        m_state = kFailed;
        DownloadCompleted(kError, cancelled
                                      ? FailureText("CancelWrite: CReqFileClose failed: %s (%d)", msg.result)
                                      : m_storedFailure);
    }
}

void CFileTransfer::OnPartialFileDeleted(uint32_t result) {
    if (m_state == kDownloadFailedDeleteSent) {
        m_state = kFailed;
        DownloadCompleted(kError, m_storedFailure);
        return;
    }
    if (result == 0 || result == Wire::kNotFound) {
        m_state = kIdle;
        DownloadCompleted(kCancelled, "Download cancelled");
        return;
    }
    m_state = kFailed;
    DownloadCompleted(kError, FailureText("CancelDownload: CReqFileDelete failed: %s (%d)", result));
}

void CFileTransfer::DownloadCompleted(EResult result, const wxString& text) {
    const std::unique_ptr<CDownload> download = std::move(m_download);
    m_callback->OnDownloadCompleted(result, download->spec, download->GetRate(), text);
}

} // namespace Quarn::Protocol::FileTransfer
