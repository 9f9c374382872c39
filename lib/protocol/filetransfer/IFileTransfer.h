#pragma once

#include "lib/protocol/filetransfer/File.h"
#include "lib/protocol/filetransfer/FilePtrList.h"
#include "lib/protocol/filetransfer/PartProps.h"

#include <wx/string.h>

#include <vector>

namespace Quarn::Protocol::FileTransfer {

// Results of the file-transfer client: answered by every request (0 sent, 3 busy,
// 4 partition error) and passed to every completion.
enum EResult : int {
    kSuccess = 0,
    kError = 1,
    kCancelled = 2, // text "Unknown error"
    kBusy = 3,
    kPartitionError = 4,
    kNoFile = 5, // file information: the location holds no file
};

// The file-transfer client's callbacks. What a callback is handed by reference or
// pointer belongs to the client and is valid only during the call. A progress callback
// that answers 1 cancels the operation.
class IFileTransfer {
public:
    virtual ~IFileTransfer() = default;

    virtual void OnDownloadStarted() = 0;
    virtual int OnDownloadProgress(double percent, double rate) = 0;
    virtual void OnDownloadFileCreateLocationChange(const SFileSpec& requested, const SFileSpec& actual) = 0;
    virtual void OnDownloadCompleted(EResult result, const SFileSpec& spec, double rate,
                                     const wxString& text) = 0;
    virtual void OnUploadStarted() = 0;
    virtual int OnUploadProgress(double percent, double rate) = 0;
    virtual void OnUploadCompleted(EResult result, const SFileSpec& spec, double rate,
                                   const wxString& text) = 0;
    virtual void OnDeleteStarted() = 0;
    virtual void OnDeleteCompleted(EResult result, const wxString& text) = 0;
    virtual void OnConvertStarted() = 0;
    virtual void OnConvertCompleted(EResult result, const SFileSpec& spec, const wxString& text) = 0;
    virtual void OnEraseStarted() = 0;
    virtual int OnEraseProgress(double percent, double rate) = 0;
    virtual void OnEraseCompleted(EResult result, unsigned int total, unsigned int erased, double rate,
                                  const wxString& text) = 0;
    virtual void OnResetSent(EResult result, const wxString& text) = 0;
    virtual void OnContentVersion(unsigned int version) = 0;
    virtual void OnBeginSent(EResult result, unsigned int partition, const wxString& text) = 0;
    virtual void OnEndSent(EResult result, unsigned int partition, const wxString& text) = 0;
    virtual void OnMoveCompleted(EResult result, const SFileSpec& spec, const wxString& text) = 0;
    virtual void OnRenameCompleted(EResult result, const SFileSpec& spec, const wxString& text) = 0;
    virtual void OnSwapCompleted(EResult result, const wxString& text) = 0;
    virtual void OnCopyCompleted(EResult result, const SFileSpec& spec, const wxString& text) = 0;
    virtual void OnPartitionList(EResult result, const CPartInfo* infos, int count, const wxString& text) = 0;
    virtual void OnPartitionState(EResult result, const CPartInfo& info, const wxString& text) = 0;
    virtual void OnPartitionState(EResult result, const CFilePtrList& files, const CPartInfo& info,
                                  const wxString& text) = 0;
    virtual void OnFileInfoCompleted(EResult result, const CFile& file, const wxString& text) = 0;
    virtual void OnGetDependency(EResult result, const SFileSpec& spec, const std::vector<SDepSpec>& deps,
                                 const wxString& text) = 0;
    virtual void OnSetDependency(EResult result, const SFileSpec& spec, const wxString& text) = 0;
    virtual void OnError(const wxString& text, const wxString& details) = 0;
    virtual void OnDeviceConnect() = 0;
    virtual void OnDeviceDisconnect() = 0;
    virtual void OnInvalidateEnableCompleted(EResult result, unsigned int partition) = 0;
    virtual void OnInvalidatePartition(unsigned int partition) = 0;
    virtual void OnInvalidateBank(unsigned int partition, unsigned int bank) = 0;
    virtual void OnInvalidateFile(unsigned int partition, unsigned int bank, unsigned int location) = 0;
    virtual void OnSetFocusCompleted(EResult result, const wxString& text) = 0;
    virtual void OnSetCategoryCompleted(EResult result, const wxString& text) = 0;
    virtual void OnGetFocusCompleted(EResult result, const SFileSpec& spec, const wxString& text) = 0;
};

} // namespace Quarn::Protocol::FileTransfer
