#include "tests/lib/protocol/ProtocolPeers.h"

#include "lib/foundation/CRC.h"

namespace ProtocolTest {

Bytes Frame(const Dufa::Port::CMsgBase& msg) {
    Bytes buffer(70000);
    Dufa::CBitStreamO out(buffer.data(), static_cast<unsigned int>(buffer.size() * 8));
    buffer.resize(msg.Write(&out));
    return buffer;
}

Bytes Body(const Bytes& frame) {
    return Bytes(frame.begin() + 16, frame.end() - 2);
}

Bytes MakeFrame(unsigned int protocolId, unsigned int version, unsigned int messageId, const Bytes& body) {
    Bytes frame;
    const auto put32 = [&frame](uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8)
            frame.push_back(static_cast<uint8_t>(value >> shift));
    };
    put32(static_cast<uint32_t>(body.size() + 18));
    put32(protocolId);
    put32(version);
    put32(messageId);
    frame.insert(frame.end(), body.begin(), body.end());
    const uint16_t crc = Dufa::CRC::CCRC16(frame.data(), static_cast<unsigned int>(frame.size())).Get();
    frame.push_back(static_cast<uint8_t>(crc >> 8));
    frame.push_back(static_cast<uint8_t>(crc));
    return frame;
}

int Receive(Dufa::Port::CPortBase& port, const Bytes& frame) {
    const Dufa::CBitStreamI in(frame.data(), static_cast<unsigned int>(frame.size() * 8));
    return port.OnReceive(in);
}

} // namespace ProtocolTest
