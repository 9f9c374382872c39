#pragma once

#include "lib/usb/socket/SocketFrame.h"

#include <memory>
#include <mutex>
#include <string>

namespace Quarn::USB::Socket {

// One end of a connected local stream socket carrying frames. Sends may come from any
// thread; one thread receives.
class CSocketLink {
public:
    // Takes over a connected socket.
    explicit CSocketLink(int fd) : m_fd(fd) {}
    ~CSocketLink();
    CSocketLink(const CSocketLink&) = delete;
    CSocketLink& operator=(const CSocketLink&) = delete;

    // Connects to the socket at the path; none when nobody listens there.
    static std::unique_ptr<CSocketLink> Connect(const std::string& path);

    // Answers false once the other end is gone.
    bool Send(const SFrame& frame);
    enum EReceived { kFrame, kEnd, kBadFrame };
    // Waits for the next frame: kEnd at the end of the stream or on a failure, kBadFrame for
    // bytes that are no frame.
    EReceived Receive(SFrame& frame);
    // Ends the link both ways: a Receive waiting on another thread returns false.
    void Shutdown();
    int Fd() const { return m_fd; }

private:
    bool ReadExactly(uint8_t* bytes, size_t length);

    int m_fd;
    std::mutex m_sendMutex;
};

} // namespace Quarn::USB::Socket
