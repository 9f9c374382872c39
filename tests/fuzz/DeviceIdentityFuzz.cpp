// What an arriving device tells about itself, from arbitrary bytes, through every check
// that decides on it. The input is read front to back (zeros past its end):
// - the device descriptor: a flags byte (bit 0: the description fails, bit 1: another
//   maker's vendor id, bit 2: the factory allows the generic model), the product id, the
//   manufacturer, product and serial-number string indices, the configuration and the
//   endpoint counts;
// - one answer per control request of the identity read (the string descriptors, then the
//   vendor requests): a result byte (success, overrun, stall or a vanished device), a length
//   byte and that many bytes;
// - what is left: (protocol id, version) pairs, as the instrument's protocol list gives them.
// The capability record then goes through the supported-products match, the protocol checks,
// the texts about the connection and the model factory with the version windows of every
// model.
#include "lib/product/Product.h"
#include "lib/protocolmanager/ConnectionChecks.h"
#include "lib/usb/Result.h"
#include "lib/usb/Settings.h"
#include "lib/usb/UsbHandle.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

namespace {

using Quarn::ProtocolManager::CDeviceCapExt;

class CInput {
public:
    CInput(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    bool AtEnd() const { return m_pos >= m_size; }
    uint8_t U8() { return m_pos < m_size ? m_data[m_pos++] : 0; }
    // Up to count bytes into out; the bytes copied.
    size_t Take(uint8_t* out, size_t count) {
        const size_t taken = std::min(count, m_size - std::min(m_pos, m_size));
        if (taken > 0)
            std::memcpy(out, m_data + m_pos, taken);
        m_pos += taken;
        return taken;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

enum EFlags : uint8_t { kDescribeFails = 1, kForeignVendor = 2, kGenericAllowed = 4 };

class CScriptedBus : public Quarn::USB::IBackend {
public:
    CScriptedBus(CInput& input, uint8_t flags) : m_input(input), m_flags(flags) {}

    void SetListener(Quarn::USB::IBackendListener*) override {}
    std::vector<uint32_t> Enumerate() override { return {1}; }
    int32_t Describe(uint32_t, Quarn::USB::SDeviceDescriptor& descriptor) override {
        const uint16_t vendor = Quarn::USB::GetVendorId();
        descriptor.vendorId = (m_flags & kForeignVendor) ? static_cast<uint16_t>(vendor ^ 0x0100) : vendor;
        descriptor.productId = m_input.U8();
        descriptor.manufacturerIndex = m_input.U8();
        descriptor.productIndex = m_input.U8();
        descriptor.serialIndex = m_input.U8();
        descriptor.numConfigurations = m_input.U8();
        descriptor.numEndpoints = m_input.U8();
        return (m_flags & kDescribeFails) ? Quarn::USB::kNativeNoDevice : Quarn::USB::kNativeSuccess;
    }
    int32_t ControlRequest(uint32_t, const Dufa::USB::Request::SDeviceRequest& request, uint8_t* data,
                           size_t& transferred) override {
        static constexpr int32_t kResults[] = {Quarn::USB::kNativeSuccess, Quarn::USB::kNativeOverrun,
                                               Quarn::USB::kNativePipeStalled, Quarn::USB::kNativeNoDevice};
        transferred = 0;
        if (m_input.AtEnd())
            return Quarn::USB::kNativePipeStalled;
        const int32_t result = kResults[m_input.U8() % std::size(kResults)];
        std::vector<uint8_t> answer(m_input.U8());
        answer.resize(m_input.Take(answer.data(), answer.size()));
        transferred = std::min<size_t>(answer.size(), request.length);
        if (transferred > 0)
            std::memcpy(data, answer.data(), transferred);
        return result;
    }
    int32_t Open(uint32_t, Quarn::USB::ITransferSink*, std::unique_ptr<Quarn::USB::IOpenDevice>&) override {
        return Quarn::USB::kNativeNoDevice;
    }

private:
    CInput& m_input;
    uint8_t m_flags;
};

// The instruments the program supports: every model the factory knows.
const Quarn::USB::CDeviceSpec& SupportedProducts() {
    static const Quarn::USB::CDeviceSpec spec = [] {
        std::vector<Dufa::EInstrumentId> ids;
        for (const auto& [id, family] : Quarn::Product::KnownFamilies())
            ids.push_back(static_cast<Dufa::EInstrumentId>(id));
        return Quarn::USB::CDeviceSpec(std::move(ids), Dufa::USB::kInterfaceMain);
    }();
    return spec;
}

void Decide(const CDeviceCapExt& caps, bool genericAllowed) {
    using namespace Quarn::ProtocolManager;
    static Quarn::Product::CProduct factory;
    (void)Dufa::USB::GetInterfaceTypeName(caps.GetInterfaceType());
    (void)caps.IsCompatible(SupportedProducts());
    (void)CheckProtocols(caps, kSpecFileTransfer | kSpecDisplay | kSpecMIDIX | kSpecInstrCtrl);
    (void)FormatConnected(caps);
    factory.SetGenericAllowed(genericAllowed);
    std::unique_ptr<Quarn::Product::CProductBase> model;
    const Quarn::Product::EResult made = factory.New(GetProductCaps(caps), model);
    if (made != Quarn::Product::kResultOk)
        (void)FormatProductRefusal(made, caps.GetProductName());
    else if (!model)
        __builtin_trap();
}

// An instrument's identity as a seed: the descriptor, the three strings, the vendor
// answers in the order the identity read asks (buffer size, build, model, version,
// interface type) and the protocol list.
std::vector<uint8_t> Identity(uint8_t productId, uint16_t osVersion, uint8_t fileTransferVersion) {
    std::vector<uint8_t> seed{0, productId, 1, 2, 3, 1, 3};
    const auto answer = [&seed](std::vector<uint8_t> bytes) {
        seed.push_back(0);
        seed.push_back(static_cast<uint8_t>(bytes.size()));
        seed.insert(seed.end(), bytes.begin(), bytes.end());
    };
    for (const char* text : {"Korvo", "Vesk", "S1"}) {
        std::vector<uint8_t> descriptor{static_cast<uint8_t>(2 + 2 * std::strlen(text)), 3};
        for (const char* c = text; *c; ++c)
            descriptor.insert(descriptor.end(), {static_cast<uint8_t>(*c), 0});
        answer({descriptor[0], 3});
        answer(descriptor);
    }
    answer({0x00, 0xC0, 0, 0});
    answer({0x2A, 0x00});
    answer({0x00, 0x00});
    answer({static_cast<uint8_t>(osVersion), static_cast<uint8_t>(osVersion >> 8)});
    answer({0, 0});
    for (const auto& [protocol, version] :
         std::vector<std::pair<uint8_t, uint8_t>>{{Dufa::Port::kProtocolFileTransfer, fileTransferVersion},
                                                  {Dufa::Port::kProtocolUI, 1},
                                                  {Dufa::Port::kProtocolMIDIX, 0},
                                                  {Dufa::Port::kProtocolInstrCtrl, 3}})
        seed.insert(seed.end(), {protocol, version});
    return seed;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CInput input(data, size);
    const uint8_t flags = input.U8();
    CScriptedBus bus(input, flags);
    const Quarn::USB::CUSBHandle handle(bus, 0, 1);
    CDeviceCapExt caps(handle.GetCaps());
    caps.InitProtocolInfo();
    while (!input.AtEnd()) {
        const auto protocol = static_cast<Dufa::Port::EProtocolID>(input.U8());
        caps.Protocol_SetSupported(protocol, true);
        caps.Protocol_SetVersion(protocol, input.U8());
    }
    Decide(caps, (flags & kGenericAllowed) != 0);
    return 0;
}

// The identity of every model, at the lowest OS version it takes and just below it.
extern "C" void VeskFuzzSeeds(void (*add)(const uint8_t*, size_t)) {
    const Quarn::Product::CProduct factory;
    for (const auto& [id, family] : Quarn::Product::KnownFamilies()) {
        uint32_t lowest = 0;
        uint32_t recommended = 0;
        if (factory.GetVersionMinAndRecommended(id, &lowest, &recommended) != Quarn::Product::kResultOk)
            lowest = 100;
        for (const uint32_t version : {lowest, lowest - 1}) {
            const std::vector<uint8_t> seed =
                Identity(static_cast<uint8_t>(id), static_cast<uint16_t>(version), 10);
            add(seed.data(), seed.size());
        }
    }
    const std::vector<uint8_t> oddLengths{0, 33, 1, 2, 3, 1, 3, 0, 255, 3, 1, 3, 3, 0, 0xD8, 1, 0, 0};
    add(oddLengths.data(), oddLengths.size());
}
