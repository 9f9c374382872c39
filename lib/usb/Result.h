#pragma once

#include <wx/string.h>

#include <cstdint>
#include <exception>

namespace Quarn::USB {

// Native result codes. Every backend maps its own errors onto these, so the texts the
// user sees are the same whatever drives the bus.
enum ENative : int32_t {
    kNativeSuccess = 0,
    kNativeError = static_cast<int32_t>(0xE00002BC),
    kNativeNoMemory = static_cast<int32_t>(0xE00002BD),
    kNativeNoDevice = static_cast<int32_t>(0xE00002C0),
    kNativeNotPrivileged = static_cast<int32_t>(0xE00002C1),
    kNativeBadArgument = static_cast<int32_t>(0xE00002C2),
    kNativeExclusiveAccess = static_cast<int32_t>(0xE00002C5),
    kNativeUnsupported = static_cast<int32_t>(0xE00002C7),
    kNativeIOError = static_cast<int32_t>(0xE00002CA),
    kNativeNotOpen = static_cast<int32_t>(0xE00002CD),
    kNativeTimeout = static_cast<int32_t>(0xE00002D6),
    kNativeOverrun = static_cast<int32_t>(0xE00002E8),
    kNativeAborted = static_cast<int32_t>(0xE00002EB),
    kNativeNotResponding = static_cast<int32_t>(0xE00002ED),
    kNativeNotFound = static_cast<int32_t>(0xE00002F0),
    kNativePipeStalled = static_cast<int32_t>(0xE000404F),
};

// Result types of the USB layer.
enum EResultType : int32_t {
    kSuccess = 0,
    kOpenFailed = 1,
    kAccessDenied = 2,
    kReadCancelled = 3,
    kWriteCancelled = 4,
    kReadPending = 5,
    kInterruptCancelled = 6,
    kReadFailed = 7,
    kWriteFailed = 8,
    kInterruptFailed = 9,
    kInternalError = 10,
    kNoInterfaces = 31,
    kNoResult = 34,
};

struct CResult {
    int32_t type = kNoResult;
    int32_t native = 0;
};

class XUSBException : public std::exception {
public:
    XUSBException() = default;
    explicit XUSBException(CResult result) : m_result(result) {}
    XUSBException(int32_t type, int32_t native) : m_result{type, native} {}
    const CResult& GetResult() const { return m_result; }
    const char* what() const noexcept override { return "USB failure"; }

private:
    CResult m_result;
};

// "Bulk pipe read failed: %s" and its siblings, with the native code's name filled in.
wxString GetNativeErrorString(const CResult& result);
// The name and description of a native code; unknown codes are split into their fields.
wxString IOKitErrorName(int32_t code);

} // namespace Quarn::USB
