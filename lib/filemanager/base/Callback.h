#pragma once

// What a listener of the file manager hears: its state, the start, progress and
// completion of each command, and the partition and file states it reads.

#include "lib/protocol/filetransfer/FilePtrList.h"
#include "lib/protocol/filetransfer/PartProps.h"

#include <wx/string.h>

#include <cstdint>

namespace Quarn::FileManager {

using Dufa::Protocol::FileTransfer::SFileSpec;

// A listener event for this partition number reaches every listener.
constexpr uint32_t kAllListeners = 0xFFFFFFFE;

class ICallback {
public:
    enum EState : uint32_t {
        kStateReady = 0,
        kStateBusy = 1,
        kStateBusyDownload = 2,
        kStateConnected = 3,
        kStateDisconnected = 4,
        kStateError = 5,
        kStateErrorReconnect = 6,
    };

    enum ECommand : uint32_t {
        kCmdBegin = 0,
        kCmdEnd = 1,
        kCmdDownload = 2,
        kCmdUpload = 3,
        kCmdUploadCached = 4,
        kCmdDelete = 5,
        kCmdSwap = 6,
        kCmdMove = 7,
        kCmdRename = 8,
        kCmdClean = 9,
        kCmdFormat = 10,
        kCmdUnknown = 11,
        kCmdQueue = 12, // progress of a whole queue
        kCmdGetDependency = 13,
        kCmdSetDependency = 14,
        kCmdSelect = 15,
        kCmdGetSelected = 16,
        kCmdSetCategory = 17,
        kCmdCopy = 18,
        kCmdConvert = 19,
    };

    enum EResult : uint32_t {
        kSuccess = 0,
        kCancelled = 1,
        kUnknownError = 2,
        kLocalFileError = 3,
        kBusyOrPartition = 4,
    };

    // One progress reading.
    struct SInfo {
        double percentFile = 0.0;
        double percentQueue = 0.0;
        bool isTimeKnown = false;
        double remainingSeconds = 0.0;
        double rateKBps = 0.0; // the largest double while no rate was measured
    };

    // The outcome of one command.
    struct SCmdInfo {
        SCmdInfo(uint32_t partition, ECommand command, EResult result, const SFileSpec& spec,
                 const wxString& message, const wxString& info)
            : command(command), result(result), spec(spec), message(message), info(info) {}

        ECommand command;
        EResult result;
        SFileSpec spec;
        wxString message;
        wxString info; // the local file's path for a download or an upload
    };

    virtual void OnState(uint32_t partition, EState state, const wxString& text) = 0;
    // A state for one partition and another for every other partition.
    virtual void OnState(uint32_t partition, EState state, EState otherState, const wxString& text) = 0;
    virtual void OnCommandStarted(uint32_t partition, ECommand command, const wxString& text) = 0;
    // Answers true to cancel the running transfer.
    virtual bool OnCommandProgress(uint32_t partition, ECommand command, const SInfo& info) = 0;
    virtual void OnCommandCompleted(const SCmdInfo& info) = 0;
    // localUpdate: the report reflects a change of the cache only, no reply of the instrument.
    virtual void OnPartitionState(uint32_t partition, EResult result,
                                  const Protocol::FileTransfer::CPartInfo& info,
                                  const Protocol::FileTransfer::CFilePtrList& files, const wxString& text,
                                  bool localUpdate) = 0;
    virtual void OnFileState(uint32_t partition, const Protocol::FileTransfer::CFile& file) = 0;
    virtual void OnContentVersion(uint32_t version) {}
    virtual ~ICallback() = default;
};

// What the file manager tells the protocol manager besides its listener events.
class Hack_IFileManager {
public:
    virtual void OnPartitionListCompleted() = 0;
    virtual void OnInvalidate(uint32_t partition) = 0;
    virtual void OnInvalidate(const SFileSpec& spec) = 0;
    virtual void OnContentVersion(uint32_t version) = 0;
    virtual ~Hack_IFileManager() = default;
};

// The end of a copy out of the local file cache.
class ICacheCopy {
public:
    virtual void CacheCopy_OnCompleted(bool success) = 0;
    virtual ~ICacheCopy() = default;
};

} // namespace Quarn::FileManager
