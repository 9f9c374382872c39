#pragma once

// The file manager of one connected instrument. It owns the file-transfer client of the
// instrument's port, the cached view of the 32 partitions, the rules and the command
// queue: every command becomes queue entries, bracketed per partition by Begin, a state
// read and End, that are sent to the client one at a time. Replies are accepted only in
// the operation state their request set; any other reply is ignored. Main thread only.

#include "lib/filemanager/CallbackHandler.h"
#include "lib/filemanager/IFileCache.h"
#include "lib/filemanager/Progress.h"
#include "lib/filemanager/Queue.h"
#include "lib/filemanager/Space.h"
#include "lib/filemanager/UtilCompare.h"
#include "lib/filemanager/base/Command.h"
#include "lib/filemanager/base/Partition.h"
#include "lib/protocol/filetransfer/IFileTransfer.h"

#include <wx/event.h>
#include <wx/string.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace Quarn::Port {
class CPortUSB;
}
namespace Quarn::FileStream {
class IConvert;
}
namespace Quarn::Protocol::FileTransfer {
class CFileTransfer;
}

namespace Quarn::FileManager {

class CRules;

struct SConfig {
    bool organizeUniqueNames = false;
    bool fileCacheEnabled = false;
    wxString cacheFolder;
    uint32_t cacheMaxMiB = 1024;
};

// 0 starts a new queue; 1 joins the queue that is running or locked.
enum EQueueMode : uint32_t { kQueueNew = 0, kQueueAppend = 1 };

class CFileManager : public wxEvtHandler,
                     public Protocol::FileTransfer::IFileTransfer,
                     public ICommandEx,
                     public ICacheCopy {
public:
    using FTResult = Protocol::FileTransfer::EResult;

    // The operation state: idle, or what the manager is waiting for.
    enum EOpState : int32_t {
        kOpIdle = 0,
        kOpBracketFailed = 1,
        kOpNotConnected = 2,
        kOpResetSent = 3,
        kOpContentVersion = 4,
        kOpBeginSent = 5,
        kOpEndSent = 6,
        kOpDelete = 7,
        kOpConvert = 8,
        kOpDownload = 9,
        kOpUpload = 10,
        kOpCacheCopy = 11,
        kOpSwap = 12,
        kOpMove = 13,
        kOpRename = 14,
        kOpErase = 15,
        kOpFormat = 16,
        kOpPartitionList = 17,
        kOpPartState = 18,
        kOpPartStateAndFileList = 19,
        kOpQueuedBegin = 20,
        kOpQueuedEnd = 21,
        kOpGetDependency = 22,
        kOpSetDependency = 23,
        kOpInvalidateEnable = 24,
        kOpSetFocus = 27,
        kOpGetFocus = 28,
        kOpSetCategory = 29,
        kOpFileInfo = 30,
        kOpCopy = 31,
    };

    // The local file cache as the protocol manager reports it: location, the file
    // manager's cache flag, current and maximum size in MiB.
    struct SCacheInfo {
        wxString location;
        bool enabled = false;
        uint32_t currentSize = 0;
        uint32_t maxSize = 0;
    };

    // The client is created last, on the port, with this object as its listener. The
    // cache (not owned, may be none) stays unused unless the configuration enables it.
    CFileManager(Port::CPortUSB* port, const SConfig& config, IFileCache* cache);
    ~CFileManager() override;
    CFileManager(const CFileManager&) = delete;
    CFileManager& operator=(const CFileManager&) = delete;

    // Set by the protocol manager after construction.
    void SetHook(Hack_IFileManager* hook) { m_hook = hook; }

    // Command interface: partitions, state and accessors.
    EResult RegisterCallback(uint32_t partition, ICallback* callback) override;
    EResult GetPartitionStatesAndFileListsAsync() override;
    EResult GetPartitionStateAndFileListAsync(uint32_t partition) override;
    wxString GetCommandErrorString(EResult result) const override;
    wxString GetDetailedErrorString() const override { return m_detailedError; }
    void ClearDetailedError();
    bool IsConnected() const override { return m_state != kOpNotConnected; }
    bool IsReady() const { return m_state == kOpIdle; }
    int32_t GetOpState() const { return m_state; }
    uint32_t GetPartitionCnt() const override { return m_partitionCnt; }
    CPartition* GetPartition(uint32_t partition) override { return m_partitions[partition].get(); }
    const CPartition* GetPartitionConst(uint32_t partition) const override {
        return m_partitions[partition].get();
    }
    wxString GetPartitionName(uint32_t partition) const { return m_partitions[partition]->GetName(); }
    bool IsCancelSupported(ICallback::ECommand command) const override;
    bool IsDownloadQueueSupported(uint32_t) const { return true; }
    int GetProtocolVersion() const;
    void SetProtocolVersion(int version);
    void SetDedicatedBanks(uint32_t partition, bool dedicated);
    bool HasDedicatedBanks(uint32_t partition) const;
    void SetLocationConverter(const FileStream::IConvert& converter) { m_converter = &converter; }
    const FileStream::IConvert& GetLocationConverter() const { return *m_converter; }
    CRules& GetRules() const { return *m_rules; }
    // -1 turns the four-location rule off.
    void Hack_EnableDazuzezoHack(uint32_t partition) { m_dazuzezoPartition = partition; }
    bool PreDownload_IsExtsOk(uint32_t partition, const CLocalFileCollection& files,
                              wxString* error) const override;
    bool PreDownload_IsExtsConvetable(uint32_t, const CLocalFileCollection&, wxString*) const { return true; }
    SDownloadSpec PreDownload_GetSpec(const SDownloadSpec& spec) const;

    // Start-up, in this order, and the shutdown step.
    EResult Init_GetPartitionListAsync();
    // 20 when answered at once (no request on the wire).
    EResult Init_GetContentVersionAsync();
    EResult Init_InvalidateEnableAsync();
    EResult Shutdown_InvalidateDisableAsync();

    // Queue lock and the queue itself.
    bool Queue_IsLocked() const override { return m_locked; }
    bool Queue_Lock() override;
    bool Queue_UnLock() override;
    bool Queue_Abort() override;
    bool Queue_IsDownloading() const;
    EQueueMode Queue_GetMode() const;
    // The blocks an erase freed that no queued erase of the partition accounts for.
    uint32_t Queue_OnEraseCompleted(uint32_t partition, uint32_t erasedBlocks);
    // Begin and End outside the queue's own dispatch.
    EResult SendBeginAsync(uint32_t partition);
    EResult SendEndAsync(uint32_t partition);

    // Client callbacks handled by the object, the queue engine and the cache upkeep.
    void OnResetSent(FTResult result, const wxString& text) override;
    void OnContentVersion(unsigned int version) override;
    void OnPartitionList(FTResult result, const Protocol::FileTransfer::CPartInfo* infos, int count,
                         const wxString& text) override;
    void OnInvalidateEnableCompleted(FTResult result, unsigned int partition) override;
    void OnBeginSent(FTResult result, unsigned int partition, const wxString& text) override;
    void OnEndSent(FTResult result, unsigned int partition, const wxString& text) override;
    void OnDeleteCompleted(FTResult result, const wxString& text) override;
    void OnConvertCompleted(FTResult result, const SFileSpec& spec, const wxString& text) override;
    void OnSetFocusCompleted(FTResult result, const wxString& text) override;
    void OnGetFocusCompleted(FTResult result, const SFileSpec& spec, const wxString& text) override;
    void OnPartitionState(FTResult result, const CPartInfo& info, const wxString& text) override;
    void OnPartitionState(FTResult result, const CFilePtrList& files, const CPartInfo& info,
                          const wxString& text) override;
    void OnFileInfoCompleted(FTResult result, const CFile& file, const wxString& text) override;
    void OnError(const wxString& text, const wxString& detail) override;
    void OnDeviceConnect() override;
    void OnDeviceDisconnect() override;

    // The client's translation into the listener's results.
    static ICallback::EResult TranslateResult(FTResult result);

    // Space and locations (FileManagerSpace.cpp). The partition list does not report a
    // first location, so searches start at location 0.
    static constexpr uint32_t kFirstLocation = 0;
    uint32_t FileSize2BlockCnt(uint32_t partition, uint64_t size) const;
    // Null when the partition is not valid or holds no such file.
    CFile* GetFile(const SFileSpec& spec) const;
    uint32_t GetFileBlockCnt(const SFileSpec& spec) const;
    CFile* GetFileByName(uint32_t partition, const wxString& name) const;
    EResult CheckDownloadFit_GetRequiredEraseBlockCnt(uint32_t partition, uint32_t required, uint32_t freed,
                                                      uint32_t& eraseCnt, wxString& message) const;
    bool GetFirstAvailableLocation(uint32_t partition, uint32_t& bank, uint32_t& location, uint32_t startBank,
                                   uint32_t startLocation, const Queue::CQueue* plannedDownloads,
                                   const Queue::CQueue* plannedDeletes, EBankMode mode) const;
    void RebuildDazuzezoDummyLocationVector();

    // Downloads (FileManagerDownload.cpp): every file's place and the space it needs are
    // settled before anything is queued; a refusal leaves its reason in the detailed error.
    EResult DownloadAsyncStrict(const SDownloadSpec& spec, const CLocalFileCollection& files,
                                EReplace replace) override;
    // Deletes of replaced files, the erase the space needs, then the downloads.
    EResult Queue_SetupDownload(const SDownloadSpec& spec, const CLocalFileCollection& files,
                                EReplace replace, Queue::CQueue& output);
    // Files with preferred bank and entry first, then those with one of them, then the rest.
    EResult SortFileNamesUndefinedPreferredLocationsLast(const CLocalFileCollection& files,
                                                         CLocalFileCollection& sorted,
                                                         wxString& message) const;
    EResult CreateDownloadEntry(const SDownloadSpec& spec, const CLocalFilePtr& file,
                                std::unique_ptr<Queue::CDownload>& entry, bool replacing, wxString& message,
                                const Queue::CQueue& plannedDownloads, const Queue::CQueue& plannedDeletes);
    // Four consecutive free locations of the bank for a file of main type 4 in the
    // partition of that rule; the three after the first are reserved.
    bool Hack_GetFourConsecutiveLocations(uint32_t partition, uint32_t& bank, uint32_t& location,
                                          uint32_t startBank, uint32_t startLocation,
                                          const Queue::CQueue* plannedDownloads,
                                          const Queue::CQueue* plannedDeletes, EBankMode mode);
    bool IsDazuzezoFile(const CLocalFilePtr& file) const;
    // Whether the file fits the target's partition, and what is missing when not.
    EResult DoesFileFit(const CLocalFilePtr& file, const SFileSpec& target, EReplace replace,
                        SFileFitDeficit& deficit) const;
    // The checks before a download is accepted; a refusal's text goes to message.
    EResult PreDownload_IsOk(const CLocalFileCollection& files, const SFileSpec& target,
                             wxString& message) const;
    // The questions put to the user: a modal message box given text, title and the toolkit's
    // style, answering the toolkit's code. Without one every question is answered Cancel.
    void SetMessageBox(Util::FMessageBox ask) { m_ask = std::move(ask); }

    // The download's replies (FileManagerDownloadDone.cpp).
    void OnDownloadStarted() override;
    // 1 asks the client to cancel.
    int OnDownloadProgress(double percent, double rate) override;
    void OnDownloadFileCreateLocationChange(const SFileSpec& requested, const SFileSpec& actual) override;
    void OnDownloadCompleted(FTResult result, const SFileSpec& spec, double rate,
                             const wxString& text) override;
    void CacheCopy_OnCompleted(bool success) override;

    // The local file cache (FileManagerFileCache.cpp): files received from or sent to the
    // instrument are offered to it, and an upload of a file it holds is copied out of it.
    void CacheAdd(uint32_t partition, CLocalFilePtr file);
    void CacheAdd(uint32_t partition, const wxString& path);
    // 1 when a copy out of the cache was started for the upload, else 0.
    int CacheUpload(Queue::CUploadTempFile& entry);
    void GetCacheInfo(SCacheInfo* info) const;
    // Takes only the enabled flag.
    bool SetCacheInfo(const SCacheInfo& info);
    IFileCache* GetFileCache() const { return m_cache; }

    // Bank transfers (FileManagerBank.cpp): the bank's files are deleted and the local files
    // placed at their preferred entries or the lowest free ones; an upload copies every
    // file of the bank (bank kAllBanks: of every bank).
    EResult DownloadBankAsync(const CLocalFileCollection& files, uint32_t partition, uint32_t bank) override;
    EResult BankDownloadAsync_CheckArgs(const CLocalFileCollection& files, uint32_t partition, uint32_t bank);
    // The files to download; copies the user lets go from other banks are added to deletes.
    EResult DownloadBankAsync_FilterFiles(const CPartition& partition, const CLocalFileCollection& files,
                                          uint32_t bank, CLocalFileCollection& filtered,
                                          std::vector<SFileSpec>& deletes);
    EResult EnqueueBankDownloads(uint32_t partition, uint32_t bank, const CLocalFileCollection& files,
                                 Queue::CQueue& queue, wxString& message);
    EResult UploadBankAsync(uint32_t partition, uint32_t bank, const wxString& folder, EFolderMode mode);

    // Uploads (FileManagerUpload.cpp): each file is received into a temporary container in
    // the chosen folder and takes its final name there only once it is complete.
    EResult UploadAsync(const FileSpecs& files, EFolderMode mode, const FileSystem::CFolder& target) override;
    EResult UploadStreamAsync(const SFileSpec& file, Stream::IOutput* stream) override;
    void OnUploadStarted() override;
    int OnUploadProgress(double percent, double rate) override;
    void OnUploadCompleted(FTResult result, const SFileSpec& spec, double rate,
                           const wxString& text) override;

    // Delete, convert and the instrument's selected file (FileManagerDelete.cpp).
    EResult DeleteAsync(const FileSpecs& files) override;
    EResult ConvertAsync(const FileSpecs& files) override;
    EResult SetFocusAsync(const SFileSpec& file) override;
    EResult GetFocusAsync(uint32_t partition) override;

    // Operations on files already on the instrument (FileManagerFurther.cpp).
    EResult DownloadAsyncEx(const SDownloadSpec& dest, const CLocalFileCollection& files,
                            EReplace replace) override;
    EResult SwapAsync(const FileSpecs& first, const FileSpecs& second) override;
    EResult MoveAsync(const FileSpecs& from, const FileSpecs& to) override;
    EResult CopyAsync(const FileSpecs& from, const FileSpecs& to) override;
    EResult SetFilePropsAsync(uint32_t selector, const FileSpecs& files, const wxArrayString& names,
                              const std::vector<uint32_t>& categories) override;
    EResult EraseDeletedBlocksAsync(uint32_t partition) override;
    EResult FormatAsync(uint32_t partition) override;
    EResult GetDependencyAsync(const FileSpecs& files) override;
    EResult SetDependencyAsync(const SFileSpec& file, const std::vector<SDepSpec>& deps) override;
    EResult InvalidateAsync(uint32_t partition);
    // Re-reads the files, one bracketed run per stretch of one partition.
    EResult InvalidateAsync(const FileSpecs& files);
    // partition/bank, each a safe folder name; "GetSubFolderNameError" for an unknown bank.
    wxString GetSubFolderName(EFolderMode mode, uint32_t partition, uint32_t bank) const override;
    wxString GetSubFolderName(uint32_t partition) const;
    wxString GetWorkingDir() const override { return m_workingDir; }
    void SetWorkingDir(const wxString& folder) override { m_workingDir = folder; }

    // Their replies (FileManagerFurtherReplies.cpp).
    void OnSwapCompleted(FTResult result, const wxString& text) override;
    void OnMoveCompleted(FTResult result, const SFileSpec& spec, const wxString& text) override;
    void OnCopyCompleted(FTResult result, const SFileSpec& spec, const wxString& text) override;
    void OnRenameCompleted(FTResult result, const SFileSpec& spec, const wxString& text) override;
    void OnSetCategoryCompleted(FTResult result, const wxString& text) override;
    void OnSetDependency(FTResult result, const SFileSpec& spec, const wxString& text) override;
    void OnGetDependency(FTResult result, const SFileSpec& spec, const std::vector<SDepSpec>& deps,
                         const wxString& text) override;
    void OnDeleteStarted() override;
    void OnConvertStarted() override;
    void OnEraseStarted() override;
    int OnEraseProgress(double percent, double rate) override;
    void OnEraseCompleted(FTResult result, unsigned int toErase, unsigned int erased, double number,
                          const wxString& text) override;
    void OnInvalidatePartition(unsigned int partition) override;
    void OnInvalidateBank(unsigned int partition, unsigned int bank) override;
    void OnInvalidateFile(unsigned int partition, unsigned int bank, unsigned int location) override;

protected:
    // The start of every command: the mode it joins the queue in, a private queue for its
    // entries, and whether it is refused as busy.
    class CQueueStarter {
    public:
        explicit CQueueStarter(CFileManager& manager);
        EQueueMode mode;
        Queue::CQueue queue;
        EResult result;
    };

    // Merges a command's entries into the queue, bracketed per partition; a new queue
    // starts processing at once.
    void Queue_Start(Queue::CQueue& entries, EQueueMode mode);
    // Applies the command's entries to the cache and starts them: the end of a command.
    EResult Queue_Command(CQueueStarter& starter);
    void Queue_Process();
    void Queue_Create();
    void Queue_Delete();
    void Queue_DeleteCurrentEntry();
    void Queue_HandleResult(ICallback::EResult result, const wxString& text);
    // After an error, a cancellation or an abort: re-reads the partitions that need it.
    void Queue_Cleanup();
    void HandleOnCompleted(FTResult result, ICallback::ECommand command, const wxString& detail);
    void HandleOnCompleted(FTResult result, ICallback::ECommand command, const SFileSpec& spec,
                           const wxString& detail, const wxString& info = wxString());
    void HandleError(const wxString& text, const wxString& detail, bool report);

    // Cache upkeep.
    void PartitionCache_Update_PreExec(const Queue::CQueue& entries);
    void PartitionCache_Update_PostExec(const Queue::CEntry& entry);
    void PartitionCache_Invalidate(uint32_t partition);
    void PartitionCache_Invalidate();
    ICallback::EResult PartitionCache_UpdateState_PostExec(const Queue::CEntry& entry,
                                                           ICallback::EResult result, const CPartInfo& info);
    void NotifyFileState(const CFile& file);
    // The instrument's record of a local file at an address, its checksum settled.
    static CFile MakeRecord(CLocalFile& file, const SFileSpec& spec);

    // The reserved locations of the four-location rule, for its partition only.
    const std::vector<SFileSpec>* DazuzezoReserved(uint32_t partition) const;

    // Whether a reply belongs to the request now outstanding.
    bool IsState(EOpState state) const { return m_state == state; }
    void SetState(EOpState state) { m_state = state; }
    Queue::CEntry* CurrentEntry() const { return m_current.get(); }
    Queue::CQueue* CurrentQueue() const { return m_queue.get(); }
    Protocol::FileTransfer::CFileTransfer& Client() const { return *m_client; }
    CCallbackHandler& Callbacks() const { return *m_callbacks; }
    Queue::CProgress& Progress() const { return *m_progress; }
    void SetDetailedError(const wxString& text) { m_detailedError = text; }

    // A copy out of the file cache in flight: the local file it goes to, the address,
    // the upload entry it serves and the cached record.
    struct SCacheCopy {
        CLocalFilePtr file;
        SFileSpec spec;
        Queue::CUploadTempFile* entry = nullptr;
        CFile record;
    };
    SCacheCopy m_cacheCopy;

private:
    // Swap and move: pairs of addresses, checked alike.
    EResult PairedCommand(const FileSpecs& first, const FileSpecs& second, Queue::EType type);
    // The progress of the transfer of the current entry, reported for the command; 1 asks
    // the client to cancel.
    int ReportTransferProgress(ICallback::ECommand command, double percent, double rate);
    // One step between Begin and End as a queue of its own, started at once.
    EResult RunBracketed(std::unique_ptr<Queue::CEntry> entry);
    // Moves a completed temporary file to its final name in its folder; the final path,
    // once known, goes to target.
    bool MoveToFinalName(const Queue::CUploadTempFile& upload, wxString& target) const;
    // Erase or format: Begin, the step, a state read and End as a queue of their own.
    EResult RunBlockCommand(uint32_t partition, bool format);
    // A listing per registered partition (or one), bracketed.
    EResult QueuePartitionReads(uint32_t partition);
    EResult QueueInvalidateEnable(bool enable);
    void CreatePartitions();
    void DeletePartitions();
    void DeleteSnapshots();
    EResult GetPartitionListAsync();
    // The last progress of a queue that ran empty: 100 %.
    void ReportQueueDone();
    // Back to idle once no queue is left to run, with "Ready" for the listeners.
    void ReturnToIdle();
    // Sends the current entry; a refusal is reported and cleaned up.
    void Dispatch();
    FTResult DispatchDownload(Queue::CEntry& entry);
    FTResult DispatchUploadTempFile(Queue::CEntry& entry);
    // A refusal by the client is reported with the format filled with the client's text.
    bool IsRefused(FTResult sent, const char* format);
    // The target's bank and location for a file that replaces none.
    EResult PlaceDownload(const SDownloadSpec& spec, const CLocalFilePtr& file, SFileSpec& target,
                          wxString& message, const Queue::CQueue& plannedDownloads,
                          const Queue::CQueue& plannedDeletes);
    // The download entry being executed; null in any other state.
    Queue::CDownload* CurrentDownload() const;

    std::array<std::unique_ptr<CPartition>, kPartitionCnt> m_partitions;
    std::array<std::unique_ptr<CPartition>, kPartitionCnt> m_snapshots;
    int32_t m_state = kOpNotConnected;
    uint32_t m_partitionCnt = 0;
    bool m_locked = false;
    bool m_abort = false;
    Port::CPortUSB* m_port;
    std::unique_ptr<Queue::CQueue> m_queue;
    std::unique_ptr<Queue::CEntry> m_current;
    Hack_IFileManager* m_hook = nullptr;
    uint32_t m_dazuzezoPartition = 0xFFFFFFFF;
    std::vector<SFileSpec> m_dazuzezoReserved;
    wxString m_workingDir;
    const FileStream::IConvert* m_converter;
    wxString m_detailedError;
    std::unique_ptr<Queue::CProgress> m_progress;
    std::unique_ptr<CCallbackHandler> m_callbacks;
    bool m_cacheEnabled;
    IFileCache* m_cache;
    SConfig m_config;
    std::unique_ptr<CRules> m_rules;
    Util::FMessageBox m_ask = [](const wxString&, const wxString&, long) {
        return static_cast<int>(wxCANCEL);
    };
    // Last: created over the finished object, destroyed first.
    std::unique_ptr<Protocol::FileTransfer::CFileTransfer> m_client;
};

} // namespace Quarn::FileManager
