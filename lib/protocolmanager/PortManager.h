#pragma once

#include "lib/protocol/ctrl/CtrlProtocol.h"
#include "lib/protocolmanager/DeviceCapExt.h"
#include "lib/usb/Backend.h"

#include <wx/event.h>

#include <memory>

namespace Quarn::Port {
class CPortUSB;
class CPortUSBEvent;
} // namespace Quarn::Port
namespace Quarn::USB {
class CDeviceSpec;
class CEvent;
class CFactory;
} // namespace Quarn::USB

namespace Quarn::ProtocolManager {

// What a port manager reports to its owner.
class IPortManager {
public:
    virtual ~IPortManager() = default;
    virtual void OnPortOpened() = 0;
    virtual void OnPortClosed() = 0;
    virtual void OnPortError(const wxString& text) = 0;
    virtual void OnPortErrorDialog(const wxString& text, const wxString& title) = 0;
    // Only the multi-instrument manager asks for this.
    virtual void Select_OnShutdownRequest() = 0;
};

// How the protocol manager holds its port manager, whichever kind.
class CPortManagerBase {
public:
    virtual ~CPortManagerBase() = default;
    virtual Port::CPortUSB* GetPort() const = 0;
    virtual const CDeviceCapExt& GetDeviceCapExt() const = 0;
    // Used by the multi-instrument manager only.
    virtual void OpenSelectDialog() {}
    virtual void Select_OnShutdownCompleted() {}
    virtual void DisconnectSelected() {}
};

// Connects the protocol manager to one USB instrument: opens the first device matching
// its device description, asks it which protocols it speaks and reports the port as open.
class CPortManager : public wxEvtHandler, public CPortManagerBase, public Protocol::Ctrl::ICtrlProtocol {
public:
    // Without a backend the platform's bus is used. A failing USB layer leaves the
    // manager without a port, silently.
    CPortManager(IPortManager& owner, const USB::CDeviceSpec& spec,
                 std::unique_ptr<USB::IBackend> backend = nullptr);
    ~CPortManager() override;

    Port::CPortUSB* GetPort() const override { return m_port.get(); }
    const CDeviceCapExt& GetDeviceCapExt() const override;
    bool IsQueryPending() const { return m_queryPending != 0; }
    // The control client while the protocol list is asked for, else null.
    Protocol::Ctrl::CCtrlProtocol* GetCtrlProtocol() const { return m_ctrl.get(); }

private:
    void OnUSBPortOpened(Port::CPortUSBEvent& event);
    void OnUSBPortClosed(Port::CPortUSBEvent& event);
    void OnUSBPortError(Port::CPortUSBEvent& event);
    void OnUSBPortAccessDenied(Port::CPortUSBEvent& event);
    void OnUSBFactoryError(USB::CEvent& event);
    // The control client's answer to the protocol-list query.
    void OnProtocolInfo(EResult result) override;
    // The client is deleted once the call that reported through it has returned.
    void RetireCtrlProtocol();

    IPortManager& m_owner;
    std::unique_ptr<USB::CFactory> m_factory;
    std::unique_ptr<Port::CPortUSB> m_port;
    std::unique_ptr<CDeviceCapExt> m_caps;
    std::unique_ptr<Protocol::Ctrl::CCtrlProtocol> m_ctrl;
    std::unique_ptr<Protocol::Ctrl::CCtrlProtocol> m_retiredCtrl;
    int32_t m_queryPending = 0;

    wxDECLARE_ABSTRACT_CLASS(CPortManager);
};

} // namespace Quarn::ProtocolManager
