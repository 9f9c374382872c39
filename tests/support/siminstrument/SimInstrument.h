#pragma once

#include "lib/usb/virtual/VirtualBus.h"
#include "tests/support/siminstrument/SimFamily.h"

#include <wx/event.h>

#include <memory>
#include <vector>

namespace TestSupport::Sim {

// An instrument behind the virtual USB bus that answers the wire protocol from its model:
// each protocol family has its own handler, registered on the instrument's port, which is
// the one place every host frame arrives. Faults are injected per request through the
// fault plan. The instrument answers on the thread that writes to it (the main thread).
class CSimInstrument {
public:
    explicit CSimInstrument(std::shared_ptr<Quarn::USB::CVirtualBus> bus, SModel model = DefaultModel());
    ~CSimInstrument();
    CSimInstrument(const CSimInstrument&) = delete;
    CSimInstrument& operator=(const CSimInstrument&) = delete;

    // Two partitions ("Samp Lib" with two banks, "Program" with one), no files.
    static SModel DefaultModel();

    // Puts the instrument on the bus (again); answers its device id there.
    uint32_t Plug();
    void Unplug();
    bool IsPlugged() const { return m_nativeId != 0; }
    uint32_t NativeId() const { return m_nativeId; }
    // The identity the bus reports for the instrument, from the model.
    Quarn::USB::SVirtualDevice Device() const;

    SModel& Model() { return m_model; }
    // The next request of the protocol and message id after `skip` others meets the fault.
    void Inject(unsigned int protocolId, unsigned int messageId, const SFault& fault, unsigned int skip = 0);
    // The host's next write fails with the native code before it reaches the instrument.
    void FailNextWrite(int32_t native);
    // Sends a message of the instrument's own accord (a notice, or a stray reply).
    void Send(const Dufa::Port::CMsgBase& msg) { m_port.Post(msg); }
    const std::vector<SReceived>& Received() const { return m_port.Received(); }
    int Refused() const { return m_port.Refused(); }

    template <typename TFamily> TFamily& Family() {
        for (const auto& family : m_families)
            if (auto* found = dynamic_cast<TFamily*>(family.get()))
                return *found;
        throw std::logic_error("no such protocol family");
    }

private:
    void Answer(std::vector<uint8_t> frame);

    std::shared_ptr<Quarn::USB::CVirtualBus> m_bus;
    SModel m_model;
    CFaultPlan m_faults;
    CSimPort m_port;
    std::vector<std::unique_ptr<Dufa::Port::CProtocolBase>> m_families;
    uint32_t m_nativeId = 0;
    // Runs an unplug after the write that asked for it has returned.
    wxEvtHandler m_later;
};

} // namespace TestSupport::Sim
