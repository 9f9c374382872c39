#include "lib/protocol/filetransfer/FileTransferTypes.h"

#include <array>

namespace Dufa::Protocol::FileTransfer {

bool IsSupported(unsigned int version) {
    return version >= kVersion3 && version <= kVersion10;
}

const char* GetErrorString(EResult result) {
    static constexpr std::array<const char*, 52> kTexts = {
        "Success",
        "Not found",
        "Partition error",
        "File error",
        "File exists",
        "File create error",
        "File open error",
        "File close error",
        "File read error",
        "File write error",
        "File delete error",
        "Erase error",
        "Copy error",
        "Move error",
        "Swap error",
        "Add error",
        "Remove error",
        "Iterate error",
        "Internal error",
        "Too many dependencies error",
        "Rename error",
        "Not supported",
        "FFSFail",
        "FFSInitiationFail",
        "FFSFileExists",
        "FFSNotEnoughSpace",
        "FFSFailedToWriteFile",
        "FFSFileDoesNotExist",
        "FFSFileIsNotOpen",
        "FFSFileIsAlreadyOpen",
        "FFSEraseInProgress",
        "FFSNotEnoughDeletedBlocks",
        "FFSEraseSectorFailed",
        "FFSChecksumError",
        "Unknown error",
        "Unknown error",
        "Unknown error",
        "Unknown error",
        "File close error (File incomplete)",
        "USB error",
        "USB CRC error",
        "USB size error",
        "USB unknown protocol",
        "USB unregistered protocol",
        "USB send error",
        "USB unknown message",
        "USB handle data error",
        "USB disconnected",
        "USB timeout",
        "USB overflow",
        "USB reset",
        "USB unknown error",
    };
    return result < kTexts.size() ? kTexts[result] : "Unknown error";
}

} // namespace Dufa::Protocol::FileTransfer
