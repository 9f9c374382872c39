#pragma once

#include "lib/protocol/ctrl/CtrlProtocol.h"
#include "lib/protocolmanager/DeviceCapExt.h"

#include <wx/event.h>

#include <memory>

namespace Quarn::Port {
class CPortUSB;
class CPortUSBEvent;
class CPortUSBEventEx;
} // namespace Quarn::Port
namespace Quarn::USB {
class CFactory;
}

namespace Quarn::ProtocolManager {

class CProbe;

// What a probe reports to the selector that owns it.
class IProbe {
public:
    // How probing ended.
    enum EResult : int32_t {
        kProbed = 0,
        kQueryFailed = 1,
        kQueryTimeout = 2,
        kUnknownInterface = 3,
        kAccessDenied = 4,
    };

    virtual ~IProbe() = default;
    virtual void OnProbeCompleted(CProbe& probe, EResult result) = 0;
    virtual void OnProbeDisconnected(CProbe& probe) = 0;
};

// Waits on a port of its own for one of the maker's devices, reads what the device tells
// about itself and asks it which protocols it speaks. After the device has gone the probe
// stays and takes the next one that arrives.
class CProbe : public wxEvtHandler, public Protocol::Ctrl::ICtrlProtocol {
public:
    enum EState : int32_t {
        kNoDevice = 0,
        kPortOpened = 1,
        kQuerySent = 2,
        kProbed = 3,
        kAccessDenied = 4,
    };

    // A USB layer that cannot make the port leaves the probe without one, silent for good.
    CProbe(IProbe& owner, USB::CFactory* factory, Dufa::EInstrumentId id);
    ~CProbe() override;
    CProbe(const CProbe&) = delete;
    CProbe& operator=(const CProbe&) = delete;

    Port::CPortUSB* GetPort() const { return m_port.get(); }
    // The probed capabilities, or the shared empty record before the port opened.
    const CDeviceCapExt& GetDeviceCapExt() const;
    EState GetState() const { return m_state; }
    // The control client while the protocol list is asked for, else null.
    Protocol::Ctrl::CCtrlProtocol* GetCtrlProtocol() const { return m_ctrl.get(); }
    bool IsDone() const { return m_state == kProbed || m_state == kAccessDenied; }

    // The selector's verdict on the instrument and why it is not compatible.
    bool User_IsCompatible() const { return m_compatible; }
    void User_SetCompatible(bool compatible) { m_compatible = compatible; }
    const wxString& User_GetString() const { return m_text; }
    void User_SetString(const wxString& text) { m_text = text; }

private:
    void OnUSBPortOpened(Port::CPortUSBEvent& event);
    void OnUSBPortClosed(Port::CPortUSBEvent& event);
    void OnUSBPortAccessDenied(Port::CPortUSBEventEx& event);
    void OnProtocolInfo(Protocol::Ctrl::ICtrlProtocol::EResult result) override;
    // The client is deleted once the call that reported through it has returned.
    void RetireCtrlProtocol();

    IProbe& m_owner;
    std::unique_ptr<Port::CPortUSB> m_port;
    std::unique_ptr<CDeviceCapExt> m_capExt;
    std::unique_ptr<Protocol::Ctrl::CCtrlProtocol> m_ctrl;
    std::unique_ptr<Protocol::Ctrl::CCtrlProtocol> m_retiredCtrl;
    std::unique_ptr<USB::CDeviceCap> m_deniedCap;
    EState m_state = kNoDevice;
    bool m_compatible = false;
    wxString m_text;

    wxDECLARE_ABSTRACT_CLASS(CProbe);
};

} // namespace Quarn::ProtocolManager
