/*
 * Joins the model, the fault plan, the port and the protocol families into one device on the
 * virtual bus. A host write arrives through the bus watch, goes to the port and from there to a
 * family, whose reply returns through Answer. A nonzero m_nativeId means plugged in; Plug and
 * Unplug keep it in step with the bus, and while it is zero replies are dropped.
 */
#include "tests/support/siminstrument/SimInstrument.h"

#include "lib/usb/Settings.h"
#include "tests/support/siminstrument/SimCtrl.h"
#include "tests/support/siminstrument/SimFileTransfer.h"
#include "tests/support/siminstrument/SimInstrCtrl.h"
#include "tests/support/siminstrument/SimMIDIX.h"
#include "tests/support/siminstrument/SimUI.h"

namespace TestSupport::Sim {

namespace {

// Vendor requests answer in little-endian order.
std::vector<uint8_t> LittleEndian(uint32_t value) {
    // The lowest byte goes first: 16384 (0x4000) becomes 00 40 00 00.
    return {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
}

std::vector<uint8_t> LittleEndian16(uint16_t value) {
    return {uint8_t(value), uint8_t(value >> 8)};
}

} // namespace

// The unplug callback runs inside the watch callback of a host write, so it is put off with
// CallAfter; it happens once the event loop handles pending events.
CSimInstrument::CSimInstrument(std::shared_ptr<Quarn::USB::CVirtualBus> bus, SModel model)
    : m_bus(std::move(bus)), m_model(std::move(model)),
      m_port(
          m_faults, [this](std::vector<uint8_t> frame) { Answer(std::move(frame)); },
          [this] { m_later.CallAfter([this] { Unplug(); }); }) {
    // The families unregister from the port when destroyed, so m_families has to stay declared
    // after m_port.
    const SFamilyContext context{m_port, m_model};
    m_families.push_back(std::make_unique<CSimCtrl>(context));
    m_families.push_back(std::make_unique<CSimFileTransfer>(context));
    m_families.push_back(std::make_unique<CSimUI>(context));
    m_families.push_back(std::make_unique<CSimInstrCtrl>(context));
    m_families.push_back(std::make_unique<CSimMIDIX>(context));
}

CSimInstrument::~CSimInstrument() {
    // The watch callback captures this, and the shared bus may outlive the instrument.
    if (m_nativeId != 0)
        m_bus->Watch(m_nativeId, nullptr);
}

SModel CSimInstrument::DefaultModel() {
    SModel model;
    // The order of these calls sets the partition index: "Samp Lib" is 0 and "Program" is 1.
    model.AddPartition("Samp Lib", {{"Bank A", 16}, {"Bank B", 16}});
    model.AddPartition("Program", {{"Programs", 64}});
    return model;
}

uint32_t CSimInstrument::Plug() {
    // Plugging in twice replaces the old device instead of leaving two on the bus.
    Unplug();
    // Watch before the host can see the device, so that no first request is missed.
    const uint32_t id = m_bus->Plug(Device());
    m_bus->Watch(id, [this](const std::vector<uint8_t>& frame) { m_port.Receive(frame); });
    m_nativeId = id;
    return id;
}

void CSimInstrument::Unplug() {
    if (m_nativeId == 0)
        return;
    m_bus->Watch(m_nativeId, nullptr);
    m_bus->Unplug(m_nativeId);
    // Cleared last, because both bus calls above need the id.
    m_nativeId = 0;
}

Quarn::USB::SVirtualDevice CSimInstrument::Device() const {
    Quarn::USB::SVirtualDevice device;
    device.vendorId = Quarn::USB::GetVendorId();
    device.productId = m_model.productId;
    device.manufacturer = "Vesk";
    device.product = wxString::FromUTF8(m_model.productName);
    device.serialNumber = wxString::FromUTF8(m_model.serialNumber);
    namespace Vendor = Dufa::USB::Request::Vendor;
    device.vendorAnswers = {{Vendor::kModel, LittleEndian16(m_model.modelNumber)},
                            {Vendor::kVersion, LittleEndian16(m_model.osVersion)},
                            {Vendor::kBuild, LittleEndian16(m_model.build)},
                            {Vendor::kMaxBulkBufferSize, LittleEndian(m_model.bufferSize)}};
    // Without an interface type there is no entry at all, rather than a zero answer.
    if (m_model.interfaceType)
        device.vendorAnswers[Vendor::kInterfaceType] = LittleEndian16(*m_model.interfaceType);
    return device;
}

void CSimInstrument::FailNextWrite(int32_t native) {
    if (m_nativeId != 0)
        m_bus->FailNextSubmit(m_nativeId, Quarn::USB::EPipe::BulkOut, native);
}

void CSimInstrument::Inject(unsigned int protocolId, unsigned int messageId, const SFault& fault,
                            unsigned int skip) {
    m_faults.Add(protocolId, messageId, fault, skip);
}

void CSimInstrument::Answer(std::vector<uint8_t> frame) {
    if (m_nativeId != 0)
        m_bus->Answer(m_nativeId, frame);
}

} // namespace TestSupport::Sim
