#pragma once

// The file manager's command interfaces. Every operation ending in Async only queues
// work and answers at once; the outcome reaches the listener later.

#include "lib/filemanager/base/Callback.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstdint>
#include <vector>

namespace Quarn::FileSystem {
class CFolder;
}
namespace Quarn::Stream {
class IOutput;
}

namespace Quarn::FileManager {

using Dufa::Protocol::FileTransfer::SDepSpec;

class CLocalFileCollection;
class CPartition;

// Asks for every partition at once.
constexpr uint32_t kAllPartitions = 33;
constexpr uint32_t kPartitionCnt = 32;
// A download's bank that stands for every bank.
constexpr uint32_t kAllBanks = 0xFFFFFFFE;

class ICommand {
public:
    using FileSpecs = std::vector<SFileSpec>;

    enum EResult : uint32_t {
        kSuccess = 0,
        kNotReady = 1,
        kUpToDate = 2,
        kCancelled = 3,
        kGenericError = 4,
        kArgumentError = 5,
        kFileExists = 6,
        kLocalFileError = 7,
        kChecksumError = 8,
        kVersionError = 9,
        kLocalFolderError = 10,
        kTypeError = 11,
        kSeveralPartitions = 12,
        kFileSystemTooSmall = 13,
        kBankTooSmall = 14,
        kFileSystemFull = 15,
        kNotRegistered = 16,
        kPartitionListFull = 17,
        kNotAllowed = 18,
        kNotConnected = 19,
        kDoneAtOnce = 20, // no text of its own
    };

    // Where uploaded files go below the target folder.
    enum EFolderMode : uint32_t {
        kFolderFlat = 0,
        kFolderBankFS = 1, // partition / bank name in its file-system form
        kFolderBankUI = 2, // partition / display name made file-system safe
    };

    // What becomes of a file of the same name that the partition holds.
    enum EReplace : uint32_t {
        kReplaceNever = 0,
        kReplaceAlways = 1,
        kReplaceDiffering = 2,
        kReplaceAsk = 3,
    };

    // The destination of a download; bank or location kNone lets the file manager choose.
    struct SDownloadSpec {
        SFileSpec spec;
        uint32_t stayInBank = 0; // 0 keeps each file in the requested bank
    };

    virtual EResult RegisterCallback(uint32_t partition, ICallback* callback) = 0;
    virtual EResult DownloadAsyncEx(const SDownloadSpec& dest, const CLocalFileCollection& files,
                                    EReplace replace) = 0;
    virtual EResult DownloadAsyncStrict(const SDownloadSpec& dest, const CLocalFileCollection& files,
                                        EReplace replace) = 0;
    virtual EResult UploadAsync(const FileSpecs& files, EFolderMode mode,
                                const FileSystem::CFolder& target) = 0;
    virtual EResult UploadStreamAsync(const SFileSpec& file, Stream::IOutput* stream) = 0;
    virtual EResult DeleteAsync(const FileSpecs& files) = 0;
    virtual EResult SwapAsync(const FileSpecs& first, const FileSpecs& second) = 0;
    virtual EResult MoveAsync(const FileSpecs& from, const FileSpecs& to) = 0;
    virtual EResult CopyAsync(const FileSpecs& from, const FileSpecs& to) = 0;
    // Bit 0 of the selector renames, bit 1 sets categories.
    virtual EResult SetFilePropsAsync(uint32_t selector, const FileSpecs& files, const wxArrayString& names,
                                      const std::vector<uint32_t>& categories) = 0;
    virtual EResult ConvertAsync(const FileSpecs& files) = 0;
    virtual EResult EraseDeletedBlocksAsync(uint32_t partition) = 0;
    virtual EResult FormatAsync(uint32_t partition) = 0;
    virtual EResult GetDependencyAsync(const FileSpecs& files) = 0;
    virtual EResult SetDependencyAsync(const SFileSpec& file, const std::vector<SDepSpec>& deps) = 0;
    virtual EResult GetPartitionStateAndFileListAsync(uint32_t partition) = 0;
    virtual wxString GetCommandErrorString(EResult result) const = 0;
    virtual EResult SetFocusAsync(const SFileSpec& file) = 0;
    virtual EResult GetFocusAsync(uint32_t partition) = 0;
    // The reason of the last refusal.
    virtual wxString GetDetailedErrorString() const = 0;
    virtual ~ICommand() = default;
};

// The command interface with the cached partitions and the queue lock.
class ICommandEx : public ICommand {
public:
    virtual bool IsConnected() const = 0;
    virtual uint32_t GetPartitionCnt() const = 0;
    virtual wxString GetSubFolderName(EFolderMode mode, uint32_t partition, uint32_t bank) const = 0;
    virtual wxString GetWorkingDir() const = 0;
    virtual void SetWorkingDir(const wxString& folder) = 0;
    virtual CPartition* GetPartition(uint32_t partition) = 0;
    virtual const CPartition* GetPartitionConst(uint32_t partition) const = 0;
    virtual EResult GetPartitionStatesAndFileListsAsync() = 0;
    virtual bool IsCancelSupported(ICallback::ECommand command) const = 0;
    virtual bool Queue_IsLocked() const = 0;
    virtual bool Queue_Lock() = 0;
    virtual bool Queue_UnLock() = 0;
    virtual bool Queue_Abort() = 0;
    virtual bool PreDownload_IsExtsOk(uint32_t partition, const CLocalFileCollection& files,
                                      wxString* error) const = 0;
    virtual EResult DownloadBankAsync(const CLocalFileCollection& files, uint32_t partition,
                                      uint32_t bank) = 0;
};

} // namespace Quarn::FileManager
