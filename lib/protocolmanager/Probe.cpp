#include "lib/protocolmanager/Probe.h"

#include "lib/protocol/usb/PortUSB.h"
#include "lib/protocol/usb/PortUSBEvent.h"
#include "lib/usb/Factory.h"

namespace Quarn::ProtocolManager {

wxIMPLEMENT_ABSTRACT_CLASS(CProbe, wxEvtHandler);

CProbe::CProbe(IProbe& owner, USB::CFactory* factory, Dufa::EInstrumentId id) : m_owner(owner) {
    Bind(Port::EVT_PORTUSB_OPENED, &CProbe::OnUSBPortOpened, this);
    Bind(Port::EVT_PORTUSB_CLOSED, &CProbe::OnUSBPortClosed, this);
    Bind(Port::EVT_PORTUSB_ACCESS_DENIED, &CProbe::OnUSBPortAccessDenied, this);
    try {
        m_port = std::make_unique<Port::CPortUSB>(factory, USB::CDeviceSpec(id, Dufa::USB::kAnyInterface),
                                                  this, USB::kPendingWait);
    } catch (const USB::XUSBException&) {
        m_port.reset();
    }
}

CProbe::~CProbe() {
    m_ctrl.reset();
    m_retiredCtrl.reset();
    m_port.reset();
}

const CDeviceCapExt& CProbe::GetDeviceCapExt() const {
    return m_capExt ? *m_capExt : CDeviceCapExt::g_nullCapExt;
}

void CProbe::OnUSBPortOpened(Port::CPortUSBEvent&) {
    m_state = kPortOpened;
    m_capExt = std::make_unique<CDeviceCapExt>(m_port->GetDeviceCap());
    if (m_capExt->GetInterfaceType() != Dufa::USB::kInterfaceMain) {
        m_owner.OnProbeCompleted(*this, IProbe::kUnknownInterface);
        return;
    }
    m_ctrl.reset();
    m_ctrl = std::make_unique<Protocol::Ctrl::CCtrlProtocol>(m_port.get(), this);
    m_state = kQuerySent;
    m_ctrl->GetProtocolInfoAsync();
}

void CProbe::OnProtocolInfo(Protocol::Ctrl::ICtrlProtocol::EResult result) {
    IProbe::EResult probed = IProbe::kQueryFailed;
    if (result == kInfoStored) {
        for (unsigned int id = 0; id < Dufa::Port::kSlotCount; ++id) {
            const auto protocol = static_cast<Dufa::Port::EProtocolID>(id);
            m_capExt->Protocol_SetSupported(protocol, m_ctrl->IsSupported(protocol));
            m_capExt->Protocol_SetVersion(protocol, static_cast<int32_t>(m_ctrl->GetVersion(protocol)));
        }
        probed = IProbe::kProbed;
    } else if (result == kNoReply) {
        probed = IProbe::kQueryTimeout;
    }
    RetireCtrlProtocol();
    m_state = kProbed;
    m_owner.OnProbeCompleted(*this, probed);
}

void CProbe::RetireCtrlProtocol() {
    m_retiredCtrl = std::move(m_ctrl);
    CallAfter([this] { m_retiredCtrl.reset(); });
}

void CProbe::OnUSBPortAccessDenied(Port::CPortUSBEventEx& event) {
    m_state = kAccessDenied;
    m_deniedCap = std::make_unique<USB::CDeviceCap>(static_cast<signed char>(event.GetInt()));
    m_capExt = std::make_unique<CDeviceCapExt>(*m_deniedCap);
    m_owner.OnProbeCompleted(*this, IProbe::kAccessDenied);
}

void CProbe::OnUSBPortClosed(Port::CPortUSBEvent&) {
    // A query to a device that has gone would only time out, and list a device that is not there.
    m_ctrl.reset();
    m_state = kNoDevice;
    m_owner.OnProbeDisconnected(*this);
}

} // namespace Quarn::ProtocolManager
