#pragma once

#include "lib/usb/Backend.h"
#include "lib/usb/socket/SocketLink.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace SimPeer {

// Serves one host over the link: each call it makes is carried out on the bus and
// answered; completions, arrivals and removals on the bus are sent to it as they happen,
// except that completions of writes may be held back for a while, as a slow instrument
// would, with the completions of reads behind them, while every call is still answered at
// once.
class CPeerSession : private Quarn::USB::IBackendListener {
public:
    // `afterWrite` runs on this thread after each write the host makes to a device; when it
    // answers true, the completions of writes are held back for `writeDelay` from then on.
    // While a file named `holdFile` exists, they are held back too.
    CPeerSession(Quarn::USB::Socket::CSocketLink& link, Quarn::USB::IBackend& bus,
                 std::function<bool()> afterWrite, std::chrono::milliseconds writeDelay,
                 std::string holdFile = {});
    ~CPeerSession() override;
    CPeerSession(const CPeerSession&) = delete;
    CPeerSession& operator=(const CPeerSession&) = delete;

    // False when the frame breaks the rules of the link.
    bool Handle(const Quarn::USB::Socket::SFrame& frame);
    // Sends the held completions that are due.
    void SendDueCompletions();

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
    std::function<bool()> m_afterWrite;
    std::chrono::milliseconds m_writeDelay;
    const std::string m_holdFile;
    // Until when completions of writes are held (steady clock ticks), shared with the devices.
    std::atomic<std::chrono::steady_clock::rep> m_holdUntil{0};
    std::map<uint32_t, std::unique_ptr<COpen>> m_open;
    uint32_t m_nextHandle = 1;
};

} // namespace SimPeer
