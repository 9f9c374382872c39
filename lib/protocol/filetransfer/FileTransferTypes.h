#pragma once

#include <cstdint>

namespace Dufa::Protocol::FileTransfer {

// Protocol versions the host speaks.
enum EVersion : unsigned int {
    kVersion3 = 3,
    kVersion4 = 4,
    kVersion5 = 5,
    kVersion6 = 6,
    kVersion7 = 7,
    kVersion8 = 8,
    kVersion9 = 9,
    kVersion10 = 10,
};

bool IsSupported(unsigned int version);

// A partition, bank or location that is not set.
constexpr uint32_t kNone = 0xFFFFFFFF;

// The wire result of a reply (0 success); texts from GetErrorString.
enum EResult : uint32_t {
    kSuccess = 0,
    kNotFound = 1,
    kPartitionError = 2,
    kIterateError = 17,
    kInternalError = 18,
    kTooManyDependencies = 19,
    kFileIncomplete = 38,
};

// The text of a wire result; never null, static.
const char* GetErrorString(EResult result);

// A file's status as the instrument reports it.
enum EFileStatus : uint32_t {
    kFileStatusNone = 0,
    kFileStatusUnreadable = 2,
};

enum EMsgID : unsigned int {
    kQryPartList = 0,
    kRpyPartList = 1,
    kQryBankList = 2,
    kRpyBankList = 3,
    kReqBegin = 4,
    kAckBegin = 5,
    kReqEnd = 6,
    kAckEnd = 7,
    kQryPartState = 8,
    kRpyPartState = 9,
    kReqFileCreate = 10,
    kAckFileCreate = 11,
    kReqFileOpen = 12,
    kAckFileOpen = 13,
    kReqFileClose = 14,
    kAckFileClose = 15,
    kReqFileWrite = 16,
    kAckFileWrite = 17,
    kReqFileRead = 18,
    kAckFileRead = 19,
    kReqFileDelete = 20,
    kAckFileDelete = 21,
    kReqFileCopy = 22,
    kAckFileCopy = 23,
    kReqFileMove = 24,
    kAckFileMove = 25,
    kReqFileSwap = 26,
    kAckFileSwap = 27,
    kReqFileRename = 28,
    kAckFileRename = 29,
    kQryFileInfo = 30,
    kRpyFileInfo = 31,
    kQryFileIterate = 32,
    kRpyFileIterate = 33,
    kReqEraseBlock = 34,
    kAckEraseBlock = 35,
    kReqEraseAll = 36,
    kAckEraseAll = 37,
    kQryEraseStatus = 38,
    kRpyEraseStatus = 39,
    kQryFileGetDependency = 40,
    kRpyFileGetDependency = 41,
    kInvalidatePart = 42,
    kInvalidateBank = 43,
    kInvalidateFile = 44,
    kReqInvalidateEnable = 45,
    kAckInvalidateEnable = 46,
    kReqFileSetFocus = 47,
    kAckFileSetFocus = 48,
    kQryFileGetFocus = 49,
    kRpyFileGetFocus = 50,
    kReqFileSetCategory = 51,
    kAckFileSetCategory = 52,
    kReqFileSetDependency = 53,
    kAckFileSetDependency = 54,
    kReqEraseCancel = 55,
    kAckEraseCancel = 56,
    kReqReset = 57,
    kAckReset = 58,
    kReqFileConvert = 59,
    kAckFileConvert = 60,
    kQryContentVersion = 61,
    kRpyContentVersion = 62,
    kMsgIDCount = 63,
};

} // namespace Dufa::Protocol::FileTransfer
