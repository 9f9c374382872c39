#pragma once

#include "lib/protocol/port/Message.h"

#include <vector>

namespace Dufa::Port {

// A client's own buffer for the frames it sends, allocated once, so that clients on
// different ports never share one.
class CSendBuffer {
public:
    explicit CSendBuffer(unsigned int size) : m_bytes(size) {}

    // Writes the message's frame here and hands it to the asynchronous send of the
    // message's protocol; answers the port's transaction id.
    int SendAsync(const CMsgBase& msg);

private:
    std::vector<unsigned char> m_bytes;
};

} // namespace Dufa::Port
