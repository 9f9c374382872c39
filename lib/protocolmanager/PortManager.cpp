/*
 * Turns the events of one USB port into reports to the owner. When the main interface opens, a
 * short-lived control client asks the instrument for its protocols, and only after its answer does
 * the owner hear that the port is open. The capabilities filled in on the way last until the port
 * closes; outside that time a shared null object stands in for them.
 */
#include "lib/protocolmanager/PortManager.h"

#include "lib/protocol/usb/PortUSB.h"
#include "lib/protocol/usb/PortUSBEvent.h"
#include "lib/usb/Event.h"
#include "lib/usb/Factory.h"

namespace Quarn::ProtocolManager {

wxIMPLEMENT_ABSTRACT_CLASS(CPortManager, wxEvtHandler);

namespace {

constexpr Dufa::USB::EInterfaceType kInterfaceTrace = 1;
constexpr Dufa::USB::EInterfaceType kInterfaceDSPMonitor = 2;

const char* const kUnsupportedOsText =
    "The OS version in the instrument is not supported by this application.\n"
    "Please upgrade instrument OS and try again.";
const char* const kUnsupportedOsTitle = "Instrument OS Not Supported";
const char* const kAccessDeniedText =
    "Unable to contact the Vesk instrument connected to the USB-port. The instrument appears to be in use by "
    "another application.\n\nPlease make sure that you have no other Vesk applications running, then "
    "re-connect "
    "instrument or restart this application.";
const char* const kAccessDeniedTitle = "Unable To Contact Instrument";
const char* const kUSBErrorPrefix = "USB error: ";

} // namespace

CPortManager::CPortManager(IPortManager& owner, const USB::CDeviceSpec& spec,
                           std::unique_ptr<USB::IBackend> backend)
    : m_owner(owner) {
    // The handlers are bound before the factory and the port exist, so that no event they send is
    // missed.
    Bind(Port::EVT_PORTUSB_OPENED, &CPortManager::OnUSBPortOpened, this);
    Bind(Port::EVT_PORTUSB_CLOSED, &CPortManager::OnUSBPortClosed, this);
    Bind(Port::EVT_PORTUSB_FAILURE, &CPortManager::OnUSBPortError, this);
    Bind(Port::EVT_PORTUSB_ACCESS_DENIED, &CPortManager::OnUSBPortAccessDenied, this);
    Bind(USB::EVT_USB_DEVICE_EXCEPTION, &CPortManager::OnUSBFactoryError, this);
    try {
        m_factory = std::make_unique<USB::CFactory>(this, wxID_ANY, std::move(backend));
        m_port = std::make_unique<Port::CPortUSB>(m_factory.get(), spec, this, USB::kPendingWait);
    } catch (const USB::XUSBException&) {
        // The factory may have been built when the port fails, so only the port is cleared.
        // GetPort then returns null.
        m_port.reset();
    }
}

CPortManager::~CPortManager() {
    // Users go before what they use: the control clients hold the port, and the port was made with
    // the factory.
    m_ctrl.reset();
    m_retiredCtrl.reset();
    m_caps.reset();
    m_port.reset();
    m_factory.reset();
}

const CDeviceCapExt& CPortManager::GetDeviceCapExt() const {
    return m_caps ? *m_caps : CDeviceCapExt::g_nullCapExt;
}

void CPortManager::OnUSBPortOpened(Port::CPortUSBEvent&) {
    const Dufa::USB::EInterfaceType type = m_port->GetDeviceCap().GetInterfaceType();
    if (type == kInterfaceTrace || type == kInterfaceDSPMonitor) {
        // These interfaces are passed over without a message; the owner is told neither of an
        // opening nor of an error.
        m_port->Ignore();
        return;
    }
    if (type != Dufa::USB::kInterfaceMain) {
        m_owner.OnPortErrorDialog(kUnsupportedOsText, kUnsupportedOsTitle);
        return;
    }
    m_caps = std::make_unique<CDeviceCapExt>(m_port->GetDeviceCap());
    m_caps->InitProtocolInfo();
    // The old client is destroyed first. Assignment alone would build the new one on the same port
    // while the old one still lived.
    m_ctrl.reset();
    m_ctrl = std::make_unique<Protocol::Ctrl::CCtrlProtocol>(m_port.get(), this);
    // Set before the query, so that an answer arriving within the call is not overwritten.
    m_queryPending = 1;
    m_ctrl->GetProtocolInfoAsync();
}

void CPortManager::OnProtocolInfo(EResult result) {
    m_queryPending = 0;
    // If the query fails, the capabilities keep what InitProtocolInfo gave them, and the port is
    // still reported as open.
    if (result == kInfoStored && m_caps) {
        for (unsigned int id = 0; id < Dufa::Port::kSlotCount; ++id) {
            const auto protocol = static_cast<Dufa::Port::EProtocolID>(id);
            m_caps->Protocol_SetSupported(protocol, m_ctrl->IsSupported(protocol));
            m_caps->Protocol_SetVersion(protocol, static_cast<int32_t>(m_ctrl->GetVersion(protocol)));
        }
    }
    // Done before the owner is told, so GetCtrlProtocol is already null when the owner starts its
    // own work on the port.
    RetireCtrlProtocol();
    m_owner.OnPortOpened();
}

void CPortManager::RetireCtrlProtocol() {
    // This runs inside a call from the client itself, so deleting it here would pull the object
    // from under its own method. It is parked until the event loop runs again.
    m_retiredCtrl = std::move(m_ctrl);
    CallAfter([this] { m_retiredCtrl.reset(); });
}

void CPortManager::OnUSBPortClosed(Port::CPortUSBEvent&) {
    // Cleared first, so an owner asking for capabilities during the report gets the null object.
    m_caps.reset();
    m_owner.OnPortClosed();
}

void CPortManager::OnUSBPortError(Port::CPortUSBEvent& event) {
    m_owner.OnPortError(kUSBErrorPrefix + event.GetMsg());
}

void CPortManager::OnUSBPortAccessDenied(Port::CPortUSBEvent&) {
    m_owner.OnPortErrorDialog(kAccessDeniedText, kAccessDeniedTitle);
}

void CPortManager::OnUSBFactoryError(USB::CEvent& event) {
    m_owner.OnPortError(kUSBErrorPrefix + event.GetMessage());
}

} // namespace Quarn::ProtocolManager
