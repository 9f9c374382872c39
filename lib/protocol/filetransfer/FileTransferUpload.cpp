#include "lib/protocol/filetransfer/FileTransfer.h"
#include "lib/protocol/filetransfer/Messages.h"
#include "lib/protocol/filetransfer/TransferRecords.h"

namespace Quarn::Protocol::FileTransfer {

EResult CFileTransfer::UploadAsync(const SFileSpec& spec, CFile* file, Stream::IOutput* output) {
    if (const EResult refused = Check(spec.partition))
        return refused;
    if (m_maxChunkSize == 0 || !file || !output)
        return kError;
    const unsigned int aligned = ChunkBufferCheckAlignment(m_maxChunkSize, spec.partition);
    m_chunkSize = aligned == 0 ? m_maxChunkSize : aligned;
    m_upload = std::make_unique<CUpload>(output, file);
    m_upload->spec = spec;
    Wire::CQryFileInfo query(this);
    query.bank = spec.bank;
    query.location = spec.location;
    return Request(query, kUploadInfoAsked);
}

void CFileTransfer::OnUploadInfo(const Wire::CRpyFileInfo& msg) {
    if (msg.result != 0) {
        m_state = kFailed;
        UploadCompleted(kError, FailureText("CRpyFileInfo failed: %s (%d)", msg.result));
        return;
    }
    CFile& file = *m_upload->file;
    FileStream::CMetaData& metadata = file.GetMetaData();
    file.SetPartition(static_cast<unsigned int>(m_currentPartition));
    metadata.SetBank(msg.bank);
    metadata.SetEntry(msg.location);
    metadata.SetName(wxString::FromUTF8(msg.name));
    metadata.SetCRC(Current().props.crcValid ? msg.crc : 0xFFFFFFFF);
    metadata.SetDate(wxDateTime(wxLongLong(msg.date) * 1000));
    metadata.SetVersion(msg.version);
    metadata.SetCategory(msg.category);
    metadata.SetFileType(FileSystem::CFileType(msg.type));
    metadata.SetSize(msg.size);
    file.SetStatus(EFileStatus(msg.status));
    m_callback->OnUploadStarted();
    m_upload->totalSize = msg.size;
    m_upload->bytesCompleted = 0;
    Wire::CReqFileOpen open(this);
    open.bank = m_upload->spec.bank;
    open.location = m_upload->spec.location;
    Request(open, kUploadOpenSent);
}

void CFileTransfer::OnReply(const Wire::CAckFileOpen& msg) {
    StopTimer();
    if (!Expect({kUploadOpenSent}, "CAckFileOpen"))
        return;
    if (msg.result != 0) {
        m_state = kFailed;
        UploadCompleted(kError, FailureText("CReqOpenFile failed: %s (%d)", msg.result));
        return;
    }
    m_upload->Start();
    // An empty file has nothing to read.
    if (m_upload->totalSize == 0)
        FileCloseAsync(m_upload->spec.bank, m_upload->spec.location, kUploadCloseSent);
    else
        SendRead();
}

void CFileTransfer::SendRead() {
    CUpload& upload = *m_upload;
    upload.requestedOffset = upload.bytesCompleted;
    upload.requestedLength = std::min(m_chunkSize, upload.totalSize - upload.bytesCompleted);
    Wire::CReqFileRead read(this);
    read.bank = upload.spec.bank;
    read.location = upload.spec.location;
    read.offset = upload.requestedOffset;
    read.length = upload.requestedLength;
    Request(read, kUploadReadSent);
}

void CFileTransfer::OnReply(const Wire::CAckFileRead& msg) {
    StopTimer();
    if (!Expect({kUploadReadSent}, "CAckFileRead"))
        return;
    CUpload& upload = *m_upload;
    if (msg.result != 0) {
        m_state = kFailed;
        UploadCompleted(kError, FailureText("CReqFileRead failed: %s (%d)", msg.result));
        return;
    }
    // Only the bytes asked for, where they were asked for, are taken.
    if (msg.offset != upload.requestedOffset || msg.length == 0 || msg.length > upload.requestedLength) {
        m_state = kFailed;
        UploadCompleted(
            kError, wxString::Format("CReqFileRead failed: %u bytes at offset %u for %u at offset %u",
                                     msg.length, msg.offset, upload.requestedLength, upload.requestedOffset));
        return;
    }
    upload.bytesCompleted += msg.length;
    upload.UpdateRate();
    if (m_callback->OnUploadProgress(upload.Percent(), upload.GetRate()) == 1) {
        Cancel();
        return;
    }
    upload.output->Write(msg.data, msg.length);
    if (upload.output->LastWrite() < msg.length) {
        m_state = kFailed;
        UploadCompleted(kError, "Unable to write to stream");
        return;
    }
    if (upload.bytesCompleted < upload.totalSize)
        SendRead();
    else
        FileCloseAsync(upload.spec.bank, upload.spec.location, kUploadCloseSent);
}

void CFileTransfer::OnUploadClosed(uint32_t result) {
    const bool cancelled = m_state == kUploadCancelCloseSent;
    m_state = result == 0 ? kIdle : kFailed;
    if (result == 0)
        UploadCompleted(cancelled ? kCancelled : kSuccess, cancelled ? "Upload was cancelled" : "Success");
    else
        UploadCompleted(kError, FailureText(cancelled ? "CancelRead: CReqFileClose failed: %s (%d)"
                                                      : "CReqFileClose failed: %s (%d)",
                                            result));
}

void CFileTransfer::UploadCompleted(EResult result, const wxString& text) {
    const std::unique_ptr<CUpload> upload = std::move(m_upload);
    m_callback->OnUploadCompleted(result, upload->spec, upload->GetRate(), text);
}

} // namespace Quarn::Protocol::FileTransfer
