#pragma once

#include "lib/usb/Backend.h"
#include "lib/usb/socket/SocketLink.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>

namespace SimPeer {

// Serves one host over the link: each call it makes is carried out on the bus and
// answered; completions, arrivals and removals on the bus are sent to it as they happen.
class CPeerSession : private Quarn::USB::IBackendListener {
public:
    // `afterWrite` runs on this thread after each write the host makes to a device.
    CPeerSession(Quarn::USB::Socket::CSocketLink& link, Quarn::USB::IBackend& bus,
                 std::function<void()> afterWrite);
    ~CPeerSession() override;
    CPeerSession(const CPeerSession&) = delete;
    CPeerSession& operator=(const CPeerSession&) = delete;

    // False when the frame breaks the rules of the link.
    bool Handle(const Quarn::USB::Socket::SFrame& frame);

private:
    class COpen;
    using SFrame = Quarn::USB::Socket::SFrame;

    void DeviceArrived(uint32_t nativeId) override;
    void DeviceLeft(uint32_t location) override;
    void SystemWillSleep() override {}
    void SystemHasPoweredOn() override {}

    bool Describe(const SFrame& frame);
    bool Control(const SFrame& frame);
    bool Open(const SFrame& frame);
    bool Transfer(const SFrame& frame, bool sync);
    bool Cancel(const SFrame& frame);
    bool Close(const SFrame& frame);
    bool Reply(const SFrame& call, int32_t native, const SFrame& answer = SFrame());

    Quarn::USB::Socket::CSocketLink& m_link;
    Quarn::USB::IBackend& m_bus;
    std::function<void()> m_afterWrite;
    std::map<uint32_t, std::unique_ptr<COpen>> m_open;
    uint32_t m_nextHandle = 1;
};

} // namespace SimPeer
