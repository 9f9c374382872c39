#include "lib/filemanager/base/Texts.h"

#include <array>

namespace Quarn::FileManager {

const wxString kErrorBusy = "Instrument is not ready";
const wxString kNoErrorInfo = "No detailed error message available (CFileManager).";
const wxString kNoInfo;

namespace {

template <size_t N>
wxString Lookup(const std::array<const char*, N>& table, uint32_t index, const char* other) {
    return index < N ? table[index] : other;
}

} // namespace

wxString GetCommandErrorString(ICommand::EResult result) {
    static const std::array<const char*, 20> texts = {
        "Success",
        "Instrument is not ready",
        "Instrument is up to date",
        "Cancelled by user",
        "Generic error",
        "Input argument error",
        "File already exists",
        "Unable to access local file",
        "File has invalid checksum",
        "File has unsupported version",
        "Unable to access local folder",
        "File is not of the required type",
        "File operations over several partitions not permitted",
        "File system is too small for files",
        "Bank is too small for files",
        "File system is full",
        "Partition is not registered",
        "Partition list is full",
        "Operation is not allowed",
        "Instrument is not connected",
    };
    return Lookup(texts, result, "Unknown error");
}

wxString GetErrorString(ICallback::EResult result) {
    static const std::array<const char*, 4> texts = {"Success", "Cancelled by user", "Unknown error",
                                                     "Local file error"};
    return Lookup(texts, result, "Unknown result");
}

wxString GetStateString(ICallback::EState state) {
    static const std::array<const char*, 5> texts = {"Ready", "Busy", "Busy", "Instrument connected.",
                                                     "Instrument disconnected."};
    return Lookup(texts, state, "");
}

wxString GetCommandName(ICallback::ECommand command) {
    static const std::array<const char*, 20> names = {
        "Begin",
        "End",
        "Download",
        "Upload",
        "Upload (cached)",
        "Delete",
        "Swap",
        "Move",
        "Rename",
        "Clean",
        "Format",
        "Unknown command",
        "Unknown command",
        "Get dependency",
        "Set dependency",
        "Select",
        "Get Selected",
        "Set category",
        "Copy",
        "Convert",
    };
    return Lookup(names, command, "Unknown command");
}

wxString GetCommandCompletedString(ICallback::ECommand command, ICallback::EResult result,
                                   const wxString& detail) {
    wxString text = GetCommandName(command);
    if (result == ICallback::kSuccess)
        return text + " completed successfully.";
    if (result == ICallback::kCancelled)
        return text + " cancelled.";
    return text + wxString::Format(" failed: %s", detail.empty() ? GetErrorString(result) : detail);
}

bool IsCancelSupported(ICallback::ECommand command, unsigned int fileTransferVersion) {
    switch (command) {
    case ICallback::kCmdDownload:
    case ICallback::kCmdUpload:
    case ICallback::kCmdUploadCached:
    case ICallback::kCmdDelete:
    case ICallback::kCmdConvert:
        return true;
    case ICallback::kCmdClean:
    case ICallback::kCmdFormat:
        return fileTransferVersion > 4;
    default:
        return false;
    }
}

} // namespace Quarn::FileManager
