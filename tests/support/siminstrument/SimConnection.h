#pragma once

#include "lib/protocol/usb/PortUSB.h"
#include "lib/usb/Factory.h"
#include "lib/usb/Settings.h"
#include "tests/support/siminstrument/SimInstrument.h"

#include <functional>
#include <memory>

namespace TestSupport::Sim {

// The whole stack against the simulated instrument: a virtual bus with the instrument on
// it, the USB factory and a USB port open on the instrument, ready for protocol clients.
// The device layer's waits are shortened while it lives; the protocol clients' reply wait
// keeps its length unless a test shortens it, and gets it back with the connection.
class CSimConnection {
public:
    static constexpr uint16_t kVendorId = 0x5EED;

    explicit CSimConnection(SModel model = CSimInstrument::DefaultModel());
    ~CSimConnection();
    CSimConnection(const CSimConnection&) = delete;
    CSimConnection& operator=(const CSimConnection&) = delete;

    // Plugs the instrument in and opens a port on it; answers whether the port is open.
    bool Connect();
    // Runs the event loop until done() answers true (or a generous limit passes).
    bool WaitFor(const std::function<bool()>& done);

    CSimInstrument& Instrument() { return *m_instrument; }
    Quarn::Port::CPortUSB& Port() { return *m_port; }
    // Clients armed from now on give up on a reply after that long.
    void ShortenReplyTimeout(unsigned int milliseconds);
    // Port events of a kind that reached the owner.
    int Events(wxEventType type) const;

private:
    void Record(wxEvent& event) { m_events.push_back(event.GetEventType()); }

    Quarn::USB::STimings m_savedTimings;
    uint16_t m_savedVendor;
    unsigned int m_savedReplyTimeout;
    std::shared_ptr<Quarn::USB::CVirtualBus> m_bus = Quarn::USB::CVirtualBus::Create();
    std::unique_ptr<CSimInstrument> m_instrument;
    wxEvtHandler m_owner;
    std::vector<wxEventType> m_events;
    std::unique_ptr<Quarn::USB::CFactory> m_factory;
    std::unique_ptr<Quarn::Port::CPortUSB> m_port;
};

} // namespace TestSupport::Sim
