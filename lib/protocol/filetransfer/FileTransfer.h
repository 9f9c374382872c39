#pragma once

#include "lib/foundation/filestream/Stream.h"
#include "lib/protocol/filetransfer/FileTransferBase.h"
#include "lib/protocol/filetransfer/IFileTransfer.h"
#include "lib/protocol/filetransfer/ListMessages.h"
#include "lib/protocol/port/TimeoutHandler.h"

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace Quarn::Protocol::FileTransfer {

namespace Wire = Dufa::Protocol::FileTransfer;

// The host side of the file-transfer protocol on one instrument's port. One request is
// outstanding at a time: every request answers at once (sent, busy, or partition error)
// and its outcome comes later through one callback; each waits for its reply under a
// 60 s timer. The client keeps what it learnt of the instrument's partitions, banks and
// the files of the partition it listed last. Main thread only.
class CFileTransfer : public Wire::CFileTransferBase, public Port::CTimeoutHandlerEx {
public:
    enum EState : int {
        kIdle = 0,
        kFailed = 2,
        kCancelRequested = 3,
        kNotConnected = 4,
        kResetSent = 5,
        kContentVersionAsked = 6,
        kBeginSent = 7,
        kEndSent = 8,
        kPartListAsked = 9,
        kBankListAsked = 10,
        kPartStateAsked = 11,
        kPartStateThenListAsked = 12,
        kIterateAsked = 14,
        kListInfoAsked = 15,
        kFileInfoAsked = 16,
        kUploadInfoAsked = 17,
        kUploadOpenSent = 18,
        kDownloadCreateSent = 19,
        kUploadReadSent = 20,
        kDownloadWriting = 21,
        kUploadCloseSent = 22,
        kDownloadCloseSent = 23,
        kUploadCancelCloseSent = 24,
        kDownloadCancelCloseSent = 25,
        kDownloadFailedCloseSent = 26,
        kDeleteSent = 27,
        kDownloadCancelDeleteSent = 28,
        kDownloadFailedDeleteSent = 29,
        kEraseBlocksSent = 30,
        kErasePolling = 31,
        kFormatPolling = 32,
        kEraseCancelSent = 33,
        kFormatSent = 34,
        kMoveSent = 35,
        kRenameSent = 36,
        kSwapSent = 37,
        kDepsAsked = 38,
        kListDepsAsked = 39,
        kFileInfoDepsAsked = 40,
        kSetDepsSent = 41,
        kInvalidateEnableSent = 42,
        kSetFocusSent = 43,
        kFocusAsked = 44,
        kSetCategorySent = 45,
        kCopySent = 46,
        kConvertSent = 47,
    };

    static constexpr unsigned int kErasePollMs = 750;
    static constexpr unsigned int kMaxChunkSize = 0x100000;
    static constexpr unsigned int kMaxPartitions = 32;

    CFileTransfer(Dufa::Port::CPortBase* port, IFileTransfer* callback);
    ~CFileTransfer() override;

    void SetProtocolVersion(int version) { SetVersion(static_cast<unsigned int>(version)); }
    bool IsIdle() const { return m_state == kIdle; }
    bool IsConnected() const { return m_state != kNotConnected; }
    EState GetState() const { return m_state; }
    // Back to idle from any state but not connected; sends and reports nothing.
    void Reset();
    static wxString GetFileTransferErrorString(EResult result);
    CFile* GetFile(const SFileSpec& spec) const { return m_files.Find(spec); }
    bool IsDepsSupported() const;
    unsigned int ChunkBufferCheckAlignment(unsigned int size, unsigned int partition) const;
    bool Hack_IsEraseSupported(const Wire::CRpyPartList::SInfo& entry) const;
    bool Hack_IsDepsSupported(const Wire::CRpyPartList::SInfo& entry) const;
    unsigned int GetMaxChunkSize() const { return m_maxChunkSize; }
    unsigned int GetChunkSize() const { return m_chunkSize; }
    const CPartInfo& GetPartInfo(unsigned int partition) const { return m_partitions[partition]; }
    unsigned int GetPartitionCount() const { return m_partitionCount; }
    int GetCurrentPartition() const { return m_currentPartition; }
    // Stops the running transfer or erase; called when a progress callback answers 1.
    void Cancel();

    EResult SendResetAsync();
    EResult GetContentVersionAsync();
    EResult SendBeginAsync(unsigned int partition);
    EResult SendEndAsync(unsigned int partition);
    EResult GetPartitionListAsync();
    EResult GetPartitionStateOnlyAsync(unsigned int partition);
    EResult GetPartitionStateAndFileListAsync(unsigned int partition);
    EResult GetFileListAsync(unsigned int partition);
    EResult GetFileInfoAsync(const SFileSpec& spec);

    EResult DownloadAsync(const CFile& file, Stream::IInput& input);
    EResult UploadAsync(const SFileSpec& spec, CFile* file, Stream::IOutput* output);

    EResult DeleteAsync(const SFileSpec& spec);
    EResult ConvertAsync(const SFileSpec& spec);
    EResult CopyAsync(const SFileSpec& src, const SFileSpec& dst);
    EResult MoveAsync(const SFileSpec& src, const SFileSpec& dst);
    EResult SwapAsync(const SFileSpec& a, const SFileSpec& b);
    EResult RenameAsync(const SFileSpec& spec, const wxString& name);
    EResult EraseBlocksAsync(unsigned int partition, unsigned int blockCount);
    EResult FormatAsync(unsigned int partition);
    EResult GetDependencyAsync(const SFileSpec& spec);
    // At most eight entries travel; a longer list is refused with 1.
    EResult SetDependencyAsync(const SFileSpec& spec, const std::vector<SDepSpec>& deps);
    EResult SendInvalidateEnableAsync(unsigned int partition, bool enable);
    EResult SetFocusAsync(const SFileSpec& spec);
    EResult GetFocusAsync(unsigned int partition);
    EResult SetCategoryAsync(const SFileSpec& spec, unsigned int category);

    // Port notices.
    void OnSendDone(int transactionId) override;
    void OnOpen() override;
    void OnClose() override;
    void OnError(const Dufa::Port::SResult& result) override;
    void OnTimeout() override;
    void OnTimeoutSecond() override;

    void OnInvalidate(const Wire::CInvalidatePart& msg) override;
    void OnInvalidate(const Wire::CInvalidateBank& msg) override;
    void OnInvalidate(const Wire::CInvalidateFile& msg) override;
    // The instrument sends no requests to the host.
    void OnRequest(const Wire::CQryPartList&) override {}
    void OnRequest(const Wire::CQryBankList&) override {}
    void OnRequest(const Wire::CReqBegin&) override {}
    void OnRequest(const Wire::CReqEnd&) override {}
    void OnRequest(const Wire::CQryPartState&) override {}
    void OnRequest(const Wire::CReqFileCreate&) override {}
    void OnRequest(const Wire::CReqFileOpen&) override {}
    void OnRequest(const Wire::CReqFileClose&) override {}
    void OnRequest(const Wire::CReqFileWrite&) override {}
    void OnRequest(const Wire::CReqFileRead&) override {}
    void OnRequest(const Wire::CReqFileDelete&) override {}
    void OnRequest(const Wire::CReqFileCopy&) override {}
    void OnRequest(const Wire::CReqFileMove&) override {}
    void OnRequest(const Wire::CReqFileSwap&) override {}
    void OnRequest(const Wire::CReqFileRename&) override {}
    void OnRequest(const Wire::CQryFileIterate&) override {}
    void OnRequest(const Wire::CQryFileInfo&) override {}
    void OnRequest(const Wire::CReqEraseBlock&) override {}
    void OnRequest(const Wire::CReqEraseAll&) override {}
    void OnRequest(const Wire::CQryEraseStatus&) override {}
    void OnRequest(const Wire::CReqEraseCancel&) override {}
    void OnRequest(const Wire::CReqReset&) override {}
    void OnRequest(const Wire::CReqInvalidateEnable&) override {}
    void OnRequest(const Wire::CQryFileGetDependency&) override {}
    void OnRequest(const Wire::CReqFileSetFocus&) override {}
    void OnRequest(const Wire::CQryFileGetFocus&) override {}
    void OnRequest(const Wire::CReqFileSetCategory&) override {}
    void OnRequest(const Wire::CReqFileSetDependency&) override {}
    void OnRequest(const Wire::CReqFileConvert&) override {}
    void OnRequest(const Wire::CQryContentVersion&) override {}
    void OnReply(const Wire::CRpyPartList& msg) override;
    void OnReply(const Wire::CRpyBankList& msg) override;
    void OnReply(const Wire::CAckBegin& msg) override;
    void OnReply(const Wire::CAckEnd& msg) override;
    void OnReply(const Wire::CRpyPartState& msg) override;
    void OnReply(const Wire::CAckFileCreate& msg) override;
    void OnReply(const Wire::CAckFileOpen& msg) override;
    void OnReply(const Wire::CAckFileClose& msg) override;
    void OnReply(const Wire::CAckFileWrite& msg) override;
    void OnReply(const Wire::CAckFileRead& msg) override;
    void OnReply(const Wire::CAckFileDelete& msg) override;
    void OnReply(const Wire::CAckFileCopy& msg) override;
    void OnReply(const Wire::CAckFileMove& msg) override;
    void OnReply(const Wire::CAckFileSwap& msg) override;
    void OnReply(const Wire::CAckFileRename& msg) override;
    void OnReply(const Wire::CRpyFileIterate& msg) override;
    void OnReply(const Wire::CRpyFileInfo& msg) override;
    void OnReply(const Wire::CAckEraseBlock& msg) override;
    void OnReply(const Wire::CAckEraseAll& msg) override;
    void OnReply(const Wire::CRpyEraseStatus& msg) override;
    void OnReply(const Wire::CAckEraseCancel& msg) override;
    void OnReply(const Wire::CAckReset& msg) override;
    void OnReply(const Wire::CAckInvalidateEnable& msg) override;
    void OnReply(const Wire::CRpyFileGetDependency& msg) override;
    void OnReply(const Wire::CAckFileSetFocus& msg) override;
    void OnReply(const Wire::CRpyFileGetFocus& msg) override;
    void OnReply(const Wire::CAckFileSetCategory& msg) override;
    void OnReply(const Wire::CAckFileSetDependency& msg) override;
    void OnReply(const Wire::CAckFileConvert& msg) override;
    void OnReply(const Wire::CRpyContentVersion& msg) override;

    class CRateBase;
    class CTransfer;
    class CDownload;
    class CUpload;
    class CErase;

private:
    // Writes the message into the send buffer and hands it to the port; answers the
    // port's result (a transaction id, or -1).
    int SendMsg(const Dufa::Port::CMsgBase& msg);
    // The same, with the reply timer armed.
    int SendAsyncTimeout(const Dufa::Port::CMsgBase& msg);
    // Sends a request from idle: the new state, the reply timer.
    EResult Request(const Dufa::Port::CMsgBase& msg, EState state);
    // Busy, a partition other than the open one, or 0 when the request may go.
    EResult Check(unsigned int partition) const;
    // Whether a reply belongs to the current state; otherwise it is handled as unexpected.
    bool Expect(std::initializer_list<EState> states, const wxString& name);
    void HandleDefaultCase(const wxString& name);
    // A reply that answers a request the client no longer waits for: logged, nothing else.
    void DropLateReply(const wxString& name) const;
    // Ends a request answered by one reply: the state, and the report with the result and
    // its text.
    void Finish(uint32_t result, EState state, const char* name, const char* format,
                const std::function<void(EResult, const wxString&)>& report);
    SFileSpec OpenAddress(uint32_t bank, uint32_t location) const;
    template <typename TRequest> EResult RequestFile(const SFileSpec& spec, EState state);
    template <typename TRequest>
    EResult RequestTwoFiles(const SFileSpec& first, const SFileSpec& second, EState state);
    // Failure text of a wire result: the format with the result's text and code.
    static wxString FailureText(const char* format, uint32_t result);
    void FreeFileList();

    // Discovery and listing.
    void GetNextBankList(unsigned int partition);
    void FileIterateNext(unsigned int bank, unsigned int location);
    void StartFileList();
    void GetFileInfoAsync(unsigned int bank, unsigned int location, EState state);
    CFile* MakeFileRecord(const Wire::CRpyFileInfo& msg, EResult& result) const;
    void AskDependencies(unsigned int bank, unsigned int location, EState state);
    void OnSingleFileInfoCompleted();
    CPartInfo& Current() { return m_partitions[m_currentPartition]; }

    // Download and upload.
    void SendChunk();
    // The chunk that waited for a turn of the main loop, unless the writing ended meanwhile.
    void SendDueChunk();
    void FailDownload(const wxString& text);
    // The next step of a download whose request went unanswered; false when the timeout
    // is not a download's.
    bool OnDownloadTimeout(const wxString& text);
    // After the close of a cancelled or failed download.
    void DeletePartialFile();
    void FileCloseAsync(unsigned int bank, unsigned int location, EState state);
    void DownloadCompleted(EResult result, const wxString& text);
    void OnPartialFileDeleted(uint32_t result);
    void OnUploadInfo(const Wire::CRpyFileInfo& msg);
    void OnUploadClosed(uint32_t result);
    void SendRead();
    void UploadCompleted(EResult result, const wxString& text);

    // Erase.
    void RequestDelayedEraseStatus();
    void EraseCompleted(EResult result, unsigned int total, unsigned int erased, const wxString& text);

    IFileTransfer* m_callback;
    EState m_state = kNotConnected;
    std::vector<unsigned char> m_sendBuffer;
    unsigned int m_maxChunkSize = 0;
    unsigned int m_chunkSize = 0;
    std::vector<unsigned char> m_chunkBuffer;
    wxString m_storedFailure;
    std::array<CPartInfo, kMaxPartitions> m_partitions{};
    unsigned int m_partitionCount = 0;
    int m_currentPartition = -1;
    std::unique_ptr<CFile> m_pendingFile;
    EResult m_pendingResult = kError;
    CFilePtrList m_files;
    std::unique_ptr<CUpload> m_upload;
    std::unique_ptr<CDownload> m_download;
    std::unique_ptr<CErase> m_erase;
    int m_pendingWrite = -1;
    // When the chunks last started to follow each other directly, and whether the next one waits for a
    // turn of the main loop.
    std::chrono::steady_clock::time_point m_chunkRunStart;
    bool m_chunkDue = false;
    // Names of the replies whose wait ran out while a download cleaned up; one that still
    // comes is dropped.
    std::vector<wxString> m_lateReplies;
    // The address the last file iteration asked from.
    unsigned int m_iterBank = 0;
    unsigned int m_iterLocation = 0;
};

} // namespace Quarn::Protocol::FileTransfer
