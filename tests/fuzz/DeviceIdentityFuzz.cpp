// The identity query of an arriving device on arbitrary control answers: every
// answer is a length byte followed by that many bytes of the input.
#include "lib/usb/Result.h"
#include "lib/usb/Settings.h"
#include "lib/usb/UsbHandle.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

class CScriptedBus : public Quarn::USB::IBackend {
public:
    CScriptedBus(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    void SetListener(Quarn::USB::IBackendListener*) override {}
    std::vector<uint32_t> Enumerate() override { return {1}; }
    int32_t Describe(uint32_t, Quarn::USB::SDeviceDescriptor& descriptor) override {
        descriptor.vendorId = Quarn::USB::GetVendorId();
        descriptor.productId = 33;
        descriptor.manufacturerIndex = 1;
        descriptor.productIndex = 2;
        descriptor.serialIndex = 3;
        descriptor.numConfigurations = 1;
        return Quarn::USB::kNativeSuccess;
    }
    int32_t ControlRequest(uint32_t, const Dufa::USB::Request::SDeviceRequest& request, uint8_t* data,
                           size_t& transferred) override {
        transferred = 0;
        if (m_pos >= m_size)
            return Quarn::USB::kNativePipeStalled;
        const size_t announced = m_data[m_pos++];
        const size_t available = std::min(announced, m_size - m_pos);
        transferred = std::min<size_t>(available, request.length);
        if (transferred > 0)
            std::memcpy(data, m_data + m_pos, transferred);
        m_pos += available;
        return available % 7 == 3 ? Quarn::USB::kNativeOverrun : Quarn::USB::kNativeSuccess;
    }
    int32_t Open(uint32_t, Quarn::USB::ITransferSink*, std::unique_ptr<Quarn::USB::IOpenDevice>&) override {
        return Quarn::USB::kNativeNoDevice;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CScriptedBus bus(data, size);
    Quarn::USB::CUSBHandle handle(bus, 0, 1);
    return 0;
}

extern "C" void VeskFuzzSeeds(void (*add)(const uint8_t*, size_t)) {
    // Product, manufacturer and serial strings (length query, then the whole descriptor),
    // then the five vendor answers.
    const std::vector<uint8_t> identity{1, 8, 8,   8, 3, 'K', 0, 'o',  0, 'r', 0, 1,    4, 4,
                                        4, 3, 'V', 0, 1, 2,   2, 2,    3, 4,   0, 0x10, 0, 0,
                                        2, 7, 0,   2, 2, 0,   2, 0x78, 0, 2,   0, 0};
    add(identity.data(), identity.size());
    const std::vector<uint8_t> oddLengths{1, 255, 3, 3, 3, 0xD8, 1, 0, 0};
    add(oddLengths.data(), oddLengths.size());
}
