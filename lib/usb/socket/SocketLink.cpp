#include "lib/usb/socket/SocketLink.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Quarn::USB::Socket {

CSocketLink::~CSocketLink() {
    ::close(m_fd);
}

std::unique_ptr<CSocketLink> CSocketLink::Connect(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof(address.sun_path))
        return nullptr;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return nullptr;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(fd);
        return nullptr;
    }
    return std::make_unique<CSocketLink>(fd);
}

bool CSocketLink::Send(const SFrame& frame) {
    const std::vector<uint8_t> bytes = frame.Encode();
    std::lock_guard lock(m_sendMutex);
    size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t done = ::send(m_fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            return false;
        sent += static_cast<size_t>(done);
    }
    return true;
}

bool CSocketLink::ReadExactly(uint8_t* bytes, size_t length) {
    size_t got = 0;
    while (got < length) {
        const ssize_t done = ::recv(m_fd, bytes + got, length - got, 0);
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            return false;
        got += static_cast<size_t>(done);
    }
    return true;
}

CSocketLink::EReceived CSocketLink::Receive(SFrame& frame) {
    uint8_t header[4];
    if (!ReadExactly(header, sizeof(header)))
        return kEnd;
    const uint32_t length = static_cast<uint32_t>(header[0]) | static_cast<uint32_t>(header[1]) << 8 |
                            static_cast<uint32_t>(header[2]) << 16 | static_cast<uint32_t>(header[3]) << 24;
    if (length > kMaxBody)
        return kBadFrame;
    std::vector<uint8_t> body(length);
    if (!ReadExactly(body.data(), body.size()))
        return kEnd;
    std::optional<SFrame> decoded = SFrame::Decode(std::move(body));
    if (!decoded)
        return kBadFrame;
    frame = std::move(*decoded);
    return kFrame;
}

void CSocketLink::Shutdown() {
    ::shutdown(m_fd, SHUT_RDWR);
}

} // namespace Quarn::USB::Socket
