/*
 * Builds the simulated USB stack for a test and takes it down again. The constructor saves the
 * process-wide USB and reply settings, shortens the device waits and puts the instrument on the
 * virtual bus. Connect then starts the factory, plugs the instrument in and opens the port, and
 * its events are collected by Record.
 */
#include "tests/support/siminstrument/SimConnection.h"

#include "lib/protocol/port/TimeoutHandler.h"
#include "lib/protocol/usb/PortUSBEvent.h"
#include "tests/support/EventLoop.h"

#include <algorithm>

namespace TestSupport::Sim {

CSimConnection::CSimConnection(SModel model)
    : m_savedTimings(Quarn::USB::Timings()), m_savedVendor(Quarn::USB::GetVendorId()),
      m_savedReplyTimeout(Quarn::Port::ReplyTimeoutMs()) {
    EnsureToolkit();
    Quarn::USB::SetVendorId(kVendorId);
    Quarn::USB::Timings().startupScan = std::chrono::milliseconds(5);
    Quarn::USB::Timings().openRetry = std::chrono::milliseconds(1);
    Quarn::USB::Timings().interruptRearm = std::chrono::milliseconds(0);
    m_instrument = std::make_unique<CSimInstrument>(m_bus, std::move(model));
    for (wxEventType type : std::initializer_list<wxEventType>{
             Quarn::Port::EVT_PORTUSB_OPENED, Quarn::Port::EVT_PORTUSB_CLOSED,
             Quarn::Port::EVT_PORTUSB_FAILURE, Quarn::Port::EVT_PORTUSB_ACCESS_DENIED})
        m_owner.Bind(wxEventTypeTag<wxEvent>(type), &CSimConnection::Record, this);
}

CSimConnection::~CSimConnection() {
    // Taken down in reverse order of use: the port was made from the factory, whose backend came
    // from the bus. The settings are restored only after that.
    m_port.reset();
    m_factory.reset();
    m_instrument.reset();
    Quarn::USB::Timings() = m_savedTimings;
    Quarn::USB::SetVendorId(m_savedVendor);
    Quarn::Port::ReplyTimeoutMs() = m_savedReplyTimeout;
}

bool CSimConnection::Connect() {
    m_factory = std::make_unique<Quarn::USB::CFactory>(&m_owner, -1, m_bus->MakeBackend());
    // The instrument is plugged in only once the manager has stopped running.
    if (!WaitFor([this] { return !m_factory->GetManager().IsRunning(); }))
        return false;
    m_instrument->Plug();
    const Quarn::USB::CDeviceSpec spec(m_instrument->Model().productId, Dufa::USB::kInterfaceMain);
    // Counted beforehand, so that an opening from an earlier Connect does not end the wait.
    const int opened = Events(Quarn::Port::EVT_PORTUSB_OPENED);
    m_port =
        std::make_unique<Quarn::Port::CPortUSB>(m_factory.get(), spec, &m_owner, Quarn::USB::kPendingWait);
    // Protocols are told of the opening when its event is handled: wait for it, so that it
    // does not reach clients made after Connect.
    return WaitFor([&] { return Events(Quarn::Port::EVT_PORTUSB_OPENED) > opened; }) && m_port->IsConnected();
}

bool CSimConnection::WaitFor(const std::function<bool()>& done) {
    return RunEventLoopUntil(done);
}

void CSimConnection::ShortenReplyTimeout(unsigned int milliseconds) {
    Quarn::Port::ReplyTimeoutMs() = milliseconds;
}

int CSimConnection::Events(wxEventType type) const {
    return static_cast<int>(std::count(m_events.begin(), m_events.end(), type));
}

} // namespace TestSupport::Sim
