#include "lib/protocol/filetransfer/FileTransfer.h"
#include "lib/protocol/filetransfer/Messages.h"
#include "lib/protocol/filetransfer/TransferRecords.h"

namespace Quarn::Protocol::FileTransfer {

// Erasing the deleted blocks of the open partition, or all of them (a format), with the
// progress polled every 750 ms.

EResult CFileTransfer::EraseBlocksAsync(unsigned int partition, unsigned int blockCount) {
    if (const EResult refused = Check(partition))
        return refused;
    m_callback->OnEraseStarted();
    m_callback->OnEraseProgress(0, CRateBase::kUnmeasured);
    m_erase = std::make_unique<CErase>(Current().props.blockSize, false);
    m_erase->Start();
    Wire::CReqEraseBlock request(this);
    request.blockCount = blockCount;
    return Request(request, kEraseBlocksSent);
}

EResult CFileTransfer::FormatAsync(unsigned int partition) {
    if (const EResult refused = Check(partition))
        return refused;
    m_callback->OnEraseStarted();
    m_erase = std::make_unique<CErase>(Current().props.blockSize, true);
    m_erase->Start();
    return Request(Wire::CReqEraseAll(this), kFormatSent);
}

void CFileTransfer::RequestDelayedEraseStatus() {
    // A poll that is already pending covers this one; the main thread never waits for it.
    StartTimerSecond(kErasePollMs);
}

void CFileTransfer::OnTimeoutSecond() {
    if (m_state == kErasePolling || m_state == kFormatPolling)
        SendAsyncTimeout(Wire::CQryEraseStatus(this));
    else
        SendDueChunk();
}

void CFileTransfer::OnReply(const Wire::CAckEraseBlock& msg) {
    StopTimer();
    if (!Expect({kEraseBlocksSent}, "CAckBlockErase"))
        return;
    if (msg.result != 0) {
        m_state = kFailed;
        EraseCompleted(kError, m_erase->totalBlocks, m_erase->erasedBlocks,
                       FailureText("CReqEraseBlock failed: %s (%d)", msg.result));
        return;
    }
    m_state = kErasePolling;
    RequestDelayedEraseStatus();
}

void CFileTransfer::OnReply(const Wire::CAckEraseAll& msg) {
    StopTimer();
    if (!Expect({kFormatSent}, "CAckFormat"))
        return;
    if (msg.result != 0) {
        m_state = kFailed;
        EraseCompleted(kError, m_erase->totalBlocks, m_erase->erasedBlocks,
                       FailureText("CReqEraseAll failed: %s (%d)", msg.result));
        return;
    }
    Request(Wire::CQryEraseStatus(this), kFormatPolling);
}

void CFileTransfer::OnReply(const Wire::CRpyEraseStatus& msg) {
    StopTimer();
    if (!Expect({kErasePolling, kFormatPolling}, "CRpyStatusErase"))
        return;
    CErase& erase = *m_erase;
    if (msg.result != 0) {
        m_state = kFailed;
        EraseCompleted(kError, erase.totalBlocks, erase.erasedBlocks,
                       FailureText("CQryEraseStatus failed: %s (%d)", msg.result));
        return;
    }
    erase.totalBlocks = msg.total;
    erase.erasedBlocks = std::min(msg.done, msg.total);
    erase.UpdateRate();
    if (msg.busy == 0) {
        m_state = kIdle;
        EraseCompleted(kSuccess, msg.total, msg.done, "Erase completed successfully.");
        return;
    }
    // An erase that covers nothing is as good as done.
    const double percent =
        erase.totalBlocks == 0 ? 100.0 : double(erase.erasedBlocks) / erase.totalBlocks * 100.0;
    if (m_callback->OnEraseProgress(percent, erase.GetRate()) == 1)
        Cancel();
    else
        RequestDelayedEraseStatus();
}

void CFileTransfer::OnReply(const Wire::CAckEraseCancel& msg) {
    StopTimer();
    if (!Expect({kEraseCancelSent}, "CAckEraseCancel"))
        return;
    const CErase& erase = *m_erase;
    if (msg.result != 0) {
        m_state = kFailed;
        EraseCompleted(kError, erase.totalBlocks, erase.erasedBlocks,
                       FailureText("CReqEraseCancel failed: %s (%d)", msg.result));
        return;
    }
    m_state = kIdle;
    EraseCompleted(kCancelled, erase.totalBlocks, erase.erasedBlocks,
                   erase.format ? "Format was cancelled." : "Clean was cancelled.");
}

void CFileTransfer::EraseCompleted(EResult result, unsigned int total, unsigned int erased,
                                   const wxString& text) {
    const std::unique_ptr<CErase> erase = std::move(m_erase);
    m_callback->OnEraseCompleted(result, total, erased, erase->GetRate(), text);
}

} // namespace Quarn::Protocol::FileTransfer
