#pragma once

#include "lib/usb/Backend.h"
#include "lib/usb/CompletionThread.h"

#include <array>
#include <memory>
#include <mutex>

namespace Quarn::USB::Socket {

class CSocketBus;

// A device the peer opened: transfers go to the peer, and their completions, which the
// bus's reading thread hands over, run on this device's own thread.
class CSocketOpenDevice : public IOpenDevice {
public:
    CSocketOpenDevice(std::shared_ptr<CSocketBus> bus, uint32_t handle, ITransferSink* sink,
                      bool hasInterrupt);
    ~CSocketOpenDevice() override;

    bool HasInterruptPipe() const override { return m_hasInterrupt; }
    int32_t Submit(EPipe pipe, uint8_t* buffer, size_t length) override;
    int32_t TransferSync(EPipe pipe, uint8_t* buffer, size_t length, unsigned int timeoutMs,
                         size_t& transferred) override;
    void Cancel(EPipe pipe) override;

    // From the bus: the pending transfer of the pipe completed. False when the peer names a
    // transfer that is not pending or answers more than it asked for.
    bool Complete(EPipe pipe, int32_t native, uint32_t transferred, const std::vector<uint8_t>& data);
    // From the bus: the link is gone, every pending transfer completes with the code.
    void Fail(int32_t native);

private:
    struct SPending {
        uint8_t* buffer = nullptr;
        size_t length = 0;
        bool busy = false;
    };

    void CompleteLocked(EPipe pipe, int32_t native, size_t bytes);

    std::shared_ptr<CSocketBus> m_bus;
    uint32_t m_handle;
    ITransferSink* m_sink;
    bool m_hasInterrupt;
    std::mutex m_mutex;
    std::array<SPending, 3> m_pending;
    bool m_closing = false;
    // Last, so that it runs the completions still posted and ends before the rest goes.
    CCompletionThread m_completions;
};

} // namespace Quarn::USB::Socket
