/*
 * Reads a device's identity with short control requests while the object is built, then opens and
 * closes it for transfers on demand. The constructor fills the capability record from the device
 * descriptor, the string descriptors and some vendor requests; a request the device refuses leaves
 * a fallback value and does not fail the construction. OpenDevice hands the caller's sink to the
 * backend, which gives back the open device. Close destroys that object again, while the identity
 * stays readable.
 */
#include "lib/usb/UsbHandle.h"

#include "lib/usb/Result.h"
#include "lib/usb/Settings.h"

#include <wx/strconv.h>

#include <array>
#include <thread>

namespace Quarn::USB {

namespace Request = Dufa::USB::Request;

namespace {
constexpr uint16_t kEnglishUS = 0x0409;
constexpr size_t kMaxStringBytes = 255;
} // namespace

CUSBHandle::CUSBHandle(IBackend& backend, signed char deviceId, uint32_t nativeId)
    : m_backend(backend), m_nativeId(nativeId), m_caps(deviceId) {
    m_caps.Init();
    QueryDeviceCapabilities();
}

CUSBHandle::~CUSBHandle() {
    Close();
}

bool CUSBHandle::VendorRequest(const Request::SDeviceRequest& request, uint32_t& value) {
    std::array<uint8_t, 4> answer{};
    size_t transferred = 0;
    const int32_t native = m_backend.ControlRequest(m_nativeId, request, answer.data(), transferred);
    // The answer is little-endian: the bytes 34 12 00 00 give 0x1234. The array starts as zeros,
    // which keeps the high bytes clear when a request asks for two bytes. A request passed here
    // may ask for at most four, the size of the array.
    value = answer[0] | answer[1] << 8 | answer[2] << 16 | static_cast<uint32_t>(answer[3]) << 24;
    return native == kNativeSuccess || native == kNativeOverrun;
}

wxString CUSBHandle::ReadString(uint8_t index) {
    // Index 0 is how a USB descriptor says that it has no such string, so the text is empty and
    // not an error text.
    if (index == 0)
        return {};
    const wxString failed = wxString::Format("ERROR %08x", 0);
    Request::SDeviceRequest request;
    // The first request fetches just the two header bytes, whose first byte is the descriptor's
    // full length; the second asks for that length. One byte can say at most 255, so the buffer
    // holds the longest descriptor.
    Request::Standard::Init_DescriptorRequest(request, Request::kDeviceToHost,
                                              Request::Standard::kStringDescriptor, index, 2, kEnglishUS);
    std::array<uint8_t, 256> descriptor{};
    size_t transferred = 0;
    if (m_backend.ControlRequest(m_nativeId, request, descriptor.data(), transferred) != kNativeSuccess ||
        transferred < 1 || descriptor[0] == 0)
        return failed;
    request.length = descriptor[0];
    if (m_backend.ControlRequest(m_nativeId, request, descriptor.data(), transferred) != kNativeSuccess)
        return failed;
    const size_t length = std::min<size_t>(transferred, descriptor[0]);
    if (length <= 2)
        return failed;
    // The text follows the two header bytes as UTF-16. A descriptor of 18 bytes leaves 16, which
    // is 8 code units; one of 17 leaves 15, of which the odd last byte is masked off and 7 units
    // remain.
    wxString text(reinterpret_cast<const char*>(descriptor.data() + 2), wxMBConvUTF16LE(),
                  (length - 2) & ~1u);
    std::string narrow = text.ToStdString();
    if (narrow.empty())
        return failed;
    if (narrow.size() > kMaxStringBytes)
        narrow.resize(kMaxStringBytes);
    return wxString(narrow);
}

void CUSBHandle::QueryDeviceCapabilities() {
    SDeviceDescriptor descriptor;
    if (m_backend.Describe(m_nativeId, descriptor) != kNativeSuccess)
        return;
    m_location = descriptor.location;
    m_caps.SetVendorID(descriptor.vendorId);
    if (descriptor.vendorId != GetVendorId())
        return;
    m_caps.SetProductName(ReadString(descriptor.productIndex));
    m_caps.SetManufacturerName(ReadString(descriptor.manufacturerIndex));
    m_caps.SetSerialNumber(ReadString(descriptor.serialIndex));
    m_caps.SetProductID(descriptor.productId);

    Request::SDeviceRequest request;
    uint32_t value = 0;
    Request::Vendor::Init_ReqDevice(request, Request::kDeviceToHost, Request::Vendor::kMaxBulkBufferSize, 4,
                                    0);
    m_caps.SetMaxBulkBufferSize(VendorRequest(request, value) ? value : 0);
    Request::Vendor::Init_ReqDevice(request, Request::kDeviceToHost, Request::Vendor::kBuild, 2, 0);
    m_caps.SetBuild(VendorRequest(request, value) ? static_cast<uint16_t>(value) : 0);
    Request::Vendor::Init_ReqDevice(request, Request::kDeviceToHost, Request::Vendor::kModel, 2, 0);
    m_caps.SetModel(VendorRequest(request, value) ? static_cast<uint16_t>(value) : 0);
    m_caps.SetInterfaceName("Control");
    Request::Vendor::Init_ReqDevice(request, Request::kDeviceToHost, Request::Vendor::kVersion, 2, 0);
    // Unlike the other requests, a refused version sets no fallback and leaves the field as it
    // was.
    if (VendorRequest(request, value))
        m_caps.SetVersion(static_cast<uint16_t>(value));
    Request::Vendor::Init_ReqInterface(request, Request::kDeviceToHost, Request::Vendor::kInterfaceType, 0, 2,
                                       0);
    m_caps.SetInterfaceType(VendorRequest(request, value) ? static_cast<int32_t>(value & 0xFFFF)
                                                          : Dufa::USB::kInterfaceUnknown);
    m_caps.SetUserText("Mac default user text");
    m_caps.SetNumberOfConfigurations(descriptor.numConfigurations);
    if (descriptor.numConfigurations != 0)
        m_caps.SetNumberOfEndpoints(descriptor.numEndpoints);
}

void CUSBHandle::OpenDevice(ITransferSink* sink) {
    const STimings& timings = Timings();
    int32_t native = m_backend.Open(m_nativeId, sink, m_device);
    // With openRetries at 3 the backend is asked up to four times, and the calling thread sleeps
    // before each repeat. Any other error ends the loop at once.
    for (int retry = 0; native == kNativeExclusiveAccess && retry < timings.openRetries; ++retry) {
        std::this_thread::sleep_for(timings.openRetry);
        native = m_backend.Open(m_nativeId, sink, m_device);
    }
    if (native == kNativeExclusiveAccess)
        throw XUSBException(kAccessDenied, native);
    if (native != kNativeSuccess || !m_device) {
        m_device.reset();
        throw XUSBException(kOpenFailed, native);
    }
}

void CUSBHandle::Close() {
    m_device.reset();
}

} // namespace Quarn::USB
