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
// except that completions of file blocks may be held back, as a slow instrument would,
// with the completions behind them, while every call is still answered at once.
class CPeerSession : private Quarn::USB::IBackendListener {
public:
    // `afterWrite` runs on this thread after each write the host makes to a device and answers
    // whether the write was a file block. After a block the completions of writes are held back
    // for `writeDelay`; a block written while a file named `holdFile` exists is held back, with
    // what follows it, until that file is gone. Nothing else the host writes is held: its next
    // write waits for the last one's completion, and gives up after a few seconds. While a file
    // named `holdAnswersFile` exists, the completions of reads wait (the instrument answers
    // nothing), and those of writes still go.
    CPeerSession(Quarn::USB::Socket::CSocketLink& link, Quarn::USB::IBackend& bus,
                 std::function<bool()> afterWrite, std::chrono::milliseconds writeDelay,
                 std::string holdFile = {}, std::string holdAnswersFile = {});
    ~CPeerSession() override;
    CPeerSession(const CPeerSession&) = delete;
    CPeerSession& operator=(const CPeerSession&) = delete;

    // False when the frame breaks the rules of the link.
    bool Handle(const Quarn::USB::Socket::SFrame& frame);
    // Sends the held completions that are due.
    void SendDueCompletions();

private:
    class COpen;
    // What holds completions back, shared with the devices, whose threads report them.
    struct SHold {
        using Clock = std::chrono::steady_clock;
        // Until when completions are held (steady clock ticks).
        std::atomic<Clock::rep> until{0};
        // A block came while the file existed: completions wait until it is gone.
        std::atomic<bool> block{false};
        std::string file;
        std::string answersFile;

        bool FileExists() const;
        bool Holding() const;
        bool HoldsAnswers() const;
        static bool Exists(const std::string& path);
    };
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
    SHold m_hold;
    std::map<uint32_t, std::unique_ptr<COpen>> m_open;
    uint32_t m_nextHandle = 1;
};

} // namespace SimPeer
