#include "lib/protocol/port/SendBuffer.h"

namespace Dufa::Port {

int CSendBuffer::SendAsync(const CMsgBase& msg) {
    CBitStreamO out(m_bytes.data(), static_cast<unsigned int>(m_bytes.size() * 8));
    msg.Write(&out);
    return msg.GetProtocol()->SendAsync(out);
}

} // namespace Dufa::Port
