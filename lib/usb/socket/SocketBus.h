#pragma once

#include "lib/usb/Backend.h"
#include "lib/usb/socket/SocketLink.h"

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace Quarn::USB::Socket {

class CSocketOpenDevice;

// The host's end of the link to a test peer: calls that wait for their reply, and one
// thread that reads whatever the peer sends. Completions go to their open device, arrivals
// and removals to the main thread. When the link ends or the peer sends a frame that makes
// no sense, the link is dropped: waiting calls fail, pending transfers complete with "no
// device" and every device seen leaves the bus.
class CSocketBus {
public:
    // Without a link the bus is empty.
    explicit CSocketBus(std::unique_ptr<CSocketLink> link);
    ~CSocketBus();
    CSocketBus(const CSocketBus&) = delete;
    CSocketBus& operator=(const CSocketBus&) = delete;

    // Ends the link and its reading thread; later calls fail.
    void Stop();
    // Sends the request, waits for its reply (the peer's native code, then the call's
    // answer, whatever the code) and hands the answer to `read`, which answers false when
    // it makes no sense. Answers the code, or "no device" when the link is gone or the
    // answer made no sense, which drops the link.
    int32_t Call(SFrame request, const std::function<bool(CFieldReader&)>& read = nullptr);
    // Sends a message that gets no reply.
    void Post(const SFrame& message);

    void SetListener(IBackendListener* listener);
    // The location of a device, which its removal names when the link ends.
    void Learn(uint32_t nativeId, uint32_t location);
    // Completions for the handle go to the device until it is detached.
    void Attach(uint32_t handle, CSocketOpenDevice* device);
    void Detach(uint32_t handle);

private:
    struct SListenerBox {
        IBackendListener* listener = nullptr;
    };

    void Read();
    // False when the frame breaks the rules of the link.
    bool Dispatch(SFrame& frame);
    bool Completed(const SFrame& frame);
    void Broken();
    void OnMainThread(std::function<void(IBackendListener&)> call);

    std::unique_ptr<CSocketLink> m_link;
    std::shared_ptr<SListenerBox> m_box = std::make_shared<SListenerBox>();
    std::mutex m_mutex;
    std::condition_variable m_answered;
    bool m_broken = false;
    uint32_t m_nextSequence = 1;
    // Calls waiting for their reply, by sequence number; answered ones hold it.
    std::map<uint32_t, std::optional<SFrame>> m_waiting;
    std::map<uint32_t, CSocketOpenDevice*> m_devices;
    std::map<uint32_t, uint32_t> m_locations;
    std::thread m_reader;
};

} // namespace Quarn::USB::Socket
