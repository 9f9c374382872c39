#include "lib/usb/Result.h"

#include <array>
#include <utility>

namespace Quarn::USB {

namespace {

const char* TypeText(int32_t type) {
    switch (type) {
    case 0:
        return "Success";
    case 1:
        return "Unable to open device: %s";
    case 2:
        return "Device already opened by another application";
    case 3:
        return "Bulk pipe read cancelled";
    case 4:
        return "Bulk pipe write cancelled";
    case 6:
        return "Interrupt pipe read cancelled";
    case 7:
        return "Bulk pipe read failed: %s";
    case 8:
        return "Bulk pipe write failed: %s";
    case 9:
        return "Interrupt pipe read failed: %s";
    case 10:
        return "Unknown internal error";
    case 20:
        return "Unable to create interface plugin: %s";
    case 21:
        return "Unable to query interface: %s";
    case 22:
        return "Unable to open interface: %s";
    case 23:
        return "Unable to get interface endpoints: %s";
    case 24:
        return "Unable to create device plugin: %s";
    case 25:
        return "Unable to query device: %s";
    case 26:
        return "Unable to resume device: %s";
    case 27:
        return "Unable to get device number of configs: %s";
    case 28:
        return "Unable to get device config: %s";
    case 29:
        return "Unable to set device config: %s";
    case 30:
        return "Unable to create interface iterator: %s";
    case 31:
        return "Device has no interfaces";
    case 32:
        return "Unable to create event source: %s";
    default:
        return "Unknown error";
    }
}

constexpr std::array<std::pair<int32_t, const char*>, 15> kNames{{
    {kNativeError, "kIOReturnError - general error"},
    {kNativeNoMemory, "kIOReturnNoMemory - can't allocate memory"},
    {kNativeNoDevice, "kIOReturnNoDevice - no such device"},
    {kNativeNotPrivileged, "kIOReturnNotPrivileged - privilege violation"},
    {kNativeBadArgument, "kIOReturnBadArgument - invalid argument"},
    {kNativeExclusiveAccess, "kIOReturnExclusiveAccess - exclusive access and device already open"},
    {kNativeUnsupported, "kIOReturnUnsupported - unsupported function"},
    {kNativeIOError, "kIOReturnIOError - general I/O error"},
    {kNativeNotOpen, "kIOReturnNotOpen - device not open"},
    {kNativeTimeout, "kIOReturnTimeout - I/O Timeout"},
    {kNativeOverrun, "kIOReturnOverrun - data overrun"},
    {kNativeAborted, "kIOReturnAborted - operation aborted"},
    {kNativeNotResponding, "kIOReturnNotResponding - device not responding"},
    {kNativeNotFound, "kIOReturnNotFound - data was not found"},
    {kNativePipeStalled, "kIOUSBPipeStalled - Pipe has stalled, error needs to be cleared"},
}};

} // namespace

wxString IOKitErrorName(int32_t code) {
    if (code == 0)
        return "ok";
    for (const auto& [known, name] : kNames)
        if (known == code)
            return name;
    const auto bits = static_cast<uint32_t>(code);
    return wxString::Format("Unknown Error:%d Sub:%d System:%d", static_cast<int>(bits & 0x3FFF),
                            static_cast<int>((bits >> 14) & 0xFFF), static_cast<int>(bits >> 26));
}

wxString GetNativeErrorString(const CResult& result) {
    wxString text = TypeText(result.type);
    text.Replace("%s", IOKitErrorName(result.native), false);
    return text;
}

} // namespace Quarn::USB
